// Random shapes, sizes and indices against the array core; under the
// sanitizers a read or write outside a buffer ends the run. Results are
// checked against plain loops where one exists.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string_view>

#include "array/kernels.h"
#include "array/shape.h"
#include "array/sort.h"

namespace array {
namespace {

// randomBuffer picks an entry with % 7, so the modulus there has to change together with the
// length of this table.
const char* kDtypes[] = {"float64", "int64", "bool", "float32", "float16", "bfloat16", "int32"};

// Values are multiples of 0.25 from -25 to 24.75: a draw of 37 gives (37 - 100) / 4 = -15.75,
// which int32 truncates to -15. The inner cast to int64_t is needed because rng() is unsigned and
// the subtraction would wrap.
Buffer randomBuffer(std::mt19937_64& rng, size_t n) {
  const char* dt = kDtypes[rng() % 7];
  Store<double> s(n);
  // Integer dtypes hold whole numbers, truth values 0 and 1.
  bool truth = std::string_view(dt) == "bool", whole = std::string_view(dt) == "int32";
  for (size_t i = 0; i < n; i++) {
    double v = static_cast<double>(static_cast<int64_t>(rng() % 200) - 100) / 4;
    s[i] = truth ? static_cast<double>(rng() % 2) : whole ? std::trunc(v) : v;
  }
  return FromF64(std::move(s), dt);
}

// Axis lengths run from 0 to 3, so empty arrays turn up often, and rank 0 gives the shape of a
// scalar.
Shape randomShape(std::mt19937_64& rng, size_t rank) {
  Shape s(rank);
  for (auto& d : s) d = static_cast<int64_t>(rng() % 4);
  return s;
}

TEST(Fuzz, BroadcastMatchesTheNaiveWalk) {
  std::mt19937_64 rng(1);
  for (int iter = 0; iter < 3000; iter++) {
    Shape t = randomShape(rng, rng() % 4);
    Shape sh;
    size_t rank = rng() % (t.size() + 2);  // sometimes more axes than t
    for (size_t i = 0; i < rank; i++) {
      int64_t pick = rng() % 3;
      // With one axis more than t this wraps to a huge value for i = 0; the ti >= t.size() test
      // below catches that before t[ti] is read.
      size_t ti = t.size() - rank + i;
      sh.push_back(pick == 0 || ti >= t.size() ? 1 : pick == 1 ? t[ti] : static_cast<int64_t>(rng() % 4));
    }
    int64_t want = ShapeCount(sh);
    size_t n = rng() % 4 == 0 ? rng() % 8 : static_cast<size_t>(want);  // sometimes the wrong count
    Buffer src = randomBuffer(rng, n);
    bool same;
    auto r = BroadcastBuf(src, sh, t, &same);
    // `same` has no initial value, so it is read only once r is known to be ok.
    if (!r.ok() || same) continue;
    const Buffer& out = r.value();
    ASSERT_EQ(static_cast<int64_t>(out.n()), ShapeCount(t));
    // The naive walk: every output position maps to a source position.
    Shape p(t.size(), 1);
    // Source axes align with the right end of t and missing leading ones stay 1. A source with
    // more axes than t must have been refused by now, or the subtraction would wrap.
    for (size_t i = 0; i < sh.size(); i++) p[t.size() - sh.size() + i] = sh[i];
    std::vector<int64_t> ctr(t.size(), 0);
    for (size_t k = 0; k < out.n(); k++) {
      int64_t pos = 0;
      // An axis of length 1 contributes 0, which repeats its single element. With p = {1, 3} and
      // ctr = {1, 2}, pos goes 0, then 0 * 3 + 2 = 2.
      for (size_t i = 0; i < t.size(); i++) pos = pos * p[i] + (p[i] == 1 ? 0 : ctr[i]);
      ASSERT_EQ(out.at(k), src.at(static_cast<size_t>(pos)));
      // Steps ctr like an odometer, last axis fastest: an axis that reaches its length returns to
      // 0 and carries to the left.
      for (size_t i = t.size(); i-- > 0;) {
        if (++ctr[i] < t[i]) break;
        ctr[i] = 0;
      }
    }
  }
}

TEST(Fuzz, ConcatColsRefusesEveryMismatch) {
  std::mt19937_64 rng(2);
  for (int iter = 0; iter < 3000; iter++) {
    size_t k = 1 + rng() % 3;
    int64_t rows = static_cast<int64_t>(rng() % 4) - (rng() % 10 == 0);
    std::vector<Buffer> bufs;
    std::vector<int64_t> widths;
    bool fits = rows >= 0;
    for (size_t i = 0; i < k; i++) {
      int64_t w = static_cast<int64_t>(rng() % 4) - (rng() % 10 == 0);
      // The max keeps a negative product from becoming an enormous size_t. Signs are tested apart
      // from the count, since rows = -1 and w = -1 multiply to a plausible 1.
      size_t n = rng() % 6 == 0 ? rng() % 9 : static_cast<size_t>(std::max<int64_t>(rows * w, 0));
      if (w < 0 || static_cast<int64_t>(n) != rows * w) fits = false;
      bufs.push_back(randomBuffer(rng, n));
      widths.push_back(w);
    }
    if (rng() % 8 == 0) {
      widths.push_back(1);
      fits = false;
    }
    std::vector<const Buffer*> ptrs;
    // Pointers are taken only after bufs is full, as push_back may move the elements.
    for (auto& b : bufs) ptrs.push_back(&b);
    auto r = ConcatCols(ptrs, rows, widths);
    ASSERT_EQ(r.ok(), fits);
    if (!fits) continue;
    int64_t W = 0;
    for (int64_t w : widths) W += w;
    int64_t col = 0;
    for (size_t i = 0; i < k; i++) {
      for (int64_t row = 0; row < rows; row++)
        for (int64_t c = 0; c < widths[i]; c++) {
          // For widths {2, 1}, row 1 of the second buffer sits at 1 * 3 + 2 + 0 = 5 in the output.
          double got = r.value().at(static_cast<size_t>(row * W + col + c));
          double want = bufs[i].at(static_cast<size_t>(row * widths[i] + c));
          ASSERT_TRUE(got == want || (std::isnan(got) && std::isnan(want)))
              << got << " " << want << " " << bufs[i].dtype << " into " << r.value().dtype;
        }
      col += widths[i];
    }
  }
}

TEST(Fuzz, IndexKernelsNeverLeaveTheirArrays) {
  std::mt19937_64 rng(3);
  const double odd[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300, 9.3e18, -9.3e18, -0.5, 2.9};
  for (int iter = 0; iter < 3000; iter++) {
    size_t len = rng() % 6, ni = rng() % 6;
    std::vector<double> src(len, 1.0), idx(ni), out(ni), counts(len, 0.0);
    // Whole indices run from -7 to 6 against a length of at most 5, so both ends are overrun; the
    // odd values add NaN, infinities and numbers too large for int64_t.
    for (auto& v : idx) v = rng() % 3 == 0 ? odd[rng() % 9] : static_cast<double>(static_cast<int64_t>(rng() % 14) - 7);
    int64_t g = GatherBuf(src.data(), len, idx.data(), ni, out.data());
    int64_t s = ScatterBuf(src.data(), len, idx.data(), ni, out.data(), ni ? ni : 1);
    // Gather and scatter must agree on the first bad position, or both report -1.
    ASSERT_EQ(g, s);
    (void)BincountBuf(idx.data(), ni, counts.data(), len);
    std::vector<double> hist(3, 0.0);
    HistogramBuf(idx.data(), ni, 3, hist.data(), -2, 2);
  }
}

TEST(Fuzz, ConvertAndSortAcrossDtypes) {
  std::mt19937_64 rng(4);
  for (int iter = 0; iter < 500; iter++) {
    Buffer b = randomBuffer(rng, rng() % 40);
    for (const char* dt : kDtypes) {
      Buffer c = Convert(b, dt);
      ASSERT_EQ(c.n(), b.n());
    }
    F64View v(b);
    std::vector<double> a(v.data(), v.data() + v.size());
    if (!a.empty() && rng() % 2) a[rng() % a.size()] = NAN;
    SortFloatsFast(a.data(), a.size());
    size_t nans = 0;
    while (nans < a.size() && std::isnan(a[nans])) nans++;
    // NaNs compare false with everything, so the order check starts after the leading run of them.
    ASSERT_TRUE(std::is_sorted(a.begin() + nans, a.end()));
  }
}

}  // namespace
}  // namespace array
