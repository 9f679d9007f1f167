#pragma once
// HTTP GET over libcurl on one worker thread. Get() returns at once with a request object that the
// frame loop polls (IsDone, then the result); nothing here ever blocks a frame.
//
// The proxy variables of the environment (http_proxy, HTTPS_PROXY, ALL_PROXY, ...) are never
// followed: a request goes through a proxy only when its options name one, and a loopback address
// (localhost, 127.0.0.0/8, ::1) is always reached directly.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpGetOptions {
  double timeoutSeconds = 30.0;         // whole transfer; 0 means no limit
  std::size_t maxBodyBytes = 1 << 20;   // a longer body fails with "body too large"
  std::string proxy;                    // e.g. "http://proxy.example:3128"; empty = no proxy
};

// One GET. Shared between the caller and the worker; every accessor is thread-safe. The result
// accessors are meaningful once IsDone() is true.
class HttpRequest {
 public:
  HttpRequest(std::string url, HttpGetOptions options);

  const std::string& Url() const { return url_; }
  const HttpGetOptions& Options() const { return options_; }

  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Done with a 2xx answer whose body was received whole.
  bool Succeeded() const;
  // The HTTP status of the answer, 0 when none arrived (refused, cancelled, timed out).
  long StatusCode() const;
  std::string Body() const;
  // Empty on success; otherwise why it failed ("HTTP error 500", "body too large", "cancelled",
  // or the transport's own message).
  std::string Error() const;
  bool WasCancelled() const { return cancelRequested_.load(std::memory_order_acquire); }

  // Ends the request promptly (within a worker tick) with the error "cancelled"; no effect once
  // it is done.
  void Cancel();

  // Used by the worker.
  bool CancelRequested() const { return cancelRequested_.load(std::memory_order_acquire); }
  // Appends a chunk; false when the body would exceed the cap.
  bool AppendBody(const char* data, std::size_t size);
  bool BodyTooLarge() const { return bodyTooLarge_.load(std::memory_order_acquire); }
  // The first call wins; later calls are ignored.
  void Finish(long status, std::string error);

 private:
  const std::string url_;
  const HttpGetOptions options_;
  mutable std::mutex mutex_;
  std::string body_;
  std::string error_;
  long status_ = 0;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelRequested_{false};
  std::atomic<bool> bodyTooLarge_{false};
};

class HttpClient {
 public:
  HttpClient();
  // Cancels what is still in flight and joins the worker.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Only http:// and https:// addresses are fetched (redirects included); anything else comes
  // back already done with an error. Never blocks.
  std::shared_ptr<HttpRequest> Get(const std::string& url, HttpGetOptions options = {});

  // Cancels every request not yet done. The client stays usable.
  void CancelAll();

 private:
  struct Transfer;
  void Run();
  void Wake();

  std::mutex mutex_;
  std::deque<std::shared_ptr<HttpRequest>> queued_;
  std::vector<std::weak_ptr<HttpRequest>> live_;
  bool stopping_ = false;
  void* multi_ = nullptr;  // CURLM*, touched by the worker only (and the destructor after join)
  std::thread worker_;
};

}  // namespace engine
