// The column builder: cell texts in, a finished column out.
//
// The column's type is decided at the end from the counts alone. The texts
// are kept in one of three modes: dictionary (the start; at most 65,536
// distinct texts, each read as a number once), plain (one text per row)
// once the dictionary overflows in a mostly-text column, and
// presumed-numeric (only the texts of non-number rows) once it overflows
// in a column that is at least 90% numbers so far. Outside dictionary mode
// every row's number and flag are kept as they are pushed.
#include "modules/datatable/dt_table.h"

namespace builtins::dt {

std::string_view ColBuilder::textAt(int64_t row) const {
  switch (mode) {
    case Mode::Plain: return strs[row];
    case Mode::Dict: return dict[codes[row]].text;
    case Mode::PresumeNum: {
      const std::string* t = excB.get(static_cast<int32_t>(row));
      return t ? std::string_view(*t) : std::string_view();
    }
  }
  return {};
}

bool ColBuilder::numAt(int64_t row) const {
  return mode == Mode::Dict ? dict[codes[row]].isNum : isNum[row] != 0;
}

void ColBuilder::spellNums() {
  if (mode != Mode::Dict) return;
  size_t n = codes.size();
  nums.resize(n);
  isNum.resize(n);
  for (size_t r = 0; r < n; r++) {
    const DictEntry& e = dict[codes[r]];
    nums[r] = e.num;
    isNum[r] = e.isNum;
  }
}

void ColBuilder::pushNum(double v, bool ok) {
  nums.push_back(v);
  isNum.push_back(ok);
}

void ColBuilder::toPlain() {
  if (mode == Mode::Plain) return;
  spellNums();
  std::vector<std::string> s;
  int64_t n = rows();
  s.reserve(static_cast<size_t>(n));
  for (int64_t r = 0; r < n; r++) s.emplace_back(textAt(r));
  strs = std::move(s);
  codes = {};
  dict = {};
  dictMap = {};
  mode = Mode::Plain;
}

// Keeps the texts of the non-number rows as exceptions.
void ColBuilder::toPresumeNum() {
  if (mode == Mode::PresumeNum) return;
  spellNums();
  ExcMap e;
  int64_t n = static_cast<int64_t>(nums.size());
  for (int64_t r = 0; r < n; r++) {
    if (isNum[r]) continue;
    std::string_view t = textAt(r);
    if (!t.empty()) e.add(static_cast<int32_t>(r), std::string(t));
  }
  excB = std::move(e);
  codes = {};
  dict = {};
  dictMap = {};
  strs = {};
  mode = Mode::PresumeNum;
}

void ColBuilder::push(std::string_view text) {
  if (mode == Mode::Dict) {
    // Small dictionaries are searched directly: a file of very many
    // columns then costs no hash map per column.
    int64_t found = -1;
    if (!dictMap) {
      for (size_t k = 0; k < dict.size(); k++)
        if (dict[k].text == text) {
          found = static_cast<int64_t>(k);
          break;
        }
    } else if (auto it = dictMap->find(text); it != dictMap->end()) {
      found = it->second;
    }
    if (found >= 0) {
      const DictEntry& e = dict[found];
      codes.push_back(static_cast<int32_t>(found));
      if (e.counted) {
        nonEmpty++;
        if (e.isNum) parsed++;
      }
      return;
    }
  }
  double v;
  bool ok = ParseCell(text, v);
  // A cell that parses is never blank; only non-numbers need the trim.
  bool counted = ok || !TrimSpace(text).empty();
  if (counted) {
    nonEmpty++;
    if (ok) parsed++;
  }
  switch (mode) {
    case Mode::PresumeNum: {
      int32_t r = static_cast<int32_t>(nums.size());
      pushNum(v, ok);
      if (!ok && !text.empty()) excB.add(r, std::string(text));
      return;
    }
    case Mode::Plain:
      pushNum(v, ok);
      strs.emplace_back(text);
      return;
    case Mode::Dict: break;
  }
  if (dict.size() < kDictCap) {
    int32_t code = static_cast<int32_t>(dict.size());
    dict.push_back(DictEntry{std::string(text), v, ok, counted});
    if (dict.size() == kSmallDict + 1) {
      dictMap = std::make_unique<TextIndex>();
      for (size_t k = 0; k < dict.size(); k++) dictMap->emplace(dict[k].text, static_cast<int32_t>(k));
    } else if (dictMap) {
      dictMap->emplace(std::string(text), code);
    }
    codes.push_back(code);
    return;
  }
  // The dictionary overflows; the counts, this cell included, choose.
  int32_t r = static_cast<int32_t>(codes.size());
  if (10 * parsed >= 9 * nonEmpty) {
    toPresumeNum();
    pushNum(v, ok);
    if (!ok && !text.empty()) excB.add(r, std::string(text));
  } else {
    toPlain();
    pushNum(v, ok);
    strs.emplace_back(text);
  }
}

void ColBuilder::merge(ColBuilder& b) {
  if (rows() == 0 && dict.empty() && strs.empty() && mode != Mode::Plain) {
    std::string keep = std::move(name);
    *this = std::move(b);
    name = std::move(keep);
    return;
  }
  int64_t base = rows();
  nonEmpty += b.nonEmpty;
  parsed += b.parsed;
  if (mode == Mode::PresumeNum || b.mode == Mode::PresumeNum) {
    toPresumeNum();
    b.spellNums();
    nums.insert(nums.end(), b.nums.begin(), b.nums.end());
    isNum.insert(isNum.end(), b.isNum.begin(), b.isNum.end());
    if (b.mode == Mode::PresumeNum) {
      for (auto& [row, text] : b.excB) excB.add(static_cast<int32_t>(row + base), std::move(text));
    } else {
      for (int64_t r = 0; r < b.rows(); r++) {
        if (b.isNum[r]) continue;
        std::string_view t = b.textAt(r);
        if (!t.empty()) excB.add(static_cast<int32_t>(r + base), std::string(t));
      }
    }
    b = ColBuilder();
    return;
  }
  if (mode == Mode::Dict && b.mode == Mode::Dict) {
    if (!dictMap || dictMap->size() != dict.size()) {
      dictMap = std::make_unique<TextIndex>();
      for (size_t k = 0; k < dict.size(); k++) dictMap->emplace(dict[k].text, static_cast<int32_t>(k));
    }
    std::vector<int32_t> map(b.dict.size());
    bool full = false;
    for (size_t k = 0; k < b.dict.size() && !full; k++) {
      auto it = dictMap->find(b.dict[k].text);
      if (it != dictMap->end()) {
        map[k] = it->second;
      } else if (dict.size() < kDictCap) {
        int32_t code = static_cast<int32_t>(dict.size());
        dict.push_back(b.dict[k]);
        dictMap->emplace(b.dict[k].text, code);
        map[k] = code;
      } else {
        full = true;
      }
    }
    if (!full) {
      codes.reserve(codes.size() + b.codes.size());
      for (int32_t c : b.codes) codes.push_back(map[c]);
      b = ColBuilder();
      return;
    }
  }
  // A full dictionary or a plain side: the merge always goes plain. Only
  // a's rows are in codes, so the entries just added do not matter.
  toPlain();
  b.spellNums();
  nums.insert(nums.end(), b.nums.begin(), b.nums.end());
  isNum.insert(isNum.end(), b.isNum.begin(), b.isNum.end());
  strs.reserve(strs.size() + static_cast<size_t>(b.rows()));
  for (int64_t r = 0; r < b.rows(); r++) strs.emplace_back(b.textAt(r));
  b = ColBuilder();
}

Col ColBuilder::finalize() {
  Col c;
  c.name = std::move(name);
  c.numeric = nonEmpty > 0 && 5 * parsed >= 4 * nonEmpty;
  if (mode == Mode::PresumeNum || c.numeric) {
    if (mode != Mode::PresumeNum) {
      spellNums();
      for (int64_t r = 0; r < rows(); r++) {
        if (numAt(r)) continue;
        std::string_view t = textAt(r);
        if (!t.empty()) excB.add(static_cast<int32_t>(r), std::string(t));
      }
    }
    c.rep = Rep::Num;
    c.nums = std::move(nums);
    c.isNum = std::move(isNum);
    c.exc = std::move(excB);
  } else if (mode == Mode::Plain) {
    c.rep = Rep::Plain;
    c.strs = std::move(strs);
  } else if (!codes.empty() || !dict.empty()) {
    c.rep = Rep::Dict;
    c.codes = std::move(codes);
    c.dict.reserve(dict.size());
    for (auto& e : dict) c.dict.push_back(std::move(e.text));
  }
  *this = ColBuilder();
  return c;
}

}  // namespace builtins::dt
