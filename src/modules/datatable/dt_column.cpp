// The column store: cell reads and writes over the three representations.
//
// A column never changes representation after it is made; writing a text
// into a number column stores a number when the text reads as one and an
// exception text otherwise. The dictionary only grows. The look-up indexes
// of `find` and the dictionary's caches are derived data: every change
// drops the indexes, and growing the dictionary drops its number cache.
#include <algorithm>
#include <cmath>

#include "modules/datatable/dt_table.h"

namespace builtins::dt {

int64_t Col::size() const {
  switch (rep) {
    case Rep::Plain: return static_cast<int64_t>(strs.size());
    case Rep::Dict: return static_cast<int64_t>(codes.size());
    default: return static_cast<int64_t>(nums.size());
  }
}

std::string_view Col::strView(int64_t row, std::string& buf) const {
  switch (rep) {
    case Rep::Plain: return strs[row];
    case Rep::Dict: return dict[codes[row]];
    default: {
      if (isNum[row]) {
        buf.clear();
        AppendNum(buf, nums[row]);
        return buf;
      }
      const std::string* t = exc.get(static_cast<int32_t>(row));
      return t ? std::string_view(*t) : std::string_view();
    }
  }
}

std::string Col::str(int64_t row) const {
  std::string buf;
  std::string_view v = strView(row, buf);
  if (v.data() == buf.data()) return buf;
  return std::string(v);
}

bool Col::numConst(int64_t row, double& out) const {
  switch (rep) {
    case Rep::Plain: return ParseCell(strs[row], out);
    case Rep::Dict: {
      size_t c = static_cast<size_t>(codes[row]);
      if (cache && cache->hasDictNums && c < cache->dictOk.size()) {
        out = cache->dictNums[c];
        return cache->dictOk[c];
      }
      return ParseCell(dict[c], out);
    }
    default:
      out = nums[row];
      return isNum[row];
  }
}

ColCache& Col::caches() {
  if (!cache) cache = std::make_unique<ColCache>();
  return *cache;
}

bool Col::num(int64_t row, double& out) {
  if (rep == Rep::Dict && !(cache && cache->hasDictNums)) {
    ColCache& k = caches();
    k.dictNums.resize(dict.size());
    k.dictOk.resize(dict.size());
    for (size_t i = 0; i < dict.size(); i++) k.dictOk[i] = ParseCell(dict[i], k.dictNums[i]);
    k.hasDictNums = true;
  }
  return numConst(row, out);
}

void Col::dropFindIdx() {
  if (!cache) return;
  cache->findStr.reset();
  cache->findNum.reset();
}

int32_t Col::intern(std::string_view text) {
  ColCache& k = caches();
  if (!k.dictMap) {
    k.dictMap = std::make_unique<TextIndex>();
    k.dictMap->reserve(dict.size());
    for (size_t j = 0; j < dict.size(); j++) (*k.dictMap)[dict[j]] = static_cast<int32_t>(j);
  }
  auto it = k.dictMap->find(text);
  if (it != k.dictMap->end()) return it->second;
  int32_t code = static_cast<int32_t>(dict.size());
  dict.emplace_back(text);
  k.dictMap->emplace(std::string(text), code);
  k.hasDictNums = false;
  k.dictNums.clear();
  k.dictOk.clear();
  return code;
}

void Col::set(int64_t row, std::string_view text) {
  dropFindIdx();
  switch (rep) {
    case Rep::Plain: strs[row] = std::string(text); break;
    case Rep::Dict: codes[row] = intern(text); break;
    default: {
      double v;
      if (ParseCell(text, v)) {
        nums[row] = v;
        isNum[row] = 1;
        exc.erase(static_cast<int32_t>(row));
      } else {
        nums[row] = 0;
        isNum[row] = 0;
        if (text.empty()) exc.erase(static_cast<int32_t>(row));
        else exc.put(static_cast<int32_t>(row), std::string(text));
      }
    }
  }
}

void Col::appendBlank() {
  dropFindIdx();
  switch (rep) {
    case Rep::None:
      rep = Rep::Plain;
      strs.emplace_back();
      break;
    case Rep::Plain: strs.emplace_back(); break;
    case Rep::Dict: codes.push_back(intern("")); break;
    case Rep::Num:
      nums.push_back(0);
      isNum.push_back(0);
      break;
  }
}

void Col::compact(const std::vector<int32_t>& keep) {
  dropFindIdx();
  switch (rep) {
    case Rep::Plain: {
      std::vector<std::string> s(keep.size());
      for (size_t i = 0; i < keep.size(); i++) s[i] = std::move(strs[keep[i]]);
      strs = std::move(s);
      break;
    }
    case Rep::Dict: {
      std::vector<int32_t> c(keep.size());
      for (size_t i = 0; i < keep.size(); i++) c[i] = codes[keep[i]];
      codes = std::move(c);
      break;
    }
    case Rep::None: break;
    case Rep::Num: {
      std::vector<double> nv(keep.size());
      std::vector<uint8_t> fv(keep.size());
      ExcMap ev;
      for (size_t i = 0; i < keep.size(); i++) {
        nv[i] = nums[keep[i]];
        fv[i] = isNum[keep[i]];
        if (!exc.empty() && !fv[i]) {
          if (std::string* t = exc.get(keep[i])) ev.add(static_cast<int32_t>(i), std::move(*t));
        }
      }
      nums = std::move(nv);
      isNum = std::move(fv);
      exc = std::move(ev);
      break;
    }
  }
}

Col Col::clone() const {
  Col c;
  c.name = name;
  c.numeric = numeric;
  c.rep = rep;
  c.nums = nums;
  c.isNum = isNum;
  c.exc = exc.clone();
  c.codes = codes;
  c.dict = dict;
  c.strs = strs;
  return c;
}

int64_t Col::find(int64_t n, std::string_view key) {
  ColCache& cc = caches();
  auto& findStr = cc.findStr;
  auto& findNum = cc.findNum;
  if (!findStr) {
    findStr = std::make_unique<TextIndex>();
    switch (rep) {
      case Rep::Plain:
        for (int64_t r = 0; r < n; r++) findStr->emplace(strs[r], static_cast<int32_t>(r));
        break;
      case Rep::Dict: {
        std::vector<int32_t> first(dict.size(), -1);
        for (int64_t r = 0; r < n; r++)
          if (first[codes[r]] < 0) first[codes[r]] = static_cast<int32_t>(r);
        for (size_t k = 0; k < dict.size(); k++)
          if (first[k] >= 0) findStr->emplace(dict[k], first[k]);
        break;
      }
      default: {
        findNum = std::make_unique<std::unordered_map<double, int32_t>>();
        for (int64_t r = 0; r < n; r++) {
          if (!isNum[r] || std::isnan(nums[r])) continue;
          double v = nums[r] == 0 ? 0.0 : nums[r];  // one key for 0 and -0
          findNum->emplace(v, static_cast<int32_t>(r));
        }
        // The exception map has no order: the lowest row must win.
        for (const auto& [row, text] : exc) {
          if (row >= n) continue;
          auto [it, fresh] = findStr->emplace(text, row);
          if (!fresh && row < it->second) it->second = row;
        }
      }
    }
  }
  if (findNum) {
    double v;
    if (ParseCell(key, v)) {
      if (std::isnan(v)) return -1;
      auto it = findNum->find(v == 0 ? 0.0 : v);
      return it == findNum->end() ? -1 : it->second;
    }
  }
  auto it = findStr->find(key);
  return it == findStr->end() ? -1 : it->second;
}

}  // namespace builtins::dt
