// The update check as the desktop runs it (Help ▸ Check for Updates… and the
// start-time check), fired at the headless preview of the shipped
// application document against a version file served by a small HTTP
// server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "local_http_server.h"
#include "app_fixture.h"

namespace {

using nlohmann::json;

using apptest::SharedHome;
using apptest::SupportFolder;

[[maybe_unused]] ::testing::Environment* const kHomeCleanup =
    ::testing::AddGlobalTestEnvironment(new apptest::HomeCleanup);

class AppUpdate : public app_test::AppEvents {
 protected:
  std::string SharedHomeFolder() override { return SharedHome(); }
  std::string Folder() { return SupportFolder(); }

  apptest::LocalHttpServer& server_ = apptest::SharedServer();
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
