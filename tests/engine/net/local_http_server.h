#pragma once
// A tiny HTTP server on 127.0.0.1 (ephemeral port) for client tests: each connection gets the
// reply that the handler builds from the request line, or is held open without a reply.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qrvtest {

class LocalHttpServer {
 public:
  // Returns the whole raw reply, or nullopt to stall the connection until the server stops.
  using Handler = std::function<std::optional<std::string>(const std::string& requestLine)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  int StalledConnections() const { return stalled_.load(); }

  static std::string Reply(int status, const std::string& reason, const std::string& body,
                           const std::string& contentType = "application/json");
  // A port on 127.0.0.1 that nothing listens on (bound, then closed).
  static int ClosedPort();

 private:
  void Serve();
  void HandleConnection(int fd);

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> stalled_{0};
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

}  // namespace qrvtest
