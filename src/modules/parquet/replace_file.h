// Writing a file by replacement: the data goes to a new temporary file in
// the target's folder, which is renamed over the target only once it is
// complete, so a failed write leaves the old file as it was.
#pragma once

#include <functional>
#include <string>

namespace parquet {

struct ReplaceFailure {
  enum Step { Open, Write, Close } step = Open;
  std::string text;  // for Open: "open PATH: reason", naming the target
};

// Creates the temporary file (permission bits 0666 before the umask), calls
// fill(fd, err), then closes and renames it over `path`. On any failure the
// temporary file is removed and the target is untouched.
bool ReplaceFile(const std::string& path, const std::function<bool(int fd, std::string& err)>& fill,
                 ReplaceFailure& failure);

// The system's text for errno `err`, lower-cased at its start, after
// "OP PATH: " (as "open /x/t.parquet: no such file or directory").
std::string SystemErrorText(const std::string& op, const std::string& path, int err);

}  // namespace parquet
