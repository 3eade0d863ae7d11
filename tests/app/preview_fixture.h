// A test that drives the headless preview of the shipped application
// document, as the desktop drives it: each test gets a fresh preview whose
// working folder is a temporary folder of its own (the application writes
// its autosave probe there).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "velmar/document.h"
#include "velmar/preview.h"

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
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

  // Fires a handler with control values and arguments; the state dump.
  nlohmann::json Fire(const std::string& handler, const nlohmann::json& vals = nlohmann::json::object(),
                      const nlohmann::json& args = nlohmann::json::array()) {
    nlohmann::json d = nlohmann::json::parse(p_->Fire(handler, nlohmann::json{{"vals", vals}}.dump(), args.dump()));
    EXPECT_EQ(d["error"], "") << handler;
    return d;
  }
  // A tool operation through McpCall; its answer.
  nlohmann::json Tool(const std::string& op, const nlohmann::json& args) {
    nlohmann::json d = Fire("McpCall", nlohmann::json::object(), nlohmann::json::array({op, args.dump()}));
    return nlohmann::json::parse(d["vals"]["McpOut"].get<std::string>());
  }
  nlohmann::json Cells(const std::string& range) { return Tool("read", {{"range", range}})["values"]; }

  std::unique_ptr<velmar::Preview> p_;
  std::string dir_;
  std::filesystem::path old_;
};
