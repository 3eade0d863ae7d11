#include "array/gather.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "array/matmul.h"

namespace array {

namespace {

// A few arrays kept for the next call of about the same size.
struct Pool {
  std::mutex lock;
  std::vector<Store<float>> free;
};

Pool& ThePool() {
  static Pool* p = new Pool;  // never destroyed: scratch may outlive statics
  return *p;
}

constexpr size_t kPoolKeep = 4;

}  // namespace

Scratch::Scratch(size_t n) {
  Pool& p = ThePool();
  {
    std::lock_guard<std::mutex> g(p.lock);
    for (size_t i = 0; i < p.free.size(); i++)
      if (p.free[i].size() >= n) {
        s_ = std::move(p.free[i]);
        p.free.erase(p.free.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  s_ = Store<float>(std::max<size_t>(n, 1));
}

Scratch::~Scratch() {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  if (p.free.size() >= kPoolKeep) p.free.erase(p.free.begin());
  p.free.push_back(std::move(s_));
}

Res<size_t> RowIndex(double v, size_t rows) {
  int64_t i = TruncToInt64(v);
  int64_t r = i;
  if (r < 0 && r != INT64_MIN) r += static_cast<int64_t>(rows);
  if (r < 0 || static_cast<uint64_t>(r) >= rows) {
    // NaN and values beyond 64 bits have no integer: they show as written.
    std::string shown = i == INT64_MIN && !(v == -9223372036854775808.0) ? std::to_string(v) : std::to_string(i);
    return Res<size_t>::Fail("IndexError: index " + shown + " is out of bounds for axis 0 with size " +
                             std::to_string(rows));
  }
  return static_cast<size_t>(r);
}

namespace {

// The quantised row size in bytes, or the alignment / codec error.
Res<size_t> QuantRowBytes(const Buffer& w, size_t d) {
  auto bs = QuantBlockBytes(w.dtype);
  if (!bs.ok()) return Res<size_t>::Fail(bs.error());
  if (d % 256 != 0)
    return Res<size_t>::Fail("ValueError: " + w.dtype + " rows of " + std::to_string(d) + " are not block-aligned");
  return d / 256 * bs.value();
}

size_t ChunkRows(size_t d, size_t nidx) { return std::min(std::max<size_t>(524288 / d, 32), nidx); }

}  // namespace

ErrText ExpandRows(const Buffer& w, const double* idx, size_t lo, size_t hi, size_t d, float* dst) {
  const size_t rows = w.n() / d;
  size_t rowBytes = 0;
  if (w.kind == StoreKind::Q) {
    auto rb = QuantRowBytes(w, d);
    if (!rb.ok()) return rb.error();
    rowBytes = rb.value();
  }
  for (size_t j = lo; j < hi; j++) {
    auto r = RowIndex(idx[j], rows);
    if (!r.ok()) return r.error();
    const size_t row = r.value();
    float* out = dst + (j - lo) * d;
    switch (w.kind) {
      case StoreKind::F16: HalfToFloat32(w.f16.data() + row * d, out, d, w.bf16()); break;
      case StoreKind::F32: std::memcpy(out, w.f32.data() + row * d, d * sizeof(float)); break;
      case StoreKind::F64:
        for (size_t c = 0; c < d; c++) out[c] = static_cast<float>(w.f64[row * d + c]);
        break;
      case StoreKind::I64:
        for (size_t c = 0; c < d; c++) out[c] = static_cast<float>(w.i64[row * d + c]);
        break;
      case StoreKind::Q: {
        const size_t off = std::min(row * rowBytes, w.q.len);
        ErrText e = DequantTo(w.dtype, w.q.data() + off, std::min(rowBytes, w.q.len - off), out,
                              static_cast<int64_t>(d));
        if (!e.empty()) return e;
        break;
      }
    }
  }
  return {};
}

namespace {

// Runs body(j0, j1, rows) over chunks of the selected rows, each chunk's
// rows widened into one pooled scratch; the first widening error stops it.
template <class Body>
ErrText ForEachChunk(const Buffer& w, const double* idx, size_t nidx, size_t d, Body body) {
  const size_t chunk = ChunkRows(d, nidx);
  // The scratch's size follows the caller's row width: checked as every
  // caller-sized array is.
  if (ErrText e = CheckCount(static_cast<int64_t>(chunk * d), sizeof(float)); !e.empty()) return e;
  Scratch s(chunk * d);
  for (size_t j0 = 0; j0 < nidx; j0 += chunk) {
    const size_t j1 = std::min(nidx, j0 + chunk);
    ErrText e = ExpandRows(w, idx, j0, j1, d, s.data());
    if (!e.empty()) return e;
    body(j0, j1, s.data());
  }
  return {};
}

}  // namespace

Res<Store<float>> GatherMV(const Buffer& w, const double* idx, size_t nidx, const float* x, size_t d) {
  Store<float> out = Store<float>::Filled(nidx, 0.0f);
  if (nidx == 0 || d == 0) return out;
  ErrText e = ForEachChunk(w, idx, nidx, d, [&](size_t j0, size_t j1, const float* rows) {
    SgemvAcc(rows, x, j1 - j0, d, false, out.data() + j0);
  });
  if (!e.empty()) return Res<Store<float>>::Fail(e);
  return out;
}

Res<Store<float>> GatherVM(const Buffer& w, const double* idx, size_t nidx, const float* v, size_t d) {
  Store<float> out = Store<float>::Filled(d, 0.0f);
  if (nidx == 0 || d == 0) return out;
  ErrText e = ForEachChunk(w, idx, nidx, d, [&](size_t j0, size_t j1, const float* rows) {
    SgemvAcc(rows, v + j0, j1 - j0, d, true, out.data());
  });
  if (!e.empty()) return Res<Store<float>>::Fail(e);
  return out;
}

Store<float> MhaGroup(const float* k, const float* v, const float* q, float scale, size_t group, size_t t,
                      size_t hd) {
  Store<float> out = Store<float>::Filled(group * hd, 0.0f);
  if (t == 0 || group == 0 || hd == 0) return out;
  Scratch score(t);
  float* sc = score.data();
  for (size_t h = 0; h < group; h++) {
    const float* qh = q + h * hd;
    float m = -std::numeric_limits<float>::infinity();
    for (size_t p = 0; p < t; p++) {
      const float* kp = k + p * hd;
      float s = 0.0f;
      for (size_t e = 0; e < hd; e++) s += kp[e] * qh[e];
      s = s * scale;
      sc[p] = s;
      if (s > m) m = s;
    }
    float sum = 0.0f;
    for (size_t p = 0; p < t; p++) {
      const float dlt = sc[p] - m;
      const float e = static_cast<float>(std::exp(static_cast<double>(dlt)));
      sc[p] = e;
      sum += e;
    }
    float* oh = out.data() + h * hd;
    for (size_t p = 0; p < t; p++) {
      const float wgt = sc[p] / sum;
      const float* vp = v + p * hd;
      for (size_t e = 0; e < hd; e++) oh[e] += vp[e] * wgt;
    }
  }
  return out;
}

}  // namespace array
