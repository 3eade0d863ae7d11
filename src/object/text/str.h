// Text values.
//
// A Str holds UTF-8 text that never changes after creation. Positions count
// code points, so the record classifies its text lazily: class 1 when every
// byte is ASCII (indexed by byte, never decoded), class 2 otherwise, in which
// case the decoded code points are cached for the life of the value. Bytes
// that do not start a valid UTF-8 sequence decode to U+FFFD one by one.
//
// The caches (class, code points, hash) are filled without a lock: script
// code runs on one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "object/core/value.h"

namespace object {

class Str final : public Obj {
 public:
  static constexpr Kind kKind = Kind::Str;

  explicit Str(std::string s) : Obj(kKind), value_(std::move(s)) {}
  explicit Str(std::string_view s) : Obj(kKind), value_(s) {}
  explicit Str(const char* s) : Obj(kKind), value_(s) {}
  // An interned record leaves the identifier table (intern.cpp).
  ~Str() override;

  std::string_view TypeName() const override { return "str"; }

  const std::string& value() const { return value_; }
  std::string_view view() const { return value_; }
  size_t ByteLen() const { return value_.size(); }

  // Number of code points.
  int64_t RuneLen() const {
    Classify();
    return klass() == kAscii ? static_cast<int64_t>(value_.size())
                             : static_cast<int64_t>(runes_->size());
  }
  bool IsASCII() const {
    Classify();
    return klass() == kAscii;
  }
  // The code point at position i; 0 <= i < RuneLen().
  int32_t RuneAt(int64_t i) const {
    Classify();
    return klass() == kAscii ? static_cast<unsigned char>(value_[i]) : (*runes_)[i];
  }
  // The one-character text at code-point position i; 0 <= i < RuneLen().
  Ref<Str> CharAt(int64_t i) const;
  // All code points. For non-ASCII text this is the cached array itself.
  const std::vector<int32_t>& Runes() const;

  // Cached hash, filled by the hashing code on first use.
  bool has_hash() const { return bits_ & kHashBit; }
  int64_t hash() const { return hash_; }
  void set_hash(int64_t h) const {
    hash_ = h;
    bits_ |= kHashBit;
  }

  // Set once by the identifier table (see intern.h); pinned names are
  // kept for the process.
  bool interned() const { return bits_ & kInternedBit; }
  void mark_interned() { bits_ |= kInternedBit; }
  bool pinned() const { return bits_ & kPinnedBit; }
  void mark_pinned() { bits_ |= kPinnedBit; }

  // Appends in place: only for a record nothing else can see (one
  // reference, not interned), the `s += t` of a loop. The caches the
  // longer text invalidates are dropped.
  void AppendInPlace(const Str& more) {
    const bool ascii = klass() == kAscii && more.klass() == kAscii;
    value_.append(more.value_);
    bits_ &= ~kHashBit;
    if (!ascii) {
      bits_ &= ~kClassMask;
      runes_.reset();
    }
  }
  bool CanAppendInPlace() const { return refcount() == 1 && !(bits_ & (kInternedBit | kPinnedBit)); }

  // Text class: 0 not yet classified, 1 ASCII, 2 has a byte >= 0x80.
  int klass() const { return bits_ & kClassMask; }
  // For makers that have just seen every byte is below 0x80.
  void mark_ascii() { bits_ = (bits_ & ~kClassMask) | kAscii; }

 private:
  static constexpr uint8_t kClassMask = 3, kAscii = 1, kWide = 2;
  static constexpr uint8_t kHashBit = 4, kInternedBit = 8, kPinnedBit = 16;

  void Classify() const {
    if ((bits_ & kClassMask) == 0) ClassifySlow();
  }
  void ClassifySlow() const;

  std::string value_;
  mutable int64_t hash_ = 0;
  mutable std::unique_ptr<std::vector<int32_t>> runes_;  // class 2 only
  // Obj::bits_ holds the class and the flags.
};

// Length of the valid UTF-8 sequence at s[i] (i < s.size()), its code point
// in *cp; 0 when the byte there does not begin one (overlong forms,
// surrogates and values past U+10FFFF count as invalid, as a strict decoder
// sees them).
int Utf8SeqLen(std::string_view s, size_t i, int32_t* cp);
// Whether every byte is below 0x80 (eight bytes at a time).
bool AllAscii(std::string_view s);
// Decodes UTF-8 into code points; each byte that does not begin a valid
// sequence becomes U+FFFD on its own.
void DecodeUtf8(std::string_view s, std::vector<int32_t>& out);
// Appends the UTF-8 encoding of a code point (surrogates and values beyond
// U+10FFFF are encoded as U+FFFD).
void AppendUtf8(std::string& out, int32_t cp);

inline Ref<Str> NewStr(std::string s) { return New<Str>(std::move(s)); }
inline Ref<Str> NewStr(std::string_view s) { return New<Str>(s); }
inline Ref<Str> NewStr(const char* s) { return New<Str>(s); }
// The result of a str method that may be its whole receiver (`self`, a
// str): a str never changes, so the receiver itself is the result, as in
// the language, with no copy of its text.
inline Value StrOrSelf(const Value& self, std::string_view out) {
  const std::string_view t = self.as<Str>()->view();
  if (out.data() == t.data() && out.size() == t.size()) return self;
  return Value(NewStr(out));
}

}  // namespace object
