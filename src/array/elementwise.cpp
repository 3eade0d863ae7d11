/*
 * Applies an operator or a function to each index of its operands and writes the results to out.
 * The public functions pick the operation once per call and hand it to a shared loop, which splits
 * the range over ParallelFor and tests the operand shapes outside the inner loops. Each result
 * depends on its own index alone, so the split does not change it. Integer operations are built so
 * that no input overflows a signed type or divides by zero.
 */
#include "array/elementwise.h"

#include <cmath>

#include "array/parallel.h"

namespace array {

namespace {

// One loop per operator and operand shape, so each body is a single
// operation the compiler can vectorise.
template <class F, class T, class R>
void loop(Operand<T> x, Operand<T> y, size_t n, R* out, F f) {
  // The shape is tested once per chunk, not per element. With one scalar the operands still reach
  // f in the order x, y, which subtraction, division and powers depend on.
  ParallelFor(n, [&](size_t lo, size_t hi) {
    if (x.arr && y.arr) {
      const T* a = x.arr;
      const T* b = y.arr;
      for (size_t i = lo; i < hi; i++) out[i] = f(a[i], b[i]);
    } else if (x.arr) {
      const T* a = x.arr;
      T s = y.scalar;
      for (size_t i = lo; i < hi; i++) out[i] = f(a[i], s);
    } else if (y.arr) {
      const T* b = y.arr;
      T s = x.scalar;
      for (size_t i = lo; i < hi; i++) out[i] = f(s, b[i]);
    } else {
      // Two scalars give the same result at every index, so f runs once per chunk.
      R v = f(x.scalar, y.scalar);
      for (size_t i = lo; i < hi; i++) out[i] = v;
    }
  });
}

double floorDiv(double l, double r) { return std::floor(l / r); }
// The result takes the sign of the divisor: for -7 and 2, q is -4 and the result is -7 + 8 = 1. A
// zero divisor gives NaN.
double floorMod(double l, double r) {
  double q = std::floor(l / r);
  return l - q * r;
}

// Signed overflow is undefined in C++, while unsigned arithmetic wraps modulo 2^64, so the sum is
// formed unsigned: INT64_MAX + 1 gives INT64_MIN.
int64_t wrapAdd(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t wrapSub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
int64_t wrapMul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
int64_t intFloorDiv(int64_t a, int64_t b) {
  if (b == 0) return 0;
  if (b == -1) return static_cast<int64_t>(0 - static_cast<uint64_t>(a));  // INT64_MIN wraps
  int64_t q = a / b;
  // C++ division truncates towards zero, so an inexact quotient of operands with different signs
  // is one too high: -7 / 2 gives -3 and is lowered to -4.
  if ((a % b != 0) && ((a < 0) != (b < 0))) q--;
  return q;
}
int64_t intFloorMod(int64_t a, int64_t b) {
  // Every integer leaves 0 when divided by -1, and computing INT64_MIN % -1 would be undefined.
  if (b == 0 || b == -1) return 0;
  int64_t r = a % b;
  // The C++ remainder has the sign of a; adding b moves it to the sign of b. -7 and 2 give -1,
  // then 1; 7 and -2 give 1, then -1.
  if (r != 0 && ((r < 0) != (b < 0))) r += b;
  return r;
}
// Square and multiply, one step per bit of e. For 3 to the 5th, result becomes 3, b goes to 9 and
// 81, and the last bit gives 3 * 81 = 243. A negative e would skip the loop and return 1, so
// ArithI64 rejects it beforehand.
int64_t intPow(int64_t base, int64_t e) {
  uint64_t result = 1, b = static_cast<uint64_t>(base);
  while (e > 0) {
    if (e & 1) result *= b;
    b *= b;
    e >>= 1;
  }
  return static_cast<int64_t>(result);
}

template <class T>
bool anyNegative(Operand<T> y, size_t n) {
  // An empty operation has no exponent to object to, so a negative scalar counts only when n > 0.
  if (!y.arr) return y.scalar < 0 && n > 0;
  for (size_t i = 0; i < n; i++)
    if (y.arr[i] < 0) return true;
  return false;
}

template <class T>
void compare(CmpOp op, Operand<T> x, Operand<T> y, size_t n, double* out) {
  // Values are compared in their own type, so int64 values that would round to the same double
  // still differ.
  switch (op) {
    case CmpOp::Eq: loop(x, y, n, out, [](T a, T b) { return a == b ? 1.0 : 0.0; }); return;
    case CmpOp::Ne: loop(x, y, n, out, [](T a, T b) { return a != b ? 1.0 : 0.0; }); return;
    case CmpOp::Lt: loop(x, y, n, out, [](T a, T b) { return a < b ? 1.0 : 0.0; }); return;
    case CmpOp::Le: loop(x, y, n, out, [](T a, T b) { return a <= b ? 1.0 : 0.0; }); return;
    case CmpOp::Gt: loop(x, y, n, out, [](T a, T b) { return a > b ? 1.0 : 0.0; }); return;
    case CmpOp::Ge: loop(x, y, n, out, [](T a, T b) { return a >= b ? 1.0 : 0.0; }); return;
  }
}

}  // namespace

void ArithF64(ArithOp op, Operand<double> x, Operand<double> y, size_t n, double* out) {
  switch (op) {
    case ArithOp::Add: loop(x, y, n, out, [](double a, double b) { return a + b; }); return;
    case ArithOp::Sub: loop(x, y, n, out, [](double a, double b) { return a - b; }); return;
    case ArithOp::Mul: loop(x, y, n, out, [](double a, double b) { return a * b; }); return;
    case ArithOp::Div: loop(x, y, n, out, [](double a, double b) { return a / b; }); return;
    case ArithOp::FloorDiv: loop(x, y, n, out, floorDiv); return;
    case ArithOp::Mod: loop(x, y, n, out, floorMod); return;
    case ArithOp::Pow: loop(x, y, n, out, [](double a, double b) { return std::pow(a, b); }); return;
  }
}

// An empty text means success. Both errors are returned before any loop starts, so out is then
// unwritten.
ErrText ArithI64(ArithOp op, Operand<int64_t> x, Operand<int64_t> y, size_t n, int64_t* out) {
  switch (op) {
    case ArithOp::Add: loop(x, y, n, out, wrapAdd); break;
    case ArithOp::Sub: loop(x, y, n, out, wrapSub); break;
    case ArithOp::Mul: loop(x, y, n, out, wrapMul); break;
    case ArithOp::FloorDiv: loop(x, y, n, out, intFloorDiv); break;
    case ArithOp::Mod: loop(x, y, n, out, intFloorMod); break;
    case ArithOp::Pow:
      if (anyNegative(y, n)) return "ValueError: Integers to negative integer powers are not allowed.";
      loop(x, y, n, out, intPow);
      break;
    case ArithOp::Div: return "TypeError: true division has no integer result";  // callers pick floats
  }
  return {};
}

void CompareF64(CmpOp op, Operand<double> x, Operand<double> y, size_t n, double* out) { compare(op, x, y, n, out); }
void CompareI64(CmpOp op, Operand<int64_t> x, Operand<int64_t> y, size_t n, double* out) {
  compare(op, x, y, n, out);
}

// f may run on several threads at once, so it must not depend on unguarded shared state.
void MapF64(double (*f)(double), const double* x, size_t n, double* out) {
  ParallelFor(n, [&](size_t lo, size_t hi) {
    for (size_t i = lo; i < hi; i++) out[i] = f(x[i]);
  });
}

}  // namespace array
