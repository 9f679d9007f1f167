/*
 * Checks the log's subscriber stream: entries logged while a handler is subscribed arrive in call
 * order with their type, message and trace, and none arrive after Unsubscribe. Both tests
 * unsubscribe before they end, because their handlers capture locals by reference.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Log, StreamCarriesTypeMessageAndTraceAndStopsAfterUnsubscribe) {
  std::vector<engine::LogEntry> seen;
  int token = engine::Log::Subscribe([&](const engine::LogEntry& e) { seen.push_back(e); });
  engine::Log::Info("hello");
  engine::Log::Exception("boom", "at frame 1");
  engine::Log::Unsubscribe(token);
  engine::Log::Warning("unseen");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].type, engine::LogType::Info);
  EXPECT_EQ(seen[0].message, "hello");
  EXPECT_EQ(seen[0].stackTrace, "");
  EXPECT_EQ(seen[1].type, engine::LogType::Exception);
  EXPECT_EQ(seen[1].stackTrace, "at frame 1");
}

TEST(Log, HandlerThatLogsDoesNotRecurse) {
  int calls = 0;
  int token = engine::Log::Subscribe([&](const engine::LogEntry&) {
    ++calls;
    engine::Log::Info("from inside a handler");
  });
  engine::Log::Info("outer");
  engine::Log::Unsubscribe(token);
  // One outer message gives one call; the message logged inside the handler must not come back to
  // it.
  EXPECT_EQ(calls, 1);
}

}  // namespace
