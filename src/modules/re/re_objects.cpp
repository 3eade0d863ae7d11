/*
 * Builds the native classes re.Pattern and re.Match and carries out their methods on the record
 * kept in each instance's payload. The method tables lead to functions that first look up that
 * record in args[0]. Pattern operations merge their keywords into positional order and go on to
 * the Op functions, while Match methods work out groups and positions from the stored engine
 * offsets when called. The two class objects are made at first use and shared by the instances
 * made here. The functions at the end turn compile problems into re.error and place or read
 * arguments.
 */
#include "modules/re/re_objects.h"

#include <span>
#include <string>

#include "builtins/common.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytes.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/classes/instance.h"
#include "object/classes/nativetype.h"
#include "object/namespaces/intern.h"
#include "object/functions/methodobj.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace builtins::re {

using object::Args;
using object::Err;
using object::Kwargs;
using object::New;
using object::Result;
using object::Value;

namespace {

Value reInt(int64_t v) { return Value::Int(v); }

// The "descriptor ... doesn't apply" error of a method called on the wrong
// value; out of line, so the checks below stay a few instructions.
[[gnu::noinline, gnu::cold]] object::Error wrongSelf(Args args, std::string_view method, std::string_view cls) {
  return Err("TypeError", "descriptor '" + std::string(method) + "' for '" + std::string(cls) +
                              "' objects doesn't apply to a '" +
                              (args.empty() ? std::string("NoneType") : typeName(args[0])) + "' object");
}

// The Match record of the first argument of a Match method.
inline Result<MatchState*> matchSelf(Args args, std::string_view method) {
  // The pointer returned is borrowed from the instance's payload, and nothing here extends its
  // life beyond that of args[0]. Empty args fall through to the same TypeError, which then names
  // NoneType.
  if (!args.empty())
    if (auto* inst = args[0].dyn<object::Instance>())
      if (auto* st = NativeState<MatchState>(inst->payload)) return st;
  return wrongSelf(args, method, "re.Match");
}

inline Result<PatternState*> patternSelf(Args args, std::string_view method) {
  if (!args.empty())
    if (PatternState* st = PatternOf(args[0])) return st;
  return wrongSelf(args, method, "re.Pattern");
}

object::Error noSuchGroup() { return Err("IndexError", "no such group"); }

// A group argument as a group number of the match's pattern.
Result<int> groupIndex(const MatchState& m, const Value& g) {
  int64_t n;
  // Bools count as numbers, so True asks for group 1, and a str is looked up among the pattern's
  // group names. Any other type gives the same IndexError as a group that doesn't exist.
  if (g.IsSmallInt()) {
    n = g.AsSmallInt();
  } else if (g.IsBool()) {
    n = g.AsBool() ? 1 : 0;
  } else if (auto* s = g.dyn<object::Str>()) {
    n = m.prog->GroupNamed(s->view());
  } else {
    return noSuchGroup();
  }
  // One range check serves both numbers and the result of the name lookup. With two groups, 0 to 2
  // pass while -1 and 3 raise IndexError; the cast to int below relies on it.
  if (n < 0 || n > m.prog->groups()) return noSuchGroup();
  return static_cast<int>(n);
}

// The size test comes first because offs may stop short of the pattern's last group. With four
// offsets, group 2 would need index 5, so it counts as taking no part and nothing is read past the
// end.
bool took(const MatchState& m, int g) {
  return 2 * static_cast<size_t>(g) + 1 < m.offs.size() && m.offs[2 * g] >= 0;
}

// The default stands in only for a group that took no part; a group that matched the empty text
// gives an empty slice.
Value groupValue(const MatchState& m, int g, const Value& dflt = Value()) {
  if (!took(m, g)) return dflt;
  return m.subject->Slice(m.offs[2 * g], m.offs[2 * g + 1]);
}

// Stored offsets are the engine's, so they pass through ToScript before a script sees them; -1 is
// returned without conversion.
int64_t groupStart(const MatchState& m, int g) { return took(m, g) ? m.subject->ToScript(m.offs[2 * g]) : -1; }
int64_t groupEnd(const MatchState& m, int g) { return took(m, g) ? m.subject->ToScript(m.offs[2 * g + 1]) : -1; }

Result<Value> matchGroup(const Value&, Args args) {
  MatchState* m = TRY(matchSelf(args, "group"));
  // args[0] is the match itself, so a size of 1 means group() and asks for group 0, a size of 2
  // returns a bare value, and anything larger returns a tuple.
  if (args.size() <= 2) {
    int g = args.size() == 2 ? TRY(groupIndex(*m, args[1])) : 0;
    return groupValue(*m, g);
  }
  std::vector<Value> items;
  for (size_t k = 1; k < args.size(); ++k) items.push_back(groupValue(*m, TRY(groupIndex(*m, args[k]))));
  return Value(object::NewTuple(std::move(items)));
}

Result<Value> matchGetItem(const Value&, Args args) {
  MatchState* m = TRY(matchSelf(args, "__getitem__"));
  if (args.size() != 2) return Err("TypeError", "__getitem__ expected 1 argument");
  return groupValue(*m, TRY(groupIndex(*m, args[1])));
}

Result<Value> matchGroups(const Value&, Args args) {
  MatchState* m = TRY(matchSelf(args, "groups"));
  Value dflt = args.size() > 1 ? args[1] : Value();
  const int n = m->prog->groups();
  // A tokenizer calls this per token: the items go straight into the tuple.
  object::Tuple::Builder items(static_cast<size_t>(n));
  // Puts exactly the n items the builder was sized for. Counting starts at 1 because group 0, the
  // whole match, is not among groups().
  for (int g = 1; g <= n; ++g) items.Put(groupValue(*m, g, dflt));
  return Value(items.Finish());
}

Result<Value> matchGroupdict(const Value&, Args args) {
  MatchState* m = TRY(matchSelf(args, "groupdict"));
  Value dflt = args.size() > 1 ? args[1] : Value();
  auto d = object::NewDict();
  // names is indexed by group number, with an empty string for a group without a name; such groups
  // are left out of the dict.
  const auto& names = m->prog->names();
  for (int g = 1; g <= m->prog->groups(); ++g)
    if (!names[g].empty()) TRY(d->Set(Value(object::NewStr(names[g])), groupValue(*m, g, dflt)));
  return Value(std::move(d));
}

template <int kWhich>  // 0 start, 1 end, 2 span
Result<Value> matchPosition(const Value&, Args args) {
  static constexpr const char* kNames[] = {"start", "end", "span"};
  MatchState* m = TRY(matchSelf(args, kNames[kWhich]));
  int g = args.size() > 1 ? TRY(groupIndex(*m, args[1])) : 0;
  if (kWhich == 0) return reInt(groupStart(*m, g));
  if (kWhich == 1) return reInt(groupEnd(*m, g));
  return Value(object::NewTuple({reInt(groupStart(*m, g)), reInt(groupEnd(*m, g))}));
}

Result<Value> matchExpand(const Value&, Args args) {
  MatchState* m = TRY(matchSelf(args, "expand"));
  // This check must stay ahead of the call: ExpandTemplate dereferences the template's text
  // without testing that there is one, and these three kinds are the ones that have it.
  if (args.size() < 2 || !(args[1].Is(object::Kind::Str) || args[1].Is(object::Kind::Bytes) ||
                           args[1].Is(object::Kind::ByteArray)))
    return Err("TypeError", "expand() template must be str or bytes");
  return ExpandTemplate(args[1], *m);
}

Result<Value> matchRepr(const Value&, Args args) {
  // A wrong receiver doesn't raise here, unlike in the other Match methods: repr falls back to a
  // generic text.
  MatchState* m = nullptr;
  if (!args.empty())
    if (auto* inst = args[0].dyn<object::Instance>()) m = NativeState<MatchState>(inst->payload);
  if (m == nullptr) return Value(object::NewStr("<re.Match object>"));
  // Only the first 50 characters (bytes of a bytes subject) of a longer
  // match are shown, and shown whole: quoted and escaped.
  int64_t start = groupStart(*m, 0), end = groupEnd(*m, 0);
  // The cut is made in script positions and then turned back into an engine offset, so it falls
  // between characters. A match spanning 10 to 80 shows 10 to 60, while the printed span still
  // reads (10, 80).
  Value shown = end - start > 50 ? m->subject->Slice(m->offs[0], m->subject->ToEngine(start + 50)) : groupValue(*m, 0);
  std::string text = object::Repr(shown);
  return Value(object::NewStr("<re.Match object; span=(" + std::to_string(start) + ", " + std::to_string(end) +
                              "), match=" + text + ">"));
}

Result<Value> returnSelf(const Value&, Args args) { return args.empty() ? Value() : args[0]; }

// Read-only attributes of a Match.
template <int kWhich>
Result<Value> matchAttr(const Value&, Args args) {
  static constexpr const char* kNames[] = {"string", "re", "pos", "endpos", "lastindex", "lastgroup", "regs"};
  MatchState* m = TRY(matchSelf(args, kNames[kWhich]));
  // lastindex (4) and lastgroup (5) leave the switch through default and share the search below.
  switch (kWhich) {
    case 0: return m->subject->value();
    case 1: return m->pattern;
    case 2: return reInt(m->pos);
    case 3: return reInt(m->endpos);
    case 6: {
      std::vector<Value> spans;
      for (int g = 0; g <= m->prog->groups(); ++g)
        spans.push_back(Value(object::NewTuple({reInt(groupStart(*m, g)), reInt(groupEnd(*m, g))})));
      return Value(object::NewTuple(std::move(spans)));
    }
    default: break;
  }
  // The highest-numbered group that took part.
  int last = 0;
  for (int g = m->prog->groups(); g >= 1; --g)
    if (took(*m, g)) {
      last = g;
      break;
    }
  // None answers both lastindex and lastgroup when no group took part.
  if (last == 0) return Value();
  if (kWhich == 4) return reInt(last);
  // The name is that of the highest group alone, with no fallback to a lower named one. If group 1
  // is named, group 2 isn't, and both matched, lastindex is 2 and lastgroup is None.
  const std::string& name = m->prog->names()[last];
  return name.empty() ? Value() : Value(object::NewStr(name));
}

// Read-only attributes of a Pattern.
template <int kWhich>
Result<Value> patternAttr(const Value&, Args args) {
  static constexpr const char* kNames[] = {"pattern", "groups", "flags", "groupindex"};
  PatternState* p = TRY(patternSelf(args, kNames[kWhich]));
  switch (kWhich) {
    case 0: return p->pattern;
    case 1: return reInt(p->prog->groups());
    // A str pattern reports the Unicode flag on top of its program's flags; a bytes pattern
    // reports the program's flags as they are.
    case 2: return reInt(p->prog->flags() | (p->isBytes ? 0 : kUnicode));
    default: {
      auto d = object::NewDict();
      const auto& names = p->prog->names();
      for (int g = 1; g <= p->prog->groups(); ++g)
        if (!names[g].empty()) TRY(d->Set(Value(object::NewStr(names[g])), reInt(g)));
      return Value(std::move(d));
    }
  }
}

// A Pattern shows the generic form of an instance: neither its text nor its
// flags.
Result<Value> patternRepr(const Value&, Args args) {
  TRY(patternSelf(args, "__repr__"));
  return Value(object::NewStr("<re.Pattern object>"));
}

Result<Value> patternEq(const Value&, Args args) {
  if (args.size() != 2) return Value::NotImplemented();
  PatternState* a = PatternOf(args[0]);
  PatternState* b = PatternOf(args[1]);
  if (!a || !b) return Value::NotImplemented();
  // Two patterns compiled separately are equal when kind, flags and the repr of their source
  // agree. patternHash must use nothing beyond these, or equal patterns could land in different
  // dict slots.
  bool same = a->isBytes == b->isBytes && a->prog->flags() == b->prog->flags() &&
              object::Repr(a->pattern) == object::Repr(b->pattern);
  return Value::Bool(same);
}

Result<Value> patternHash(const Value&, Args args) {
  PatternState* p = TRY(patternSelf(args, "__hash__"));
  // Built from the source's repr and the flags, both compared by patternEq, so equal patterns hash
  // alike.
  return reInt(static_cast<int64_t>(std::hash<std::string>()(object::Repr(p->pattern)) ^ p->prog->flags()));
}

// A Pattern method: keywords placed by the method's parameter list, then
// the operation.
template <PatternOp kOp, int kName>
Result<Value> patternMethod(const Value&, Args args, Kwargs kwargs) {
  static constexpr const char* kNames[] = {"search",  "match", "fullmatch", "findall",
                                           "finditer", "sub",   "subn",      "split"};
  PatternState* p = TRY(patternSelf(args, kNames[kName]));
  // patternSelf has succeeded, so args holds at least the pattern and dropping the first element
  // is valid.
  Args rest = args.subspan(1);
  if (kwargs.empty()) return kOp(args[0], *p, rest);
  // The merged vector must outlive the call below, which gets a view of it as its args.
  std::vector<Value> merged = TRY(MergeKeywords(kNames[kName], MethodParams(kNames[kName]), rest, kwargs));
  return kOp(args[0], *p, merged);
}

// The operations fill the third slot, whose function takes keywords, and leave the second null;
// the other methods take positional arguments only. The number beside each operation picks its
// name from kNames in patternMethod, for error messages and for its parameter list.
constexpr object::TypeMethod kPatternMethods[] = {
    {"search", nullptr, patternMethod<OpSearch, 0>},
    {"match", nullptr, patternMethod<OpMatch, 1>},
    {"fullmatch", nullptr, patternMethod<OpFullmatch, 2>},
    {"findall", nullptr, patternMethod<OpFindall, 3>},
    {"finditer", nullptr, patternMethod<OpFinditer, 4>},
    {"sub", nullptr, patternMethod<OpSub, 5>},
    {"subn", nullptr, patternMethod<OpSubn, 6>},
    {"split", nullptr, patternMethod<OpSplit, 7>},
    {"__repr__", patternRepr},
    {"__eq__", patternEq},
    {"__hash__", patternHash},
    {"__copy__", returnSelf},
    {"__deepcopy__", returnSelf},
};
constexpr object::TypeProperty kPatternProperties[] = {
    {"pattern", patternAttr<0>},
    {"groups", patternAttr<1>},
    {"flags", patternAttr<2>},
    {"groupindex", patternAttr<3>},
};

constexpr object::TypeMethod kMatchMethods[] = {
    {"group", matchGroup},
    {"__getitem__", matchGetItem},
    {"groups", matchGroups},
    {"groupdict", matchGroupdict},
    {"start", matchPosition<0>},
    {"end", matchPosition<1>},
    {"span", matchPosition<2>},
    {"expand", matchExpand},
    {"__repr__", matchRepr},
    {"__copy__", returnSelf},
    {"__deepcopy__", returnSelf},
};
// Each number selects both the name in kNames and the branch in matchAttr, so the three must
// change together.
constexpr object::TypeProperty kMatchProperties[] = {
    {"string", matchAttr<0>},
    {"re", matchAttr<1>},
    {"pos", matchAttr<2>},
    {"endpos", matchAttr<3>},
    {"lastindex", matchAttr<4>},
    {"lastgroup", matchAttr<5>},
    {"regs", matchAttr<6>},
};

}  // namespace

