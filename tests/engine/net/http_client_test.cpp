/*
 * Drives HttpClient mostly against real loopback servers, covering replies, size caps, schemes,
 * cancellation, shutdown, concurrency and proxy choice. A typical test starts a LocalHttpServer
 * whose handler picks the reply, calls Get, polls the shared request until IsDone and then reads
 * its outcome. Handlers run on the server's threads, so what they write for the test body is
 * atomic or guarded by a mutex. Servers are declared before the client, so the client is destroyed
 * first, while they are still running.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <chrono>
#include <thread>

#include "tests/engine/net/local_http_server.h"
#include "tests/support/scoped_environment.h"

namespace {

using namespace std::chrono_literals;
using qrvtest::LocalHttpServer;

// Polls like a frame loop would; gives up after a generous limit so a fault fails, not hangs.
bool WaitDone(const engine::HttpRequest& request, std::chrono::milliseconds limit = 5000ms) {
  // A steady clock keeps the limit true even if the system time is changed during the wait.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!request.IsDone()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The tests use this to learn that the server is holding a request, which IsDone cannot tell them.
bool WaitFor(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The raw reply and the cap go in; the later fields are what the request must report. Success is
// listed apart from the status because a 200 whose body is too large still fails.
struct ReplyCase {
  const char* name;
  std::string reply;
  std::size_t maxBodyBytes;
  bool succeeded;
  long status;
  std::string body;
  std::string error;
};

TEST(HttpClientTest, AnswersReachThePollingSideWithStatusBodyAndError) {
  const std::string json = R"({"is_request_in_eea_or_unknown":false})";
  const std::string big(4000, 'x');
  const std::vector<ReplyCase> cases = {
      {"ok with json", LocalHttpServer::Reply(200, "OK", json), 1024, true, 200, json, ""},
      {"server error keeps its body", LocalHttpServer::Reply(500, "Internal Server Error", "oops"),
       1024, false, 500, "oops", "HTTP error 500"},
      {"declared length over the cap", LocalHttpServer::Reply(200, "OK", big), 100, false, 200, "",
       "body too large"},
      // No length header: the cap has to catch the stream itself.
      {"streamed body over the cap", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big, 100,
       false, 200, "", "body too large"},
      {"body exactly at the cap", LocalHttpServer::Reply(200, "OK", big), big.size(), true, 200,
       big, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler refers to the row, which outlives the server made for this pass of the loop.
    LocalHttpServer server([&](const std::string&) { return c.reply; });
    engine::HttpClient client;
    auto request = client.Get(server.Url("/getconfig/pubvendors"), {5.0, c.maxBodyBytes, {}});
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->Succeeded(), c.succeeded);
    EXPECT_EQ(request->StatusCode(), c.status);
    // An oversized body is dropped whole, not cut at the cap: with 4000 bytes against a cap of 100
    // the body is empty, though the status is still 200.
    EXPECT_EQ(request->Body(), c.body);
    EXPECT_EQ(request->Error(), c.error);
  }
}

TEST(HttpClientTest, RefusedConnectionFailsWithTransportError) {
  engine::HttpClient client;
  auto request = client.Get("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/");
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_FALSE(request->Succeeded());
  // No status line ever arrived, so the status stays 0, and the failure shows in the error text
  // alone.
  EXPECT_EQ(request->StatusCode(), 0);
  EXPECT_FALSE(request->Error().empty());
  EXPECT_FALSE(request->WasCancelled());
}

TEST(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
  engine::HttpClient client;
  // The last two entries have no scheme at all and must be refused in the same way as a foreign
  // one.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://h/", "", "/rel"}) {
    SCOPED_TRACE(url);
    auto request = client.Get(url);
    ASSERT_TRUE(request->IsDone());  // refused on the spot, nothing queued
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->Error().empty());
  }
}

TEST(HttpClientTest, RedirectToAnotherSchemeIsNotFollowed) {
  LocalHttpServer server([](const std::string&) {
    // The redirect has an empty body of its own, so any content in the result would have come from
    // following Location.
    return std::string("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n"
                       "Content-Length: 0\r\nConnection: close\r\n\r\n");
  });
  engine::HttpClient client;
  auto request = client.Get(server.Url("/"));
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_FALSE(request->Succeeded());
  // The password file on Unix-like systems normally has a line starting with "root:", so finding
  // that text would mean the local file was read.
  EXPECT_EQ(request->Body().find("root:"), std::string::npos);
}

TEST(HttpClientTest, GetReturnsAtOnceAndCancelEndsAStalledRequest) {
  LocalHttpServer server([](const std::string&) { return std::nullopt; });
  engine::HttpClient client;
  auto stalled = client.Get(server.Url("/slow"), {0.0, 1024, {}});  // no time limit of its own
  EXPECT_FALSE(stalled->IsDone());  // the server never answers, so Get did not wait for it
  // Waits until the server holds the request, so that Cancel meets a transfer in progress and not
  // one that has yet to connect.
  ASSERT_TRUE(WaitFor([&] { return server.StalledConnections() == 1; }));

  stalled->Cancel();
  ASSERT_TRUE(WaitDone(*stalled, 2000ms));
  EXPECT_TRUE(stalled->WasCancelled());
  EXPECT_EQ(stalled->Error(), "cancelled");
  EXPECT_FALSE(stalled->Succeeded());
}

TEST(HttpClientTest, CancelAllAndDestructionEndEveryInFlightRequest) {
  // The return type is spelled out because the two returns differ, a string and nullopt, and a
  // lambda cannot deduce one type from both.
  LocalHttpServer server([](const std::string& line) -> std::optional<std::string> {
    if (line.find("/fast") != std::string::npos) return LocalHttpServer::Reply(200, "OK", "{}");
    return std::nullopt;
  });
  // Declared outside the client's scope, so the last request can still be examined after the
  // client is gone.
  std::shared_ptr<engine::HttpRequest> a, b, fast, afterQuit;
  {
    engine::HttpClient client;
    a = client.Get(server.Url("/a"), {0.0, 1024, {}});
    b = client.Get(server.Url("/b"), {0.0, 1024, {}});
    ASSERT_TRUE(WaitFor([&] { return server.StalledConnections() == 2; }));
    client.CancelAll();
    ASSERT_TRUE(WaitDone(*a));
    ASSERT_TRUE(WaitDone(*b));
    EXPECT_EQ(a->Error(), "cancelled");
    EXPECT_EQ(b->Error(), "cancelled");

    // Still usable after CancelAll; then quitting with one stalled request in flight.
    fast = client.Get(server.Url("/fast"));
    ASSERT_TRUE(WaitDone(*fast));
    EXPECT_TRUE(fast->Succeeded());
    afterQuit = client.Get(server.Url("/stall"), {0.0, 1024, {}});
    // The server's count never goes down, so the two cancelled requests still count and this third
    // stall makes 3.
    ASSERT_TRUE(WaitFor([&] { return server.StalledConnections() == 3; }));
  }
  ASSERT_TRUE(afterQuit->IsDone());  // the destructor finished it before joining
  EXPECT_EQ(afterQuit->Error(), "cancelled");
}

TEST(HttpClientTest, ConcurrentRequestsDoNotWaitForAStalledOne) {
  LocalHttpServer server([](const std::string& line) -> std::optional<std::string> {
    if (line.find("/stall") != std::string::npos) return std::nullopt;
    return LocalHttpServer::Reply(200, "OK", "{\"n\":1}");
  });
  engine::HttpClient client;
  auto stalled = client.Get(server.Url("/stall"), {0.0, 1024, {}});
  ASSERT_TRUE(WaitFor([&] { return server.StalledConnections() == 1; }));
  auto quick = client.Get(server.Url("/quick"));
  ASSERT_TRUE(WaitDone(*quick));
  EXPECT_TRUE(quick->Succeeded());
  // Checked after the quick request has finished, which shows that it overtook the stalled one.
  EXPECT_FALSE(stalled->IsDone());
}

// The only proxy a request takes is the one its options name; loopback is always direct.
TEST(HttpClientTest, ProxyVariablesAreIgnoredAndLoopbackIsNeverProxied) {
  std::atomic<int> proxied{0};
  std::mutex lineMutex;
  std::string proxiedLine;  // written on the server's thread
  // Returns a copy made under the lock, so the caller can use the text while the proxy's thread
  // writes another.
  auto lastLine = [&] {
    std::lock_guard lock(lineMutex);
    return proxiedLine;
  };
  LocalHttpServer proxy([&](const std::string& line) {
    {
      std::lock_guard lock(lineMutex);
      proxiedLine = line;
    }
    // Raised after the line is stored, so whoever sees the new count also finds the line that
    // belongs to it.
    ++proxied;
    return LocalHttpServer::Reply(200, "OK", R"({"from":"proxy"})");
  });
  LocalHttpServer endpoint([](const std::string&) { return LocalHttpServer::Reply(200, "OK", R"({"from":"endpoint"})"); });
  const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
  const std::string port = std::to_string(endpoint.Port());

  struct Case {
    const char* name;
    std::string url;
    std::string namedProxy;
    std::string expectBody;
  };
  const std::vector<Case> cases = {
      {"loopback address", "http://127.0.0.1:" + port + "/getconfig/pubvendors", "", R"({"from":"endpoint"})"},
      {"localhost", "http://localhost:" + port + "/x", "", R"({"from":"endpoint"})"},
      // 0.0.0.0 reaches this machine without being a loopback name: only the variables' being
      // ignored keeps it off the proxy.
      {"any other address", "http://0.0.0.0:" + port + "/x", "", R"({"from":"endpoint"})"},
      {"loopback with a named proxy", "http://127.0.0.1:" + port + "/x", proxyUrl, R"({"from":"endpoint"})"},
  };
  // Points the proxy variables at the local proxy before the client is made, so a client that
  // obeyed them would raise the proxied count.
  qrvtest::ScopedEnvironment environment(qrvtest::ScopedEnvironment::AllProxies(proxyUrl));
  {
    engine::HttpClient client;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      engine::HttpGetOptions options;
      // Empty except in the last row, which names a proxy and must still go direct because its
      // host is loopback.
      options.proxy = c.namedProxy;
      auto request = client.Get(c.url, options);
      ASSERT_TRUE(WaitDone(*request));
      EXPECT_TRUE(request->Succeeded()) << request->Error();
      EXPECT_EQ(request->Body(), c.expectBody);
    }
    EXPECT_EQ(proxied.load(), 0) << lastLine();

    // A proxy the options name is used for any other host (the host is never looked up here).
    engine::HttpGetOptions options;
    options.proxy = proxyUrl;
    auto request = client.Get("http://region.example/getconfig/pubvendors", options);
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->Body(), R"({"from":"proxy"})");
  }
  // Four direct requests and one proxied one: the count must be exactly 1, not merely above 0.
  EXPECT_EQ(proxied.load(), 1);
  // A request sent to an HTTP proxy carries the absolute URL in its first line, where a direct one
  // carries just the path. The space at the end of the pattern marks the end of the URL, so a
  // longer path would not match.
  EXPECT_NE(lastLine().find("GET http://region.example/getconfig/pubvendors "), std::string::npos) << lastLine();
}

}  // namespace
