// Owned element arrays of the buffer core and the one guard for sizes.
//
// A Store is a malloc'ed array that is not initialised: kernels write every
// element of their outputs, so zero-filling a fresh array would cost one
// extra pass over memory for nothing. Every allocation of a caller-chosen
// size goes through CheckCount first, so a size beyond the element limit or
// the machine's memory is a MemoryError instead of an exhausted machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace array {

// A failure text in the system's form, "ValueError: ..." (empty: none).
using ErrText = std::string;

// A value or a failure text.
template <class T>
class Res {
 public:
  Res(T v) : v_(std::move(v)) {}  // NOLINT: implicit, like a result type
  static Res Fail(ErrText e) {
    Res r;
    r.err_ = std::move(e);
    return r;
  }
  bool ok() const { return v_.has_value(); }
  T& value() { return *v_; }
  T take() { return std::move(*v_); }
  const ErrText& error() const { return err_; }

 private:
  Res() = default;
  std::optional<T> v_;
  ErrText err_;
};

// Largest element count of one array: 2^32, as the creation entries allow.
constexpr int64_t kMaxElements = int64_t(1) << 32;

// Empty when an array of count elements of elemBytes each may be made;
// otherwise "MemoryError: Unable to allocate array with %d elements"
// (a count beyond kMaxElements, or more bytes than the machine has or can
// still give, or than the process's data limit still allows).
ErrText CheckCount(int64_t count, size_t elemBytes);

// The one truncation of a float to a 64-bit integer: toward zero; NaN, the
// infinities and values outside the signed 64-bit range give INT64_MIN,
// which every range check refuses. (The plain cast is undefined there.)
inline int64_t TruncToInt64(double v) {
  if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return INT64_MIN;
  return static_cast<int64_t>(v);
}

// Raw storage for a Store: large arrays are aligned to 2 MiB and asked to
// be backed by huge pages, so a fresh array costs few page faults (the
// first pass over new memory is otherwise dominated by them). Throws
// std::bad_alloc when the memory cannot be had (every size passed
// CheckCount; the process's data limit or the machine can still refuse).
void* AllocBytes(size_t bytes);
// Gives back what AllocBytes gave: large blocks are kept in a small cache
// for the next array of about the same size (no fresh pages to zero).
void FreeBytes(void* p, size_t bytes);

template <class T>
class Store {
 public:
  Store() = default;
  // n uninitialised elements; the caller has passed CheckCount.
  explicit Store(size_t n) : n_(n), cap_(n) {
    if (n) p_ = static_cast<T*>(AllocBytes(n * sizeof(T)));
  }
  Store(const T* src, size_t n) : Store(n) {
    if (n) std::memcpy(p_, src, n * sizeof(T));
  }
  // A view of n elements owned elsewhere (a file mapping), kept alive by
  // keep while this store or a move of it lives; never freed here.
  static Store View(T* p, size_t n, std::shared_ptr<const void> keep) {
    Store s;
    s.p_ = p;
    s.n_ = n;
    s.keep_ = std::move(keep);
    return s;
  }
  // The owner of this store's memory, shared from now on: an owning store
  // hands its block to a shared keeper and becomes a view of it, so views
  // made over any part of it keep the memory alive after this store goes.
  std::shared_ptr<const void> Share() {
    if (!keep_ && cap_) {
      auto owner = std::make_shared<Store>(std::move(*this));
      p_ = owner->p_;
      n_ = owner->n_;
      keep_ = std::move(owner);
    }
    return keep_;
  }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  Store(Store&& o) noexcept
      : p_(std::exchange(o.p_, nullptr)),
        n_(std::exchange(o.n_, 0)),
        cap_(std::exchange(o.cap_, 0)),
        keep_(std::move(o.keep_)) {}
  Store& operator=(Store&& o) noexcept {
    if (this != &o) {
      if (cap_) FreeBytes(p_, cap_ * sizeof(T));
      p_ = std::exchange(o.p_, nullptr);
      n_ = std::exchange(o.n_, 0);
      cap_ = std::exchange(o.cap_, 0);
      keep_ = std::move(o.keep_);
    }
    return *this;
  }
  ~Store() {
    if (cap_) FreeBytes(p_, cap_ * sizeof(T));
  }

  static Store Filled(size_t n, T v) {
    Store s(n);
    for (size_t i = 0; i < n; i++) s.p_[i] = v;
    return s;
  }

  T* data() { return p_; }
  const T* data() const { return p_; }
  size_t size() const { return n_; }
  T& operator[](size_t i) { return p_[i]; }
  const T& operator[](size_t i) const { return p_[i]; }
  // Keeps the first k elements (k <= size); the rest are released lazily.
  void shrink(size_t k) { n_ = k; }

 private:
  T* p_ = nullptr;
  size_t n_ = 0;
  size_t cap_ = 0;  // elements allocated (shrink keeps the block); 0 for a view
  std::shared_ptr<const void> keep_;  // the owner of a view's memory
};

}  // namespace array
