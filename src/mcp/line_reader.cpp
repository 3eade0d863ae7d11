// See line_reader.h.
#include "mcp/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace mcp {

LineReader::LineReader(int fd, size_t max_line, int stop_fd)
    : fd_(fd), stop_fd_(stop_fd), max_(max_line), buf_(std::min<size_t>(max_line, 64 * 1024)) {}

object::Result<bool> LineReader::Next(std::string_view* line) {
  // Hands out a view into the buffer without copying, then moves past the line. For "ab\r\n" at
  // offset 0, stop is 3 and next is 4; dropping the "\r" leaves length 2.
  auto take = [&](size_t stop, size_t next) {
    size_t n = stop - start_;
    if (n > 0 && buf_[start_ + n - 1] == '\r') --n;
    *line = std::string_view(buf_.data() + start_, n);
    start_ = scan_ = next;
  };
  for (;;) {
    // Searching from scan_ spares a long line from being searched again after each read.
    if (void* nl = std::memchr(buf_.data() + scan_, '\n', end_ - scan_)) {
      size_t at = static_cast<char*>(nl) - buf_.data();
      take(at, at + 1);
      return true;
    }
    scan_ = end_;
    if (eof_) {
      if (start_ == end_) return false;
      take(end_, end_);
      return true;
    }
    if (end_ - start_ >= max_) return object::Error::Text("reading standard input: token too long");
    // This overwrites bytes that the previous call's view may point at.
    if (start_ > 0) {  // slide the pending line to the front
      std::memmove(buf_.data(), buf_.data() + start_, end_ - start_);
      end_ -= start_;
      scan_ = end_;
      start_ = 0;
    }
    // After the slide a full buffer holds one unfinished line shorter than max_, so growing always
    // gains room. Without it read would be asked for zero bytes, and its 0 would pass for the end
    // of input.
    if (end_ == buf_.size()) buf_.resize(std::min(max_, buf_.size() * 2));
    if (stop_fd_ >= 0) {
      pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return object::Error::Text(std::string("reading standard input: ") + std::strerror(errno));
      }
      // Waiting input wins over the stop signal.
      if (fds[0].revents == 0 && fds[1].revents != 0) {
        // Stopped: as at the end of input, what was sent before counts,
        // a pending last line too.
        eof_ = true;
        continue;
      }
    }
    ssize_t n = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
    if (n < 0) {
      if (errno == EINTR) continue;
      return object::Error::Text(std::string("reading standard input: ") + std::strerror(errno));
    }
    // The next round hands out an unterminated last line, and the call after it returns false.
    if (n == 0) eof_ = true;
    end_ += static_cast<size_t>(n);
  }
}

}  // namespace mcp
