// A small HTTP server of the tests' own on 127.0.0.1, for the application's
// network features fired through the preview (the update check, the AI
// assistant): it answers each request with the next queued body (the last
// one again once the queue is down to one) and records the request bodies.
// The script engine reads the environment once per process, so one server
// and one home folder (HOME, with SARNET_UPDATE_URL pointing here) serve
// every test of a binary; the home folder goes when the tests end.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace apptest {

class LocalHttpServer {
 public:
  LocalHttpServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    socklen_t n = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The answers to come, in order; the last one stays.
  void Answers(std::vector<std::string> bodies) {
    std::lock_guard<std::mutex> g(mu_);
    answers_.assign(bodies.begin(), bodies.end());
  }
  void Body(const std::string& b) { Answers({b}); }
  int Requests() {
    std::lock_guard<std::mutex> g(mu_);
    return static_cast<int>(seen_.size());
  }
  // The request bodies so far, forgotten once taken.
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> g(mu_);
    std::vector<std::string> out(seen_.begin() + static_cast<long>(taken_), seen_.end());
    taken_ = seen_.size();
    return out;
  }

 private:
  void Serve() {
    for (;;) {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      timeval tv{5, 0};
      setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      std::string req;
      char buf[4096];
      size_t end = std::string::npos;
      while ((end = req.find("\r\n\r\n")) == std::string::npos) {
        ssize_t k = read(c, buf, sizeof buf);
        if (k <= 0) break;
        req.append(buf, static_cast<size_t>(k));
      }
      size_t want = 0;
      for (const char* h : {"Content-Length:", "content-length:"}) {
        size_t at = req.find(h);
        if (at != std::string::npos) want = std::strtoul(req.c_str() + at + std::strlen(h), nullptr, 10);
      }
      std::string body = end == std::string::npos ? std::string() : req.substr(end + 4);
      while (body.size() < want) {
        ssize_t k = read(c, buf, sizeof buf);
        if (k <= 0) break;
        body.append(buf, static_cast<size_t>(k));
      }
      std::string answer;
      {
        std::lock_guard<std::mutex> g(mu_);
        seen_.push_back(body);
        if (!answers_.empty()) {
          answer = answers_.front();
          if (answers_.size() > 1) answers_.pop_front();
        }
      }
      std::string out = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                        std::to_string(answer.size()) + "\r\nConnection: close\r\n\r\n" + answer;
      (void)!write(c, out.data(), out.size());
      close(c);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mu_;
  std::deque<std::string> answers_;
  std::vector<std::string> seen_;
  size_t taken_ = 0;
};

inline LocalHttpServer& SharedServer() {
  static LocalHttpServer* server = new LocalHttpServer();
  return *server;
}

inline const std::string& SharedHome() {
  static const std::string home = [] {
    char tmpl[] = "/tmp/sarnet-net-home-XXXXXX";
    EXPECT_NE(mkdtemp(tmpl), nullptr);
    setenv("HOME", tmpl, 1);
    setenv("SARNET_UPDATE_URL", (SharedServer().Base() + "/Sarnet-version.json").c_str(), 1);
    return std::string(tmpl);
  }();
  return home;
}

inline std::string SupportFolder() { return SharedHome() + "/Library/Application Support/Sarnet"; }

class HomeCleanup : public ::testing::Environment {
 public:
  void TearDown() override { std::filesystem::remove_all(SharedHome()); }
};

}  // namespace apptest
