// A set of names for the scope walks.
//
// A scope has a handful of names and is analysed once, at its function's
// first call: a node-based hash set paid a malloc per name and a full hash
// per look-up, most of the analysis. The names sit in one vector in the
// order they came, each with its leading bytes as a word; a few are found
// by a linear scan of the words, more through an open-addressing index of
// positions built over them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace scope {

class NameSet {
 public:
  NameSet() = default;
  template <class It>
  NameSet(It first, It last) {
    for (; first != last; ++first) insert(*first);
  }

  // Inserts n; its position, and whether it was new.
  std::pair<uint32_t, bool> insert(std::string_view n) {
    int32_t at = Find(n);
    if (at >= 0) return {uint32_t(at), false};
    if (names_.empty()) names_.reserve(kLinear);
    names_.push_back(Entry{n, word(n)});
    const uint32_t pos = uint32_t(names_.size() - 1);
    if (!index_.empty()) {
      if (names_.size() * 2 > index_.size()) reindex();
      else place(pos);
    } else if (names_.size() > kLinear) {
      reindex();
    }
    return {pos, true};
  }
  // The position of n, or -1.
  [[gnu::always_inline]] int32_t Find(std::string_view n) const {
    const uint64_t w = word(n);
    if (index_.empty()) {
      for (size_t i = 0; i < names_.size(); i++)
        if (names_[i].word == w && same(names_[i].name, n)) return int32_t(i);
      return -1;
    }
    const size_t mask = index_.size() - 1;
    for (size_t h = hash(n, w) >> shift_;; h = (h + 1) & mask) {
      uint32_t p = index_[h];
      if (p == 0) return -1;
      if (names_[p - 1].word == w && same(names_[p - 1].name, n)) return int32_t(p - 1);
    }
  }
  // Room for n names without growing.
  void reserve(size_t n) { names_.reserve(n); }
  // Empties the set, keeping its storage.
  void clear() {
    names_.clear();
    index_.clear();
  }
  size_t count(std::string_view n) const { return Find(n) >= 0 ? 1 : 0; }
  bool empty() const { return names_.empty(); }
  size_t size() const { return names_.size(); }
  std::string_view operator[](size_t i) const { return names_[i].name; }

 private:
  struct Entry {
    std::string_view name;
    uint64_t word;  // word(name)
  };

 public:
  // Iteration gives the names, in the order they came.
  struct Iterator {
    const Entry* at;
    std::string_view operator*() const { return at->name; }
    Iterator& operator++() {
      ++at;
      return *this;
    }
    bool operator==(const Iterator&) const = default;
  };
  Iterator begin() const { return Iterator{names_.data()}; }
  Iterator end() const { return Iterator{names_.data() + names_.size()}; }

 private:
  static constexpr size_t kLinear = 8;

  // A text under eight bytes packed in a word holding every one of its
  // bytes, so texts of one length are equal when their words are; from
  // eight bytes on, the first eight. Loads, not a byte loop.
  [[gnu::always_inline]] static uint64_t word(std::string_view n) {
    const char* p = n.data();
    const size_t k = n.size();
    uint64_t w = 0;
    if (k >= 8) {
      std::memcpy(&w, p, 8);
    } else if (k >= 4) {
      uint32_t lo, hi;
      std::memcpy(&lo, p, 4);
      std::memcpy(&hi, p + k - 4, 4);
      w = lo | uint64_t(hi) << 32;
    } else if (k > 0) {
      w = uint64_t(static_cast<unsigned char>(p[0])) | uint64_t(static_cast<unsigned char>(p[k / 2])) << 8 |
          uint64_t(static_cast<unsigned char>(p[k - 1])) << 16;
    }
    return w;
  }
  static uint64_t last8(std::string_view n) {
    uint64_t w;
    std::memcpy(&w, n.data() + n.size() - 8, 8);
    return w;
  }
  // Texts whose words are equal: equal when their lengths are and so are
  // the bytes past the first eight. Inline: a call of memcmp costs more
  // than these few bytes.
  [[gnu::always_inline]] static bool same(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n <= 8) return true;
    for (size_t i = 8; i + 8 < n; i += 8) {
      uint64_t x, y;
      std::memcpy(&x, a.data() + i, 8);
      std::memcpy(&y, b.data() + i, 8);
      if (x != y) return false;
    }
    return last8(a) == last8(b);
  }
  // The top bits of the product depend on every bit of the words: the
  // index takes those.
  [[gnu::always_inline]] static uint64_t hash(std::string_view n, uint64_t w) {
    uint64_t b = n.size() > 8 ? last8(n) * 0x9e3779b97f4a7c15ull : 0;
    return (w ^ b ^ n.size()) * 0xff51afd7ed558ccdull;
  }
  void place(uint32_t pos) {
    const size_t mask = index_.size() - 1;
    size_t h = hash(names_[pos].name, names_[pos].word) >> shift_;
    while (index_[h] != 0) h = (h + 1) & mask;
    index_[h] = pos + 1;
  }
  void reindex() {
    size_t cap = 32;
    shift_ = 64 - 5;
    while (cap < names_.size() * 4) cap *= 2, shift_--;
    index_.assign(cap, 0);
    for (uint32_t i = 0; i < names_.size(); i++) place(i);
  }

  std::vector<Entry> names_;
  std::vector<uint32_t> index_;  // positions + 1, 0 for a free entry
  unsigned shift_ = 0;           // a hash's top log2(index_.size()) bits
};

}  // namespace scope
