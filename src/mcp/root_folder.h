// The root-folder rule: the only files the tools may open or replace are
// .sarnet and .xlsx files inside one folder (SARNET_MCP_ROOT, else HOME).
//
// The root is fixed once, when the server starts: the variables are read
// then and never again, and the folder is held open as a descriptor. A
// macro that rewrites its environment (or a folder renamed under the
// server) therefore cannot move the boundary for later calls.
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

#include <memory>
#include <string>
#include <string_view>

#include "confine/beneath.h"
#include "confine/resolve.h"
#include "object/core/result.h"

namespace mcp {

using confine::CleanPath;
using confine::CurrentFolder;
using confine::ResolvePath;

class RootFolder {
 public:
  // The root as configured now: SARNET_MCP_ROOT when set and not empty,
  // else HOME; neither gives a root that contains nothing.
  static RootFolder FromEnvironment();

  // `text` is the folder as configured ("" for none); it is opened and
  // resolved here, once.
  explicit RootFolder(std::string text);

  // The folder as configured; "" when none was.
  const std::string& text() const { return text_; }
  // The opened root, as the runtime's path policy (confine/policy.h) is
  // handed it; null when none was configured.
  const std::shared_ptr<const confine::Root>& root() const { return root_; }
  // The root as refusals name it: resolved, else cleaned.
  const std::string& shown() const { return shown_; }
  // "<path> is outside the folder Sarnet may use (<root>; ...)".
  std::string OutsideText(std::string_view path) const;

  // Checks an absolute path for the operation `op` ("open" or "save";
  // "save" also refuses to replace a file that is not a workbook) and
  // gives the folder and name it leads to inside the root.
  object::Result<confine::Place> Check(std::string_view op, const std::string& path) const;

 private:
  std::string text_, shown_;
  std::shared_ptr<const confine::Root> root_;
  bool opened_ = false;
};

}  // namespace mcp
