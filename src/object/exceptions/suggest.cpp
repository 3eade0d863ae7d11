// Edit distance with two rows of the table; nothing is cached between calls.
#include "object/exceptions/suggest.h"

#include <algorithm>

#include "token/utf8.h"

namespace object {

namespace {

std::u32string codePoints(std::string_view s) {
  std::u32string out;
  auto* p = reinterpret_cast<const unsigned char*>(s.data());
  auto* end = p + s.size();
  while (p < end) {
    token::Decoded d = token::DecodeUtf8(p, end);
    out.push_back(d.ok ? d.cp : static_cast<char32_t>(*p));
    p += d.len;
  }
  return out;
}

// As many as codePoints(s) would hold, without building them.
size_t codePointCount(std::string_view s) {
  size_t n = 0;
  auto* p = reinterpret_cast<const unsigned char*>(s.data());
  auto* end = p + s.size();
  while (p < end) {
    p += token::DecodeUtf8(p, end).len;
    ++n;
  }
  return n;
}

}  // namespace

int64_t levenshtein(std::string_view a8, std::string_view b8) {
  std::u32string a = codePoints(a8), b = codePoints(b8);
  std::vector<int64_t> prev(b.size() + 1), cur(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int64_t>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    cur[0] = static_cast<int64_t>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      int64_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      cur[j] = std::min({prev[j - 1] + cost, cur[j - 1] + 1, prev[j] + 1});
    }
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
  int64_t best = int64_t{1} << 30;
  std::string_view pick;
  const int64_t limit = (static_cast<int64_t>(name.size()) + 2) / 3;
  const auto length = static_cast<int64_t>(codePointCount(name));
  for (const std::string& c : candidates) {
    if (c == name) continue;
    // The distance is at least the difference in length, and a candidate
    // farther than the limit is never the answer: a module's thousands of
    // globals are mostly passed over without a table.
    const auto other = static_cast<int64_t>(codePointCount(c));
    if (other - length > limit || length - other > limit) continue;
    int64_t d = levenshtein(name, c);
    if (d < best) {
      best = d;
      pick = c;
    }
  }
  if (pick.empty() || best > limit) return {};
  return std::string(pick);
}

}  // namespace object
