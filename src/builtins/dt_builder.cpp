// The column builder: cell texts in, a finished column out.
//
// Every row's number and flag are always recorded, so the column's type can
// be decided at the end from the counts alone. The texts are kept in one of
// three modes: dictionary (the start; at most 65,536 distinct texts), plain
// (one text per row) once the dictionary overflows in a mostly-text column,
// and presumed-numeric (only the texts of non-number rows) once it
// overflows in a column that is at least 90% numbers so far.
#include "builtins/dt_table.h"

namespace builtins::dt {

std::string_view ColBuilder::textAt(int64_t row) const {
  switch (mode) {
    case Mode::Plain: return strs[row];
    case Mode::Dict: return dict[codes[row]];
    case Mode::PresumeNum: {
      const std::string* t = excB.get(static_cast<int32_t>(row));
      return t ? std::string_view(*t) : std::string_view();
    }
  }
  return {};
}

void ColBuilder::toPlain() {
  if (mode == Mode::Plain) return;
  std::vector<std::string> s;
  s.reserve(nums.capacity());
  int64_t n = static_cast<int64_t>(mode == Mode::Dict ? codes.size() : nums.size());
  for (int64_t r = 0; r < n; r++) s.emplace_back(textAt(r));
  strs = std::move(s);
  codes = {};
  dict = {};
  dictMap = {};
  mode = Mode::Plain;
}

// Keeps the texts of the non-number rows below `upto` as exceptions.
void ColBuilder::toPresumeNum(int64_t upto) {
  ExcMap e;
  for (int64_t r = 0; r < upto; r++) {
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
  double v;
  bool ok = ParseCell(text, v);
  nums.push_back(v);
  isNum.push_back(ok);
  int32_t r = static_cast<int32_t>(nums.size() - 1);
  // A cell that parses is never blank; only non-numbers need the trim.
  if (ok || !TrimSpace(text).empty()) {
    nonEmpty++;
    if (ok) parsed++;
  }
  switch (mode) {
    case Mode::PresumeNum:
      if (!ok && !text.empty()) excB.add(r, std::string(text));
      return;
    case Mode::Plain: strs.emplace_back(text); return;
    case Mode::Dict: break;
  }
  // Small dictionaries are searched directly: a file of very many columns
  // then costs no hash map per column.
  if (dict.size() <= kSmallDict) {
    for (size_t k = 0; k < dict.size(); k++)
      if (dict[k] == text) {
        codes.push_back(static_cast<int32_t>(k));
        return;
      }
  } else {
    auto it = dictMap->find(text);
    if (it != dictMap->end()) {
      codes.push_back(it->second);
      return;
    }
  }
  if (dict.size() < kDictCap) {
    int32_t code = static_cast<int32_t>(dict.size());
    dict.emplace_back(text);
    if (dict.size() == kSmallDict + 1) {
      dictMap = std::make_unique<TextIndex>();
      for (size_t k = 0; k < dict.size(); k++) dictMap->emplace(dict[k], static_cast<int32_t>(k));
    } else if (dict.size() > kSmallDict + 1) {
      dictMap->emplace(std::string(text), code);
    }
    codes.push_back(code);
    return;
  }
  if (10 * parsed >= 9 * nonEmpty) {
    toPresumeNum(r);
    if (!ok && !text.empty()) excB.add(r, std::string(text));
  } else {
    toPlain();  // the earlier rows
    strs.emplace_back(text);
  }
}

void ColBuilder::merge(ColBuilder& b) {
  if (nums.empty() && dict.empty() && strs.empty() && mode != Mode::Plain) {
    std::string keep = std::move(name);
    *this = std::move(b);
    name = std::move(keep);
    return;
  }
  int64_t base = rows();
  nums.insert(nums.end(), b.nums.begin(), b.nums.end());
  isNum.insert(isNum.end(), b.isNum.begin(), b.isNum.end());
  nonEmpty += b.nonEmpty;
  parsed += b.parsed;
  if (mode != Mode::PresumeNum && b.mode == Mode::PresumeNum) toPresumeNum(base);
  if (mode == Mode::PresumeNum) {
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
      for (size_t k = 0; k < dict.size(); k++) dictMap->emplace(dict[k], static_cast<int32_t>(k));
    }
    std::vector<int32_t> map(b.dict.size());
    bool full = false;
    for (size_t k = 0; k < b.dict.size() && !full; k++) {
      auto it = dictMap->find(b.dict[k]);
      if (it != dictMap->end()) {
        map[k] = it->second;
      } else if (dict.size() < kDictCap) {
        int32_t code = static_cast<int32_t>(dict.size());
        dict.push_back(b.dict[k]);
        dictMap->emplace(b.dict[k], code);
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
  // A full dictionary or a plain side: the merge always goes plain. The
  // rows of b are not in codes yet, so toPlain sees only a's rows.
  toPlain();
  strs.reserve(strs.size() + b.rows());
  for (int64_t r = 0; r < b.rows(); r++) strs.emplace_back(b.textAt(r));
  b = ColBuilder();
}

Col ColBuilder::finalize() {
  Col c;
  c.name = std::move(name);
  c.numeric = nonEmpty > 0 && 5 * parsed >= 4 * nonEmpty;
  if (mode == Mode::PresumeNum || c.numeric) {
    if (mode != Mode::PresumeNum) {
      for (int64_t r = 0; r < rows(); r++) {
        if (isNum[r]) continue;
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
    c.dict = std::move(dict);
  }
  *this = ColBuilder();
  return c;
}

}  // namespace builtins::dt
