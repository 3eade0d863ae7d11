// The re module: flags, the error class, the Pattern and Match classes, and
// the module functions.
//
// A module function given a pattern text compiles it through a bounded
// cache of Pattern objects keyed by (kind, flags, text), so scripts that
// call re.match(r"...", s) in a loop compile once; re.compile hands out the
// cached Pattern too. Given a Pattern instead, a module function calls that
// Pattern's method of the same name. Keyword arguments are placed by two
// fixed parameter tables, one for the module functions and one for the
// Pattern methods (re_objects.h).
//
// The `re` module (src/modules/re/mod_re.cpp and the `re_*` files beside it)
// reads every pattern once with its own parser (re_syntax.cpp): it checks it
// with the language's messages and positions, numbers and names the groups,
// and writes it in the syntax both engines share. RE2 compiles it when it can
// (linear-time matching); patterns with back-references, look-around, atomic
// or conditional groups, possessive repeats, Unicode word boundaries or a
// non-multiline `$` (which also matches before a final newline) go to PCRE2
// (UTF, JIT) under match, depth and heap limits, and a search that reaches
// one raises re.error. PCRE2's JIT does not take PCRE2_ANCHORED or
// PCRE2_ENDANCHORED at match time (its interpreter serves such a search,
// about 3.5 times slower), so match and fullmatch use a copy of the program
// compiled anchored, made at the first such search. Every PCRE2 program is
// compiled without start-up optimisation: with it, PCRE2 10.42's JIT misses
// matches that need backtracking into an alternative (an unanchored
// `(?:ab|a)c*b` on "ab"). Engines see valid UTF-8 and report byte offsets; a
// `Subject` (re_subject.h) keeps a copy with U+FFFD for bytes that are not
// UTF-8 and a checkpoint table of code-point offsets, so str positions are
// code points at the cost of a binary search and a short scan. `\d`, `\w` and
// `\s` of str patterns are Unicode classes, whose RE2 programs are large (an
// anchored tokenizer match with groups cost about 9,700 instructions); such a
// pattern also gets an ASCII twin (the classes as their ASCII members, `\s`
// with `\x1c`-`\x1f`), which serves subjects the `Subject` found all ASCII:
// same matches, about a fifth of the work. The twin is compiled with the
// pattern and the Unicode program only at the first subject that is not all
// ASCII (compiling it costs about 2 ms, and the application compiles a
// hundred such patterns at its start); should RE2 refuse it there, PCRE2
// serves those subjects. A Match keeps the engine offsets of the whole match
// and up to seven groups inside its record (`GroupOffsets`), so a match
// allocates its instance and record only. RE2's search for groups costs
// several times its search for the span (for a tokenizer's short anchored
// match about 2,000 instructions with three allocations, against 760 for the
// DFA pass), and a tokenizer matches the same few texts over and over. So a
// search that wants groups (with at most seven) asks RE2's DFA for the span,
// then takes the groups from the compiled pattern's `CaptureMemo` (re_memo.h,
// 64 sets of four) when that span text has been seen with the same byte on
// either side (RE2's ^ $ \b \A \z read no further) and the same number of
// groups; otherwise RE2 searches the span alone, anchored at both ends (which
// is what RE2 does itself once its DFA has the span), and the result is
// remembered when the span is at most 24 bytes. A pattern whose table answers
// fewer than half of its first 512 look-ups stops using it and goes back to
// RE2's single search. That path serves search, findall, finditer, sub and
// split. match and fullmatch on an all-ASCII subject go to PCRE2 instead, for
// RE2's patterns too: a copy of the pattern compiled anchored (at the start,
// or at both ends) with the ASCII classes and JIT at the first such search
// (through pcre2_jit_match; a copy the JIT did not take is dropped), finds
// the match with its groups in one pass, about half of RE2's DFA pass plus
// the memo for a tokenizer's short match (expr_calc: 1,178 to about 620
// instructions per match), and being a backtracker it takes the groups of
// repeated parts as the language does, where RE2 can differ (`(x|y)*` style
// captures). After a pattern's first 32 unanchored searches (search, findall,
// finditer, sub, split), those on all-ASCII subjects that need no non-empty
// match at their start take a third such copy, compiled unanchored: RE2
// spends some thousands of instructions on each match with groups (its DFA,
// then another engine over the span), the JIT a few hundred (a large sheet's
// split into its plain cells: the bigrange book's open 3,223 M -> 2,995 M
// instructions); the first searches stay with RE2 so that a pattern searched
// once or twice pays for no JIT compile. The copies run under much smaller
// limits than PCRE2's own patterns (100,000 steps) with a per-thread match
// data, so they allocate nothing; a search that goes over them hands that
// copy's searches back to RE2 for good, which keeps matching linear. An RE2
// pattern (at most 15 groups) is compiled at first only as that ASCII PCRE2
// form, without JIT, one program for every anchoring, which is also the check
// that PCRE2 takes it; RE2's programs (or PCRE2's full one where RE2 refuses)
// are built at the first search the quick form cannot answer: a subject that
// is not all ASCII, a search that must refuse an empty match, or one over the
// quick limits. An RE2 compile and its first searches (DFA states, the
// reverse program) cost 250,000-400,000 instructions a pattern, PCRE2's
// compile 15,000-55,000, a JIT compile 40,000-100,000, and most of the
// application's patterns are searched a few times in an open, on ASCII text.
// So a pattern's first 32 quick searches of spans up to 4 KiB run on PCRE2's
// interpreter (1,000-13,000 instructions each) and the JIT forms come after;
// long unanchored spans go to RE2 for those first searches, as above (its DFA
// scans a long text with few matches faster than the JIT). A fresh server's
// first sums open: regular-expression work 7.3 M -> 5.4 M instructions,
// start-up 385.0 M -> 376.6 M. A pattern PCRE2 serves that a module function
// was handed (`re.sub(r"(?<=,)", ...)`, not `re.compile`) is compiled without
// JIT code first: its first 32 searches of spans up to 4 KiB run on the
// interpreter, the anchoring given at match time, and the JIT forms (its own,
// the anchored copies) are made at the first search past those; a
// `re.compile` pattern, kept for many searches, gets its JIT code at once. A
// fresh server's first sums open compiled three such patterns for the JIT in
// its order step (about 0.33 M instructions): the open 63.3 M -> 63.1 M,
// chain and mixed about 0.15 M less. (All of them interpreted first took 5 M
// off the start-up, but moved the JIT compiles of the patterns an open
// searches often into it: mixed's open 1.9 M more.) PCRE2 programs are
// compiled with PCRE2_ALT_CIRCUMFLEX under MULTILINE: the language's `^` also
// matches after a newline that ends the subject. The language's `\B` never
// matches in an empty text (nothing before endpos), where both engines' does:
// the translator also writes the body with each `\B` as a class that matches
// nothing, and a search of an empty text uses the program built from it
// (`Program::ForText`) at its first such search. Pattern and Match are
// instances of two fixed classes with their methods on the class and a native
// record as payload; compiled Patterns are cached per (kind, flags, text) in
// a bounded table.
#include <mutex>
#include <string>
#include <unordered_map>