object::Class* PatternClass() {
  // A function-local static is initialised once, even when several threads arrive together.
  static object::Class* c = object::NewNativeType("re.Pattern", kPatternMethods, kPatternProperties);
  return c;
}

object::Class* MatchClass() {
  static object::Class* c = [] {
    object::Class* k = object::NewNativeType("re.Match", kMatchMethods, kMatchProperties);
    // No attribute dictionary and no weak references, as CPython's matches.
    k->attrs.Set(object::Intern("__slots__"), Value(object::NewTuple({})));
    return k;
  }();
  return c;
}

// Null covers both a value that isn't an instance and an instance whose payload is some other
// record, so callers can use this as the type test.
PatternState* PatternOf(const Value& v) {
  auto* inst = v.dyn<object::Instance>();
  return inst ? NativeState<PatternState>(inst->payload) : nullptr;
}

Value NewPattern(std::shared_ptr<const Program> prog, Value pattern, bool isBytes) {
  auto st = New<PatternState>();
  st->prog = std::move(prog);
  st->pattern = std::move(pattern);
  st->isBytes = isBytes;
  auto inst = object::NewInstance(PatternClass());
  inst->payload = Value(std::move(st));
  return Value(std::move(inst));
}

Value NewMatch(const Value& pattern, std::shared_ptr<const Subject> subject, const GroupOffsets& offs, int64_t pos,
               int64_t endpos) {
  auto st = New<MatchState>();
  st->pattern = pattern;
  // The pattern must be a real re.Pattern instance, since the result of PatternOf is used without
  // a null check. The match shares the program, so its group count and names stay at hand.
  st->prog = PatternOf(pattern)->prog;
  st->subject = std::move(subject);
  // The record keeps offsets of its own, because a scan's offsets change with its next search
  // while earlier matches live on.
  st->offs = offs;
  st->pos = pos;
  st->endpos = endpos;
  auto inst = object::NewInstance(MatchClass());
  inst->payload = Value(std::move(st));
  return Value(std::move(inst));
}

