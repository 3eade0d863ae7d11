// The application's dialogs that no tool reaches (Goal Seek), driven as the
// desktop drives them: events fired at the headless preview of the shipped
// application document, with the dialog's fields given as control values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "velmar/document.h"
#include "velmar/preview.h"

namespace {

using nlohmann::json;

class AppEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application writes its autosave probe into the working folder.
    char tmpl[] = "/tmp/sarnet-events-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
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

  json Fire(const std::string& handler, const json& vals = json::object(), const json& args = json::array()) {
    json d = json::parse(p_->Fire(handler, json{{"vals", vals}}.dump(), args.dump()));
    EXPECT_EQ(d["error"], "") << handler;
    return d;
  }
  json Tool(const std::string& op, const json& args) {
    json d = Fire("McpCall", json::object(), json::array({op, args.dump()}));
    return json::parse(d["vals"]["McpOut"].get<std::string>());
  }
  // Goal Seek on the current sheet: the dialog's message and status line.
  json Seek(const std::string& set, const std::string& to, const std::string& by) {
    Fire("mGoalSeek_Click");
    return Fire("gsOK_Click", {{"gsSet", set}, {"gsTo", to}, {"gsBy", by}})["vals"];
  }
  json Cells(const std::string& range) { return Tool("read", {{"range", range}})["values"]; }

  std::unique_ptr<velmar::Preview> p_;
  std::string dir_;
  std::filesystem::path old_;
};

TEST_F(AppEvents, GoalSeekFindsRootsAndWritesTidyValues) {
  Tool("write", {{"cells", {{"A1", "1"}, {"B1", "=A1^2+1"}, {"A3", "1"}, {"B3", "=1/A3"}}}});
  json v = Seek("B1", "10", "A1");
  EXPECT_EQ(v["statusBar"], "Goal Seek: A1 = 3 makes B1 = 10");
  EXPECT_EQ(Cells("A1:B1"), json::parse("[[3, 10]]"));
  // references are trimmed and upper-cased
  v = Seek(" b3 ", "0.5", "$a$3");
  EXPECT_EQ(v["statusBar"], "Goal Seek: A3 = 2 makes B3 = 0.5");
  EXPECT_EQ(Cells("A3"), json::parse("[[2]]"));
  // a target far from the start, reached through the growing bracket
  Tool("write", {{"cells", {{"C1", "0"}, {"D1", "=C1*C1*C1-8000"}}}});
  v = Seek("D1", "0", "C1");
  EXPECT_EQ(v["statusBar"], "Goal Seek: C1 = 20 makes D1 = 0");
}

TEST_F(AppEvents, GoalSeekWithoutARootKeepsTheOldText) {
  Tool("write", {{"cells", {{"A5", "5"}, {"B5", "=IF(A5<0,-1,1)"}, {"A6", "3"}, {"B6", "=NA()+A6"},
                            {"B7", "=A7^2+1"}}}});
  const char* none = "Goal Seek could not find a solution for that target value.";
  EXPECT_EQ(Seek("B5", "0", "A5")["gsMsg"], none);  // a step, not a root
  EXPECT_EQ(Seek("B6", "1", "A6")["gsMsg"], none);  // an error everywhere
  EXPECT_EQ(Seek("B7", "0", "A7")["gsMsg"], none);  // no real root; A7 was empty
  json r = Tool("read", {{"range", "A5:A7"}});
  EXPECT_EQ(r["values"], json::parse(R"([[5], [3], [""]])"));
  EXPECT_EQ(Tool("sheets", json::object())["sheets"][0]["cells"], 5);
}

TEST_F(AppEvents, GoalSeekRefusesWhatItCannotSearch) {
  Tool("write", {{"cells", {{"A1", "1"}, {"B1", "=A1*2"}, {"C1", "7"}, {"D1", "=1"}}}});
  struct Case {
    const char *set, *to, *by, *msg;
  } cases[] = {
      {"B1", "x", "A1", "To value must be a number."},
      {"B1:B2", "1", "A1", "Set cell: one cell reference like B1 (or click ⊞)."},
      {"B1", "1", "", "By changing cell: one cell reference like A1 (or click ⊞)."},
      {"B1", "1", "B1", "Set cell and By changing cell must be different cells."},
      {"C1", "1", "A1", "Set cell C1 must contain a formula."},
      {"B1", "1", "D1", "By changing cell D1 contains a formula — Goal Seek can only change a cell holding a value."},
  };
  for (const Case& c : cases) EXPECT_EQ(Seek(c.set, c.to, c.by)["gsMsg"], c.msg) << c.set << " " << c.to << " " << c.by;
  EXPECT_EQ(Cells("A1:D1"), json::parse("[[1, 2, 7, 1]]"));
}

}  // namespace
