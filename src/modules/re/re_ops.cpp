// The matching operations of Pattern objects and of the module functions:
// search, match, fullmatch, findall, finditer, sub, subn, split, and the
// replacement templates of sub and Match.expand.
//
// Successive matches follow the language's rule: each search starts where
// the previous match ended; after an empty match the next one may not be
// empty at that same place, but a match that begins right where a
// non-empty match ended may be empty. A search sees the whole subject up to
// endpos, so look-behind and \b see the text before pos while ^ and \A
// match only at the subject's start.
#include <algorithm>
#include <string>

#include "builtins/common.h"
#include "modules/re/re_objects.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/core/bound.h"
#include "object/core/hooks.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace builtins::re {

using object::Args;
using object::Err;
using object::Result;
using object::Value;

namespace {

// The part of the subject a search covers.
struct Span {
  int64_t pos = 0, endpos = 0;  // script positions, clamped as the language clamps them
  size_t start = 0, end = 0;    // engine offsets
};

Span spanOf(const Subject& s, Args args, size_t posIndex) {
  Span r;
  int64_t len = s.length();
  r.pos = std::clamp<int64_t>(OptInt(args, posIndex, 0), 0, len);
  r.endpos = std::clamp<int64_t>(OptInt(args, posIndex + 1, len), 0, len);
  r.start = static_cast<size_t>(s.ToEngine(r.pos));
  r.end = static_cast<size_t>(s.ToEngine(r.endpos));
  return r;
}

Result<std::shared_ptr<const Subject>> subjectAt(Args args, size_t i, bool isBytes) {
  if (i >= args.size()) return Err("TypeError", "expected string or bytes-like object, got 'None'");
  return Subject::Of(args[i], isBytes);
}

// Successive matches over one subject.
class Scan {
 public:
  Scan(const Program& prog, const Subject& subject, size_t start, size_t end)
      : searcher_(prog, subject.text(), end, subject.ascii()), at_(start), end_(end) {}

  // The next match, groups 0..wanted; false at the end.
  Result<bool> Next(int wanted) {
    if (done_ || at_ > end_) return false;
    // One search can take up to the match limit's time: the deadline is
    // asked before each, so findall, sub and split over many matches end
    // at the run bound.
    TRY(object::BoundPoll());
    TRY(object::BoundAfterKernel());
    Searcher::Outcome out = searcher_.Find(at_, Anchor::None, notEmpty_, wanted);
    if (!out.error.empty()) return object::Error::Text(out.error);
    if (!out.found) {
      done_ = true;
      return false;
    }
    const auto& o = searcher_.offsets();
    notEmpty_ = o[0] == o[1];
    at_ = static_cast<size_t>(o[1]);
    return true;
  }
  const GroupOffsets& offsets() const { return searcher_.offsets(); }

