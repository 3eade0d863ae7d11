#include "array/blas.h"

#include <dlfcn.h>
#include <sys/times.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "array/parallel.h"

namespace array::blas {

namespace {

// Debian's alternatives point this name at OpenBLAS's LAPACK, which brings
// OpenBLAS's BLAS with it (dlsym searches the dependencies too).
constexpr const char* kLibrary = "liblapack.so.3";

// Multiply-adds one more thread must have to pay for its start and the
// hand-overs: about a millisecond of one core's work.
constexpr double kWorkPerThread = double(1 << 23);

struct CloseLibrary {
  void operator()(void* h) const { dlclose(h); }
};

// The one handle, opened on first use and closed at exit.
class Library {
 public:
  Library() {
    handle_.reset(dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL));
    if (!handle_) {
      const char* why = dlerror();
      error_ = std::string("OSError: cannot load ") + kLibrary + ": " + (why ? why : "unknown error");
      return;
    }
    bool all = Find("sgemm_", &r_.sgemm) && Find("dgemm_", &r_.dgemm) && Find("dgetrf_", &r_.dgetrf) &&
               Find("dgesv_", &r_.dgesv) && Find("dsyevd_", &r_.dsyevd) &&
               Find("dgesdd_", &r_.dgesdd);
    if (!all) return;
    r_.setThreads = reinterpret_cast<void (*)(int)>(dlsym(handle_.get(), "openblas_set_num_threads"));
    maxThreads_ = WorkerCount();
    // A count the user set for OpenBLAS stays the bound (read once, as
    // OpenBLAS itself reads it when it loads).
    for (const char* name : {"OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS"}) {
      const char* v = std::getenv(name);
      const long n = v ? std::strtol(v, nullptr, 10) : 0;
      if (n > 0) {
        maxThreads_ = static_cast<int>(std::min<long>(n, maxThreads_));
        break;
      }
    }
    ok_ = true;
    loaded.store(true, std::memory_order_release);
  }

  const Routines* routines() const { return ok_ ? &r_ : nullptr; }
  // The most threads a call may have.
  int maxThreads() const { return maxThreads_; }
  const ErrText& error() const { return error_; }

  // Sets OpenBLAS's thread count when it differs from the last one set;
  // called under the session lock.
  void UseThreads(int n) {
    if (!r_.setThreads || n == threads_) return;
    r_.setThreads(n);
    threads_ = n;
  }

  static inline std::atomic<bool> loaded{false};

 private:
  template <class F>
  bool Find(const char* name, F* out) {
    void* p = dlsym(handle_.get(), name);
    if (!p) {
      error_ = std::string("OSError: ") + kLibrary + " lacks " + name;
      return false;
    }
    *out = reinterpret_cast<F>(p);
    return true;
  }

  std::unique_ptr<void, CloseLibrary> handle_;
  Routines r_{};
  ErrText error_;
  bool ok_ = false;
  int threads_ = 0;
  int maxThreads_ = 1;
};

std::mutex& CallLock() {
  static std::mutex m;
  return m;
}

Library& TheLibrary() {
  static Library lib;  // opened once, thread-safely, on the first call
  return lib;
}

// The processors other processes leave idle, estimated from the machine's
// busy time (/proc/stat) less this process's own (its waiting BLAS threads
// spin, and must not count against it) over the interval since the last
// estimate; the one-minute load average before there is an interval.
// Called under the session lock.
class IdleGauge {
 public:
  double Idle(int workers) {
    Ticks now;
    if (!Read(&now)) return workers;
    if (!have_) {
      have_ = true;
      last_ = now;
      double load[1];
      idle_ = getloadavg(load, 1) == 1 ? workers - load[0] : workers;
      return idle_;
    }
    const double total = now.total - last_.total;
    if (total < kMinTicks) return idle_;  // too short to tell: the last estimate
    const double othersBusy = std::max(0.0, (now.busy - last_.busy) - (now.own - last_.own));
    idle_ = workers * (1.0 - std::min(1.0, othersBusy / total));
    last_ = now;
    return idle_;
  }

 private:
  // Clock ticks since boot over all processors: all, busy, and this
  // process's user and system time.
  struct Ticks {
    double total = 0, busy = 0, own = 0;
  };
  // Ten ticks per processor: a tenth of a second at the usual 100 Hz.
  static constexpr double kMinTicks = 80;

  static bool Read(Ticks* t) {
    FILE* f = std::fopen("/proc/stat", "re");
    if (!f) return false;
    unsigned long long v[8] = {};
    const int got = std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2], &v[3], &v[4],
                                &v[5], &v[6], &v[7]);
    std::fclose(f);
    if (got != 8) return false;
    double all = 0;
    for (auto x : v) all += static_cast<double>(x);
    t->total = all;
    t->busy = all - static_cast<double>(v[3] + v[4]);  // less idle and waiting for I/O
    struct tms own;
    if (times(&own) == static_cast<clock_t>(-1)) return false;
    t->own = static_cast<double>(own.tms_utime + own.tms_stime);
    return true;
  }

  bool have_ = false;
  Ticks last_;
  double idle_ = 0;
};

}  // namespace

int ThreadsFor(double work, int workers, double idle) {
  if (!(work >= 2 * kWorkPerThread) || workers <= 1) return 1;
  const double wanted = std::min(static_cast<double>(workers), std::floor(work / kWorkPerThread));
  // Rounded up: a processor mostly idle still takes a thread.
  const double free = std::isfinite(idle) ? std::ceil(idle - 0.25) : 1.0;
  return static_cast<int>(std::max(1.0, std::min(wanted, free)));
}

Session::Session(double work, Split split) : lock_(CallLock()), routines_(TheLibrary().routines()) {
  if (!routines_) return;
  const int workers = TheLibrary().maxThreads();
  int n = ThreadsFor(work, workers, workers);
  if (n > 1 && split == Split::kSteps) {
    static IdleGauge gauge;
    n = ThreadsFor(work, workers, gauge.Idle(WorkerCount()));
  }
  TheLibrary().UseThreads(n);
}

const ErrText& Session::error() const { return TheLibrary().error(); }

bool Loaded() { return Library::loaded.load(std::memory_order_acquire); }

}  // namespace array::blas
