// Finding source modules on the search path, and the package a module
// belongs to.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modpath {

struct Found {
  std::string source;
  std::string path;   // the file read, cleaned ("./a.py" is "a.py")
  bool isPkg = false; // found as <name>/__init__.py
};

// Looks for the dotted module `name` in each folder in order: first
// <folder>/<a/b/c>/__init__.py (a package), then <folder>/<a/b/c>.py. The
// first file that can be read wins. Files are read through the runtime's
// path policy (confine/policy.h); when it refuses one, `refused` (if
// given) gets the policy's text for the first such file.
std::optional<Found> Find(const std::vector<std::string>& dirs, std::string_view name,
                          std::string* refused = nullptr);

// The __package__ value: the name itself for a package, else the part
// before the last ".", else empty.
std::string PackageOf(std::string_view name, bool isPkg);

// Joins a folder and a relative path and cleans the result lexically: no
// "." parts, ".." resolved where it can be, single slashes.
std::string JoinClean(std::string_view dir, std::string_view rel);

}  // namespace modpath
