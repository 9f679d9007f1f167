/*
 * Runs the save manager in real scenes against a temporary folder and compares the exact text of
 * qrv.json afterwards. The fixture builds one launch at a time: a manager and a saveable that
 * registers itself and asks for its stored entry while it is being created. Tests plant a file
 * before a launch, change the saveable's fields, then send a pause or destroy the scene to cause a
 * write. Launching again in the same folder plays the next start of the program.
 */
#include "game/services/save/save_manager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <vector>
#include <string>

#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

namespace {

using game::MyScript::ISaveable;
using game::MyScript::SaveManager;

// Stands for the advert manager: registers at creation and reads its entry right after.
struct AdsLike : engine::Component, ISaveable {
  bool adsRemoved = false;
  int consent = 0;
  bool foundEntry = false;
  std::string SaveId() const override { return "mobile_ads_manager"; }
  engine::JsonValue Save() override {
    engine::JsonValue entry = engine::JsonValue::object();
    entry["ads_removed"] = adsRemoved;
    entry["consent_status"] = consent;
    return entry;
  }
  void OnCreate() override {
    SaveManager* saves = SaveManager::Instance();
    saves->Register(this);
    // The pointer is null when there is no entry for this id, so foundEntry tells a missing entry
    // from one that merely holds default values.
    if (const engine::JsonValue* entry = saves->LoadSave(*this)) {
      foundEntry = true;
      adsRemoved = entry->value("ads_removed", false);
      consent = entry->value("consent_status", 0);
    }
  }
};

class SaveManagerTest : public ::testing::Test {
 protected:
  // A fresh scene as one launch: the save manager first on the managers object, then the saveable.
  void Launch() {
    // Replacing the scene destroys the one from an earlier launch, so component pointers taken
    // before this call must not be used after it.
    scene.emplace();
    scene->Build([&] {
      engine::SceneObject& managers = scene->CreateObject("Managers");
      saves = managers.AddComponent<SaveManager>();
      // The saveable's OnCreate runs before Build returns and already asks for its entry, so the
      // folder has to be set in here.
      saves->dataFolder = dir.Str();
      ads = managers.AddComponent<AdsLike>();
    });
    scene->RunFrame(0.01);  // pauses reach components that have started
  }
  std::string FileText() const { return engine::Files::ReadText(dir.Path() / "qrv.json").value_or("<none>"); }
  void WriteFile(const std::string& text) { ASSERT_TRUE(engine::Files::WriteText(dir.Path() / "qrv.json", text)); }

  // Declared before scene and so destroyed after it: a write made while the scene is torn down
  // still finds its folder.
  qrvtest::TempDir dir;
  std::optional<engine::Scene> scene;
  SaveManager* saves = nullptr;
  AdsLike* ads = nullptr;
};

// Neither the launch nor a resume creates the file; a pause does, and the next pause replaces the
// text with the changed field.
TEST_F(SaveManagerTest, FirstLaunchLogsThePathAndThePauseWritesTheCompactFile) {
  qrvtest::LogCapture logs;
  Launch();
  EXPECT_FALSE(ads->foundEntry);
  EXPECT_TRUE(logs.Contains("Save file path: " + dir.Str() + "/qrv.json"));
  EXPECT_EQ(FileText(), "<none>");

  scene->SendAppPause(false);
  EXPECT_EQ(FileText(), "<none>") << "resuming writes nothing";
  scene->SendAppPause(true);
  EXPECT_EQ(FileText(), R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":0}})");

  ads->adsRemoved = true;
  scene->SendAppPause(true);
  EXPECT_EQ(FileText(), R"({"mobile_ads_manager":{"ads_removed":true,"consent_status":0}})");
}

// No pause is sent, so the write has to come from the teardown. The second launch makes a new
// component whose consent starts at 0, so the 2 can only come from the file.
TEST_F(SaveManagerTest, TheNextLaunchReadsItsEntryBackAndQuitWritesIt) {
  Launch();
  ads->consent = 2;
  scene->DestroyAll();  // the quit path
  EXPECT_EQ(FileText(), R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":2}})");

  Launch();
  EXPECT_TRUE(ads->foundEntry);
  EXPECT_EQ(ads->consent, 2);
}

// The planted text is a valid object, but nobody registers the id "other", and the write does not
// merge into the old content.
TEST_F(SaveManagerTest, ForeignMembersAreDroppedAtTheNextWrite) {
  WriteFile(R"({"other":{}})");
  Launch();
  EXPECT_FALSE(ads->foundEntry);
  scene->SendAppPause(true);
  EXPECT_EQ(FileText(), R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":0}})");
}

// Every file in the folder whose name starts with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> out;
  // Searching backwards from position 0 can match only at the start of the name, which makes rfind
  // a prefix test.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
  return out;
}

