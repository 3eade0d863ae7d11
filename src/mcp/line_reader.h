// Reads a descriptor line by line with a bounded line length.
//
// Lines end at "\n"; a "\r" just before it is dropped. The buffer starts at
// 64 KiB (requests are mostly short; a larger start is only memory to zero
// and fault in) and doubles up to the limit (64 MiB for the protocol): a
// line that does not fit, its "\n" included, is an error whose text says
// "token too long", and the reader stops there. A last line without "\n" is still a
// line.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "object/core/result.h"

namespace mcp {

inline constexpr size_t kMaxLineBytes = 64 * 1024 * 1024;

class LineReader {
 public:
  // `stop_fd`, when not -1, ends the input once it is readable (a signal's
  // wake-up pipe) and nothing more waits to be read: as at the end of
  // input, what was sent before still counts.
  explicit LineReader(int fd, size_t max_line = kMaxLineBytes, int stop_fd = -1);

  // Gives true and the next line (valid until the next call), false at end
  // of input, or the read error.
  object::Result<bool> Next(std::string_view* line);

 private:
  int fd_;
  int stop_fd_;
  size_t max_;
  std::vector<char> buf_;
  size_t start_ = 0;  // first byte of the pending line
  size_t scan_ = 0;   // bytes before this one hold no "\n"
  size_t end_ = 0;    // end of the bytes read so far
  bool eof_ = false;
};

}  // namespace mcp
