// The application document's headless preview as a test fixture: events
// fired at the shipped application document as the desktop fires them, with
// a dialog's fields given as control values, and tool calls through McpCall.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "object/text/str.h"
#include "velmar/display_text.h"
#include "velmar/document.h"
#include "velmar/preview.h"
#include "app/app_paths.h"

namespace app_test {

using nlohmann::json;

class AppEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application writes its autosave probe into the working folder,
    // and its per-user files (settings, the module folder, the print page)
    // under HOME, read when it starts: both are the test's own, unless the
    // fixture shares a home between its tests.
    char tmpl[] = "/tmp/sarnet-events-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    home_ = SharedHomeFolder();
    own_home_ = home_.empty();
    if (own_home_) {
      char home[] = "/tmp/sarnet-home-XXXXXX";
      ASSERT_NE(mkdtemp(home), nullptr);
      home_ = home;
    }
    old_home_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home_.c_str(), 1);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    BeforeLoad();
    auto app = velmar::Load(app_test::kDocPath);
    ASSERT_TRUE(app.ok()) << app.error().text();
    auto p = velmar::Preview::New(app.value(), 0);
    ASSERT_TRUE(p.ok()) << p.error().text();
    p_ = p.take_value();
    // The interpreter keeps one os.environ per process: point it at this
    // test's home too.
    auto st = p_->engine().Run("__import__('os').environ['HOME'] = '" + home_ + "'\n");
    ASSERT_FALSE(st.is_error());
  }
  void TearDown() override {
    p_.reset();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
    setenv("HOME", old_home_.c_str(), 1);
    if (own_home_) std::filesystem::remove_all(home_);
  }
  // A home folder shared by the fixture's tests ("" for the test's own).
  virtual std::string SharedHomeFolder() { return ""; }
  // What must be in place before the application loads (settings files).
  virtual void BeforeLoad() {}

  json Fire(const std::string& handler, const json& vals = json::object(), const json& args = json::array()) {
    json d = json::parse(p_->Fire(handler, json{{"vals", vals}}.dump(), args.dump()));
    EXPECT_EQ(d["error"], "") << handler;
    last_ = d;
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
  // The workbook saved, given a Solver model for Sheet1 in its file, and
  // opened again: how a model reaches a book without the window's fields.
  void OpenWithModel(const json& model) {
    const std::string book = dir_ + "/model.sarnet";
    ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);
    json doc;
    {
      std::ifstream in(book);
      in >> doc;
    }
    doc["solver"] = {{"Sheet1", model}};
    {
      std::ofstream out(book);
      out << doc.dump();
    }
    ASSERT_EQ(Tool("open", {{"path", book}})["ok"], true);
  }

  // Sheet1 as a saved workbook holds it: raw texts and formats.
  json Saved() {
    const std::string book = dir_ + "/undo.sarnet";
    EXPECT_EQ(Tool("save", {{"path", book}})["ok"], true);
    json doc;
    std::ifstream in(book);
    in >> doc;
    const json& s = doc["sheets"]["Sheet1"];
    return {{"raw", s["raw"]}, {"style", s.value("style", json::object())}};
  }

  using Calls = std::shared_ptr<std::vector<std::vector<std::string>>>;
  // Puts a recorder in place of a host function: each call's arguments are
  // kept as display texts, and the call answers what `answer` gives for
  // them (None by default).
  Calls Host(const std::string& name,
             std::function<object::Value(const std::vector<std::string>&)> answer = nullptr) {
    auto calls = std::make_shared<std::vector<std::vector<std::string>>>();
    p_->engine().SetFuncRaw(name, [calls, answer](object::Args a) -> object::Result<object::Value> {
      std::vector<std::string> args;
      for (const object::Value& v : a) args.push_back(velmar::DisplayText(v));
      calls->push_back(args);
      return answer ? answer(args) : object::Value();
    });
    return calls;
  }
  static object::Value Text(const std::string& s) { return object::Value(object::NewStr(s)); }
  // The book saved, changed as a file would carry it, and opened again.
  void Reopen(const std::function<void(json&)>& change) {
    const std::string book = dir_ + "/book.sarnet";
    ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);
    json doc;
    {
      std::ifstream in(book);
      in >> doc;
    }
    change(doc);
    {
      std::ofstream out(book);
      out << doc.dump();
    }
    ASSERT_EQ(Tool("open", {{"path", book}})["ok"], true);
  }

  std::unique_ptr<velmar::Preview> p_;
  std::string dir_, home_, old_home_;
  bool own_home_ = true;
  std::filesystem::path old_;
  json last_;  // the state dump of the last event
};

}  // namespace app_test
