/*
 * Serves canned replies over plain sockets, with one accepting thread and one more thread per
 * connection. The constructor binds, listens and starts Serve, which hands each accepted socket to
 * HandleConnection; that reads the request, asks the handler, and then replies or holds the
 * connection open. The accepting, reading and holding loops watch stopping_, which the destructor
 * sets before it joins the threads.
 */
#include "tests/engine/net/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace qrvtest {

namespace {

// The caller owns the returned descriptor, which is bound but not yet listening.
int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname then reads back which one.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = BindLoopback(port_);
  ::listen(listenFd_, 16);
  acceptor_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  stopping_ = true;
  // The acceptor goes first: it alone adds to connections_, so once it has ended the list can be
  // walked without a lock.
  acceptor_.join();
  for (auto& connection : connections_) connection.join();
  ::close(listenFd_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LocalHttpServer::Reply(int status, const std::string& reason, const std::string& body,
                                   const std::string& contentType) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
         body;
}

int LocalHttpServer::ClosedPort() {
  int port = 0;
  int fd = BindLoopback(port);
  ::close(fd);
  return port;
}

void LocalHttpServer::Serve() {
  while (!stopping_) {
    pollfd entry{listenFd_, POLLIN, 0};
    // The 20 ms timeout bounds how long a quiet server takes to notice stopping_.
    if (::poll(&entry, 1, 20) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    connections_.emplace_back([this, fd] { HandleConnection(fd); });
  }
}

void LocalHttpServer::HandleConnection(int fd) {
  std::string request;
  char buffer[2048];
  // Searches the text gathered so far, since the blank line that ends the headers may be split
  // between two reads.
  while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, 20) <= 0) continue;
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
  }
  const auto reply = handler_(request.substr(0, request.find("\r\n")));
  if (reply) {
    size_t sent = 0;
    while (sent < reply->size()) {
      // A send may take just part of the data, hence the offset. MSG_NOSIGNAL turns a write to a
      // closed connection into an error return; otherwise SIGPIPE would by default end the test
      // process.
      ssize_t n = ::send(fd, reply->data() + sent, reply->size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;  // the client hung up (an oversized body is cut off on purpose)
      sent += static_cast<size_t>(n);
    }
  } else {
    ++stalled_;
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(fd);
}

}  // namespace qrvtest