// The contents fail in different ways: no JSON at all, an array and a number where an object is
// needed, an empty file, and an entry cut off halfway.
TEST_F(SaveManagerTest, UnusableFilesGiveNoEntryAndAreKeptBesideTheNewOne) {
  qrvtest::LogCapture logs;
  for (const char* text : {"not json", "[1,2]", "", "7", "{\"mobile_ads_manager\":{\"ads_removed\":tr"}) {
    SCOPED_TRACE(text);
    // The file kept in the previous round goes first, so the count of one below speaks for this
    // text alone.
    for (const auto& old : FilesStartingWith(dir.Path(), "qrv.json.corrupt-")) std::filesystem::remove(old);
    WriteFile(text);
    Launch();
    EXPECT_FALSE(ads->foundEntry);
    EXPECT_EQ(saves->LoadSave("mobile_ads_manager"), nullptr);
    const auto kept = FilesStartingWith(dir.Path(), "qrv.json.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(engine::Files::ReadText(kept[0]), text);
    EXPECT_EQ(saves->MovedAsideTo(), kept[0].string());
    scene->SendAppPause(true);
    EXPECT_EQ(FileText(), R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":0}})");
  }
}

TEST_F(SaveManagerTest, AFolderInPlaceOfTheFileIsKeptAsideAndTheNextWriteMakesTheFile) {
  // A file cannot be renamed over a folder, so the folder must be moved away before a write can
  // succeed. The inner folder shows that the contents move along.
  std::filesystem::create_directories(dir.Path() / "qrv.json" / "inside");
  Launch();
  EXPECT_FALSE(ads->foundEntry);
  const auto kept = FilesStartingWith(dir.Path(), "qrv.json.corrupt-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(kept[0] / "inside"));
  EXPECT_EQ(saves->MovedAsideTo(), kept[0].string());
  scene->SendAppPause(true);
  EXPECT_EQ(FileText(), R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":0}})");
}

TEST_F(SaveManagerTest, TemporariesLeftByAKilledWriteAreRemovedAtStart) {
  // The name carries this process's id, and that file must stay. Those with ids 99999999 and 1
  // must go, the latter even though a process 1 exists.
  const std::string ours = "qrv.json.tmp-" + std::to_string(getpid()) + "-7";
  for (const std::string& name : {std::string("qrv.json.tmp-99999999-0"), std::string("qrv.json.tmp-1-3"), ours})
    ASSERT_TRUE(engine::Files::WriteText(dir.Path() / name, "{\"half"));
  WriteFile(R"({"mobile_ads_manager":{"ads_removed":true,"consent_status":0}})");
  Launch();
  EXPECT_TRUE(ads->adsRemoved);
  EXPECT_EQ(FilesStartingWith(dir.Path(), "qrv.json.tmp-"), std::vector<std::filesystem::path>{dir.Path() / ours});
}

// The component goes before any pause has asked for its state, so the entry read from the file has
// to be written back unchanged.
TEST_F(SaveManagerTest, ASaveableDestroyedBeforeTheFirstWriteKeepsItsStoredEntry) {
  WriteFile(R"({"mobile_ads_manager":{"ads_removed":true,"consent_status":2}})");
  Launch();
  ads->Destroy();
  // The frame lets the requested destruction finish before the pause.
  scene->RunFrame(0.01);
  scene->SendAppPause(true);
  EXPECT_EQ(FileText(), R"({"mobile_ads_manager":{"ads_removed":true,"consent_status":2}})");
}

TEST_F(SaveManagerTest, TheFileIsReadOnceAndKeptForTheRun) {
  WriteFile(R"({"mobile_ads_manager":{"ads_removed":true,"consent_status":1}})");
  Launch();
  // Changes the file after the launch has read it. The lookup must still give 1 from the first
  // text, not 0 from this one; -1 would mean a missing member.
  WriteFile(R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":0}})");
  const engine::JsonValue* entry = saves->LoadSave("mobile_ads_manager");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->value("consent_status", -1), 1);
}

// Registering the same component twice yields one id two times. The pause must then write nothing:
// even the foreign member "kept", which an ordinary write drops, is still there.
TEST_F(SaveManagerTest, ARepeatedSaveIdLeavesThePreviousFile) {
  qrvtest::LogCapture logs;
  WriteFile(R"({"kept":true})");
  Launch();
  saves->Register(ads);
  scene->SendAppPause(true);
  EXPECT_EQ(FileText(), R"({"kept":true})");
  EXPECT_TRUE(logs.Contains("mobile_ads_manager"));
}

// The first pause records adsRemoved as true, and the second has to repeat that entry without
// calling Save on the component.
TEST_F(SaveManagerTest, ASaveableDestroyedFirstIsStillWrittenWithItsLastEntry) {
  Launch();
  ads->adsRemoved = true;
  scene->SendAppPause(true);
  ads->Destroy();
  scene->RunFrame(0.01);
  scene->SendAppPause(true);  // must not reach the freed component
  EXPECT_EQ(FileText(), R"({"mobile_ads_manager":{"ads_removed":true,"consent_status":0}})");
}

// Builds the scene without Launch, so that no saveable exists. The write still happens and leaves
// an object with no members, not a missing file.
TEST_F(SaveManagerTest, NothingRegisteredWritesAnEmptyObject) {
  scene.emplace();
  scene->Build([&] {
    saves = scene->CreateObject("Managers").AddComponent<SaveManager>();
    saves->dataFolder = dir.Str();
  });
  scene->RunFrame(0.01);
  scene->SendAppPause(true);
  EXPECT_EQ(FileText(), "{}");
}

}  // namespace
