// The flat typed buffer: one run of elements of one dtype, no shape.
//
// Exactly one storage is in use, chosen when the buffer is made: 64-bit
// floats ("float64", "bool" and any dtype text the table does not name),
// exact 64-bit integers ("int64"), 32-bit floats ("float32"), half words
// ("float16", "bfloat16") or k-quant super-blocks ("Q4_K", "Q6_K"). The
// dtype text names the dtype for scripts and picks the half codec; kernels
// dispatch on the storage kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "array/half.h"
#include "array/store.h"

namespace array {

class MappedRegion;

enum class StoreKind : uint8_t { F64, I64, F32, F16, Q };

// Quantised bytes, shared by a buffer and the block-aligned views of it.
struct QuantBytes {
  std::shared_ptr<Store<uint8_t>> bytes;
  size_t off = 0, len = 0;
  const uint8_t* data() const { return bytes ? bytes->data() + off : nullptr; }
};

class Buffer {
 public:
  StoreKind kind = StoreKind::F64;
  std::string dtype = "float64";
  bool readOnly = false;
  Store<double> f64;
  Store<int64_t> i64;
  Store<float> f32;
  Store<uint16_t> f16;
  QuantBytes q;
  int64_t qn = 0;
  // The file mapping the storage lies in (none for memory of our own).
  std::shared_ptr<const MappedRegion> mapping;

  size_t n() const;
  bool bf16() const { return dtype == "bfloat16"; }
  // Element i as a 64-bit float; i < n (the caller checks).
  double at(size_t i) const;
  // Writes v at i in the buffer's storage (rounded to its precision; an
  // integer buffer keeps the guarded truncation; quantised: ignored).
  void put(size_t i, double v);
};

// The storage a dtype text asks for.
StoreKind KindFor(std::string_view dtype);
// A new buffer of n uninitialised elements in the storage of dtype (the
// caller fills it; n has passed CheckCount).
Buffer MakeBuffer(std::string_view dtype, size_t n);
// A buffer over a float64 array, taken over: the dtype's storage (values
// rounded to its precision, truncated for "int64").
Buffer FromF64(Store<double> vals, std::string_view dtype);
// A buffer over exact integers ("int64").
Buffer FromI64(Store<int64_t> vals);
// Every element converted into a new buffer of dtype's storage.
Buffer Convert(const Buffer& src, std::string_view dtype);
// A buffer over elements [from, from + n) of b's own storage (b not
// quantised; the caller checks the bounds): a write through either is seen
// by both, and the memory lives while either does.
Buffer ShareRange(Buffer& b, size_t from, size_t n);

// The buffer read as 64-bit floats: its own storage when it holds them,
// otherwise a converted copy (quantised data dequantised).
class F64View {
 public:
  explicit F64View(const Buffer& b);
  const double* data() const { return p_; }
  size_t size() const { return n_; }
  double operator[](size_t i) const { return p_[i]; }

 private:
  const double* p_ = nullptr;
  size_t n_ = 0;
  Store<double> own_;
};

// The buffer read as 32-bit floats, shared for float32 storage.
class F32View {
 public:
  explicit F32View(const Buffer& b);
  const float* data() const { return p_; }
  size_t size() const { return n_; }

 private:
  const float* p_ = nullptr;
  size_t n_ = 0;
  Store<float> own_;
};

// The buffer read as exact 64-bit integers: its own storage for "int64",
// otherwise each element truncated by TruncToInt64.
class I64View {
 public:
  explicit I64View(const Buffer& b);
  const int64_t* data() const { return p_; }
  size_t size() const { return n_; }
  int64_t operator[](size_t i) const { return p_[i]; }

 private:
  const int64_t* p_ = nullptr;
  size_t n_ = 0;
  Store<int64_t> own_;
};

// Whether a dtype is one of the narrow floats: "float32", "float16", "bfloat16".
bool IsNarrowFloat(std::string_view dtype);
// The result dtype of a binary operation on two dtypes.
std::string Promote(std::string_view a, std::string_view b);

// Copies n elements of src from position from into dst at position to,
// storage to storage (exact for equal kinds; converted otherwise).
void CopyElements(const Buffer& src, size_t from, Buffer& dst, size_t to, size_t n);
// dst[k] = src[idx[k]] for k < count (indices already checked).
void GatherElements(const Buffer& src, const int64_t* idx, size_t count, Buffer& dst);

}  // namespace array
