/*
 * Work queued from any thread is held by a single queue object and run on the main thread when the
 * scene runs a frame. The tests queue actions, some from other threads, run frames one at a time
 * and compare the order in which the actions left their marks. Actions run first in, first out.
 * What the main thread queues during a drain joins that drain, while what another thread queues
 * meanwhile waits for the next frame. An exception ends the drain for that frame but not the
 * queue.
 */
#include "game/services/dispatch/invoke_on_main_thread.h"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/watchdog.h"

namespace {

using game::MyScript::InvokeOnMainThread;

class DispatchTest : public ::testing::Test {
 protected:
  // The scene member already exists when SetUp runs, and the queue object is created in it.
  void SetUp() override { InvokeOnMainThread::CreateInstance(); }
  void Frame() { scene.RunFrame(1.0 / 60); }
  engine::Scene scene;
  // Written only by queued actions, which run inside Frame on the test's own thread, so it needs
  // no lock.
  std::vector<std::string> ran;
};

TEST_F(DispatchTest, OneQueueObjectKeptAcrossScenes) {
  InvokeOnMainThread* queue = InvokeOnMainThread::Instance();
  ASSERT_NE(queue, nullptr);
  // A second call keeps the existing object, so the pointer and the count of one must not change.
  InvokeOnMainThread::CreateInstance();
  EXPECT_EQ(InvokeOnMainThread::Instance(), queue);
  EXPECT_EQ(scene.FindAll<InvokeOnMainThread>().size(), 1u);
  EXPECT_EQ(queue->Object().Name(), "InvokeOnMainThread");
  EXPECT_TRUE(queue->Object().KeepAcrossScenes());
  Frame();  // an empty queue: nothing to do
  EXPECT_EQ(queue->PendingCount(), 0u);
}

TEST_F(DispatchTest, ActionsFromOtherThreadsRunNextFrameInOrderWithTheirArguments) {
  std::vector<int> seen;
  std::thread sdk([&] {
    for (int i = 0; i < 3; ++i)
      InvokeOnMainThread::Action([&seen](const std::any& arg) { seen.push_back(std::any_cast<int>(arg)); }, i);
  });
  // Joined before the check, so all three actions are certainly queued and an empty list means
  // that none ran early.
  sdk.join();
  EXPECT_TRUE(seen.empty()) << "nothing runs off the main thread";
  const auto mainId = std::this_thread::get_id();
  bool onMain = false;
  // The argument may be left out; the action still takes a std::any parameter.
  InvokeOnMainThread::Action([&](const std::any&) { onMain = std::this_thread::get_id() == mainId; });
  Frame();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(onMain);
  EXPECT_EQ(InvokeOnMainThread::Instance()->PendingCount(), 0u);
}

TEST_F(DispatchTest, WorkQueuedByARunningActionRunsInTheSameDrain) {
  InvokeOnMainThread::Action([&](const std::any&) {
    ran.push_back("outer");
    InvokeOnMainThread::Action([&](const std::any&) { ran.push_back("inner"); });
  });
  InvokeOnMainThread::Action([&](const std::any&) { ran.push_back("second"); });
  Frame();
  // "inner" goes to the back of the queue, behind "second", which was already waiting, and is
  // still reached within this one frame.
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "inner"}));
}

TEST_F(DispatchTest, WorkQueuedByAnotherThreadDuringTheDrainWaitsForTheNextFrame) {
  std::atomic<bool> started{false};
  // Declared outside the action that starts it, so the test can join it after the frame.
  std::thread other;
  InvokeOnMainThread::Action([&](const std::any&) {
    other = std::thread([&] {
      // Set just before queuing. The running action waits for this flag and then sleeps, so the
      // other thread's call falls within the drain.
      started = true;
      InvokeOnMainThread::Action([&](const std::any&) { ran.push_back("late"); });
    });
    while (!started) std::this_thread::yield();
    // Give the other thread time to reach the lock; it must wait for the drain to end.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ran.push_back("first");
  });
  Frame();
  other.join();
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "late"}));
}

// An action may wait for a thread that queues (removing adverts waits for the SDK's event thread,
// which queues here): the other thread's work is held for the next frame, behind what the main
// thread queued in this drain.
TEST_F(DispatchTest, AnActionThatWaitsForAQueuingThreadFinishesWithinTheFrame) {
  // If the queue kept its lock while running actions, the join below would never return; the
  // watchdog guards against such a hang.
  qrvtest::Watchdog dog("a drain whose action joins a queuing thread");
  InvokeOnMainThread::Action([&](const std::any&) {
    ran.push_back("first");
    std::thread other([&] {
      InvokeOnMainThread::Action([&](const std::any&) { ran.push_back("other thread"); });
    });
    other.join();
    InvokeOnMainThread::Action([&](const std::any&) { ran.push_back("main thread"); });
  });
  InvokeOnMainThread::Action([&](const std::any&) { ran.push_back("second"); });
  Frame();
  // "main thread" was queued after the other thread had finished, yet it runs a frame earlier,
  // because only the other thread's work is held back.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "main thread"}));
  EXPECT_EQ(InvokeOnMainThread::Instance()->PendingCount(), 1u);
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "main thread", "other thread"}));
}

TEST_F(DispatchTest, AFailingActionLeavesTheQueueAndEndsThatFramesDrain) {
  qrvtest::LogCapture logs;
  int failures = 0;
  InvokeOnMainThread::Action([&](const std::any&) { ran.push_back("a"); });
  InvokeOnMainThread::Action([&](const std::any&) {
    ++failures;
    throw std::runtime_error("bad event");
  });
  InvokeOnMainThread::Action([&](const std::any&) { ran.push_back("c"); });
  Frame();
  // "c" is still queued: the exception stops the drain after "a", is logged as an error and does
  // not escape from Frame.
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(logs.Contains("bad event"));
  EXPECT_EQ(logs.Entries().back().type, engine::LogType::Error);
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
  // The failing action was removed along with its exception, so the second frame goes straight on
  // to "c" and does not retry it.
  EXPECT_EQ(failures, 1);
}

}  // namespace
