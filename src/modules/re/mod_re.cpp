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
