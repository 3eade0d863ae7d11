/*
 * Maps descriptor numbers to paths, with one mutex held for the whole of each operation, so a
 * lookup and its erase in FdTableTake cannot be split by another thread.
 */
#include "builtins/fdtable.h"

#include <mutex>
#include <unordered_map>

namespace builtins {

namespace {

struct FdTable {
  std::mutex mu;
  std::unordered_map<int, std::string> paths;
};

FdTable& table() {
  // Allocated once and not freed, so it stays usable during static destruction.
  static auto* t = new FdTable();
  return *t;
}

}  // namespace

void FdTableAdd(int fd, std::string path) {
  std::lock_guard<std::mutex> lock(table().mu);
  table().paths[fd] = std::move(path);
}

bool FdTableRemove(int fd) {
  std::lock_guard<std::mutex> lock(table().mu);
  return table().paths.erase(fd) > 0;
}

std::optional<std::string> FdTableTake(int fd) {
  std::lock_guard<std::mutex> lock(table().mu);
  auto it = table().paths.find(fd);
  if (it == table().paths.end()) return std::nullopt;
  // Moved out before erase destroys the entry.
  std::string path = std::move(it->second);
  table().paths.erase(it);
  return path;
}

}  // namespace builtins
