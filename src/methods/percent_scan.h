// The directive scanner shared by `str % x` and `bytes % x`.
//
// Both formats have the same directive grammar after the "%" and an
// optional "(key)": flags, width, precision and a conversion character.
// The scanner turns flags, width and precision into a format-spec text for
// the format engine ("-" becomes "<"; the others are copied in the order
// written) and takes "*" values from the positional argument list. The two
// callers differ in how they read the key, which values a "*" accepts, and
// what each conversion does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace methods {

// The positional values of a % operation and the position of the next one.
struct PercentArgs {
  object::Args items;
  size_t next = 0;

  // The next value; "TypeError: not enough arguments for format string"
  // when none is left.
  object::Result<object::Value> Take();
  bool Exhausted() const { return next >= items.size(); }
};

struct PercentDirective {
  std::string spec;        // flags, width and precision as a spec text
  bool left = false;       // a negative "*" width asked for left alignment
  unsigned char conv = 0;  // the conversion byte
};

// Copies the literal text of fmt from i up to the next directive into out,
// "%%" as one "%". True with i at the byte after that directive's "%";
// false at the end of fmt; "ValueError: incomplete format" for a "%" that
// ends it.
object::Result<bool> NextPercentDirective(std::string_view fmt, size_t& i, std::string& out);

// Scans flags, width, precision and the conversion byte from fmt[i], the
// byte after the "%" and the key; on success i is past the conversion.
// payload_star: a "*" value that is an instance of a built-in subclass is
// read through its payload.
object::Result<PercentDirective> ScanPercentDirective(std::string_view fmt, size_t& i, PercentArgs& args,
                                                      bool payload_star);

// The mapping key of a directive when fmt[i] is "(": the text up to the
// first ")" (i moves past it); "ValueError: incomplete format key" when
// there is none.
object::Result<std::string_view> ScanPercentKey(std::string_view fmt, size_t& i);

// "ValueError: unsupported format character 'C'" for the conversion that
// starts at fmt[at] (a whole UTF-8 character when it is not ASCII).
object::Error UnsupportedPercentConversion(std::string_view fmt, size_t at);

// Puts c in front of the spec unless the spec already holds a "<".
void PrefixAlignment(std::string& spec, char c);

}  // namespace methods
