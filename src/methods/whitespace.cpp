/*
 * Cuts text at runs of ASCII white space, scanning by index from the left or from the right and
 * taking one piece per loop turn. Both functions hand out views, so the caller's bytes must
 * outlive the pieces.
 */
#include "methods/whitespace.h"

#include <algorithm>

namespace methods {

// Names of this file only (the library is built as a unity build).
namespace wsplit {
namespace {

bool spaceAt(std::string_view t, size_t i) { return IsAsciiSpace(static_cast<unsigned char>(t[i])); }

}  // namespace
}  // namespace wsplit

std::vector<std::string_view> SplitWhitespace(std::string_view text, int64_t limit) {
  using wsplit::spaceAt;
  std::vector<std::string_view> out;
  size_t i = 0, n = text.size();
  int64_t cuts = 0;
  while (cuts < limit) {
    while (i < n && spaceAt(text, i)) ++i;
    // Trailing white space makes no empty last piece: " a " with limit 5 gives just "a".
    if (i == n) return out;
    size_t start = i;
    while (i < n && !spaceAt(text, i)) ++i;
    out.push_back(text.substr(start, i - start));
    ++cuts;
  }
  while (i < n && spaceAt(text, i)) ++i;
  // With limit 1, "a b c " gives "a" and "b c ", the end untouched.
  if (i < n) out.push_back(text.substr(i));
  return out;
}

std::vector<std::string_view> RSplitWhitespace(std::string_view text, int64_t limit) {
  using wsplit::spaceAt;
  std::vector<std::string_view> out;  // rightmost first, reversed at the end
  size_t end = text.size();
  int64_t cuts = 0;
  while (cuts < limit) {
    while (end > 0 && spaceAt(text, end - 1)) --end;
    if (end == 0) break;
    size_t start = end;
    while (start > 0 && !spaceAt(text, start - 1)) --start;
    out.push_back(text.substr(start, end - start));
    end = start;
    ++cuts;
  }
  // With limit 1, " a b c" gives " a b" and "c".
  if (cuts == limit) {
    while (end > 0 && spaceAt(text, end - 1)) --end;
    if (end > 0) out.push_back(text.substr(0, end));
  }
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace methods
