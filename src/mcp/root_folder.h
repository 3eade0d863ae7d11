// The root-folder rule: the only files the tools may open or replace are
// .sarnet and .xlsx files inside one folder (SARNET_MCP_ROOT, else HOME).
//
// Containment is judged on resolved paths, and resolution follows every
// symbolic link the kernel would follow when the path is opened: links in
// the middle, a link as the last element (a dangling one too, since writing
// through it creates its target) and ".." after a link. Only the part of
// the path that exists can be resolved; what follows the longest existing
// prefix is appended lexically.
//
// The judgement reads the file system by name and so can go stale; the
// accepted path is therefore also walked beneath the root by descriptors
// (confine/beneath.h), and the operation acts on the folder descriptor and
// name that walk ends on, never on the path again.
#pragma once

#include <string>
#include <string_view>

#include "confine/beneath.h"
#include "confine/resolve.h"
#include "object/core/result.h"

namespace mcp {

using confine::CleanPath;
using confine::CurrentFolder;
using confine::ResolvePath;

// The root folder's text as configured: SARNET_MCP_ROOT when set and not
// empty, else HOME; "" when neither gives one. Also the root a host hands
// the runtime's path policy (confine/policy.h) for the macros.
std::string RootFolder();

// Checks an absolute path for the operation `op` ("open" or "save"; "save"
// also refuses to replace a file that is not a workbook) and gives the
// folder and name it leads to inside the root.
object::Result<confine::Place> CheckPath(std::string_view op, const std::string& path);

}  // namespace mcp
