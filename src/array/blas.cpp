#include "array/blas.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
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
    n = ThreadsFor(work, workers, IdleProcessors());
  }
  TheLibrary().UseThreads(n);
}

const ErrText& Session::error() const { return TheLibrary().error(); }

bool Loaded() { return Library::loaded.load(std::memory_order_acquire); }

}  // namespace array::blas
