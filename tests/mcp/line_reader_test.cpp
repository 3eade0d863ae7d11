// Line splitting and the line-length limit, over a real pipe.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <unistd.h>

#include "mcp/line_reader.h"

namespace mcp {
namespace {

// Bytes sent through the pipe, the limit given to the reader, and the lines it must hand out
// before it stops.
struct LineCase {
  const char* name;
  std::string input;
  size_t max;
  std::vector<std::string> want;
  bool too_long;  // reading ends with the "token too long" error
};

TEST(LineReader, SplitsLines) {
  // The newline counts towards the limit. With a limit of 8, "1234567" and its newline just fit,
  // while "12345678" does not; reading ends there, so "never" is not reported.
  const LineCase cases[] = {
      {"plain lines", "a\nbc\n", 64, {"a", "bc"}, false},
      {"CR before LF dropped", "a\r\nb\r\n", 64, {"a", "b"}, false},
      {"lone CR kept inside", "a\rb\n", 64, {"a\rb"}, false},
      {"empty lines reported", "\n\nx\n", 64, {"", "", "x"}, false},
      {"last line without newline", "a\nlast", 64, {"a", "last"}, false},
      {"last line CR dropped", "last\r", 64, {"last"}, false},
      {"nothing", "", 64, {}, false},
      {"line and newline fill the buffer", "1234567\nab\n", 8, {"1234567", "ab"}, false},
      {"line one byte too long", "ok\n12345678\nnever\n", 8, {"ok"}, true},
      {"long lines grow the buffer", std::string(3000000, 'x') + "\ny\n", 4000000,
       {std::string(3000000, 'x'), "y"}, false},
  };
  // With the signal ignored, writing to a closed pipe returns -1 and ends the write loop; by
  // default it would kill the test process.
  std::signal(SIGPIPE, SIG_IGN);  // the reader may stop before the writer
  for (const auto& c : cases) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The writer needs its own thread: three million bytes exceed what a pipe holds, so write
    // blocks until the reader drains it.
    std::thread writer([&] {
      size_t done = 0;
      while (done < c.input.size()) {
        ssize_t n = ::write(fds[1], c.input.data() + done, c.input.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      ::close(fds[1]);
    });
    LineReader reader(fds[0], c.max);
    std::vector<std::string> got;
    bool too_long = false;
    for (;;) {
      std::string_view line;
      auto r = reader.Next(&line);
      if (r.is_error()) {
        too_long = r.error().text().find("token too long") != std::string::npos;
        break;
      }
      // False means the end of input, which comes only once the writer has closed its end.
      if (!r.value()) break;
      got.emplace_back(line);
    }
    ::close(fds[0]);
    // Joined after the read end is closed, since a writer blocked on a full pipe would otherwise
    // never return.
    writer.join();
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(too_long, c.too_long) << c.name;
  }
}

}  // namespace
}  // namespace mcp
