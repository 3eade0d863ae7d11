/*
 * Turns UTF-8 bytes into code points and back, and builds new text records by indexing, appending,
 * joining and simple percent formatting. Utf8SeqLen is the strict validator that DecodeUtf8 steps
 * with, and ClassifySlow runs that decoder only after AllAscii has found a high byte. The class
 * bits set there decide whether CharAt and Runes read bytes directly or go through the cached code
 * points. Joins pass through ConcatViews, which marks a result ASCII only on what is already
 * known, so joining never triggers a scan.
 */
#include "object/text/str.h"

#include <array>
#include <charconv>
#include <cstring>

#include "object/text/str_concat.h"
#include "object/containers/tuple.h"
#include "object/namespaces/intern.h"

namespace object {

// The lead byte picks the length, and the length test comes before the continuation tests so that
// nothing past the end is read. C0, C1 and F5 to FF are never accepted as leads: they could only
// start overlong forms or values above U+10FFFF. For example E2 82 AC gives 0x20AC and returns 3.
// *cp is left unset when the result is 0.
int Utf8SeqLen(std::string_view s, size_t i, int32_t* cp) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  size_t n = s.size() - i;
  auto cont = [&](size_t k) { return (b(k) & 0xC0) == 0x80; };
  if (c < 0x80) {
    *cp = c;
    return 1;
  }
  if (c >= 0xC2 && c <= 0xDF) {
    if (n < 2 || !cont(i + 1)) return 0;
    *cp = ((c & 0x1F) << 6) | (b(i + 1) & 0x3F);
    return 2;
  }
  if (c >= 0xE0 && c <= 0xEF) {
    if (n < 3 || !cont(i + 1) || !cont(i + 2)) return 0;
    int32_t v = ((c & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
    if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    *cp = v;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (n < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
    int32_t v = ((c & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) |
                (b(i + 3) & 0x3F);
    if (v < 0x10000 || v > 0x10FFFF) return 0;
    *cp = v;
    return 4;
  }
  return 0;
}

void DecodeUtf8(std::string_view s, std::vector<int32_t>& out) {
  // A byte yields at most one code point, so this bound avoids regrowth. Existing contents of out
  // are kept.
  out.reserve(out.size() + s.size());
  size_t i = 0;
  while (i < s.size()) {
    int32_t cp;
    int n = Utf8SeqLen(s, i, &cp);
    if (n == 0) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a truncated E2 82 at the end gives two U+FFFD.
      ++i;
    } else {
      out.push_back(cp);
      i += n;
    }
  }
}

void AppendUtf8(std::string& out, int32_t cp) {
  if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool AllAscii(std::string_view s) {
  const char* p = s.data();
  size_t n = s.size(), i = 0;
  uint64_t acc = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    // memcpy allows an unaligned load, and byte order is irrelevant because only the top bit of
    // each byte is tested.
    std::memcpy(&w, p + i, 8);
    acc |= w;
  }
  for (; i < n; ++i) acc |= static_cast<unsigned char>(p[i]);
  return (acc & 0x8080808080808080ull) == 0;
}

// Fills the class, and for wide text the code points, behind a const interface. Empty text counts
// as ASCII.
void Str::ClassifySlow() const {
  if (AllAscii(view())) {
    bits_ = (bits_ & ~kClassMask) | kAscii;
    return;
  }
  runes_ = std::make_unique<std::vector<int32_t>>();
  DecodeUtf8(view(), *runes_);
  // The decoder reserved one slot per byte, more than multi-byte text needs, and this array is
  // kept with the record.
  runes_->shrink_to_fit();
  bits_ = (bits_ & ~kClassMask) | kWide;
}

Ref<Str> Str::CharAt(int64_t i) const {
  Classify();
  if (klass() == kAscii) {
    // One-character ASCII texts are shared records (as CPython shares
    // them): a loop over a text's characters allocates nothing.
    static const std::array<Ref<Str>, 128>* chars = [] {
      auto* t = new std::array<Ref<Str>, 128>;
      for (int c = 0; c < 128; c++) {
        const char ch = char(c);
        (*t)[c] = Intern(std::string_view(&ch, 1));
      }
      return t;
    }();
    // The ASCII class guarantees a byte below 128, so the table index is in range.
    return (*chars)[static_cast<unsigned char>(text()[i])];
  }
  std::string s;
  // The character is re-encoded from its code point, so a position holding an invalid byte yields
  // the text U+FFFD, not the original byte.
  AppendUtf8(s, (*runes_)[i]);
  return Create(s);
}

const std::vector<int32_t>& Str::Runes() const {
  Classify();
  if (klass() == kWide) return *runes_;
  // ASCII text is never decoded for indexing; a caller that asks for its
  // code points anyway gets them built once and kept.
  if (!runes_) {
    const std::string_view t = view();
    runes_ = std::make_unique<std::vector<int32_t>>(t.begin(), t.end());
  }
  return *runes_;
}

Ref<Str> Str::AppendInPlace(const Str& more) {
  const size_t n = size_ + more.size_;
  // Reads the classes as they stand; an operand not yet classified leaves the result unclassified
  // too.
  const bool ascii = klass() == kAscii && more.klass() == kAscii;
  Str* out = this;
  // With the 40-byte header and the NUL, a 64-byte block holds 23 text bytes. Growing to 24 needs
  // 65 bytes, so a 128-byte block is taken, good for up to 87.
  if (!grown() || BlockBytesFor(n) > GrownBlockBytes(size_)) {
    // A fresh power-of-two block: the next appends up to its size cost
    // no allocation.
    out = ::new (FreeBlocks::Take(GrownBlockBytes(n))) Str(size_);
    out->bits_ |= kGrownBit;
    std::memcpy(out->text(), text(), size_);
  }
  // Copied before the length changes, so `s += s` reads the old text.
  std::memcpy(out->text() + size_, more.text(), more.size_);
  out->text()[n] = '\0';
  out->size_ = n;
  // The hash belonged to the shorter text.
  out->bits_ &= ~kHashBit;
  if (ascii) {
    out->bits_ = (out->bits_ & ~kClassMask) | kAscii;
  } else {
    // Back to class 0, so the next reader classifies the combined text afresh.
    out->bits_ &= ~kClassMask;
    out->runes_.reset();
  }
  return Ref<Str>(out);
}

Ref<Str> ConcatStr(const Str& a, const Str& b) {
  const std::string_view texts[2] = {a.view(), b.view()};
  return ConcatViews(texts, a.ByteLen() + b.ByteLen(), a.klass() == kKnownAscii && b.klass() == kKnownAscii);
}

// `bytes` must equal the sum of the text sizes, since the block is sized from it and the copies
// are not checked against it. A wrong `ascii` would make later indexing treat bytes as characters.
Ref<Str> ConcatViews(std::span<const std::string_view> texts, size_t bytes, bool ascii) {
  Str::Builder out(bytes);
  char* p = out.data();
  for (std::string_view t : texts) {
    std::memcpy(p, t.data(), t.size());
    p += t.size();
  }
  Ref<Str> r = out.Finish();
  if (ascii) r->mark_ascii();
  return r;
}

// Collects views of the literals, the str arguments and the formatted digits, then copies them all
// once. For "%s=%d" with ("a", 5) the pieces are "a", "=" and "5", three bytes in all.
std::optional<Value> PercentPlain(const Str& fmt, const Value& args) {
  // Enough for the keys and labels text is built of; longer formats take
  // the general road.
  constexpr size_t kMaxFields = 8;
  std::span<const Value> items(&args, 1);
  if (auto* t = args.dyn<Tuple>()) {
    items = t->items();
  } else if (!args.Is(Kind::Str) && !args.IsSmallInt()) {
    return std::nullopt;
  }
  std::string_view texts[2 * kMaxFields + 1];
  // Holds the digits until the final copy, as texts only points at them; 24 bytes cover any int64
  // with its sign.
  char digits[kMaxFields][24];
  size_t n = 0, bytes = 0, used = 0;
  bool ascii = fmt.klass() == kKnownAscii;
  const std::string_view f = fmt.view();
  size_t start = 0;
  auto literal = [&](size_t end) {
    if (end > start) texts[n++] = f.substr(start, end - start), bytes += end - start;
  };
  for (size_t i = f.find('%'); i != std::string_view::npos; i = f.find('%', start)) {
    // One round adds at most a literal and a value, and the tail literal needs one more slot,
    // hence 3. A lone % at the end is also declined.
    if (i + 1 == f.size() || n + 3 > std::size(texts)) return std::nullopt;
    const char c = f[i + 1];
    // For %% the literal runs through the first percent sign and the second is skipped, so "50%%"
    // contributes "50%".
    literal(c == '%' ? i + 1 : i);
    start = i + 2;
    if (c == '%') continue;
    if (used == items.size() || used == kMaxFields) return std::nullopt;
    const Value& v = items[used++];
    if (c == 's' && v.Is(Kind::Str)) {
      const Str* s = v.as<Str>();
      texts[n++] = s->view();
      bytes += s->ByteLen();
      ascii = ascii && s->klass() == kKnownAscii;
    } else if (c == 'd' && v.IsSmallInt()) {
      char* d = digits[used - 1];
      auto r = std::to_chars(d, d + sizeof digits[0], v.AsSmallInt());
      texts[n++] = std::string_view(d, r.ptr);
      bytes += size_t(r.ptr - d);
    } else {
      return std::nullopt;
    }
  }
  // Leftover values are declined, and so is a format that consumed none, even one holding only %%.
  if (used != items.size() || used == 0) return std::nullopt;
  literal(f.size());
  return Value(ConcatViews(std::span(texts, n), bytes, ascii));
}

}  // namespace object
