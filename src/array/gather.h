// Gathered products and attention for inference over weight matrices in
// any storage (often mapped files): selected rows are widened a chunk at a
// time into pooled binary32 scratch, never the whole matrix.
#pragma once

#include <cstddef>
#include <cstdint>

#include "array/buffer.h"

namespace array {

// A binary32 array of at least n elements from the process-wide pool
// (arbitrary contents), given back when the holder goes.
class Scratch {
 public:
  explicit Scratch(size_t n);
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch();
  float* data() { return s_.data(); }

 private:
  Store<float> s_;
};

// The row an index value selects among rows: truncated toward zero, a
// negative one counted from the end; "IndexError: index %d is out of
// bounds for axis 0 with size %d" (the truncated value) outside.
Res<size_t> RowIndex(double v, size_t rows);

// Rows idx[lo..hi) of w (rows of d) widened into dst one after another.
// Quantised rows must be whole blocks: "ValueError: %s rows of %d are not
// block-aligned".
ErrText ExpandRows(const Buffer& w, const double* idx, size_t lo, size_t hi, size_t d, float* dst);

// One binary32 dot product of row idx[j] with x (d values) per index.
Res<Store<float>> GatherMV(const Buffer& w, const double* idx, size_t nidx, const float* x, size_t d);
// The sum over j of v[j] times row idx[j] (d values); zero weights skipped.
Res<Store<float>> GatherVM(const Buffer& w, const double* idx, size_t nidx, const float* v, size_t d);

// Scaled dot-product attention of group query heads (hd values each) over
// the first t positions of one key and value cache (position-major).
Store<float> MhaGroup(const float* k, const float* v, const float* q, float scale, size_t group, size_t t,
                      size_t hd);

}  // namespace array
