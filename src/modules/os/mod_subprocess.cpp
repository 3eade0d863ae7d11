// The _subprocess module: the process and pipe operations under the
// embedded subprocess module. A program is started from an argument list
// with posix_spawn (no shell is involved; subprocess passes ["/bin/sh",
// "-c", cmd] itself when a script asks for shell=True); the script side
// runs the pipes with poll, read and write and collects the exit status.
//
// Descriptors handed out here are the parent's pipe ends, created
// close-on-exec so that no child inherits another child's pipes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "builtins/modargs.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "builtins/ospathtext.h"
#include "object/confined_path.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/exceptions/exc.h"
#include "object/exceptions/oserror.h"
#include "object/numbers/int.h"
#include "object/text/bytes.h"
#include "object/text/str.h"

extern char** environ;

namespace builtins {

using namespace object;

namespace {

// What a child's standard stream is connected to; a value >= 0 is a
// descriptor of the parent the stream is duplicated from.
constexpr int64_t kInherit = -1, kPipe = -2, kDevNull = -3, kToStdout = -4;

// A text argument as the platform's bytes: str or bytes.
std::optional<std::string> textOf(const Value& v) {
  if (auto* s = v.dyn<Str>()) return std::string(s->view());
  if (auto b = BytesLike(v)) return std::string(*b);
  return std::nullopt;
}

Result<std::vector<std::string>> stringList(const Value& v, std::string_view what) {
  std::vector<std::string> out;
  std::optional<std::span<const Value>> items;
  if (auto* l = v.dyn<List>()) items = l->items;
  else if (auto* t = v.dyn<Tuple>()) items = t->items();
  if (!items) return Err("TypeError", std::string(what) + " must be a list");
  for (const Value& item : *items) {
    auto text = textOf(item);
    if (!text) return Err("TypeError", "expected str, bytes or os.PathLike object, not " + std::string(TypeName(item)));
    if (text->find('\0') != std::string::npos) return Err("ValueError", "embedded null byte");
    out.push_back(std::move(*text));
  }
  return out;
}

std::vector<char*> cArray(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (auto& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

void closeBoth(int p[2]) {
  if (p[0] >= 0) ::close(p[0]);
  if (p[1] >= 0) ::close(p[1]);
}

// spawn(args, executable, cwd, env, stdin, stdout, stderr) ->
// (pid, stdin write end, stdout read end, stderr read end), -1 for the
// ends that are not pipes.
Result<Value> spawn(const Value&, Args args) {
  if (args.size() != 7) return Err("TypeError", "spawn() takes exactly 7 arguments");
  std::vector<std::string> argv = TRY(stringList(args[0], "args"));
  if (argv.empty()) return Err("ValueError", "args must not be empty");
  std::string program = argv[0];
  if (!args[1].IsNone()) {
    auto exe = textOf(args[1]);
    if (!exe) return Err("TypeError", "executable must be str or bytes");
    program = *exe;
  }
  // A child is bound by none of the path policy: while it is on, none starts.
  TRY(CheckProcessesAllowed(Value(NewStr(program))));
  std::optional<std::string> cwd;
  if (!args[2].IsNone()) {
    cwd = ArgStr(args, 2);
    if (!cwd) return Err("TypeError", "cwd must be str or os.PathLike");
  }
  std::vector<std::string> envText;
  bool ownEnv = !args[3].IsNone();
  if (ownEnv) {
    auto* d = args[3].dyn<Dict>();
    if (d == nullptr) return Err("TypeError", "env must be a dict");
    for (int64_t i = 0; i < d->size(); ++i) {
      auto k = textOf(d->KeyAt(i)), v = textOf(d->ValueAt(i));
      if (!k || !v) return Err("TypeError", "environment keys and values must be str");
      if (k->find('=') != std::string::npos) return Err("ValueError", "illegal environment variable name");
      envText.push_back(*k + "=" + *v);
    }
  }
  int64_t mode[3];
  for (int k = 0; k < 3; ++k) mode[k] = isIntOption(args[4 + k]) ? optInt(args, 4 + k, kInherit) : kInherit;

  int pipes[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
  int devnull = -1;
  auto cleanup = [&] {
    for (auto& p : pipes) closeBoth(p);
    if (devnull >= 0) ::close(devnull);
  };
  for (int k = 0; k < 3; ++k) {
    if (mode[k] == kPipe && ::pipe2(pipes[k], O_CLOEXEC) != 0) {
      int err = errno;
      cleanup();
      return RaiseOSError(err);
    }
    if (mode[k] == kDevNull && devnull < 0) {
      devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
      if (devnull < 0) {
        int err = errno;
        cleanup();
        return RaiseOSError(err);
      }
    }
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  for (int k = 0; k < 3; ++k) {
    int from = -1;
    if (mode[k] == kPipe) from = k == 0 ? pipes[k][0] : pipes[k][1];
    else if (mode[k] == kDevNull) from = devnull;
    else if (mode[k] == kToStdout && k == 2) from = 1;
    else if (mode[k] >= 0) from = static_cast<int>(mode[k]);
    if (from < 0) continue;
    // dup2 onto itself would keep close-on-exec; the standard streams of
    // this process are never close-on-exec, so that case needs nothing.
    if (from != k) posix_spawn_file_actions_adddup2(&fa, from, k);
  }
  // Descriptors the script opened without close-on-exec stay with us.
  posix_spawn_file_actions_addclosefrom_np(&fa, 3);
  if (cwd) posix_spawn_file_actions_addchdir_np(&fa, cwd->c_str());

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // What this process printed so far comes before what the child prints.
  std::fflush(nullptr);
  std::vector<char*> cargv = cArray(argv);
  std::vector<char*> cenv = cArray(envText);
  pid_t pid = -1;
  const bool search = program.find('/') == std::string::npos;
  int rc = search ? ::posix_spawnp(&pid, program.c_str(), &fa, &attr, cargv.data(), ownEnv ? cenv.data() : environ)
                  : ::posix_spawn(&pid, program.c_str(), &fa, &attr, cargv.data(), ownEnv ? cenv.data() : environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  // The child's ends belong to the child now.
  if (pipes[0][0] >= 0) ::close(pipes[0][0]), pipes[0][0] = -1;
  if (pipes[1][1] >= 0) ::close(pipes[1][1]), pipes[1][1] = -1;
  if (pipes[2][1] >= 0) ::close(pipes[2][1]), pipes[2][1] = -1;
  if (devnull >= 0) ::close(devnull), devnull = -1;
  if (rc != 0) {
    cleanup();
    // A missing working folder is named as such, as CPython does.
    if (cwd && rc == ENOENT && ::access(cwd->c_str(), X_OK) != 0) return RaiseOSError(rc, Value(NewStr(*cwd)));
    return RaiseOSError(rc, Value(NewStr(program)));
  }
  return Value(NewTuple({MakeInt(pid), MakeInt(pipes[0][1]), MakeInt(pipes[1][0]), MakeInt(pipes[2][0])}));
}

// The exit status as a return code: the exit code, or minus the signal.
int64_t returnCode(int status) {
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 0;
}

// wait(pid, block) -> the return code, or None while the child runs
// (block false).
Result<Value> waitChild(const Value&, Args args) {
  if (args.size() != 2 || !args[0].IsSmallInt()) return Err("TypeError", "wait() takes a pid and a flag");
  const pid_t pid = static_cast<pid_t>(args[0].AsSmallInt());
  const bool block = optInt(args, 1, 1) != 0;
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
    if (r == pid) return MakeInt(returnCode(status));
    if (r == 0) return Value();
    if (errno == EINTR) continue;
    // Reaped elsewhere: CPython reports 0 for a child it can no longer see.
    if (errno == ECHILD) return MakeInt(0);
    return RaiseOSError(errno);
  }
}

Result<int> fdArg(Args args, size_t i) {
  if (i >= args.size() || !args[i].IsSmallInt() || args[i].AsSmallInt() < 0)
    return Err("TypeError", "a file descriptor is required");
  return static_cast<int>(args[i].AsSmallInt());
}

// read(fd, n) -> up to n bytes; b"" at end of file.
Result<Value> readFd(const Value&, Args args) {
  const int fd = TRY(fdArg(args, 0));
  int64_t n = optInt(args, 1, 65536);
  if (n <= 0 || n > (1 << 20)) n = 65536;
  std::string buf(static_cast<size_t>(n), '\0');
  for (;;) {
    ssize_t got = ::read(fd, buf.data(), buf.size());
    if (got >= 0) {
      buf.resize(static_cast<size_t>(got));
      return Value(NewBytes(std::move(buf)));
    }
    if (errno != EINTR) return RaiseOSError(errno);
  }
}

// write(fd, data) -> bytes written; -1 when the reader has gone (the
// child closed its input), which the caller takes as "stop feeding".
Result<Value> writeFd(const Value&, Args args) {
  const int fd = TRY(fdArg(args, 0));
  auto data = bytesArg(args, 1);
  if (!data) return Err("TypeError", "write() needs a bytes-like object");
  // SIGPIPE is held back for the one write and a pending one discarded, so
  // a child that stops reading ends the feeding rather than this process.
  sigset_t pipeSet, old;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
  ssize_t put;
  do put = ::write(fd, data->data(), data->size());
  while (put < 0 && errno == EINTR);
  const int err = errno;
  if (put < 0 && err == EPIPE) {
    const struct timespec zero = {0, 0};
    while (sigtimedwait(&pipeSet, nullptr, &zero) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (put < 0) {
    if (err == EPIPE) return MakeInt(-1);
    return RaiseOSError(err);
  }
  return MakeInt(put);
}

Result<Value> closeFd(const Value&, Args args) {
  const int fd = TRY(fdArg(args, 0));
  ::close(fd);
  return Value();
}

// poll(read_fds, write_fds, timeout) -> (readable, writable): the ready
// descriptors (a closed peer counts as ready); timeout None waits for ever.
Result<Value> pollFds(const Value&, Args args) {
  if (args.size() != 3) return Err("TypeError", "poll() takes exactly 3 arguments");
  std::vector<pollfd> fds;
  size_t nread = 0;
  for (int k = 0; k < 2; ++k) {
    auto* l = args[k].dyn<List>();
    if (l == nullptr) return Err("TypeError", "poll() needs lists of descriptors");
    for (const Value& v : l->items) {
      if (!v.IsSmallInt()) return Err("TypeError", "a file descriptor is required");
      fds.push_back(pollfd{static_cast<int>(v.AsSmallInt()), static_cast<short>(k == 0 ? POLLIN : POLLOUT), 0});
    }
    if (k == 0) nread = fds.size();
  }
  int timeoutMs = -1;
  if (args[2].IsFloat() || args[2].IsSmallInt()) {
    double t = args[2].IsFloat() ? args[2].AsFloat() : static_cast<double>(args[2].AsSmallInt());
    timeoutMs = t <= 0 || std::isnan(t) ? 0 : t > 1e9 ? 1000000000 : static_cast<int>(std::ceil(t * 1000));
  }
  int r;
  do r = ::poll(fds.data(), fds.size(), timeoutMs);
  while (r < 0 && errno == EINTR);
  if (r < 0) return RaiseOSError(errno);
  std::vector<Value> readable, writable;
  for (size_t i = 0; i < fds.size(); ++i) {
    if (fds[i].revents == 0) continue;
    (i < nread ? readable : writable).push_back(MakeInt(fds[i].fd));
  }
  return Value(NewTuple({Value(NewList(std::move(readable))), Value(NewList(std::move(writable)))}));
}

Result<Value> killChild(const Value&, Args args) {
  if (args.size() != 2 || !args[0].IsSmallInt() || !args[1].IsSmallInt())
    return Err("TypeError", "kill() takes a pid and a signal number");
  if (::kill(static_cast<pid_t>(args[0].AsSmallInt()), static_cast<int>(args[1].AsSmallInt())) != 0) {
    // A child that already ended is not an error to signal.
    if (errno == ESRCH) return Value();
    return RaiseOSError(errno);
  }
  return Value();
}

}  // namespace

Ref<Module> SubprocessModule() {
  ModuleBuilder b("_subprocess");
  b.fn("spawn", spawn).fn("wait", waitChild).fn("read", readFd).fn("write", writeFd).fn("close", closeFd);
  b.fn("poll", pollFds).fn("kill", killChild);
  b.value("INHERIT", MakeInt(kInherit)).value("PIPE", MakeInt(kPipe)).value("DEVNULL", MakeInt(kDevNull));
  b.value("STDOUT", MakeInt(kToStdout));
  return b.build();
}

}  // namespace builtins
