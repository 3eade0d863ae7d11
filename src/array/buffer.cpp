/*
 * Reads, writes, converts and copies the elements of a Buffer, whose kind says which one of its
 * stores holds them. Single elements go through at and put, which switch on the kind at each call;
 * whole runs go through the three views, which borrow the storage when it already has the wanted
 * type and otherwise fill a converted copy. Convert and the quantised paths of the copy routines
 * are built on those views. Quantised data is only read here: it is decoded to 32-bit floats
 * first, and put ignores it.
 */
#include "array/buffer.h"

#include <cmath>

namespace array {

// A quantised run takes its count from qn, since its byte length counts encoded blocks and not
// weights.
size_t Buffer::n() const {
  switch (kind) {
    case StoreKind::Q: return static_cast<size_t>(qn);
    case StoreKind::F16: return f16.size();
    case StoreKind::F32: return f32.size();
    case StoreKind::I64: return i64.size();
    case StoreKind::F64: break;
  }
  return f64.size();
}

namespace {

// Dequantises the block that holds weight i (one block, not the whole run).
float quantAt(const Buffer& b, size_t i) {
  auto block = QuantBlockBytes(b.dtype);
  if (!block.ok()) return 0.0f;
  // A block holds 256 weights: i = 600 lies in block 2 at place 88 (600 - 512).
  size_t bs = block.value(), blk = i / 256;
  // The whole block must lie inside the bytes, because the decoder is handed all bs of them. A
  // short run, an unknown dtype and a failed decode each read as 0.
  if ((blk + 1) * bs > b.q.len) return 0.0f;
  float w[256];
  // The last block may be partly used: with qn = 600, block 2 decodes only 88 weights. As i < qn,
  // the place read below is among those decoded.
  int64_t inBlock = std::min<int64_t>(256, b.qn - static_cast<int64_t>(blk * 256));
  if (!DequantTo(b.dtype, b.q.data() + blk * bs, bs, w, inBlock).empty()) return 0.0f;
  return w[i % 256];
}

// Negative zero is false, since it compares equal to 0.0.
double truth(double v) { return v != 0.0 ? 1.0 : 0.0; }  // NaN is true

}  // namespace

// An int64 beyond 2^53 in magnitude may be rounded here, so exact integers must be read through
// I64View. A quantised read decodes a full block for one weight, which is why loops over such data
// take a view instead.
double Buffer::at(size_t i) const {
  switch (kind) {
    case StoreKind::Q: return quantAt(*this, i);
    case StoreKind::F16: return H2F(f16[i], bf16());
    case StoreKind::F32: return f32[i];
    case StoreKind::I64: return static_cast<double>(i64[i]);
    case StoreKind::F64: break;
  }
  return f64[i];
}

void Buffer::put(size_t i, double v) {
  switch (kind) {
    case StoreKind::Q: return;
    // The value is rounded twice, to 32 bits and then to the half format that the dtype text
    // picks.
    case StoreKind::F16: f16[i] = F2H(static_cast<float>(v), bf16()); return;
    case StoreKind::F32: f32[i] = static_cast<float>(v); return;
    case StoreKind::I64: i64[i] = TruncToInt64(v); return;
    case StoreKind::F64: f64[i] = v; return;
  }
}

namespace {

template <class T>
Store<T> shareOf(Store<T>& s, size_t from, size_t n) {
  // The handle moves into the view and keeps the memory alive after s is gone. A view of one
  // element holds the same handle as a view of the whole run.
  std::shared_ptr<const void> keep = s.Share();
  return Store<T>::View(s.data() + from, n, std::move(keep));
}

}  // namespace

// The read-only flag and the file mapping go along with the elements, so a part of a read-only
// buffer is read-only too and keeps its mapping open.
Buffer ShareRange(Buffer& b, size_t from, size_t n) {
  Buffer v;
  v.kind = b.kind;
  v.dtype = b.dtype;
  v.readOnly = b.readOnly;
  v.mapping = b.mapping;
  switch (b.kind) {
    case StoreKind::F16: v.f16 = shareOf(b.f16, from, n); break;
    case StoreKind::F32: v.f32 = shareOf(b.f32, from, n); break;
    case StoreKind::I64: v.i64 = shareOf(b.i64, from, n); break;
    case StoreKind::Q: break;  // never asked: quantised runs are cut at block bounds
    case StoreKind::F64: v.f64 = shareOf(b.f64, from, n); break;
  }
  return v;
}

// The match is on the exact text. Q is never returned, so MakeBuffer, FromF64 and Convert never
// produce quantised storage; "bool" falls through to 64-bit floats.
StoreKind KindFor(std::string_view dtype) {
  if (dtype == "float32") return StoreKind::F32;
  if (dtype == "float16" || dtype == "bfloat16") return StoreKind::F16;
  if (dtype == "int64") return StoreKind::I64;
  return StoreKind::F64;
}

Buffer MakeBuffer(std::string_view dtype, size_t n) {
  Buffer b;
  b.dtype = std::string(dtype);
  b.kind = KindFor(dtype);
  switch (b.kind) {
    case StoreKind::F32: b.f32 = Store<float>(n); break;
    case StoreKind::F16: b.f16 = Store<uint16_t>(n); break;
    case StoreKind::I64: b.i64 = Store<int64_t>(n); break;
    default: b.f64 = Store<double>(n); break;
  }
  return b;
}

Buffer FromF64(Store<double> vals, std::string_view dtype) {
  StoreKind k = KindFor(dtype);
  // The array is moved in without a look at its values, and kind keeps its default of F64. The
  // other storages need a new allocation and a loop.
  if (k == StoreKind::F64) {
    Buffer b;
    b.dtype = std::string(dtype);
    b.f64 = std::move(vals);
    return b;
  }
  Buffer b = MakeBuffer(dtype, vals.size());
  size_t n = vals.size();
  const double* v = vals.data();
  switch (k) {
    case StoreKind::F32:
      for (size_t i = 0; i < n; i++) b.f32[i] = static_cast<float>(v[i]);
      break;
    case StoreKind::F16: {
      bool bf = b.bf16();
      for (size_t i = 0; i < n; i++) b.f16[i] = F2H(static_cast<float>(v[i]), bf);
      break;
    }
    case StoreKind::I64:
      for (size_t i = 0; i < n; i++) b.i64[i] = TruncToInt64(v[i]);
      break;
    default: break;
  }
  return b;
}

Buffer FromI64(Store<int64_t> vals) {
  Buffer b;
  b.kind = StoreKind::I64;
  b.dtype = "int64";
  b.i64 = std::move(vals);
  return b;
}

// The target's storage picks the view to read through, so src may be of any kind. Half targets go
// through 32-bit floats, also from float64 and int64 sources.
Buffer Convert(const Buffer& src, std::string_view dtype) {
  size_t n = src.n();
  Buffer out = MakeBuffer(dtype, n);
  switch (out.kind) {
    case StoreKind::F32: {
      F32View v(src);
      // memcpy may not be given a null pointer even for zero bytes, so an empty buffer skips the
      // call.
      if (n) std::memcpy(out.f32.data(), v.data(), n * sizeof(float));
      break;
    }
    case StoreKind::F16: {
      F32View v(src);
      bool bf = out.bf16();
      for (size_t i = 0; i < n; i++) out.f16[i] = F2H(v.data()[i], bf);
      break;
    }
    case StoreKind::I64: {
      I64View v(src);
      if (n) std::memcpy(out.i64.data(), v.data(), n * sizeof(int64_t));
      break;
    }
    default: {
      F64View v(src);
      // "bool" shares its storage with float64, so only the dtype text tells them apart. Values
      // become exactly 0 or 1: 0.5 turns into 1.
      if (dtype == "bool") {
        for (size_t i = 0; i < n; i++) out.f64[i] = truth(v[i]);
      } else if (n) {
        std::memcpy(out.f64.data(), v.data(), n * sizeof(double));
      }
      break;
    }
  }
  return out;
}

// When the kinds match, p_ points into b and own_ stays empty, so b must outlive the view and keep
// its storage. Otherwise p_ points into own_.
F64View::F64View(const Buffer& b) : n_(b.n()) {
  if (b.kind == StoreKind::F64) {
    p_ = b.f64.data();
    return;
  }
  own_ = Store<double>(n_);
  double* o = own_.data();
  switch (b.kind) {
    case StoreKind::I64:
      for (size_t i = 0; i < n_; i++) o[i] = static_cast<double>(b.i64[i]);
      break;
    case StoreKind::F32:
      for (size_t i = 0; i < n_; i++) o[i] = b.f32[i];
      break;
    case StoreKind::F16: {
      bool bf = b.bf16();
      for (size_t i = 0; i < n_; i++) o[i] = H2F(b.f16[i], bf);
      break;
    }
    // The decoder writes 32-bit floats, so the run is decoded into a temporary view and then
    // widened, which loses nothing.
    case StoreKind::Q: {
      F32View w(b);
      for (size_t i = 0; i < n_; i++) o[i] = w.data()[i];
      break;
    }
    default: break;
  }
  p_ = o;
}

F32View::F32View(const Buffer& b) : n_(b.n()) {
  if (b.kind == StoreKind::F32) {
    p_ = b.f32.data();
    return;
  }
  own_ = Store<float>(n_);
  float* o = own_.data();
  switch (b.kind) {
    case StoreKind::F64:
      for (size_t i = 0; i < n_; i++) o[i] = static_cast<float>(b.f64[i]);
      break;
    // Integers beyond 2^24 in magnitude may round: 16777217 becomes 16777216.
    case StoreKind::I64:
      for (size_t i = 0; i < n_; i++) o[i] = static_cast<float>(b.i64[i]);
      break;
    case StoreKind::F16: HalfToFloat32(b.f16.data(), o, n_, b.bf16()); break;
    case StoreKind::Q:
      // Producers check the dtype first; an unknown one leaves zeros.
      for (size_t i = 0; i < n_; i++) o[i] = 0.0f;
      (void)DequantTo(b.dtype, b.q.data(), b.q.len, o, b.qn);
      break;
    default: break;
  }
  p_ = o;
}

I64View::I64View(const Buffer& b) : n_(b.n()) {
  if (b.kind == StoreKind::I64) {
    p_ = b.i64.data();
    return;
  }
  own_ = Store<int64_t>(n_);
  int64_t* o = own_.data();
  if (b.kind == StoreKind::F64) {
    for (size_t i = 0; i < n_; i++) o[i] = TruncToInt64(b.f64[i]);
  } else {
    // Every 32-bit and half float is exact as a 64-bit one, so this detour adds no rounding before
    // the truncation.
    F64View v(b);
    for (size_t i = 0; i < n_; i++) o[i] = TruncToInt64(v[i]);
  }
  p_ = o;
}

bool IsNarrowFloat(std::string_view d) { return d == "float32" || d == "float16" || d == "bfloat16"; }

// The order of the tests matters. Equal half types stay as they are, while float16 with bfloat16
// widens to float32, as neither holds all values of the other. A narrow float that gets past these
// tests has a partner such as "int64" or "bool" and gives float64. Pairs without a float, two
// "bool" included, end as int64.
std::string Promote(std::string_view a, std::string_view b) {
  auto half = [](std::string_view d) { return d == "float16" || d == "bfloat16"; };
  if (a == "float64" || b == "float64") return "float64";
  if (a == b && half(a)) return std::string(a);
  if (half(a) && half(b)) return "float32";
  if ((a == "float32" && half(b)) || (b == "float32" && half(a))) return "float32";
  if (a == "float32" && b == "float32") return "float32";
  if (half(a) || half(b) || a == "float32" || b == "float32") return "float64";
  return "int64";
}

void CopyElements(const Buffer& src, size_t from, Buffer& dst, size_t to, size_t n) {
  if (n == 0) return;
  // Equal kinds are copied as raw bytes. memcpy needs ranges that do not overlap, which matters
  // when src and dst share storage through ShareRange.
  if (src.kind == dst.kind) {
    switch (src.kind) {
      case StoreKind::F64: std::memcpy(dst.f64.data() + to, src.f64.data() + from, n * 8); return;
      case StoreKind::I64: std::memcpy(dst.i64.data() + to, src.i64.data() + from, n * 8); return;
      case StoreKind::F32: std::memcpy(dst.f32.data() + to, src.f32.data() + from, n * 4); return;
      case StoreKind::F16:
        // Half words of different codecs mean different numbers for the same bits, so that pair
        // leaves the switch and is converted element by element at the end.
        if (src.bf16() == dst.bf16()) {
          std::memcpy(dst.f16.data() + to, src.f16.data() + from, n * 2);
          return;
        }
        break;
      case StoreKind::Q: return;
    }
  }
  if (dst.kind == StoreKind::I64 && src.kind == StoreKind::F64) {
    for (size_t i = 0; i < n; i++) dst.i64[to + i] = TruncToInt64(src.f64[from + i]);
    return;
  }
  // Decoding src once avoids at, which would decode a block for every element. The cost follows
  // the length of src, not n.
  if (src.kind == StoreKind::Q) {
    F32View w(src);
    for (size_t i = 0; i < n; i++) dst.put(to + i, w.data()[from + i]);
    return;
  }
  if (dst.kind == StoreKind::F64 && dst.dtype == "bool") {
    for (size_t i = 0; i < n; i++) dst.f64[to + i] = truth(src.at(from + i));
    return;
  }
  for (size_t i = 0; i < n; i++) dst.put(to + i, src.at(from + i));
}

// Apart from quantised sources, dst must have the kind of src, and for half words the same codec,
// because elements move unconverted. dst needs room for count elements.
void GatherElements(const Buffer& src, const int64_t* idx, size_t count, Buffer& dst) {
  switch (src.kind) {
    case StoreKind::F64:
      for (size_t k = 0; k < count; k++) dst.f64[k] = src.f64[idx[k]];
      return;
    case StoreKind::I64:
      for (size_t k = 0; k < count; k++) dst.i64[k] = src.i64[idx[k]];
      return;
    case StoreKind::F32:
      for (size_t k = 0; k < count; k++) dst.f32[k] = src.f32[idx[k]];
      return;
    case StoreKind::F16:
      for (size_t k = 0; k < count; k++) dst.f16[k] = src.f16[idx[k]];
      return;
    case StoreKind::Q: {
      // All of src is decoded once, since the indices may jump between blocks in any order; put
      // then converts to whatever storage dst has.
      F64View w(src);
      for (size_t k = 0; k < count; k++) dst.put(k, w[idx[k]]);
      return;
    }
  }
}

}  // namespace array
