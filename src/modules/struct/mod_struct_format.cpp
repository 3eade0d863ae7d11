// The format language of the struct module: an optional byte-order prefix,
// then items of an optional repeat count and a code. Sizes and counts are
// added with overflow checks, so a format cannot make a size that wraps.
#include <string>

#include "modules/struct/mod_struct.h"

namespace builtins::structmod {

using namespace object;

// ParseFormat treats 0 as the mark of a bad code. l and L are 4 here; the native 8 bytes come from
// ParseFormat renaming them to q and Q.
int itemSize(char code) {
  switch (code) {
    case 'x': case 'c': case 'b': case 'B': case '?': case 's': return 1;
    case 'h': case 'H': case 'e': return 2;
    case 'i': case 'I': case 'l': case 'L': case 'f': return 4;
    case 'q': case 'Q': case 'd': case 'P': case 'n': case 'N': return 8;
    default: return 0;
  }
}

int alignment(const Format& f, char code) {
  // An alignment of 1 means no padding, so a format with a "<", ">", "!" or "=" prefix is packed
  // tight.
  if (!f.native || code == 'c' || code == 's' || code == 'x') return 1;
  return itemSize(code);
}

Result<Format> ParseFormat(std::string_view text) {
  Format f;
  size_t i = 0;
  if (!text.empty()) {
    switch (text[0]) {
      case '<': f.native = false; ++i; break;
      case '>': case '!': f.native = false; f.little = false; ++i; break;
      case '=': f.native = false; ++i; break;
      case '@': ++i; break;
      default: break;
    }
  }
  auto tooLong = [] { return Err("struct.error", "total struct size too long"); };
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    int64_t count = 1;
    if (text[i] >= '0' && text[i] <= '9') {
      count = 0;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Checked at each digit, so a long run of digits fails here before it can wrap.
        if (__builtin_mul_overflow(count, 10, &count) || __builtin_add_overflow(count, text[i] - '0', &count))
          return tooLong();
        ++i;
      }
      if (i >= text.size()) return Err("struct.error", "repeat count given without format specifier");
    }
    // A space is skipped only between items: after a count it is read as the code, so "3 i" is a
    // bad char.
    char code = text[i++];
    if (itemSize(code) == 0) return Err("struct.error", "bad char in struct format");
    // Renamed before alignment and size are looked up, so both see 8 bytes.
    if (f.native && code == 'l') code = 'q';
    if (f.native && code == 'L') code = 'Q';
    int64_t align = alignment(f, code);
    // Pads up to the next multiple of align; the outer % turns a full step into 0. Native "bi":
    // size 1 needs (4 - 1) % 4 = 3, then 4 bytes make 8. A zero count still pads, so "b0i" has
    // size 4.
    if (align > 1 && __builtin_add_overflow(f.size, (align - f.size % align) % align, &f.size)) return tooLong();
    int64_t bytes;
    if (__builtin_mul_overflow(count, static_cast<int64_t>(itemSize(code)), &bytes) ||
        __builtin_add_overflow(f.size, bytes, &f.size))
      return tooLong();
    // The count of s is a length: "3s" takes one value, "3i" three and "3x" none.
    if (code == 's') f.values += 1;
    else if (code != 'x' && __builtin_add_overflow(f.values, count, &f.values)) return tooLong();
    f.items.push_back({code, count});
  }
  return f;
}

}  // namespace builtins::structmod
