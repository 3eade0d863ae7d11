// The root-folder rule: the only files the tools may open or replace are
// .sarnet and .xlsx files inside one folder (SARNET_MCP_ROOT, else HOME).
//
// Containment is judged on resolved paths, and resolution follows every
// symbolic link the kernel would follow when the application opens the
// path: links in the middle, a link as the last element (a dangling one
// too, since writing through it creates its target) and ".." after a link.
// Only the part of the path that exists can be resolved; what follows the
// longest existing prefix is appended lexically.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "object/core/result.h"

namespace mcp {

// The working folder, or "" when it cannot be determined.
std::string CurrentFolder();

// Lexical clean-up: repeated "/" collapsed, "." dropped, ".." removing the
// element before it, no trailing "/"; "" becomes ".".
std::string CleanPath(std::string_view path);

// `path` with every symbolic link of its existing prefix followed; relative
// paths are taken against the working folder. Null when the links loop.
std::optional<std::string> ResolvePath(std::string_view path);

// Checks an absolute path for the operation `op` ("save" also refuses to
// replace a file that is not a workbook).
object::Status CheckPath(std::string_view op, const std::string& path);

}  // namespace mcp
