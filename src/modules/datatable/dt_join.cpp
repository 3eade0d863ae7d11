// join: a left join with first-match semantics. Every left row comes out
// once, in storage order, with the right table's columns (but its key)
// taken from the first right row whose key cell has the same text; rows
// without a partner get blank cells. The result shares nothing with either
// input.
#include <unordered_set>

#include "modules/datatable/dt_table.h"

namespace builtins::dt {

namespace {

// A right column laid out along the left rows through the match array.
Col gatherColumn(const Col& src, const std::vector<int32_t>& match) {
  Col c;
  c.name = src.name;
  c.numeric = src.numeric;
  c.rep = src.rep;
  size_t n = match.size();
  switch (src.rep) {
    case Rep::Plain:
      c.strs.resize(n);
      for (size_t i = 0; i < n; i++)
        if (match[i] >= 0) c.strs[i] = src.strs[match[i]];
      break;
    case Rep::Dict: {
      c.dict = src.dict;
      c.codes.resize(n);
      bool anyMiss = false;
      for (int32_t m : match) anyMiss |= m < 0;
      int32_t blank = anyMiss ? c.intern("") : 0;
      for (size_t i = 0; i < n; i++) c.codes[i] = match[i] >= 0 ? src.codes[match[i]] : blank;
      break;
    }
    case Rep::None:
    case Rep::Num:
      if (n > 0) c.rep = Rep::Num;
      c.nums.assign(n, 0);
      c.isNum.assign(n, 0);
      for (size_t i = 0; i < n; i++) {
        int32_t m = match[i];
        if (m < 0 || src.rep == Rep::None) continue;
        c.nums[i] = src.nums[m];
        c.isNum[i] = src.isNum[m];
        if (!src.isNum[m]) {
          if (const std::string* t = src.exc.get(m)) c.exc.add(static_cast<int32_t>(i), *t);
        }
      }
      break;
  }
  return c;
}

}  // namespace

Result<Value> JoinOp(const Value&, Args args) {
  TablePtr left = TRY(GetTable(args, "join"));
  int lk = TRY(ColArg(*left, Arg(args, 1), "join"));
  TablePtr right = TRY(GetTable(args.size() > 2 ? args.subspan(2) : Args(), "join"));
  int rk = TRY(ColArg(*right, Arg(args, 3), "join"));

  TextIndex index;
  std::string buf;
  for (int64_t r = 0; r < right->n; r++)
    index.emplace(std::string(right->cols[rk].strView(r, buf)), static_cast<int32_t>(r));

  auto out = std::make_shared<Table>();
  out->n = left->n;
  std::unordered_set<std::string> used;
  for (const auto& c : left->cols) {
    out->cols.push_back(c.clone());
    used.insert(c.name);
  }
  std::vector<int32_t> match(static_cast<size_t>(left->n));
  for (int64_t r = 0; r < left->n; r++) {
    auto it = index.find(left->cols[lk].strView(r, buf));
    match[r] = it == index.end() ? -1 : it->second;
  }
  for (size_t j = 0; j < right->cols.size(); j++) {
    if (static_cast<int>(j) == rk) continue;
    Col c = gatherColumn(right->cols[j], match);
    if (used.count(c.name)) c.name += "_2";
    used.insert(c.name);
    out->cols.push_back(std::move(c));
  }
  return Value::Int(Register(std::move(out)));
}

}  // namespace builtins::dt
