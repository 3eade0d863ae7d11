// The shipped application document in a headless preview of its own, in a
// private working folder (the application writes its autosave probe there),
// for tests that fire events at it as the desktop does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "velmar/document.h"
#include "velmar/preview.h"

namespace apptest {

class PreviewCase : public ::testing::Test {
 protected:
  using json = nlohmann::json;

  void SetUp() override {
    char tmpl[] = "/tmp/sarnet-preview-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    BeforeLoad();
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
  // What must be in place before the application loads (settings files).
  virtual void BeforeLoad() {}

  // One event with the given control values; the state dump it answers.
  json Fire(const std::string& handler, const json& vals = json::object(), const json& args = json::array()) {
    json d = json::parse(p_->Fire(handler, json{{"vals", vals}}.dump(), args.dump()));
    EXPECT_EQ(d["error"], "") << handler;
    last_ = d;
    return d;
  }
  // One tool operation, as the server runs it.
  json Tool(const std::string& op, const json& args) {
    json d = Fire("McpCall", json::object(), json::array({op, args.dump()}));
    return json::parse(d["vals"]["McpOut"].get<std::string>());
  }

  std::unique_ptr<velmar::Preview> p_;
  std::string dir_;
  std::filesystem::path old_;
  json last_;
};

}  // namespace apptest
