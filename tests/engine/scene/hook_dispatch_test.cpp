// Every-frame hooks come from lists the scene keeps between frames. A change made while a pass runs
// is seen by that pass only through the check before each call (disabled, deactivated, destroyed);
// anything that joins or moves is picked up from the next pass on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "tests/engine/scene/recorder.h"

using engine::Component;
using engine::Scene;
using engine::SceneObject;
using qrvtest::Journal;
using qrvtest::Recorder;

namespace {

// Gets its hooks through a base class that overrides them.
class InheritedRecorder : public Recorder {
 public:
  using Recorder::Recorder;
};

// Overrides every per-frame hook privately.
class PrivateHooks : public Component {
 public:
  int steps = 0, frames = 0, late = 0, pauses = 0;

 private:
  void OnPhysicsStep() override { ++steps; }
  void OnFrame() override { ++frames; }
  void OnLatePhase() override { ++late; }
  void OnAppPause(bool) override { ++pauses; }
};

Journal FramesOnly(const Journal& j) {
  Journal out;
  for (const std::string& e : j)
    if (e.ends_with(":frame")) out.push_back(e.substr(0, e.size() - 6));
  return out;
}

// root: a, p (b, c), q (empty, inactive). `during` runs in a's frame hook on the second frame,
// after the first frame has built the lists.
struct Field {
  Scene scene;
  Journal journal;
  SceneObject& ao = scene.CreateObject("a");
  SceneObject& p = scene.CreateObject("p");
  SceneObject& q = scene.CreateObject("q");
  SceneObject& bo = p.CreateChild("b");
  SceneObject& co = p.CreateChild("c");
  Recorder* a = ao.AddComponent<Recorder>(&journal, "a");
  Recorder* b = bo.AddComponent<Recorder>(&journal, "b");
  Recorder* c = co.AddComponent<InheritedRecorder>(&journal, "c");
  Field() { q.SetActive(false); }
};

struct MidFrameCase {
  const char* name;
  std::function<void(Field&)> before;  // before the first frame
  std::function<void(Field&)> during;
  Journal second, third;  // frame hooks of the second and third frames, in order
};

TEST(HookDispatch, ChangesMadeDuringAPassReachItOnlyThroughTheCallTimeCheck) {
  const MidFrameCase cases[] = {
      {"component disabled", nullptr, [](Field& f) { f.b->SetEnabled(false); }, {"a", "c"}, {"a", "c"}},
      {"component enabled", [](Field& f) { f.b->SetEnabled(false); }, [](Field& f) { f.b->SetEnabled(true); },
       {"a", "c"}, {"a", "b", "c"}},
      {"parent deactivated", nullptr, [](Field& f) { f.p.SetActive(false); }, {"a"}, {"a"}},
      {"parent activated", [](Field& f) { f.p.SetActive(false); }, [](Field& f) { f.p.SetActive(true); }, {"a"},
       {"a", "b", "c"}},
      {"sibling order changed", nullptr, [](Field& f) { f.co.SetAsFirstSibling(); }, {"a", "b", "c"},
       {"a", "c", "b"}},
      {"moved under an inactive parent", nullptr, [](Field& f) { f.bo.SetParent(&f.q); }, {"a", "c"}, {"a", "c"}},
      {"moved under an active parent", [](Field& f) { f.q.SetActive(true); },
       [](Field& f) { f.bo.SetParent(&f.q); }, {"a", "b", "c"}, {"a", "c", "b"}},
      {"object destroyed", nullptr, [](Field& f) { f.bo.Destroy(); }, {"a", "b", "c"}, {"a", "c"}},
      {"component destroyed", nullptr, [](Field& f) { f.b->Destroy(); }, {"a", "c"}, {"a", "c"}},
      {"component added", nullptr,
       [](Field& f) { f.scene.CreateObject("d").AddComponent<Recorder>(&f.journal, "d"); }, {"a", "b", "c"},
       {"a", "b", "c", "d"}},
  };
  for (const MidFrameCase& tc : cases) {
    Field f;
    if (tc.before) tc.before(f);
    f.scene.RunFrame(1.0 / 60);
    bool done = false;
    f.a->onFrame = [&] {
      if (done) return;
      done = true;
      tc.during(f);
    };
    f.journal.clear();
    f.scene.RunFrame(1.0 / 60);
    EXPECT_EQ(FramesOnly(f.journal), tc.second) << tc.name;
    f.journal.clear();
    f.scene.RunFrame(1.0 / 60);
    EXPECT_EQ(FramesOnly(f.journal), tc.third) << tc.name;
  }
}

TEST(HookDispatch, PrivateOverridesGetEveryHook) {
  Scene scene;
  auto* hooks = scene.CreateObject("o").AddComponent<PrivateHooks>();
  scene.RunFrame(0.02);
  scene.RunFrame(0.02);
  scene.SendAppPause(true);
  EXPECT_EQ(hooks->steps, 2);
  EXPECT_EQ(hooks->frames, 2);
  EXPECT_EQ(hooks->late, 2);
  EXPECT_EQ(hooks->pauses, 1);
}

}  // namespace

namespace {

// Kinds come from the class or a base; the object's kinds follow its components as they come
// and go, so the tree walks that pick components by kind see every change.
struct Drawn : Component {
  static constexpr std::uint32_t kKinds = kDrawnKind;
};
struct DrawnPicture : Drawn {};
struct Group : Component {
  static constexpr std::uint32_t kKinds = kOpacityGroupKind;
};

TEST(ComponentKinds, AnObjectHoldsTheKindsOfTheComponentsOnIt) {
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  EXPECT_FALSE(o.HoldsKinds(Component::kDrawnKind | Component::kOpacityGroupKind));
  auto* picture = o.AddComponent<DrawnPicture>();
  EXPECT_EQ(picture->Kinds(), Component::kDrawnKind);
  Journal journal;
  EXPECT_EQ(o.AddComponent<Recorder>(&journal, "plain")->Kinds(), 0u);
  auto* group = o.AddComponent<Group>();
  EXPECT_TRUE(o.HoldsKinds(Component::kDrawnKind));
  EXPECT_TRUE(o.HoldsKinds(Component::kOpacityGroupKind));
  EXPECT_FALSE(o.HoldsKinds(Component::kClipKind));
  group->Destroy();
  scene.RunFrame(1.0 / 60);
  EXPECT_FALSE(o.HoldsKinds(Component::kOpacityGroupKind));
  EXPECT_TRUE(o.HoldsKinds(Component::kDrawnKind));
  picture->Destroy();
  scene.RunFrame(1.0 / 60);
  EXPECT_FALSE(o.HoldsKinds(Component::kDrawnKind));
}

}  // namespace
