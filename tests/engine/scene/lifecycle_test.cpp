/*
 * Checks the order in which components get their hooks, from creation through activation and
 * frames to destruction, and how events treat handlers that change the list during a raise.
 * Recorder components write entries such as "a:create" to a shared journal, and callbacks set on
 * them make changes from inside a hook. Scene::Build holds creation hooks back until its callback
 * has returned, while a component added to an active object outside it is created and enabled at
 * once. First-frame and frame hooks wait for the scene to run.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/log.h"
#include "engine/scene/event.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/recorder.h"

using engine::Component;
using engine::Handle;
using engine::Scene;
using engine::SceneObject;
using qrvtest::Count;
using qrvtest::IndexOf;
using qrvtest::Journal;
using qrvtest::Recorder;

namespace {

TEST(Lifecycle, EveryCreationHookRunsBeforeAnyFirstFrameHook) {
  Scene scene;
  Journal j;
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  bool aSawB = false;
  scene.Build([&] {
    auto& oa = scene.CreateObject("a");
    a = oa.AddComponent<Recorder>(&j, "a");
    // Captures by reference: b is still null when this callback is stored and is set by the time
    // the hook runs.
    a->onCreate = [&] { aSawB = scene.FindFirst<Recorder>() != nullptr && b != nullptr; };
    auto& ob = oa.CreateChild("b");
    b = ob.AddComponent<Recorder>(&j, "b");
  });
  EXPECT_TRUE(aSawB) << "a creation hook can find components added later in the same build";
  EXPECT_EQ(IndexOf(j, "a:first"), -1);
  scene.RunFrame(1.0 / 60);
  const int lastCreate = std::max(IndexOf(j, "a:create"), IndexOf(j, "b:create"));
  const int firstStart = std::min(IndexOf(j, "a:first"), IndexOf(j, "b:first"));
  // A missing entry has index -1, which the minimum would pick up, so this also proves that both
  // first-frame hooks ran.
  ASSERT_GE(firstStart, 0);
  EXPECT_LT(lastCreate, firstStart);
  EXPECT_LT(IndexOf(j, "a:first"), IndexOf(j, "a:frame"));
}

TEST(Lifecycle, DeactivateReactivateFiresDisableThenEnableAgain) {
  Scene scene;
  Journal j;
  auto& o = scene.CreateObject("o");
  o.AddComponent<Recorder>(&j, "r");
  // Drops the create and enable entries that adding the component has already written.
  j.clear();
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(j, (Journal{"r:disable", "r:enable"}));
}

TEST(Lifecycle, InactiveObjectsGetNoHooksUntilActivated) {
  Scene scene;
  Journal j;
  auto& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  auto& child = parent.CreateChild("child");
  child.AddComponent<Recorder>(&j, "c");
  scene.Advance(0.1);
  // Even the creation hook is held back while a parent is inactive, although the child itself was
  // never switched off.
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  scene.RunFrame(1.0 / 60);
  EXPECT_EQ(j, (Journal{"c:create", "c:enable", "c:first", "c:frame"}));
}

TEST(Lifecycle, DestroyInCreationHookPreventsFirstFrame) {
  Scene scene;
  Journal j;
  auto& o = scene.CreateObject("o");
  Recorder* r = nullptr;
  scene.Build([&] {
    r = o.AddComponent<Recorder>(&j, "r");
    // The callback must be set inside the build; outside it, the creation hook would have run
    // before AddComponent returned.
    r->onCreate = [&] { r->Destroy(); };
  });
  Handle<Recorder> h(r);
  // This frame deletes the component, so afterwards only the handle may be asked about it, not the
  // raw pointer.
  scene.RunFrame(1.0 / 60);
  EXPECT_EQ(Count(j, "r:first"), 0);
  EXPECT_EQ(Count(j, "r:frame"), 0);
  EXPECT_EQ(Count(j, "r:destroyed"), 1);
  EXPECT_FALSE(h);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndHandlesReadNone) {
  Scene scene;
  Journal j;
  auto& o = scene.CreateObject("o");
  auto& child = o.CreateChild("child");
  child.AddComponent<Recorder>(&j, "c");
  Handle<SceneObject> ho(&o), hc(&child);
  scene.RunFrame(1.0 / 60);
  o.Destroy();
  // Called between frames, Destroy only marks the object. It can still be found until the next
  // frame has run, and then its child goes with it.
  EXPECT_TRUE(ho) << "still there until the frame ends";
  EXPECT_EQ(scene.Root().Find("o"), &o);
  scene.RunFrame(1.0 / 60);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hc);
  EXPECT_EQ(scene.Root().Find("o"), nullptr);
  EXPECT_LT(IndexOf(j, "c:disable"), IndexOf(j, "c:destroyed"));
}

TEST(Lifecycle, ComponentAddedMidGameGetsFirstFrameBeforeItsFrame) {
  Scene scene;
  Journal j;
  auto& o = scene.CreateObject("o");
  scene.RunFrame(1.0 / 60);
  o.AddComponent<Recorder>(&j, "late");
  EXPECT_EQ(j, (Journal{"late:create", "late:enable"}));
  scene.RunFrame(1.0 / 60);
  EXPECT_EQ(j, (Journal{"late:create", "late:enable", "late:first", "late:frame"}));
}

TEST(Lifecycle, ExceptionInOneHookDoesNotStopTheOthers) {
  Scene scene;
  Journal j;
  std::vector<engine::LogEntry> logged;
  engine::Log::SetConsoleEnabled(false);
  // The log is shared by the whole process, so the subscription and the console setting are both
  // undone before the checks; a failed ASSERT returns early and would leave a subscriber pointing
  // at a dead vector.
  int token = engine::Log::Subscribe([&](const engine::LogEntry& e) { logged.push_back(e); });
  auto* bad = scene.CreateObject("bad").AddComponent<Recorder>(&j, "bad");
  bad->onFrame = [] { throw std::runtime_error("kaboom"); };
  scene.CreateObject("good").AddComponent<Recorder>(&j, "good");
  scene.RunFrame(1.0 / 60);
  scene.RunFrame(1.0 / 60);
  engine::Log::Unsubscribe(token);
  engine::Log::SetConsoleEnabled(true);
  EXPECT_EQ(Count(j, "good:frame"), 2);
  // A hook that throws is not dropped: the component is called again in the next frame.
  EXPECT_EQ(Count(j, "bad:frame"), 2);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged[0].type, engine::LogType::Exception);
  EXPECT_EQ(logged[0].message, "kaboom");
}

TEST(Lifecycle, FindSkipsInactiveObjectsAndSeesUncreatedComponents) {
  Scene scene;
  Journal j;
  auto& hidden = scene.CreateObject("hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>(&j, "hidden");
  EXPECT_EQ(scene.FindFirst<Recorder>(), nullptr);
  Recorder* found = nullptr;
  scene.Build([&] {
    auto* r = scene.CreateObject("shown").AddComponent<Recorder>(&j, "shown");
    found = scene.FindFirst<Recorder>();
    EXPECT_EQ(found, r);
  });
  // The argument true includes inactive objects, which the scene-wide search above passes over.
  EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(true), hidden.GetComponent<Recorder>());
}

TEST(Lifecycle, ReparentKeepsWorldOrLocalPlacement) {
  Scene scene;
  auto& a = scene.CreateObject("a");
  a.Rect().SetLocalPosition({100, 50});
  auto& b = scene.CreateObject("b");
  b.Rect().SetLocalPosition({10, 10});
  b.Rect().SetLocalScale({2, 2, 1});
  auto& c = a.CreateChild("c");
  c.Rect().SetLocalPosition({5, 5});
  // The world position (105, 55) stays. Under b, at (10, 10) with scale 2, that means a local
  // position of (47.5, 22.5) and a local scale of 0.5.
  c.SetParent(&b, /*keepWorld=*/true);
  EXPECT_NEAR(c.Rect().WorldPosition().x, 105, 1e-4);
  EXPECT_NEAR(c.Rect().WorldPosition().y, 55, 1e-4);
  EXPECT_NEAR(c.Rect().LossyScale().x, 1, 1e-6);
  auto& d = a.CreateChild("d");
  d.Rect().SetLocalPosition({5, 5});
  d.SetParent(&b, /*keepWorld=*/false);
  // The local position (5, 5) is kept instead, so b's scale applies to it: 10 + 2 * 5 = 20.
  EXPECT_NEAR(d.Rect().WorldPosition().x, 20, 1e-4);
  EXPECT_EQ(b.Child(0), &c);
  EXPECT_EQ(b.Child(1), &d);
}

TEST(Event, HandlerRemovingItselfWhileRaisedRunsOnceAndOthersStillRun) {
  engine::Event<int> ev;
  std::vector<std::string> calls;
  engine::EventToken self = 0;
  self = ev.Add([&](int v) {
    calls.push_back("self" + std::to_string(v));
    // The token is captured by reference because Add returns it only after the handler has been
    // built.
    ev.Remove(self);
  });
  ev.Add([&](int v) { calls.push_back("other" + std::to_string(v)); });
  ev.Raise(1);
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "other1", "other2"}));
  ev.Clear();
  ev.Raise(3);
  EXPECT_EQ(calls.size(), 3u);
}

TEST(Event, HandlerAddedWhileRaisedRunsFromTheNextRaise) {
  engine::Event<> ev;
  int late = 0;
  // Each raise adds one more handler. The one from the first raise runs in the second, while the
  // one added then has to wait for a third, so the count is 1.
  ev.Add([&] { ev.Add([&] { ++late; }); });
  ev.Raise();
  EXPECT_EQ(late, 0);
  ev.Raise();
  EXPECT_EQ(late, 1);
}

}  // namespace
