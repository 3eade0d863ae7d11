// BLAS and LAPACK from the system's library (OpenBLAS's on Debian), opened
// on first use: a script that never needs them starts without OpenBLAS and
// the thread pool it starts when it loads. Every call runs inside a Session,
// which sizes OpenBLAS's threads to the call's work and, for the routines
// whose threads wait for each other, to the processors the machine leaves
// idle.
#pragma once

#include <cstddef>
#include <mutex>

#include "array/store.h"

namespace array::blas {

// The Fortran entry points used (LP64: 32-bit integers; a character
// argument carries its hidden length at the end).
struct Routines {
  void (*sgemm)(const char* ta, const char* tb, const int* m, const int* n, const int* k, const float* alpha,
                const float* a, const int* lda, const float* b, const int* ldb, const float* beta, float* c,
                const int* ldc, size_t, size_t);
  void (*dgemm)(const char* ta, const char* tb, const int* m, const int* n, const int* k, const double* alpha,
                const double* a, const int* lda, const double* b, const int* ldb, const double* beta, double* c,
                const int* ldc, size_t, size_t);
  void (*dgetrf)(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
  void (*dgesv)(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b, const int* ldb,
                int* info);
  void (*dsyevd)(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
                 double* work, const int* lwork, int* iwork, const int* liwork, int* info, size_t jobzLen,
                 size_t uploLen);
  void (*dgesdd)(const char* jobz, const int* m, const int* n, double* a, const int* lda, double* s, double* u,
                 const int* ldu, double* vt, const int* ldvt, double* work, const int* lwork, int* iwork, int* info,
                 size_t jobzLen);
  // OpenBLAS's thread setting; null for a library without one.
  void (*setThreads)(int);
};

// The threads a call of `work` multiply-adds gets on `workers` processors
// of which other processes leave `idle` free: one until each thread has
// about a millisecond of work, then one more per such share, never more
// than the idle processors, at least one.
int ThreadsFor(double work, int workers, double idle);

// How a routine's threads share its work. A product's threads take blocks
// of their own, so a thread that waits for a processor delays only its
// blocks; a factorisation's threads meet at every step, and on a loaded
// machine each step waits for the slowest (a 300 x 300 solve went from
// 4 ms to 2 s), so those get no more threads than processors stand idle.
enum class Split { kBlocks, kSteps };

// One call's hold on the library. Calls are serialised (the thread setting
// is process-wide), which OpenBLAS's shared pool does anyway.
class Session {
 public:
  Session(double work, Split split);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Null when the library could not be loaded; error() then says why.
  const Routines* routines() const { return routines_; }
  const ErrText& error() const;

 private:
  std::unique_lock<std::mutex> lock_;
  const Routines* routines_;
};

// Whether the library has been opened in this process (for tests).
bool Loaded();

}  // namespace array::blas
