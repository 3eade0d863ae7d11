// The bzip2 encoder: stream framing, block cutting and the per-block steps
// (run-length encoding, block sort, move-to-front with zero runs, Huffman
// code lengths, bit layout).
//
// The block sort is prefix doubling over the cyclic block: rotations are
// bucketed by their first byte, then each pass with offset k sorts every
// group of rotations that still tie by the rank of the rotation k places
// on, and splits the group where that rank changes. Groups that are already
// single rotations are never touched again, so a pass costs only what is
// still unsorted, and the sort ends once every group is single or k has
// reached the block length (what still ties then are equal rotations of a
// periodic block, whose order does not matter for decoding).
#include "modules/compress/bz2encoder.h"

#include "deadline/deadline.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace builtins {

namespace {

constexpr uint32_t kBz2Poly = 0x04C11DB7;

const std::array<uint32_t, 256>& bz2CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t c = i << 24;
      for (int j = 0; j < 8; j++) c = (c & 0x80000000u) ? (c << 1) ^ kBz2Poly : c << 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

// The length of the run of equal bytes at data[at], at most `cap`.
size_t runAt(std::string_view data, size_t at, size_t cap) {
  size_t n = 1;
  while (n < cap && at + n < data.size() && data[at + n] == data[at]) n++;
  return n;
}

// How many raw bytes from `start` make the next block: at most max_raw, and
// no more than fit max_rle bytes once run-length encoded.
size_t blockCut(std::string_view data, size_t start, size_t max_raw, size_t max_rle) {
  size_t end = std::min(data.size(), start + max_raw);
  size_t at = start, rle = 0;
  while (at < end) {
    size_t run = runAt(data.substr(0, end), at, 255);
    size_t cost = run < 4 ? run : 5;
    if (rle + cost > max_rle) break;
    rle += cost;
    at += run;
  }
  return at - start;
}

struct Group {
  uint32_t begin, end;  // positions in the sorted order, end exclusive
};

}  // namespace

uint32_t bz2CrcUpdate(uint32_t crc, std::string_view data) {
  const auto& t = bz2CrcTable();
  for (unsigned char b : data) crc = (crc << 8) ^ t[(crc >> 24) ^ b];
  return crc;
}

std::string bz2RLE1(std::string_view block) {
  std::string out;
  out.reserve(block.size() + block.size() / 4);
  size_t at = 0;
  while (at < block.size()) {
    size_t run = runAt(block, at, 255);
    if (run < 4) {
      out.append(block.substr(at, run));
    } else {
      out.append(4, block[at]);
      out.push_back(char(run - 4));
    }
    at += run;
  }
  return out;
}