 private:
  Searcher searcher_;
  size_t at_, end_;
  bool notEmpty_ = false;
  bool done_ = false;
};

Result<Value> searchOne(const Value& self, PatternState& st, Args args, Anchor anchor) {
  auto subject = TRY(subjectAt(args, 0, st.isBytes));
  // A search from before the start or past the end finds nothing.
  int64_t from = OptInt(args, 1, 0);
  if (from < 0 || from > subject->length()) return Value();
  Span sp = spanOf(*subject, args, 1);
  Searcher searcher(*st.prog, subject->text(), sp.end, subject->ascii());
  Searcher::Outcome out = searcher.Find(sp.start, anchor, false, st.prog->groups());
  if (!out.error.empty()) return object::Error::Text(out.error);
  if (!out.found) return Value();
  return NewMatch(self, std::move(subject), searcher.offsets(), sp.pos, sp.endpos);
}

// A replacement template read once into pieces: literal text and group
// references.
struct Template {
  struct Piece {
    std::string literal;
    int group = -1;  // -1: the literal
  };
  std::vector<Piece> pieces;
  int maxGroup = 0;
};

bool isDecimal(char c) { return c >= '0' && c <= '9'; }

Result<Template> readTemplate(std::string_view t, bool isStr, const Program& prog) {
  Template out;
  std::string lit;
  auto position = [&](size_t byte) {
    if (!isStr) return static_cast<int64_t>(byte);
    int64_t n = 0;
    for (size_t i = 0; i < byte; ++i)
      if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) ++n;
    return n;
  };
  auto group = [&](int g) {
    if (!lit.empty()) out.pieces.push_back({std::move(lit), -1});
    lit.clear();
    out.pieces.push_back({{}, g});
    out.maxGroup = std::max(out.maxGroup, g);
  };
  size_t i = 0;
  while (i < t.size()) {
    char c = t[i];
    if (c != '\\' || i + 1 == t.size()) {
      lit.push_back(c);
      ++i;
      continue;
    }
    char e = t[i + 1];
    switch (e) {
      case 'n': lit.push_back('\n'); i += 2; continue;
      case 't': lit.push_back('\t'); i += 2; continue;
      case 'r': lit.push_back('\r'); i += 2; continue;
      case 'v': lit.push_back('\v'); i += 2; continue;
      case 'f': lit.push_back('\f'); i += 2; continue;
      case 'a': lit.push_back('\a'); i += 2; continue;
      case 'b': lit.push_back('\b'); i += 2; continue;
      default: break;
    }
    if (e == '0') {
      int v = 0;
      size_t j = i + 2;
      for (int k = 0; k < 2 && j < t.size() && t[j] >= '0' && t[j] <= '7'; ++k, ++j) v = v * 8 + (t[j] - '0');
      lit.push_back(static_cast<char>(v));
      i = j;
      continue;
    }
    if (isDecimal(e)) {
      int g = e - '0';
      size_t j = i + 2;
      if (j < t.size() && isDecimal(t[j])) g = g * 10 + (t[j++] - '0');
      if (g > prog.groups())
        return Err("re.error", "invalid group reference " + std::to_string(g) + " at position " +
                                   std::to_string(position(i + 1)));
      group(g);
      i = j;
      continue;
    }
    if (e == 'g' && i + 2 < t.size() && t[i + 2] == '<') {
      size_t close = t.find('>', i + 3);
      if (close == std::string_view::npos) {
        lit.push_back('g');
        i += 2;
        continue;
      }
      std::string_view ref = t.substr(i + 3, close - i - 3);
      int64_t g = -1;
      size_t k = (!ref.empty() && (ref[0] == '+' || ref[0] == '-')) ? 1 : 0;
      bool numeric = k < ref.size() && std::all_of(ref.begin() + k, ref.end(), isDecimal);
      if (numeric) {
        g = ref.size() - k > 9 ? -1 : std::stoll(std::string(ref));
      } else {
        for (int n = prog.groups(); n >= 1; --n)
          if (prog.names()[n] == ref) {
            g = n;
            break;
          }
      }
      if (g < 0 || g > prog.groups())
        return Err("re.error", "invalid group reference " + std::string(ref) + " at position " +
                                   std::to_string(position(i + 3)));
      group(static_cast<int>(g));
      i = close + 1;
      continue;
    }
    lit.push_back(e);
    i += 2;
  }
  if (!lit.empty()) out.pieces.push_back({std::move(lit), -1});
  return out;
}

void applyTemplate(const Template& t, const Subject& s, const GroupOffsets& offs, std::string& out) {
  for (const auto& p : t.pieces) {
    if (p.group < 0) {
      out += p.literal;
    } else if (2 * static_cast<size_t>(p.group) + 1 < offs.size() && offs[2 * p.group] >= 0) {
      out += s.Raw(offs[2 * p.group], offs[2 * p.group + 1]);
    }
  }
}

// The text of a str, bytes or bytearray; nullopt for other values.
std::optional<std::string_view> textOf(const Value& v) {
  if (auto* s = v.dyn<object::Str>()) return s->view();
  if (auto* b = v.dyn<object::Bytes>()) return std::string_view(b->data());
  if (auto* b = v.dyn<object::ByteArray>()) return std::string_view(b->data);
  return std::nullopt;
}

Value textValue(std::string s, bool isBytes) {
  if (isBytes) return Value(object::NewBytes(std::move(s)));
  return Value(object::NewStr(std::move(s)));
}

// sub and subn: the new text and the number of replacements.
Result<std::pair<Value, int64_t>> substitute(const Value& self, PatternState& st, Args args) {
  if (args.size() < 2) return Err("TypeError", "sub() needs repl and string");
  auto subject = TRY(subjectAt(args, 1, st.isBytes));
  int64_t count = OptInt(args, 2, 0);
  const Value& repl = args[0];
  std::optional<Template> tmpl;
  if (auto t = textOf(repl)) {
    tmpl = TRY(readTemplate(*t, repl.Is(object::Kind::Str), *st.prog));
  } else if (!object::hooks().call) {
    return Err("RuntimeError", "callable repl unavailable here");
  }
  std::string_view text = subject->text();
  Scan scan(*st.prog, *subject, 0, text.size());
  std::string out;
  int64_t last = 0, n = 0;
  int wanted = tmpl ? tmpl->maxGroup : st.prog->groups();
  // A count of 0 or less sets no limit: every match is replaced.
  while (count <= 0 || n < count) {
    if (!TRY(scan.Next(wanted))) break;
    const auto& o = scan.offsets();
    out += subject->Raw(last, o[0]);
    if (tmpl) {
      applyTemplate(*tmpl, *subject, o, out);
    } else {
      Value m = NewMatch(self, subject, o, 0, subject->length());
      Value r = TRY(object::hooks().call(repl, Args(&m, 1)));
      auto piece = textOf(r);
      if (!piece) return Err("TypeError", "sub callback must return str or bytes");
      out += *piece;
    }
    last = o[1];
    ++n;
  }
  out += subject->Raw(last, static_cast<int64_t>(text.size()));
  return std::make_pair(textValue(std::move(out), st.isBytes), n);
}

}  // namespace

