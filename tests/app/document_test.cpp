// The embedded application document is the generated .krf: its form text is
// the file with an empty script, and its script is the file's code.
#include "mcp/app/document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include "app/app_paths.h"

TEST(AppDocument, FormAndScriptMakeTheGeneratedFile) {
  std::ifstream in(app_test::kDocPath, std::ios::binary);
  ASSERT_TRUE(in) << app_test::kDocPath;
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json file = nlohmann::json::parse(ss.str());
  const std::string_view form = mcp::app::FormText();
  const std::string_view script = mcp::app::ScriptText();
  ASSERT_FALSE(form.empty());
  EXPECT_EQ(form.front(), '{');
  EXPECT_TRUE(file["code"].get<std::string>() == script);
  EXPECT_NE(script.find("def McpCall(op, arg):"), std::string_view::npos);
  nlohmann::json embedded = nlohmann::json::parse(form);
  EXPECT_EQ(embedded["code"], "");
  file["code"] = "";
  EXPECT_EQ(embedded, file);
}
