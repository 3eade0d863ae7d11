/*
 * Remembers the group offsets of short matches in a table of 64 sets of four entries. Lookup
 * hashes the span, its neighbouring bytes and the group array's size to a set, then rebuilds
 * engine offsets from a matching entry; Insert fills the set's next way in turn. Both hold the
 * spin guard while they touch the table and counters.
 */
#include "modules/re/re_memo.h"

#include <cstring>

namespace builtins::re {

size_t CaptureMemo::setOf(std::string_view span, int prev, int next, int n) const {
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](uint64_t b) { h = (h ^ b) * 1099511628211ULL; };
  for (unsigned char c : span) mix(c);
  mix(uint64_t(prev + 1));
  mix(uint64_t(next + 1));
  mix(uint64_t(n));
  // Folds high bits down, since the modulus of 64 keeps only the low six.
  return size_t(h ^ (h >> 29)) % kSets;
}

bool CaptureMemo::same(const Entry& e, std::string_view span, int prev, int next, int n) const {
  if (!e.used || e.len != span.size() || e.n != n || e.prev != prev || e.next != next) return false;
  for (size_t i = 0; i < span.size(); ++i)
    if (e.text[i] != span[i]) return false;
  return true;
}

bool CaptureMemo::Lookup(std::string_view span, int prev, int next, int n, int64_t base, int64_t* out) {
  SpinGuard guard(busy_);
  // Judged once, at look-up 512: 255 earlier hits switch the table off, 256 keep it.
  if (++lookups_ == kTrial && hits_ * 2 < kTrial) off_.store(true, std::memory_order_relaxed);
  if (!table_ || span.size() > kMaxSpan) return false;
  const Entry* set = &table_[setOf(span, prev, next, n) * kWays];
  for (size_t w = 0; w < kWays; ++w) {
    const Entry& e = set[w];
    if (!same(e, span, prev, next, n)) continue;
    ++hits_;
    // rel is -1 for no part: (rel >> 7) is then all ones and keeps -1.
    for (int i = 0; i < n; ++i) {
      int64_t r = e.rel[i];
      out[i] = (base + r) | (r >> 7);
    }
    return true;
  }
  return false;
}

void CaptureMemo::Insert(std::string_view span, int prev, int next, int n, int64_t base, const int64_t* offs) {
  if (span.size() > kMaxSpan || n > kMaxEntries) return;
  SpinGuard guard(busy_);
  if (!table_) table_ = std::make_unique<Entry[]>(kSets * kWays);
  size_t set = setOf(span, prev, next, n);
  Entry& e = table_[set * kWays + victim_[set]];
  victim_[set] = uint8_t((victim_[set] + 1) % kWays);
  e.used = true;
  e.len = uint8_t(span.size());
  e.n = uint8_t(n);
  e.prev = int16_t(prev);
  e.next = int16_t(next);
  std::memcpy(e.text, span.data(), span.size());
  // With base 100, offset 103 is stored as 3, which fits int8_t.
  for (int i = 0; i < n; ++i) e.rel[i] = offs[i] < 0 ? int8_t(-1) : int8_t(offs[i] - base);
}

}  // namespace builtins::re
