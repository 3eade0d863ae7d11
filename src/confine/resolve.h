// Paths as text: lexical clean-up, resolution of symbolic links along the
// existing part of a path, and containment of one resolved path in another.
//
// This is the judgement of where a path leads. It reads the file system by
// name, so it can be raced; whatever acts on the answer goes through
// beneath.h, which re-walks the path by descriptors and never leaves the
// root even when the judgement has gone stale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace confine {

// As many links as the kernel follows for one path before it gives up.
constexpr int kMaxLinkFollows = 40;

// The working folder, or "" when it cannot be determined.
std::string CurrentFolder();

// The non-empty elements between "/" separators.
std::vector<std::string_view> SplitPath(std::string_view p);

// Lexical clean-up: repeated "/" collapsed, "." dropped, ".." removing the
// element before it, no trailing "/"; "" becomes ".".
std::string CleanPath(std::string_view path);

// `path` with every symbolic link of its existing prefix followed; relative
// paths are taken against the working folder. Null when the links loop.
std::optional<std::string> ResolvePath(std::string_view path);

// Whether the resolved `path` is `root` or lies beneath it.
bool Contains(const std::string& root, const std::string& path);

// True when `path` holds a NUL or another control character (below 0x20,
// or DEL): no name a user means has one, and a NUL cuts the name the
// kernel sees short of the one that was checked.
bool HasControlCharacter(std::string_view path);

}  // namespace confine