#include "builtins/common.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "modules/re/re_objects.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/text/byteslike.h"
#include "object/containers/dict.h"
#include "object/core/hooks.h"
#include "object/text/str.h"

namespace builtins {

namespace re {

using object::Args;
using object::Err;
using object::Kwargs;
using object::Result;
using object::Value;

namespace {

constexpr size_t kPatternCacheSize = 512;

struct PatternCache {
  std::mutex mu;
  std::unordered_map<std::string, Value> entries;
};
PatternCache& patternCache() {
  static PatternCache* c = new PatternCache();
  return *c;
}

// A pattern argument: a str, or a bytes-like pattern's bytes.
struct PatternText {
  std::string_view text;
  bool isBytes = false;
};
std::optional<PatternText> patternText(const Value& v) {
  if (auto* s = v.dyn<object::Str>()) return PatternText{s->view(), false};
  if (v.Is(object::Kind::Bytes) || v.Is(object::Kind::ByteArray)) return PatternText{*object::BytesLike(v), true};
  return std::nullopt;
}

// The Pattern for a pattern text and flags, from the cache or compiled
// (kept: for re.compile, see CompileProgram).
Result<Value> compiled(const Value& pattern, const PatternText& pt, int64_t flags, bool kept = false) {
  std::string key;
  key.reserve(pt.text.size() + 10);
  key.push_back(pt.isBytes ? 'b' : 's');
  key.append(std::to_string(flags)).push_back(':');
  key.append(pt.text);
  PatternCache& cache = patternCache();
  {
    std::lock_guard<std::mutex> lock(cache.mu);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) return it->second;
  }
  SyntaxProblem problem;
  // A bytearray pattern is kept as bytes.
  Value shown = pt.isBytes && !pattern.Is(object::Kind::Bytes) ? Value(object::NewBytes(std::string(pt.text))) : pattern;
  auto prog = CompileProgram(pt.text, static_cast<int>(flags & 0x1ff), pt.isBytes, &problem, kept);
  if (!prog) return PatternError(problem, shown);
  Value p = NewPattern(std::move(prog), shown, pt.isBytes);
  std::lock_guard<std::mutex> lock(cache.mu);
  if (cache.entries.size() >= kPatternCacheSize) cache.entries.clear();
  cache.entries.emplace(std::move(key), p);
  return p;
}

struct FunctionSpec {
  const char* name;
  std::vector<std::string_view> params;
  size_t flagsAt;
  PatternOp op;
};

const FunctionSpec& specOf(int which) {
  static const FunctionSpec kSpecs[] = {
      {"search", {"pattern", "string", "flags"}, 2, OpSearch},
      {"match", {"pattern", "string", "flags"}, 2, OpMatch},
      {"fullmatch", {"pattern", "string", "flags"}, 2, OpFullmatch},
      {"findall", {"pattern", "string", "flags"}, 2, OpFindall},
      {"finditer", {"pattern", "string", "flags"}, 2, OpFinditer},
      {"sub", {"pattern", "repl", "string", "count", "flags"}, 4, OpSub},
      {"subn", {"pattern", "repl", "string", "count", "flags"}, 4, OpSubn},
      {"split", {"pattern", "string", "maxsplit", "flags"}, 3, OpSplit},
  };
  return kSpecs[which];
}

template <int kWhich>
Result<Value> moduleFunction(const Value&, Args args, Kwargs kwargs) {
  const FunctionSpec& spec = specOf(kWhich);
  if (!args.empty()) {
    if (PatternState* st = PatternOf(args[0])) {
      Args rest = args.subspan(1);
      if (kwargs.empty()) return spec.op(args[0], *st, rest);
      std::vector<Value> merged = TRY(MergeKeywords(spec.name, MethodParams(spec.name), rest, kwargs));
      return spec.op(args[0], *st, merged);
    }
  }
  std::vector<Value> merged;
  Args all = args;
  if (!kwargs.empty()) {
    merged = TRY(MergeKeywords(spec.name, spec.params, args, kwargs));
    all = merged;
  }
  std::optional<PatternText> pt;
  if (!all.empty()) pt = patternText(all[0]);
  if (!pt) return Err("TypeError", std::string(spec.name) + "() pattern must be str or bytes");
  int64_t flags = OptInt(all, spec.flagsAt, 0);
  Value pattern = TRY(compiled(all[0], *pt, flags));
  std::vector<Value> rest;
  for (size_t i = 1; i < all.size(); ++i)
    if (i != spec.flagsAt) rest.push_back(all[i]);
  return spec.op(pattern, *PatternOf(pattern), rest);
}

Result<Value> reCompile(const Value&, Args args, Kwargs kwargs) {
  std::optional<PatternText> pt;
  if (!args.empty()) pt = patternText(args[0]);
  if (!pt) return Err("TypeError", "compile() pattern must be str or bytes");
  int64_t flags = OptInt(args, 1, 0);
  for (const object::Kwarg& kw : kwargs)
    if (kw.name->view() == "flags" && (kw.value.IsSmallInt() || kw.value.IsBool())) flags = OptInt(Args(&kw.value, 1), 0, 0);
  return compiled(args[0], *pt, flags, true);
}

Result<Value> reEscape(const Value&, Args args) {
  std::optional<PatternText> pt;
  if (!args.empty()) pt = patternText(args[0]);
  if (!pt) return Value(object::NewStr(""));
  std::string out;
  out.reserve(pt->text.size() + 8);
  for (char c : pt->text) {
    if (std::string_view("\\.+*?()|[]{}^$").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  if (pt->isBytes) return Value(object::NewBytes(std::move(out)));
  return Value(object::NewStr(std::move(out)));
}

// The Scanner class, written in the language over the module's own members.
constexpr const char* kScannerSource = R"krv(
class Scanner:
    def __init__(self, lexicon, flags=0):
        self.lexicon = lexicon
        self._gids = []
        parts = []
        gid = 1
        for phrase, action in lexicon:
            self._gids.append(gid)
            parts.append("(" + phrase + ")")
            gid += 1 + compile(phrase, flags).groups
        self.scanner = compile("|".join(parts), flags)

    def scan(self, string):
        result = []
        i = 0
        n = len(string)
        while i < n:
            m = self.scanner.match(string, i)
            if m is None or m.end() == i:
                break
            action = None
            for k, gid in enumerate(self._gids):
                if m.start(gid) != -1:
                    action = self.lexicon[k][1]
                    break
            if callable(action):
                self.match = m
                action = action(self, m.group())
            if action is not None:
                result.append(action)
            i = m.end()
        return result, string[i:]
)krv";

void addScanner(object::Module& m) {
  auto& eval = object::hooks().eval_source;
  if (!eval) return;
  auto ns = object::NewDict();
  for (const std::string& name : m.globals->Names())
    if (const Value* v = m.globals->Get(name); v && !v->IsUnbound())
      if (!ns->Set(Value(object::NewStr(name)), *v).ok()) return;
  Value nsv(ns);
  if (!eval(kScannerSource, true, nsv, nsv).ok()) return;
  auto found = ns->Get(Value(object::NewStr("Scanner")));
  if (found.ok() && found.value()) m.globals->Set("Scanner", *found.value());
}

}  // namespace

}  // namespace re

object::Ref<object::Module> ReModule() {
  using re::moduleFunction;
  ModuleBuilder b("re");
  b.exc("error", "re.error").exc("PatternError", "re.error");
  static constexpr std::pair<const char*, int> kFlags[] = {
      {"I", re::kIgnoreCase}, {"IGNORECASE", re::kIgnoreCase}, {"L", re::kLocale},  {"LOCALE", re::kLocale},
      {"M", re::kMultiline},  {"MULTILINE", re::kMultiline},   {"S", re::kDotAll},  {"DOTALL", re::kDotAll},
      {"U", re::kUnicode},    {"UNICODE", re::kUnicode},       {"X", re::kVerbose}, {"VERBOSE", re::kVerbose},
      {"DEBUG", re::kDebug},  {"A", re::kAscii},               {"ASCII", re::kAscii}};
  for (auto [name, value] : kFlags) b.value(name, object::Value::Int(value));
  b.kwfn("search", moduleFunction<0>)
      .kwfn("match", moduleFunction<1>)
      .kwfn("fullmatch", moduleFunction<2>)
      .kwfn("findall", moduleFunction<3>)
      .kwfn("finditer", moduleFunction<4>)
      .kwfn("sub", moduleFunction<5>)
      .kwfn("subn", moduleFunction<6>)
      .kwfn("split", moduleFunction<7>)
      .kwfn("compile", re::reCompile)
      .fn("escape", re::reEscape)
      .value("Pattern", object::Value(object::Ref<object::Class>(re::PatternClass())))
      .value("Match", object::Value(object::Ref<object::Class>(re::MatchClass())));
  object::Ref<object::Module> m = b.build();
  re::addScanner(*m);
  return m;
}

}  // namespace builtins
