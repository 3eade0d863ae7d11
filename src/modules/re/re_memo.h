// The groups of short matches, remembered per compiled pattern.
//
// A tokenizer matches the same few texts ("x", " = ", " 2") over and over,
// and RE2's search for groups costs several times its search for the span
// alone (about 2,000 instructions with its scratch allocations against 760
// for the DFA pass on a short anchored match). The group offsets of a match
// depend only on the span's text and on the byte on either side of it (RE2's
// empty-width assertions, ^ $ \b \A \z, read no further), so the span is
// found with the DFA and its groups are taken from this table when that
// text has been seen in that context; otherwise RE2 searches the span alone,
// anchored at both ends, which is how it finds groups itself once its DFA
// has the span. A pattern whose spans rarely repeat stops using the table
// after a trial and pays RE2's one search again.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "modules/re/re_spin.h"

namespace builtins::re {

class CaptureMemo {
 public:
  static constexpr int kMaxEntries = 16;  // 2 * (whole match + up to 7 groups)
  static constexpr size_t kMaxSpan = 24;  // bytes of a remembered span

  bool enabled() const { return !off_.load(std::memory_order_relaxed); }
  // prev/next: the byte before and after the span, or -1 at the text's
  // edges. Fills out[0..n) with engine offsets (the span starting at base).
  // Every call counts towards the trial, a span too long to remember too.
  bool Lookup(std::string_view span, int prev, int next, int n, int64_t base, int64_t* out);
  void Insert(std::string_view span, int prev, int next, int n, int64_t base, const int64_t* offs);

 private:
  struct Entry {
    bool used = false;
    uint8_t len = 0, n = 0;
    int16_t prev = 0, next = 0;
    char text[kMaxSpan];
    int8_t rel[kMaxEntries];  // offsets from the span's start, -1 for no part
  };
  // Four ways per set: a tokenizer's few dozen texts in their contexts
  // fit without evicting one another.
  static constexpr size_t kSets = 64, kWays = 4;
  // After this many look-ups, a table that answered fewer than half of
  // them is switched off for good.
  static constexpr uint32_t kTrial = 512;

  size_t setOf(std::string_view span, int prev, int next, int n) const;
  bool same(const Entry& e, std::string_view span, int prev, int next, int n) const;

  std::atomic_flag busy_ = ATOMIC_FLAG_INIT;  // guards the table (re_spin.h)
  std::unique_ptr<Entry[]> table_;  // kSets * kWays, made at the first insertion
  uint8_t victim_[kSets] = {};      // the way the next insertion of a set replaces
  uint32_t lookups_ = 0, hits_ = 0;
  std::atomic<bool> off_{false};
};

}  // namespace builtins::re
