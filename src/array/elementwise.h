// Elementwise arithmetic, comparison and one-argument functions on raw
// arrays. An operand is an array (read at every index) or one scalar.
#pragma once

#include <cstddef>
#include <cstdint>

#include "array/store.h"

namespace array {

enum class ArithOp { Add, Sub, Mul, Div, FloorDiv, Mod, Pow };
enum class CmpOp { Eq, Ne, Lt, Le, Gt, Ge };

template <class T>
struct Operand {
  const T* arr = nullptr;  // null: the scalar
  T scalar{};
  T operator[](size_t i) const { return arr ? arr[i] : scalar; }
};

// out[i] = x op y in 64-bit floats: IEEE results, floor(l / r) for //,
// l - floor(l / r) * r for %, pow with C99 Annex F for **.
void ArithF64(ArithOp op, Operand<double> x, Operand<double> y, size_t n, double* out);
// The same in exact 64-bit integers, wrapping like two's complement;
// x // 0 and x % 0 give 0. A negative exponent is a ValueError.
ErrText ArithI64(ArithOp op, Operand<int64_t> x, Operand<int64_t> y, size_t n, int64_t* out);
// 1.0 where the comparison holds, else 0.0 (NaN compares unequal).
void CompareF64(CmpOp op, Operand<double> x, Operand<double> y, size_t n, double* out);
void CompareI64(CmpOp op, Operand<int64_t> x, Operand<int64_t> y, size_t n, double* out);

// out[i] = f(x[i]), split over the workers for large arrays.
void MapF64(double (*f)(double), const double* x, size_t n, double* out);

}  // namespace array
