/*
 * Prepares a subject for the engines and converts offsets between the text they read and the
 * positions scripts use. Of checks the value's kind, tries a cache of four entries, and on a miss
 * builds a Subject, repairing bad UTF-8 and filling the tables and flags that later choose the
 * conversion path. Raw and Slice cut from the original bytes, so a U+FFFD put in for an engine
 * does not reach a script. The cache is the shared mutable state here and is touched only under
 * its spin flag.
 */
#include "modules/re/re_subject.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "builtins/common.h"
#include "modules/re/re_spin.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/text/byteslike.h"
#include "object/text/str.h"

namespace builtins::re {

using object::Value;

namespace {

constexpr int64_t kCheckpointStep = 64;

// Counting the bytes for which this is false counts characters, provided the text is valid UTF-8,
// which text_ is.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Recently searched immutable subjects, newest first.
struct SubjectCache {
  std::atomic_flag busy = ATOMIC_FLAG_INIT;  // re_spin.h
  std::array<std::shared_ptr<const Subject>, 4> entries;
};
SubjectCache& subjectCache() {
  // Allocated once and never deleted, so no destructor runs at exit while another thread may still
  // be searching.
  static SubjectCache* c = new SubjectCache();
  return *c;
}

bool isAscii(std::string_view s) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size(), i = 0;
  // The mask tests the top bit of all eight bytes at once, so byte order does not matter; memcpy
  // allows any alignment. Eleven bytes take one word and three single steps.
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w & 0x8080808080808080ULL) return false;
  }
  for (; i < n; ++i)
    if (p[i] & 0x80) return false;
  return true;
}

// Whether the text holds a byte that is not part of valid UTF-8.
bool hasInvalidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    int32_t cp;
    int n = object::Utf8SeqLen(s, i, &cp);
    if (n == 0) return true;
    i += n;
  }
  return false;
}

}  // namespace

object::Result<std::shared_ptr<const Subject>> Subject::Of(const Value& v, bool patternIsBytes) {
  auto* str = v.dyn<object::Str>();
  std::optional<std::string_view> bytes;
  if (str == nullptr) bytes = object::BytesLike(v);
  if (str == nullptr && !bytes)
    return object::Err("TypeError", "expected string or bytes-like object, got '" + typeName(v) + "'");
  if (str && patternIsBytes) return object::Err("TypeError", "cannot use a bytes pattern on a string-like object");
  if (!str && !patternIsBytes) return object::Err("TypeError", "cannot use a string pattern on a bytes-like object");

  bool immutable = str != nullptr || v.Is(object::Kind::Bytes);
  SubjectCache& cache = subjectCache();
  if (immutable) {
    // The lock ends with this block, so the slow preparation below runs without it. Two threads
    // that miss on one object may each insert an entry; the duplicate only takes up a slot.
    SpinGuard guard(cache.busy);
    // A tokenizer searches one subject over and over: the newest entry.
    if (cache.entries[0] && cache.entries[0]->value_.obj() == v.obj()) return cache.entries[0];
    // Comparing addresses is enough: an entry's value_ keeps its object alive, so the address
    // cannot pass to another object.
    for (size_t k = 1; k < cache.entries.size(); ++k) {
      auto& e = cache.entries[k];
      if (e && e->value_.obj() == v.obj()) {
        // Copied before the rotate, because e names a slot and the slot then holds another entry.
        // With k = 2, A B C D becomes C A B D.
        std::shared_ptr<const Subject> hit = e;
        std::rotate(cache.entries.begin(), cache.entries.begin() + k, cache.entries.begin() + k + 1);
        return hit;
      }
    }
  }

