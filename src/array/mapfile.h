// Raw tensor files: buffers whose storage lies in a shared mapping of a
// file (read in place, written through when writable), the background
// page prefetch, and the writer of the same raw layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "array/buffer.h"

namespace array {

// One mapped region of a file: unmapped when the last holder lets go (the
// buffer, the views sliced from it, a running prefetch). It keeps the file
// open and is guarded against the file shrinking under it (mapguard.h).
class MappedRegion {
 public:
  // base and len as mapped; fd (owned) the file, whose bytes up to fileEnd
  // the mapping covers.
  MappedRegion(void* base, size_t len, int fd, int64_t fileEnd)
      : base_(base), len_(len), fd_(fd), fileEnd_(fileEnd) {}
  MappedRegion(const MappedRegion&) = delete;
  MappedRegion& operator=(const MappedRegion&) = delete;
  ~MappedRegion();
  const uint8_t* base() const { return static_cast<const uint8_t*>(base_); }
  size_t size() const { return len_; }
  // Whether the file still holds every mapped byte and no read past its end
  // has put zero pages into the mapping: asked before each kernel over it.
  bool Intact() const;

 private:
  void* base_;
  size_t len_;
  int fd_;
  int64_t fileEnd_;
};

// The failure of a kernel over a mapping that is no longer Intact.
inline constexpr const char* kMappingTruncated =
    "OSError: memmap: the mapped file was truncated: it no longer holds the mapped bytes";

// Maps count elements of dtype from the byte offset of the file at path
// (the rules of the _npcore memmap entry): "Q4_K"/"Q6_K" whole blocks,
// always read-only (count -1: every whole block to the end of the file);
// "float16"/"bfloat16" half words; "float32"; anything else float64. A
// negative count of a float kind takes every whole element after the
// offset. A start that is not aligned to the element size is copied
// instead of mapped (and refused when writable, as writes could not reach
// the file). Errors: "OSError: memmap: ..." and the ValueErrors of the
// offset and size checks.
Res<Buffer> MapBuffer(const std::string& path, int64_t offset, int64_t count, bool writable,
                      std::string_view dtype);

// Reads the region ahead on a background thread when one of two slots is
// free; drops the request otherwise. Never blocks, never fails.
void PrefetchMapping(std::shared_ptr<const MappedRegion> region);

// Writes the elements raw, little-endian, in the layout MapBuffer reads:
// half words, float32, int64 as integers, bool as one byte, other 64-bit
// storage as float64, quantised storage as its whole blocks. Replaces the
// file whole (a new file of mode 0644 renamed over it). Failure: "OSError: tofile: ...".
ErrText WriteRaw(const Buffer& b, const std::string& path);

}  // namespace array
