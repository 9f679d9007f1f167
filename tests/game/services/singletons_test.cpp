/*
 * Checks two kinds of shared object found by type: components living in a scene, and settings read
 * from a JSON file or made from defaults. A probe type is derived for each kind, and captured log
 * lines show which lookups and registrations are reported. A settings instance outlives the test
 * that made it, so the fixture destroys it before and after each case and points the source at a
 * temporary folder meanwhile.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "game/core/singleton_component.h"
#include "game/services/singletons/singleton_component.h"
#include "game/services/singletons/singleton_settings_asset.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

namespace game::MyScript {

struct ProbeService : SingletonComponent<ProbeService> {
  int created = 0;
  void OnCreate() override {
    // The override hides the base version, so it has to call it for the registration to happen. A
    // refused component returns from it normally and is still counted.
    SingletonComponent::OnCreate();
    ++created;
  }
};

struct ProbeSettings : SingletonSettingsAsset<ProbeSettings> {
  // These initialisers are the defaults the tests expect when there is no asset to read.
  int retries = 3;
  std::string name = "none";
  void ReadFields(engine::JsonObjectReader& r) {
    r.Get("retries", retries);
    r.Get("name", name);
  }
};

}  // namespace game::MyScript

namespace {

using game::MyScript::ProbeService;
using game::MyScript::ProbeSettings;

// Is added to the scene ahead of the service, so its lookup runs before the service's own
// OnCreate.
struct EarlyAsker : engine::Component {
  ProbeService* seen = nullptr;
  void OnCreate() override { seen = ProbeService::Instance(); }
};

TEST(ServiceSingletonTest, SecondComponentIsRefusedWithItsFullTypeName) {
  qrvtest::LogCapture logs;
  engine::Scene scene;
  ProbeService *first = nullptr, *second = nullptr;
  scene.Build([&] {
    first = scene.CreateObject("a").AddComponent<ProbeService>();
    second = scene.CreateObject("b").AddComponent<ProbeService>();
  });
  EXPECT_EQ(ProbeService::Instance(), first);
  EXPECT_EQ(second->created, 1);
  // Exactly one entry: the first component registered silently, and only the second was reported.
  ASSERT_EQ(logs.Entries().size(), 1u);
  EXPECT_EQ(logs.Entries()[0].message, "[SingletonComponent] Instance already set for type MyScript.ProbeService");
}

// The early lookup already settles on the service. When that same object registers itself later,
// it does not count as a second instance.
TEST(ServiceSingletonTest, FoundBeforeItsCreationItRegistersQuietly) {
  qrvtest::LogCapture logs;
  engine::Scene scene;
  EarlyAsker* asker = nullptr;
  ProbeService* service = nullptr;
  scene.Build([&] {
    asker = scene.CreateObject("asker").AddComponent<EarlyAsker>();
    service = scene.CreateObject("service").AddComponent<ProbeService>();
  });
  EXPECT_EQ(asker->seen, service);
  EXPECT_TRUE(logs.Entries().empty());
}

TEST(ServiceSingletonTest, MissingComponentWarnsAndADestroyedOneIsAbsent) {
  qrvtest::LogCapture logs;
  engine::Scene scene;
  EXPECT_EQ(ProbeService::Instance(), nullptr);
  EXPECT_TRUE(logs.Contains(
      "[SingletonComponent] Returning null instance for component of type MyScript.ProbeService."));
  ProbeService* service = nullptr;
  scene.Build([&] { service = scene.CreateObject("s").AddComponent<ProbeService>(); });
  // The earlier null result is not remembered; a component added since then is found.
  EXPECT_EQ(ProbeService::Instance(), service);
  service->Object().Destroy();
  scene.RunFrame(0.01);
  EXPECT_FALSE(ProbeService::Exists());
}

class SettingsAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::MyScript::SettingsAssetSource::SetRoot(dir.Path());
    // An instance left from before would be returned as it is, without a look at the new root.
    ProbeSettings::DestroyInstance();
  }
  void TearDown() override {
    ProbeSettings::DestroyInstance();
    game::MyScript::SettingsAssetSource::SetRoot({});
  }
  qrvtest::TempDir dir;
};

TEST_F(SettingsAssetTest, WithNoAssetDefaultsAreMadeOnceWithOneLine) {
  qrvtest::LogCapture logs;
  EXPECT_EQ(ProbeSettings::SimpleName(), "ProbeSettings");
  ProbeSettings& first = ProbeSettings::Instance();
  EXPECT_EQ(first.retries, 3);
  EXPECT_EQ(first.name, "none");
  EXPECT_EQ(logs.Count("ProbeSettings"), 1);
  // The value 9 tells the kept instance from a newly made one, which would hold 3 again.
  first.retries = 9;
  EXPECT_EQ(&ProbeSettings::Instance(), &first);
  EXPECT_EQ(ProbeSettings::Instance().retries, 9);
  EXPECT_EQ(logs.Entries().size(), 1u);
  EXPECT_FALSE(engine::Files::Exists(dir.Path() / "settings" / "ProbeSettings.json")) << "kept in memory only";
}

TEST_F(SettingsAssetTest, AShippedAssetIsReadByTheTypesSimpleName) {
  ASSERT_TRUE(engine::Files::CreateDirectories(dir.Path() / "settings"));
  ASSERT_TRUE(engine::Files::WriteText(dir.Path() / "settings" / "ProbeSettings.json",
                                       R"({"retries":5,"name":"shipped"})"));
  qrvtest::LogCapture logs;
  // Both values differ from the defaults 3 and "none", so they can only come from the file.
  EXPECT_EQ(ProbeSettings::Instance().retries, 5);
  EXPECT_EQ(ProbeSettings::Instance().name, "shipped");
  EXPECT_TRUE(logs.Entries().empty());
}

}  // namespace