  auto s = std::make_shared<Subject>();
  if (str) {
    s->value_ = v;
    s->original_ = str->view();
  } else if (immutable) {
    s->value_ = v;
    s->original_ = *bytes;
    s->isBytes_ = true;
  } else {
    // A bytearray or memoryview can change under a running search (a
    // callable replacement may change it): search a snapshot.
    s->own_ = std::string(*bytes);
    s->value_ = Value(object::NewBytes(s->own_));
    s->original_ = s->value_.as<object::Bytes>()->data();
    s->isBytes_ = true;
  }
  std::string_view orig = s->original_;
  s->text_ = orig;
  s->length_ = static_cast<int64_t>(orig.size());
  // A str already classified says so; otherwise a scan for high bytes
  // avoids making the str decode all its code points.
  bool ascii = str && str->klass() != 0 ? str->IsASCII() : isAscii(orig);
  s->ascii_ = ascii;
  if (!ascii) {
    if (hasInvalidUtf8(orig)) {
      std::string fixed;
      fixed.reserve(orig.size() + 16);
      size_t i = 0;
      while (i < orig.size()) {
        int32_t cp;
        int n = static_cast<unsigned char>(orig[i]) < 0x80 ? 1 : object::Utf8SeqLen(orig, i, &cp);
        if (n == 0) {
          // Recorded before the append, so it is where the replacement starts, and the list comes
          // out ascending, as the binary searches need. The bytes 'a' FF 'b' FF give {1, 5}.
          s->replaced_.push_back(static_cast<int64_t>(fixed.size()));
          fixed.append("\xEF\xBF\xBD");
          ++i;
        } else {
          fixed.append(orig.substr(i, n));
          i += n;
        }
      }
      s->own_ = std::move(fixed);  // a snapshot's bytes live on in value_
      // A view into this Subject's own string, whose short contents may lie inside the object, so
      // a Subject must not be copied or moved once built.
      s->text_ = s->own_;
    }
    if (str) {
      s->countCodePoints_ = true;
      std::string_view t = s->text_;
      int64_t count = 0;
      s->checkpoints_.reserve(t.size() / kCheckpointStep + 1);
      for (size_t i = 0; i < t.size(); ++i) {
        if (isContinuation(t[i])) continue;
        if (count % kCheckpointStep == 0) s->checkpoints_.push_back(static_cast<int64_t>(i));
        ++count;
      }
      // toScript steps back one from upper_bound and needs an entry to land on.
      if (s->checkpoints_.empty()) s->checkpoints_.push_back(0);
      s->length_ = count;
    }
  }
  s->plain_ = !s->countCodePoints_ && s->replaced_.empty();
  if (immutable) {
    SpinGuard guard(cache.busy);
    std::move_backward(cache.entries.begin(), cache.entries.end() - 1, cache.entries.end());
    cache.entries[0] = s;
  }
  return std::shared_ptr<const Subject>(std::move(s));
}

int64_t Subject::engineToOriginal(int64_t offset) const {
  if (replaced_.empty()) return offset;
  // Each replacement is three bytes for one, so each that starts before offset takes off two. With
  // {1, 5}, offset 4 becomes 2 and offset 8 becomes 4. Offsets must lie on character boundaries:
  // 2, inside the first replacement, would give 0.
  auto n = std::lower_bound(replaced_.begin(), replaced_.end(), offset) - replaced_.begin();
  return offset - 2 * n;
}

int64_t Subject::toScript(int64_t offset) const {
  // A str with bad bytes is counted in text_, where each replacement is already one character, so
  // replaced_ plays no part.
  if (!countCodePoints_) return engineToOriginal(offset);
  // The last checkpoint at or before offset. In two-byte characters the checkpoints are 0, 128,
  // 256; offset 200 starts from 128 with cp 64, and the scan adds 36 to give 100.
  auto it = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), offset) - 1;
  int64_t cp = (it - checkpoints_.begin()) * kCheckpointStep;
  for (int64_t i = *it; i < offset; ++i)
    if (!isContinuation(text_[i])) ++cp;
  return cp;
}

int64_t Subject::toEngine(int64_t pos) const {
  if (countCodePoints_) {
    // ToEngine has already handled positions outside the text, so the index is in range. In the
    // same two-byte text, position 100 starts at 128 and steps 36 characters to 200.
    int64_t off = checkpoints_[pos / kCheckpointStep];
    for (int64_t r = pos % kCheckpointStep; r > 0; --r) {
      ++off;
      while (off < static_cast<int64_t>(text_.size()) && isContinuation(text_[off])) ++off;
    }
    return off;
  }
  if (replaced_.empty()) return pos;
  // Replacement k stands at engine offset replaced_[k], original offset
  // replaced_[k] - 2k; count those before pos.
  int64_t lo = 0, hi = static_cast<int64_t>(replaced_.size());
  while (lo < hi) {
    int64_t mid = (lo + hi) / 2;
    if (replaced_[mid] - 2 * mid < pos) lo = mid + 1;
    else hi = mid;
  }
  return pos + 2 * lo;
}

std::string_view Subject::Raw(int64_t start, int64_t end) const {
  int64_t a = engineToOriginal(start), b = engineToOriginal(end);
  return original_.substr(a, b - a);
}

Value Subject::Slice(int64_t start, int64_t end) const {
  std::string_view raw = Raw(start, end);
  // Tested before ascii_, since a bytes subject can be ASCII too and must still give bytes.
  if (isBytes_) return Value(object::NewBytes(std::string(raw)));
  if (!ascii_) return Value(object::NewStr(raw));
  // A tokenizer's groups are often one character: the shared record, as
  // indexing gives it. Positions of an ASCII str are its engine offsets.
  if (auto* str = value_.dyn<object::Str>(); str && raw.size() == 1) return Value(str->CharAt(start));
  auto piece = object::NewStr(raw);
  piece->mark_ascii();
  return Value(std::move(piece));
}

}  // namespace builtins::re
