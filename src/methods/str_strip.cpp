// str.strip, lstrip and rstrip.
//
// The default sets differ on purpose: strip removes Unicode white space,
// lstrip and rstrip only space, \t, \n and \r. A chars argument names the
// code points to remove; when all of them are ASCII (the usual case) the
// test is a byte table and the receiver is only decoded where it holds a
// non-ASCII character.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "methods/args.h"
#include "methods/tables.h"
#include "methods/text_units.h"
#include "object/text/str.h"

namespace methods {

using namespace object;

// Names of this file only (the library is built as a unity build).
namespace strstrip {
namespace {

enum class Side { Both, Left, Right };

// The set of code points to remove.
class StripSet {
 public:
  // The default set of the method.
  explicit StripSet(Side side) : unicodeSpace_(side == Side::Both) {
    if (side == Side::Both) {
      for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) addAscii(c);
    } else {
      for (unsigned char c : {' ', '\t', '\n', '\r'}) addAscii(c);
    }
  }
  // Made at every call with chars (`key.rstrip("0123456789")` per cell):
  // ASCII bytes go straight into two words of bits.
  explicit StripSet(std::string_view chars) {
    for (size_t i = 0; i < chars.size();) {
      const unsigned char c = static_cast<unsigned char>(chars[i]);
      if (c < 0x80) {
        addAscii(c);
        ++i;
        continue;
      }
      Unit u = UnitAt(chars, i);
      if (u.cp < 0x80) {
        addAscii(static_cast<unsigned char>(u.cp));
      } else {
        wide_.push_back(u.cp);
      }
      i += u.len;
    }
  }
  bool HasAscii(unsigned char c) const { return (ascii_[c >> 6] >> (c & 63)) & 1; }
  bool Has(int32_t cp) const {
    if (cp < 0x80) return HasAscii(static_cast<unsigned char>(cp));
    if (unicodeSpace_) return IsUnicodeSpace(cp);
    return std::find(wide_.begin(), wide_.end(), cp) != wide_.end();
  }

 private:
  void addAscii(unsigned char c) { ascii_[c >> 6] |= uint64_t(1) << (c & 63); }
  uint64_t ascii_[2] = {0, 0};
  std::vector<int32_t> wide_;
  bool unicodeSpace_ = false;
};

std::string_view stripView(std::string_view t, const StripSet& set, Side side) {
  size_t b = 0, e = t.size();
  // An ASCII byte is its own character; only others are decoded.
  if (side != Side::Right) {
    while (b < e) {
      const unsigned char c = static_cast<unsigned char>(t[b]);
      if (c < 0x80) {
        if (!set.HasAscii(c)) break;
        ++b;
        continue;
      }
      Unit u = UnitAt(t, b);
      if (!set.Has(u.cp)) break;
      b += u.len;
    }
  }
  if (side != Side::Left) {
    while (e > b) {
      const unsigned char c = static_cast<unsigned char>(t[e - 1]);
      if (c < 0x80) {
        if (!set.HasAscii(c)) break;
        --e;
        continue;
      }
      Unit u = UnitBefore(t, e);
      if (!set.Has(u.cp)) break;
      e -= u.len;
    }
  }
  return t.substr(b, e - b);
}

// Exactly one argument that is not None names the set; none, None, or two
// and more select the method's default set.
// The set of the last chars argument, kept while calls pass the same text
// (`key.rstrip(DIGITS)` per cell): its bits are not worked out again.
const StripSet& setOf(std::string_view chars) {
  static thread_local std::string lastChars;
  static thread_local StripSet lastSet{std::string_view()};
  if (chars != lastChars) {
    lastSet = StripSet(chars);
    lastChars.assign(chars);
  }
  return lastSet;
}

Result<Value> stripBody(const Value& self, Args args, Side side) {
  std::string_view t = self.as<Str>()->view();
  if (args.size() == 1 && !args[0].IsNone()) {
    std::string_view chars = TRY(AsStr(args[0]));
    return StrOrSelf(self, stripView(t, setOf(chars), side));
  }
  static const StripSet unicodeSpace(Side::Both), lineSpace(Side::Left);
  return StrOrSelf(self, stripView(t, side == Side::Both ? unicodeSpace : lineSpace, side));
}

Result<Value> strStrip(const Value& self, Args args) { return stripBody(self, args, Side::Both); }
Result<Value> strLStrip(const Value& self, Args args) { return stripBody(self, args, Side::Left); }
Result<Value> strRStrip(const Value& self, Args args) { return stripBody(self, args, Side::Right); }

}  // namespace
}  // namespace strstrip

const MethodTable& StrStripMethods() {
  using namespace strstrip;
  static const MethodTable t = {{"strip", strStrip}, {"lstrip", strLStrip}, {"rstrip", strRStrip}};
  return t;
}

}  // namespace methods
