// The update check as the desktop runs it (Help ▸ Check for Updates… and the
// start-time check), fired at the headless preview of the shipped
// application document against a version file served by a small HTTP
// server of the test's own on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "velmar/document.h"
#include "velmar/preview.h"

namespace {

using nlohmann::json;

// Answers every GET with the current body; counts the requests.
class VersionServer {
 public:
  VersionServer() {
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
  ~VersionServer() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Sarnet-version.json"; }
  void Body(const std::string& b) {
    std::lock_guard<std::mutex> g(mu_);
    body_ = b;
  }
  int Requests() const { return requests_; }

 private:
  void Serve() {
    for (;;) {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      timeval tv{5, 0};
      setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      std::string req;
      char buf[4096];
      while (req.find("\r\n\r\n") == std::string::npos) {
        ssize_t k = read(c, buf, sizeof buf);
        if (k <= 0) break;
        req.append(buf, static_cast<size_t>(k));
      }
      std::string body;
      {
        std::lock_guard<std::mutex> g(mu_);
        body = body_;
      }
      ++requests_;
      std::string out = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      (void)!write(c, out.data(), out.size());
      close(c);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mu_;
  std::string body_;
  std::atomic<int> requests_{0};
};

// The script engine reads the environment once per process: one server and
// one home folder serve every test.
VersionServer& Shared() {
  static VersionServer* server = new VersionServer();
  return *server;
}

const std::string& Home() {
  static const std::string home = [] {
    char tmpl[] = "/tmp/sarnet-update-home-XXXXXX";
    EXPECT_NE(mkdtemp(tmpl), nullptr);
    setenv("HOME", tmpl, 1);
    setenv("SARNET_UPDATE_URL", Shared().Url().c_str(), 1);
    return std::string(tmpl);
  }();
  return home;
}

class HomeCleanup : public ::testing::Environment {
 public:
  void TearDown() override { std::filesystem::remove_all(Home()); }
};
[[maybe_unused]] ::testing::Environment* const kHomeCleanup = ::testing::AddGlobalTestEnvironment(new HomeCleanup);

class AppUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/sarnet-update-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    Home();
    auto app = velmar::Load(SARNET_APP_DOC_PATH);
    ASSERT_TRUE(app.ok()) << app.error().text();
    auto p = velmar::Preview::New(app.value(), 0);
    ASSERT_TRUE(p.ok()) << p.error().text();
    p_ = p.take_value();
  }
  void TearDown() override {
    p_.reset();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  json Fire(const std::string& handler) {
    json d = json::parse(p_->Fire(handler, R"({"vals": {}})", "[]"));
    EXPECT_EQ(d["error"], "") << handler;
    return d;
  }
  std::string Folder() { return Home() + "/Library/Application Support/Sarnet"; }

  VersionServer& server_ = Shared();
  std::unique_ptr<velmar::Preview> p_;
  std::string dir_;
  std::filesystem::path old_;
};

TEST_F(AppUpdate, ANewerVersionShowsTheNotice) {
  struct Case {
    const char* file;
    const char* title;  // "" when no notice shows
    const char* text;
  } cases[] = {
      {R"({"version": " v1.2.0beta", "date": "2026-12-01", "note": "Faster charts."})",
       "Sarnet v1.2.0beta is available", "Released 2026-12-01. Faster charts. You have 1.1."},
      {R"({"version": "1.10", "page": "file:///etc/passwd"})", "Sarnet 1.10 is available", "You have 1.1."},
      {R"({"version": "2"})", "Sarnet 2 is available", "You have 1.1."},
      {R"({"version": "1.1.0"})", "", ""},
      {R"({"version": "beta"})", "", ""},
      {R"({"version": ""})", "", ""},
      {R"(["2.0"])", "", ""},
      {"<html>not found</html>", "", ""},
  };
  int asked = server_.Requests();
  for (const Case& c : cases) {
    server_.Body(c.file);
    Fire("updLater_Click");
    json d = Fire("mCheckUpdates_Click");
    EXPECT_EQ(server_.Requests(), ++asked) << c.file;
    EXPECT_EQ(d["props"]["updPanel"].value("vi", false), *c.title != 0) << c.file;
    if (*c.title) {
      EXPECT_EQ(d["vals"]["updTitle"], c.title);
      EXPECT_EQ(d["vals"]["updText"], c.text);
    }
    EXPECT_EQ(d["vals"]["statusBar"], "") << c.file;  // a manual check clears its line
  }
}

TEST_F(AppUpdate, TheStartCheckRunsOnceADay) {
  server_.Body(R"({"version": "9.0"})");
  std::filesystem::create_directories(Folder());
  const double now = static_cast<double>(std::time(nullptr));
  struct Case {
    double checked;
    bool asks;
  } cases[] = {{now - 60, false}, {now - 86400 - 5, true}, {now + 3600, true}, {0, true}};
  int asked = server_.Requests();
  for (const Case& c : cases) {
    {
      std::ofstream out(Folder() + "/update.json");
      out << json{{"checked", c.checked}}.dump();
    }
    json d = Fire("_update_check_later");
    if (c.asks) ++asked;
    EXPECT_EQ(server_.Requests(), asked) << c.checked;
    if (c.asks) {
      EXPECT_EQ(d["vals"]["updTitle"], "Sarnet 9.0 is available");
    }
  }
}

}  // namespace