Bz2Transform bz2BWT(std::string_view block) {
  const uint32_t n = uint32_t(block.size());
  std::vector<uint32_t> sa(n), rank(n);
  // Pass 0: bucket by the first byte; a rotation's rank is the position
  // where its group starts in the sorted order.
  std::array<uint32_t, 257> start{};
  for (unsigned char c : block) start[c + 1]++;
  for (int c = 0; c < 256; c++) start[c + 1] += start[c];
  {
    std::array<uint32_t, 256> fill{};
    for (int c = 0; c < 256; c++) fill[c] = start[c];
    for (uint32_t i = 0; i < n; i++) sa[fill[uint8_t(block[i])]++] = i;
  }
  std::vector<Group> open;
  for (int c = 0; c < 256; c++) {
    for (uint32_t p = start[c]; p < start[c + 1]; p++) rank[sa[p]] = start[c];
    if (start[c + 1] - start[c] > 1) open.push_back({start[c], start[c + 1]});
  }
  std::vector<std::pair<uint32_t, uint32_t>> keyed;  // (rank k on, rotation)
  std::vector<std::pair<uint32_t, uint32_t>> relabel;  // (rotation, new rank)
  std::vector<Group> next;
  for (uint64_t k = 1; !open.empty() && k < n; k *= 2) {
    next.clear();
    relabel.clear();
    for (const Group& g : open) {
      keyed.clear();
      for (uint32_t p = g.begin; p < g.end; p++) {
        uint32_t r = sa[p];
        keyed.emplace_back(rank[(r + k) % n], r);
      }
      std::sort(keyed.begin(), keyed.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      uint32_t sub = g.begin;
      for (uint32_t j = 0; j < keyed.size(); j++) {
        uint32_t p = g.begin + j;
        sa[p] = keyed[j].second;
        if (j > 0 && keyed[j].first != keyed[j - 1].first) {
          if (p - sub > 1) next.push_back({sub, p});
          sub = p;
        }
        relabel.emplace_back(keyed[j].second, sub);
      }
      if (g.end - sub > 1) next.push_back({sub, g.end});
    }
    // New ranks only after the whole pass: every key of a pass reads the
    // ranks of the previous one.
    for (const auto& [r, v] : relabel) rank[r] = v;
    open.swap(next);
  }
  Bz2Transform t;
  t.last.resize(n);
  for (uint32_t p = 0; p < n; p++) {
    uint32_t r = sa[p];
    t.last[p] = block[r == 0 ? n - 1 : r - 1];
    if (r == 0) t.origin = p;
  }
  return t;
}

std::vector<uint8_t> bz2MakeCodeLengths(const std::vector<uint32_t>& freq, int max_len) {
  const size_t alpha = freq.size();
  std::vector<uint64_t> weight(alpha * 2 + 2);
  std::vector<int32_t> parent(alpha * 2 + 2);
  std::vector<uint32_t> heap(alpha + 2);
  std::vector<uint8_t> len(alpha);
  for (size_t i = 0; i < alpha; i++) weight[i + 1] = uint64_t(freq[i] == 0 ? 1 : freq[i]) << 16;
  auto up = [&](size_t z) {
    uint32_t tmp = heap[z];
    while (weight[tmp] < weight[heap[z >> 1]]) {
      heap[z] = heap[z >> 1];
      z >>= 1;
    }
    heap[z] = tmp;
  };
  size_t n_heap = 0;
  auto down = [&](size_t z) {
    uint32_t tmp = heap[z];
    while (true) {
      size_t yy = z << 1;
      if (yy > n_heap) break;
      if (yy < n_heap && weight[heap[yy + 1]] < weight[heap[yy]]) yy++;
      if (weight[tmp] < weight[heap[yy]]) break;
      heap[z] = heap[yy];
      z = yy;
    }
    heap[z] = tmp;
  };
  while (true) {
    size_t n_nodes = alpha;
    n_heap = 0;
    heap[0] = 0;
    weight[0] = 0;
    parent[0] = -2;
    for (size_t i = 1; i <= alpha; i++) {
      parent[i] = -1;
      heap[++n_heap] = uint32_t(i);
      up(n_heap);
    }
    while (n_heap > 1) {
      uint32_t n1 = heap[1];
      heap[1] = heap[n_heap--];
      down(1);
      uint32_t n2 = heap[1];
      heap[1] = heap[n_heap--];
      down(1);
      n_nodes++;
      parent[n1] = parent[n2] = int32_t(n_nodes);
      uint64_t d1 = weight[n1] & 0xFFFF, d2 = weight[n2] & 0xFFFF;
      weight[n_nodes] = ((weight[n1] & ~uint64_t(0xFFFF)) + (weight[n2] & ~uint64_t(0xFFFF))) | (1 + std::max(d1, d2));
      parent[n_nodes] = -1;
      heap[++n_heap] = uint32_t(n_nodes);
      up(n_heap);
    }
    bool too_long = false;
    for (size_t i = 1; i <= alpha; i++) {
      int depth = 0;
      for (int32_t k = int32_t(i); parent[k] >= 0; k = parent[k]) depth++;
      len[i - 1] = uint8_t(depth);
      if (depth > max_len) too_long = true;
    }
    if (!too_long) break;
    for (size_t i = 1; i <= alpha; i++) weight[i] = (1 + (weight[i] >> 16) / 2) << 16;
  }
  return len;
}

void bz2CompressBlock(Bz2BitWriter& w, std::string_view block, uint32_t block_crc) {
  w.writeBits(24, 0x314159);
  w.writeBits(24, 0x265359);
  w.writeBits(32, block_crc);
  w.writeBits(1, 0);
  std::string rle = bz2RLE1(block);
  Bz2Transform t = bz2BWT(rle);
  w.writeBits(24, t.origin);

  // The byte values in use, in the two-level map of the format.
  std::array<bool, 256> used{};
  for (unsigned char c : rle) used[c] = true;
  uint32_t groups = 0;
  for (int g = 0; g < 16; g++)
    for (int j = 0; j < 16; j++)
      if (used[g * 16 + j]) groups |= 0x8000u >> g;
  w.writeBits(16, groups);
  for (int g = 0; g < 16; g++) {
    if (!(groups & (0x8000u >> g))) continue;
    uint32_t word = 0;
    for (int j = 0; j < 16; j++)
      if (used[g * 16 + j]) word |= 0x8000u >> j;
    w.writeBits(16, word);
  }

  // Move-to-front over the used values; zero runs in bijective base 2.
  std::array<uint8_t, 256> mtf{};
  int n_in_use = 0;
  for (int c = 0; c < 256; c++)
    if (used[c]) mtf[n_in_use++] = uint8_t(c);
  const uint16_t eob = uint16_t(n_in_use + 1);
  std::vector<uint16_t> syms;
  syms.reserve(t.last.size() + 1);
  std::vector<uint32_t> freq(n_in_use + 2);
  uint64_t zeros = 0;
  auto flush_zeros = [&] {
    while (zeros > 0) {
      zeros--;
      uint16_t s = uint16_t(zeros & 1);
      syms.push_back(s);
      freq[s]++;
      zeros >>= 1;
    }
  };
  for (unsigned char c : t.last) {
    if (mtf[0] == c) {
      zeros++;
      continue;
    }
    int j = 1;
    while (mtf[j] != c) j++;
    std::memmove(&mtf[1], &mtf[0], j);
    mtf[0] = c;
    flush_zeros();
    syms.push_back(uint16_t(j + 1));
    freq[j + 1]++;
  }
  flush_zeros();
  syms.push_back(eob);
  freq[eob]++;

  std::vector<uint8_t> len = bz2MakeCodeLengths(freq, 20);
  uint8_t min_len = *std::min_element(len.begin(), len.end());
  uint8_t max_len = *std::max_element(len.begin(), len.end());
  std::vector<uint32_t> code(len.size());
  uint32_t next = 0;
  for (int l = min_len; l <= max_len; l++) {
    for (size_t s = 0; s < len.size(); s++)
      if (len[s] == l) code[s] = next++;
    next <<= 1;
  }

  const uint32_t n_selectors = uint32_t((syms.size() + 49) / 50);
  w.writeBits(3, 2);
  w.writeBits(15, n_selectors);
  for (uint32_t i = 0; i < n_selectors; i++) w.writeBits(1, 0);
  for (int table = 0; table < 2; table++) {
    int cur = len[0];
    w.writeBits(5, uint32_t(cur));
    for (uint8_t l : len) {
      while (cur < l) w.writeBits(2, 2), cur++;
      while (cur > l) w.writeBits(2, 3), cur--;
      w.writeBits(1, 0);
    }
  }
  for (uint16_t s : syms) w.writeBits(len[s], code[s]);
}

std::string bz2Compress(std::string_view data, int64_t level) {
  level = std::clamp<int64_t>(level, 1, 9);
  Bz2BitWriter w;
  w.out = "BZh";
  w.out.push_back(char('0' + level));
  const size_t max_raw = size_t(100000 * level - 25010), max_rle = size_t(100000 * level);
  uint32_t combined = 0;
  for (size_t at = 0; at < data.size();) {
    if (deadline::Passed()) break;  // the caller reports the bound
    size_t n = blockCut(data, at, max_raw, max_rle);
    std::string_view block = data.substr(at, n);
    uint32_t crc = ~bz2CrcUpdate(0xFFFFFFFFu, block);
    bz2CompressBlock(w, block, crc);
    combined = ((combined << 1) | (combined >> 31)) ^ crc;
    at += n;
  }
  w.writeBits(24, 0x177245);
  w.writeBits(24, 0x385090);
  w.writeBits(32, combined);
  w.flush();
  return std::move(w.out);
}

}  // namespace builtins
