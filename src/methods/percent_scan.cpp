/*
 * Walks a printf-style format in steps that share one cursor, i, and one argument list. A caller
 * loops on NextPercentDirective, reads a key when fmt[i] is "(", calls ScanPercentDirective and
 * takes the directive's value last. That order matters because "*" values come from the same list:
 * "%*d" with (5, 42) uses 5 as the width and 42 as the value.
 */
#include "methods/percent_scan.h"

#include "object/classes/instance.h"

namespace methods {

using namespace object;

Result<Value> PercentArgs::Take() {
  if (next >= items.size()) return Err("TypeError", "not enough arguments for format string");
  return items[next++];
}

namespace {

// A "*" value: an int that fits int64 or a bool.
Result<int64_t> percentStarValue(PercentArgs& args, bool payload_star) {
  Value v = TRY(args.Take());
  if (payload_star)
    if (auto* inst = v.dyn<Instance>(); inst != nullptr && !inst->payload.IsNone()) v = inst->payload;
  if (v.IsSmallInt()) return v.AsSmallInt();
  if (v.IsBool()) return v.AsBool() ? 1 : 0;
  return Err("TypeError", "* wants int");
}

// Decimal digits from fmt[i] as a number, saturated far above any width the
// format engine accepts (it then reports the number as too large).
int64_t percentDigits(std::string_view fmt, size_t& i) {
  constexpr int64_t kCap = int64_t{1} << 40;
  int64_t n = 0;
  // The cap is tested before multiplying, so n is below 2^40 there and n * 10 + 9 cannot overflow.
  // Digits past the cap are still consumed, which leaves i after the number.
  for (; i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9'; i++) n = n >= kCap ? kCap : n * 10 + (fmt[i] - '0');
  return n;
}

}  // namespace

Result<std::string_view> ScanPercentKey(std::string_view fmt, size_t& i) {
  size_t close = fmt.find(')', i + 1);
  if (close == std::string_view::npos) return Err("ValueError", "incomplete format key");
  std::string_view key = fmt.substr(i + 1, close - i - 1);
  i = close + 1;
  return key;
}

Result<PercentDirective> ScanPercentDirective(std::string_view fmt, size_t& i, PercentArgs& args,
                                              bool payload_star) {
  PercentDirective d;
  for (; i < fmt.size(); i++) {
    char c = fmt[i];
    if (c == '-') d.spec += '<';
    else if (c == '+' || c == ' ' || c == '0' || c == '#') d.spec += c;
    else break;
  }
  if (i < fmt.size() && fmt[i] == '*') {
    i++;
    int64_t w = TRY(percentStarValue(args, payload_star));
    // The sign is kept apart from the number: -5 gives "5" with left set, and the caller adds the
    // "<" through PrefixAlignment.
    if (w < 0) d.left = true;
    // The magnitude as unsigned, so INT64_MIN has one too.
    uint64_t mag = w < 0 ? uint64_t{0} - static_cast<uint64_t>(w) : static_cast<uint64_t>(w);
    d.spec += std::to_string(mag);
  } else {
    size_t start = i;
    while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') i++;
    // Copied as text, so no width can overflow here; leading zeros were already taken as flags.
    d.spec.append(fmt.substr(start, i - start));
  }
  if (i < fmt.size() && fmt[i] == '.') {
    i++;
    if (i < fmt.size() && fmt[i] == '*') {
      i++;
      int64_t p = TRY(percentStarValue(args, payload_star));
      // A negative "*" precision is dropped, as if none had been written.
      if (p >= 0) d.spec += "." + std::to_string(p);
    } else {
      // With no digits after the point this appends ".0".
      d.spec += "." + std::to_string(percentDigits(fmt, i));
    }
  }
  if (i >= fmt.size()) return Err("ValueError", "incomplete format");
  d.conv = static_cast<unsigned char>(fmt[i++]);
  return d;
}

Error UnsupportedPercentConversion(std::string_view fmt, size_t at) {
  size_t len = 1;
  unsigned char c = static_cast<unsigned char>(fmt[at]);
  if (c >= 0xC0) {
    while (at + len < fmt.size() && len < 4 && (static_cast<unsigned char>(fmt[at + len]) & 0xC0) == 0x80) len++;
  }
  return Err("ValueError", "unsupported format character '" + std::string(fmt.substr(at, len)) + "'");
}

void PrefixAlignment(std::string& spec, char c) {
  // An earlier "<" wins, so left alignment must be added before the ">" default: "5" becomes "<5"
  // and then stays.
  if (spec.find('<') == std::string::npos) spec.insert(spec.begin(), c);
}

Result<bool> NextPercentDirective(std::string_view fmt, size_t& i, std::string& out) {
  while (i < fmt.size()) {
    size_t pct = fmt.find('%', i);
    if (pct == std::string_view::npos) break;
    out.append(fmt.substr(i, pct - i));
    i = pct + 1;
    if (i >= fmt.size()) return Err("ValueError", "incomplete format");
    // i is in bounds here, so callers may read fmt[i] unchecked after true.
    if (fmt[i] != '%') return true;
    out += '%';
    i++;
  }
  if (i < fmt.size()) out.append(fmt.substr(i));
  i = fmt.size();
  return false;
}

}  // namespace methods
