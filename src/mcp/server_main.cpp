// Start-up order matters here. Standard output is the protocol channel and
// nothing but answer lines may reach it, yet the application's scripts and
// the C libraries under them write to descriptor 1 as they please. So the
// protocol gets a private duplicate of descriptor 1, and descriptor 1 itself
// is pointed at standard error, before the engine runs a line of script.
// Standard input carries the requests: the protocol reads a private
// duplicate of descriptor 0, and descriptor 0 is pointed at /dev/null, so a
// script's sys.stdin, input() and open(0) see end of input and can never
// take a request off the channel.
#include "mcp/server_main.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "mcp/document.h"
#include "mcp/engine.h"
#include "mcp/heap_bound.h"
#include "mcp/server.h"
#include "mcp/tools.h"
#include "mcp/work_folder.h"

namespace mcp {
namespace {

void Say(const std::string& text) {
  std::string line = "sarnet-mcp: " + text + "\n";
  ssize_t n = ::write(2, line.data(), line.size());
  (void)n;
}

// The write end of the pipe that a stop signal wakes the read loop with.
int gStopWrite = -1;

void OnStopSignal(int) {
  int saved = errno;
  char byte = 1;
  ssize_t n = ::write(gStopWrite, &byte, 1);
  (void)n;
  errno = saved;
}

// SIGTERM, SIGINT and SIGHUP end the server as the end of its input does:
// the call under way runs to its end (its bound holds it), its answer is
// written, and the server ends with status 0 and clears its folder. The
// handler runs once: a second signal ends the process at once. Gives the
// read end of the wake-up pipe, or -1.
int CatchStopSignals() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  gStopWrite = fds[1];
  struct sigaction on_stop {};
  on_stop.sa_handler = OnStopSignal;
  on_stop.sa_flags = SA_RESETHAND;
  sigemptyset(&on_stop.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &on_stop, nullptr);
  return fds[0];
}

int Stop(const std::string& text) {
  Say(text);
  return 1;
}

// Gives the descriptor of the protocol channel, or -1.
int TakeProtocolChannel() {
  int proto = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
  if (proto < 0) return -1;
  if (::dup2(2, 1) < 0) {
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0 && null != 1) {
      ::dup2(null, 1);
      ::close(null);
    }
  }
  return proto;
}

// Gives the descriptor the requests arrive on, or -1.
int TakeRequestChannel() {
  int in = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
  if (in < 0) return -1;
  int null = ::open("/dev/null", O_RDONLY);
  if (null < 0 || ::dup2(null, 0) < 0) {
    ::close(in);
    if (null >= 0) ::close(null);
    return -1;
  }
  if (null != 0) ::close(null);
  return in;
}

}  // namespace

int RunMain(int argc, char** argv, FormsRuntime& runtime) {
  if (argc > 1 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
    static const char kVersion[] = "sarnet-mcp 1.0\n";
    return ::write(1, kVersion, sizeof kVersion - 1) == sizeof kVersion - 1 ? 0 : 1;
  }
  // A client that goes away shows up as a failed write, not as a signal.
  // A handler rather than SIG_IGN: handlers fall back to the default on
  // exec, so programs that scripts start see SIGPIPE as usual.
  struct sigaction on_pipe {};
  on_pipe.sa_handler = [](int) {};
  sigemptyset(&on_pipe.sa_mask);
  ::sigaction(SIGPIPE, &on_pipe, nullptr);
  int stop = CatchStopSignals();
  int proto = TakeProtocolChannel();
  if (proto < 0) return Stop(std::string("standard output: ") + std::strerror(errno));
  int requests = TakeRequestChannel();
  if (requests < 0) return Stop(std::string("standard input: ") + std::strerror(errno));

  if (std::string note = ApplyHeapBound(); !note.empty()) Say(note);
  ToolTable();
  auto engine = Engine::Start(runtime, ApplicationDocument(), ApplicationScript());
  if (engine.is_error()) return Stop("could not start Sarnet's engine: " + engine.error().text());
  std::string work = engine.value()->work_folder();
  {
    // The loop runs where the application's calls run: a tool call is then
    // a plain call, with no wake-up of another thread and wait for it (about
    // 20 us of CPU a call), and the texts crossing into the script are made
    // and dropped on the thread whose lists they come from.
    Server server(*engine.value());
    object::Status st = object::Ok();
    runtime.RunOnScriptThread([&] { st = Serve(requests, proto, server, stop); });
    if (st.is_error()) return Stop(st.error().text());
  }
  engine.take_value().reset();
  if (std::string kept = RemoveWorkFolder(work); !kept.empty()) {
    Say("unsaved changes are kept in " + kept);
  }
  return 0;
}

}  // namespace mcp