Result<Value> OpSearch(const Value& self, PatternState& st, Args args) { return searchOne(self, st, args, Anchor::None); }
Result<Value> OpMatch(const Value& self, PatternState& st, Args args) { return searchOne(self, st, args, Anchor::Start); }
Result<Value> OpFullmatch(const Value& self, PatternState& st, Args args) {
  return searchOne(self, st, args, Anchor::Both);
}

Result<Value> OpFindall(const Value&, PatternState& st, Args args) {
  auto subject = TRY(subjectAt(args, 0, st.isBytes));
  Span sp = spanOf(*subject, args, 1);
  Scan scan(*st.prog, *subject, sp.start, sp.end);
  int groups = st.prog->groups();
  Value empty = textValue({}, st.isBytes);
  std::vector<Value> items;
  auto text = [&](const GroupOffsets& o, int g) {
    return o[2 * g] < 0 ? empty : subject->Slice(o[2 * g], o[2 * g + 1]);
  };
  while (TRY(scan.Next(groups))) {
    const auto& o = scan.offsets();
    if (groups <= 1) {
      items.push_back(text(o, groups));
    } else {
      std::vector<Value> tuple;
      tuple.reserve(groups);
      for (int g = 1; g <= groups; ++g) tuple.push_back(text(o, g));
      items.push_back(Value(object::NewTuple(std::move(tuple))));
    }
  }
  return Value(object::NewList(std::move(items)));
}

// The whole list of matches, built before it is returned, as findall's is.
Result<Value> OpFinditer(const Value& self, PatternState& st, Args args) {
  auto subject = TRY(subjectAt(args, 0, st.isBytes));
  Span sp = spanOf(*subject, args, 1);
  Scan scan(*st.prog, *subject, sp.start, sp.end);
  std::vector<Value> items;
  while (TRY(scan.Next(st.prog->groups())))
    items.push_back(NewMatch(self, subject, scan.offsets(), sp.pos, sp.endpos));
  return Value(object::NewList(std::move(items)));
}

Result<Value> OpSub(const Value& self, PatternState& st, Args args) {
  auto r = TRY(substitute(self, st, args));
  return r.first;
}

Result<Value> OpSubn(const Value& self, PatternState& st, Args args) {
  auto r = TRY(substitute(self, st, args));
  return Value(object::NewTuple({r.first, Value::Int(r.second)}));
}

Result<Value> OpSplit(const Value&, PatternState& st, Args args) {
  auto subject = TRY(subjectAt(args, 0, st.isBytes));
  int64_t maxsplit = OptInt(args, 1, 0);
  std::string_view text = subject->text();
  Scan scan(*st.prog, *subject, 0, text.size());
  int groups = st.prog->groups();
  std::vector<Value> pieces;
  int64_t last = 0, n = 0;
  // A maxsplit of 0 or less sets no limit: the text splits at every match.
  while (maxsplit <= 0 || n < maxsplit) {
    if (!TRY(scan.Next(groups))) break;
    const auto& o = scan.offsets();
    pieces.push_back(subject->Slice(last, o[0]));
    for (int g = 1; g <= groups; ++g)
      pieces.push_back(o[2 * g] < 0 ? Value() : subject->Slice(o[2 * g], o[2 * g + 1]));
    last = o[1];
    ++n;
  }
  pieces.push_back(subject->Slice(last, static_cast<int64_t>(text.size())));
  return Value(object::NewList(std::move(pieces)));
}

Result<Value> ExpandTemplate(const Value& tmpl, const MatchState& m) {
  std::string_view t = *textOf(tmpl);
  Template parsed = TRY(readTemplate(t, tmpl.Is(object::Kind::Str), *m.prog));
  std::string out;
  applyTemplate(parsed, *m.subject, m.offs, out);
  return textValue(std::move(out), m.subject->isBytes());
}

}  // namespace builtins::re