object::Error PatternError(const SyntaxProblem& problem, const Value& pattern) {
  if (problem.overflow) return object::Error::Text("OverflowError: " + problem.msg);
  std::string msg = problem.msg;
  // These stay None when the problem has no position, and the fields set at the end then carry
  // None.
  Value pos, lineno, colno;
  if (problem.pos >= 0) {
    // Positions count characters of a str pattern, bytes of a bytes one.
    std::string_view text;
    bool str = false;
    if (auto* s = pattern.dyn<object::Str>()) {
      text = s->view();
      str = true;
    } else if (auto* b = pattern.dyn<object::Bytes>()) {
      text = b->data();
    }
    // The problem's position is a byte offset; limiting it to the text keeps the loop in range,
    // also when the pattern gave no text.
    size_t stop = std::min<size_t>(problem.pos, text.size());
    int64_t index = 0, line = 1, col = 1;
    for (size_t i = 0; i < stop; ++i) {
      // UTF-8 continuation bytes are skipped, so a two-byte character advances the index and
      // column once.
      if (str && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
      ++index;
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    msg += " at position " + std::to_string(index);
    // Line and column enter the message only when the pattern has a newline somewhere, but the
    // lineno and colno fields are set either way.
    if (text.find('\n') != std::string_view::npos)
      msg += " (line " + std::to_string(line) + ", column " + std::to_string(col) + ")";
    pos = reInt(index);
    lineno = reInt(line);
    colno = reInt(col);
  }
  auto exc = object::NewExc("re.error", msg);
  // The msg field keeps the bare message, while the exception's own text also has the position.
  exc->SetField("msg", Value(object::NewStr(problem.msg)));
  exc->SetField("pattern", pattern);
  exc->SetField("pos", pos);
  exc->SetField("lineno", lineno);
  exc->SetField("colno", colno);
  return object::Error::Raised(Value(std::move(exc)));
}

object::Error MatchingError(std::string_view msg) { return Err("re.error", msg); }

// The order here is the order in which the Op functions read their arguments: OpSub takes count
// from index 2, OpSplit maxsplit from index 1. Static storage keeps the returned reference valid.
const std::vector<std::string_view>& MethodParams(std::string_view method) {
  static const std::vector<std::string_view> kSearch = {"string", "pos", "endpos"};
  static const std::vector<std::string_view> kSub = {"repl", "string", "count"};
  static const std::vector<std::string_view> kSplit = {"string", "maxsplit"};
  static const std::vector<std::string_view> kNone;
  if (method == "sub" || method == "subn") return kSub;
  if (method == "split") return kSplit;
  if (method == "search" || method == "match" || method == "fullmatch" || method == "findall" ||
      method == "finditer")
    return kSearch;
  return kNone;
}

Result<std::vector<Value>> MergeKeywords(std::string_view name, const std::vector<std::string_view>& params, Args args,
                                         Kwargs kwargs) {
  std::vector<Value> out(args.begin(), args.end());
  for (const object::Kwarg& kw : kwargs) {
    size_t at = 0;
    while (at < params.size() && params[at] != kw.name->view()) ++at;
    if (at == params.size())
      return Err("TypeError", std::string(name) + "() got an unexpected keyword argument '" +
                                  std::string(kw.name->view()) + "'");
    // Skipped parameters become None. For search(s, endpos=5) the list grows from one item to
    // three, s, None, 5, and OptInt later reads the None as pos's default of 0.
    if (out.size() <= at) out.resize(at + 1);
    out[at] = kw.value;
  }
  return out;
}

// An absent argument and an explicit None both give the default, which lets the gaps left by
// MergeKeywords pass as omitted arguments.
int64_t OptInt(Args args, size_t i, int64_t dflt) {
  if (i >= args.size()) return dflt;
  if (args[i].IsSmallInt()) return args[i].AsSmallInt();
  if (args[i].IsBool()) return args[i].AsBool() ? 1 : 0;
  return dflt;
}

}  // namespace builtins::re
