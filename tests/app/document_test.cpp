// The embedded application document is the generated .krf, byte for byte.
#include "mcp/app/document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

TEST(AppDocument, EqualsTheGeneratedFile) {
  std::ifstream in(SARNET_APP_DOC_PATH, std::ios::binary);
  ASSERT_TRUE(in) << SARNET_APP_DOC_PATH;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string file = ss.str();
  const std::string_view doc = mcp::app::DocumentText();
  ASSERT_FALSE(doc.empty());
  EXPECT_EQ(doc.front(), '{');
  EXPECT_EQ(doc.size(), file.size());
  EXPECT_TRUE(doc == file);
  EXPECT_NE(doc.find("def McpCall(op, arg):"), std::string_view::npos);
}
