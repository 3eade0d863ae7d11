// Joining strs into one record sized for the sum of their texts, with no
// intermediate buffer: a + b of two strs, and the chains of + that
// f-strings and text building lower to (eval/concat.h).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "object/text/str.h"

namespace object {

// Text class of a record already classified as ASCII (Str::klass).
constexpr int kKnownAscii = 1;

// a + b of two strs; ASCII when both are known to be.
Ref<Str> ConcatStr(const Str& a, const Str& b);

// The texts one after another, `bytes` in all, in one record; marked
// ASCII when the caller knows every text is.
Ref<Str> ConcatViews(std::span<const std::string_view> texts, size_t bytes, bool ascii);

// `fmt % args` when every directive is a bare %s of a str, %d of an int64
// or %%, with exactly as many values (a tuple, or one value alone): the
// pieces written once into the result. Nothing otherwise, for the general
// formatter, which also gives every error.
std::optional<Value> PercentPlain(const Str& fmt, const Value& args);

}  // namespace object
