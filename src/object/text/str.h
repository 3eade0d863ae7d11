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

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "object/core/value.h"

namespace object {

class Str final : public Obj {
 public:
  static constexpr Kind kKind = Kind::Str;

  // The only way to make one (New<Str>(...) and NewStr come here): one
  // block from the free lists holds the record and, right behind it, the
  // text and a terminating NUL, so a str costs one allocation and its text
  // is in the cache lines of its header.
  static Ref<Str> Create(std::string_view s) {
    Str* r = Allocate(s.size());
    if (!s.empty()) std::memcpy(r->text(), s.data(), s.size());
    return Ref<Str>(r);
  }
  // Makers that know the length before the bytes (a join, a repeat) write
  // the text straight into the block: data() for its `n` bytes, then
  // Finish, before anything else sees the record.
  class Builder {
   public:
    explicit Builder(size_t n) : s_(Allocate(n)) {}
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder() {
      if (s_) Ref<Str> drop(s_);
    }
    char* data() { return s_->text(); }
    Ref<Str> Finish() { return Ref<Str>(std::exchange(s_, nullptr)); }

   private:
    Str* s_;
  };

  // An interned record leaves the identifier table (intern.cpp).
  ~Str() override;
  // The block's size follows from the text's length, which the destructor
  // cannot pass.
  static void operator delete(Str* s, std::destroying_delete_t) {
    const size_t bytes = s->BlockBytes();
    s->~Str();
    FreeBlocks::Give(s, bytes);
  }

  std::string_view TypeName() const override { return "str"; }

  std::string_view value() const { return {text(), size_}; }
  std::string_view view() const { return {text(), size_}; }
  // The text with a NUL behind it, for C interfaces.
  const char* c_str() const { return text(); }
  size_t ByteLen() const { return size_; }

  // Number of code points.
  int64_t RuneLen() const {
    Classify();
    return klass() == kAscii ? static_cast<int64_t>(size_) : static_cast<int64_t>(runes_->size());
  }
  bool IsASCII() const {
    Classify();
    return klass() == kAscii;
  }
  // The code point at position i; 0 <= i < RuneLen().
  int32_t RuneAt(int64_t i) const {
    Classify();
    return klass() == kAscii ? static_cast<unsigned char>(text()[i]) : (*runes_)[i];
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

  // The `s += t` of a loop, for a record nothing else can see (one
  // reference, not interned): the text followed by `more`. A record made
  // by an earlier append has room up to a power-of-two block and grows
  // where it is, handing back itself; otherwise the result is a new such
  // record and this one is left as it was. Either way a loop that builds a
  // text piece by piece stays linear.
  Ref<Str> AppendInPlace(const Str& more);
  bool CanAppendInPlace() const { return refcount() == 1 && !(bits_ & (kInternedBit | kPinnedBit)); }

  // Text class: 0 not yet classified, 1 ASCII, 2 has a byte >= 0x80.
  int klass() const { return bits_ & kClassMask; }
  // For makers that have just seen every byte is below 0x80.
  void mark_ascii() { bits_ = (bits_ & ~kClassMask) | kAscii; }

  // Bytes of the block a record of `n` text bytes takes (for tests and
  // size reports).
  static size_t BlockBytesFor(size_t n) { return sizeof(Str) + n + 1; }
  size_t BlockBytes() const { return grown() ? GrownBlockBytes(size_) : BlockBytesFor(size_); }

 private:
  static constexpr uint8_t kClassMask = 3, kAscii = 1, kWide = 2;
  static constexpr uint8_t kHashBit = 4, kInternedBit = 8, kPinnedBit = 16;
  // Made by AppendInPlace: the block is GrownBlockBytes(size_).
  static constexpr uint8_t kGrownBit = 32;

  explicit Str(size_t n) : Obj(kKind), size_(n) {}
  static Str* Allocate(size_t n) {
    Str* r = ::new (FreeBlocks::Take(BlockBytesFor(n))) Str(n);
    r->text()[n] = '\0';
    return r;
  }
  // The smallest power of two that holds the record and `n` bytes (64 at
  // least), so the block's size follows from the length alone.
  static size_t GrownBlockBytes(size_t n) { return std::bit_ceil(std::max<size_t>(BlockBytesFor(n), 64)); }
  bool grown() const { return bits_ & kGrownBit; }
  char* text() const { return reinterpret_cast<char*>(const_cast<Str*>(this) + 1); }

  void Classify() const {
    if ((bits_ & kClassMask) == 0) ClassifySlow();
  }
  void ClassifySlow() const;

  size_t size_;
  mutable int64_t hash_ = 0;
  mutable std::unique_ptr<std::vector<int32_t>> runes_;  // class 2 only
  // Obj::bits_ holds the class and the flags.
};

static_assert(sizeof(Str) == 40, "a str's header is five words; its text follows");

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

inline Ref<Str> NewStr(std::string_view s) { return Str::Create(s); }
inline Ref<Str> NewStr(const std::string& s) { return Str::Create(s); }
inline Ref<Str> NewStr(const char* s) { return Str::Create(s); }
// The result of a str method that may be its whole receiver (`self`, a
// str): a str never changes, so the receiver itself is the result, as in
// the language, with no copy of its text.
inline Value StrOrSelf(const Value& self, std::string_view out) {
  const std::string_view t = self.as<Str>()->view();
  if (out.data() == t.data() && out.size() == t.size()) return self;
  return Value(NewStr(out));
}

}  // namespace object
