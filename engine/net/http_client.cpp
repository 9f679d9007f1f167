/*
 * Runs HTTP GETs on one worker thread through a curl multi handle. Get queues a request and
 * returns at once; Run picks it up, drives the transfer and calls Finish, after which the caller
 * reads the result from the shared HttpRequest. The client's mutex guards its queue, live list and
 * stop flag, while each request has its own mutex for status, body and error. Cancelling raises a
 * flag that the worker acts on.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "engine/log/log.h"

namespace engine {

namespace {

constexpr int kPollMilliseconds = 20;  // upper bound on how late a cancel is noticed
// Never sent through a proxy, even one the options name.
constexpr const char* kLoopbackHosts = "localhost,127.0.0.0/8,::1";

// Ignores case because URL schemes do; the prefixes passed in must be lower case. Checks the
// scheme only, not the rest of the URL.
bool IsHttpUrl(const std::string& url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

// curl's global setup must come before other curl use and is shared by all clients, hence
// call_once.
void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// HttpRequest

HttpRequest::HttpRequest(std::string url, HttpGetOptions options)
    : url_(std::move(url)), options_(options) {}

bool HttpRequest::Succeeded() const {
  if (!IsDone()) return false;
  std::lock_guard lock(mutex_);
  return error_.empty() && status_ >= 200 && status_ < 300;
}

long HttpRequest::StatusCode() const {
  std::lock_guard lock(mutex_);
  return status_;
}

// Returns a copy, as the worker may be appending to body_. Before completion it can be a partial
// body.
std::string HttpRequest::Body() const {
  std::lock_guard lock(mutex_);
  return body_;
}

std::string HttpRequest::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

// A finished request keeps its outcome. Otherwise the worker still has to end the transfer, so the
// request may not be done yet when this returns.
void HttpRequest::Cancel() {
  if (IsDone()) return;
  cancelRequested_.store(true, std::memory_order_release);
}

// A chunk that would pass the limit is refused whole: with a limit of 100 and 90 bytes held, 20
// more add nothing and set bodyTooLarge_. Reaching the limit exactly is allowed.
bool HttpRequest::AppendBody(const char* data, std::size_t size) {
  std::lock_guard lock(mutex_);
  if (body_.size() + size > options_.maxBodyBytes) {
    bodyTooLarge_.store(true, std::memory_order_release);
    return false;
  }
  body_.append(data, size);
  return true;
}

// The first call wins; later ones change nothing. The body of an HTTP error such as 404 is kept,
// since only a 2xx status with an error clears it.
void HttpRequest::Finish(long status, std::string error) {
  {
    std::lock_guard lock(mutex_);
    if (done_.load(std::memory_order_relaxed)) return;
    status_ = status;
    error_ = std::move(error);
    // A failed transfer must not read as a partial success.
    if (!error_.empty() && status_ >= 200 && status_ < 300) body_.clear();
    done_.store(true, std::memory_order_release);
  }
}

// ---------------------------------------------------------------------------------------------
// HttpClient

struct HttpClient::Transfer {
  // Shared, so the request survives a caller that drops its pointer mid-transfer.
  std::shared_ptr<HttpRequest> request;
  // Null once finishTransfer has freed it, which is the sign for Run to erase the transfer.
  CURL* easy = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Returning less than given makes curl stop with a write error.
    return self->request->AppendBody(data, bytes) ? bytes : 0;
  }

  static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* self = static_cast<Transfer*>(user);
    return self->request->CancelRequested() ? 1 : 0;
  }
};

HttpClient::HttpClient() {
  GlobalInitOnce();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    // Set before CancelAll, so a later Get is refused and no request slips past the cancelling.
    // The join below must precede the multi handle's cleanup, as the worker uses that handle until
    // it returns.
    stopping_ = true;
  }
  CancelAll();
  Wake();
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpGetOptions options) {
  auto request = std::make_shared<HttpRequest>(url, options);
  if (!IsHttpUrl(url)) {
    request->Finish(0, "unsupported URL scheme (only http and https)");
    return request;
  }
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      request->Finish(0, "cancelled");
      return request;
    }
    // Drops finished and released requests so live_ does not grow with every call.
    std::erase_if(live_, [](const std::weak_ptr<HttpRequest>& weak) {
      auto live = weak.lock();
      return !live || live->IsDone();
    });
    live_.push_back(request);
    queued_.push_back(request);
  }
  Wake();
  return request;
}

void HttpClient::CancelAll() {
  std::lock_guard lock(mutex_);
  for (auto& weak : live_) {
    if (auto request = weak.lock()) request->Cancel();
  }
}

// curl allows this call from another thread; it ends the worker's current poll, or the next one if
// none is running.
void HttpClient::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

void HttpClient::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  // Held by unique_ptr because curl keeps raw pointers to each Transfer, which must not move when
  // the vector grows.
  std::vector<std::unique_ptr<Transfer>> active;

  // Reads the status and error text before the handle is freed, and detaches it from the multi
  // handle before cleanup, as curl requires.
  auto finishTransfer = [&](Transfer& transfer, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    // Cancelling and the size limit are tested first, because both can also surface as a generic
    // curl error code.
    if (transfer.request->CancelRequested()) {
      error = "cancelled";
    } else if (transfer.request->BodyTooLarge() || code == CURLE_FILESIZE_EXCEEDED) {
      error = "body too large";
    } else if (code != CURLE_OK) {
      error = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
    } else if (status < 200 || status >= 300) {
      error = "HTTP error " + std::to_string(status);
    }
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
    transfer.request->Finish(status, std::move(error));
  };

  for (;;) {
    std::deque<std::shared_ptr<HttpRequest>> incoming;
    bool stopping = false;
    {
      std::lock_guard lock(mutex_);
      incoming.swap(queued_);
      stopping = stopping_;
    }

    for (auto& request : incoming) {
      if (stopping || request->CancelRequested()) {
        request->Finish(0, "cancelled");
        continue;
      }
      auto transfer = std::make_unique<Transfer>();
      transfer->request = request;
      CURL* easy = curl_easy_init();
      transfer->easy = easy;
      const auto& options = request->Options();
      curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      // An empty proxy turns off curl's reading of the environment's proxy variables.
      curl_easy_setopt(easy, CURLOPT_PROXY, options.proxy.c_str());
      curl_easy_setopt(easy, CURLOPT_NOPROXY, kLoopbackHosts);
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
      curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
      // curl calls the progress function only when this is 0.
      curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
      curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(options.maxBodyBytes));
      // Zero or less sets no limit here. At least 1 ms is passed because curl reads 0 as no
      // timeout: 0.0004 s becomes 1.
      if (options.timeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::max(1.0, options.timeoutSeconds * 1000.0)));
      }
      // Leads from curl's completion message back to the Transfer.
      curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
      curl_multi_add_handle(multi, easy);
      active.push_back(std::move(transfer));
    }

    // Cancelled transfers are dropped here rather than waiting for curl's next progress call,
    // which a stalled connection may not make for a while.
    for (auto& transfer : active) {
      if (transfer->easy && (stopping || transfer->request->CancelRequested())) {
        // Marks the request when the client is stopping too, so finishTransfer reports
        // "cancelled".
        transfer->request->Cancel();
        finishTransfer(*transfer, CURLE_ABORTED_BY_CALLBACK);
      }
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int pending = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &pending)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      if (transfer && transfer->easy) finishTransfer(*transfer, message->data.result);
    }
    std::erase_if(active, [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });

    // Get queues nothing once stopping_ is set, so the queue can only drain and the loop ends.
    if (stopping) {
      std::lock_guard lock(mutex_);
      if (queued_.empty() && active.empty()) return;
      continue;
    }
    curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
}

}  // namespace engine
