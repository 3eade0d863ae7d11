// The builtin function table: the first set of builtins the evaluator
// needs. Conversions and containers build on the core's records; anything
// that needs the general operator protocol goes through object/binary.h.
#include <cmath>
#include <string>
#include <unordered_map>

#include "builtins/builtins.h"
#include "builtins/classmachinery.h"
#include "builtins/iterate.h"
#include "object/builtin.h"
#include "object/class.h"
#include "object/dict.h"
#include "object/instance.h"
#include "object/intern.h"
#include "object/list.h"
#include "object/range.h"
#include "object/repr.h"
#include "object/str.h"
#include "object/truth.h"
#include "object/tuple.h"
#if __has_include("object/binary.h")
#include "object/binary.h"
#define KORVO_HAVE_BINARY 1
#endif

namespace builtins {

using namespace object;

namespace {

Error noKeywords(std::string_view name) {
  return Err("TypeError", std::string(name) + "() takes no keyword arguments");
}

Error arity(std::string_view name, size_t want, size_t got) {
  return Err("TypeError", std::string(name) + "() takes exactly " + (want == 1 ? "one argument" : std::to_string(want) + " arguments") +
                              " (" + std::to_string(got) + " given)");
}

Result<Value> print(OutputSink& out, Args args, Kwargs kwargs) {
  std::string sep = " ", end = "\n";
  for (const Kwarg& k : kwargs) {
    std::string_view n = k.name->view();
    if (n != "sep" && n != "end" && n != "file" && n != "flush")
      return Err("TypeError", "'" + std::string(n) + "' is an invalid keyword argument for print()");
    if (n == "sep" || n == "end") {
      std::string* dst = n == "sep" ? &sep : &end;
      if (k.value.IsNone()) continue;
      auto* s = k.value.dyn<Str>();
      if (s == nullptr) return Err("TypeError", std::string(n) + " must be None or a string, not " + std::string(TypeName(k.value)));
      *dst = s->value();
    }
  }
  std::string text;
  for (size_t i = 0; i < args.size(); i++) {
    if (i > 0) text += sep;
    text += TRY(DisplayErr(args[i]));
  }
  text += end;
  out.Write(text);
  return Value();
}

Result<Value> len(OutputSink&, Args args, Kwargs kw) {
  if (!kw.empty()) return noKeywords("len");
  if (args.size() != 1) return arity("len", 1, args.size());
  const Value& v = args[0];
  if (auto* s = v.dyn<Str>()) return Value::Int(s->RuneLen());
  if (auto* l = v.dyn<List>()) return Value::Int(int64_t(l->items.size()));
  if (auto* t = v.dyn<Tuple>()) return Value::Int(int64_t(t->items().size()));
  if (auto* d = v.dyn<Dict>()) return Value::Int(d->size());
  if (auto* r = v.dyn<Range>()) return Value::Int(TRY(r->Len()));
  return Err("TypeError", "object of type '" + std::string(TypeName(v)) + "' has no len()");
}

Result<int64_t> intArg(const Value& v) {
  if (v.IsSmallInt()) return v.AsSmallInt();
  if (v.IsBool()) return int64_t(v.AsBool());
  return Err("TypeError", "'" + std::string(TypeName(v)) + "' object cannot be interpreted as an integer");
}

Result<Value> range(OutputSink&, Args args, Kwargs kw) {
  if (!kw.empty()) return noKeywords("range");
  if (args.empty()) return Err("TypeError", "range expected at least 1 argument, got 0");
  if (args.size() > 3) return Err("TypeError", "range expected at most 3 arguments, got " + std::to_string(args.size()));
  int64_t start = 0, stop, step = 1;
  if (args.size() == 1) {
    stop = TRY(intArg(args[0]));
  } else {
    start = TRY(intArg(args[0]));
    stop = TRY(intArg(args[1]));
    if (args.size() == 3) step = TRY(intArg(args[2]));
  }
  if (step == 0) return Err("ValueError", "range() arg 3 must not be zero");
  return Value(New<Range>(start, stop, step));
}

Result<Value> repr(OutputSink&, Args args, Kwargs kw) {
  if (!kw.empty()) return noKeywords("repr");
  if (args.size() != 1) return arity("repr", 1, args.size());
  return Value(NewStr(TRY(ReprErr(args[0]))));
}

Result<Value> str(OutputSink&, Args args, Kwargs) {
  if (args.empty()) return Value(NewStr(""));
  if (args[0].Is(Kind::Str)) return args[0];
  return Value(NewStr(TRY(DisplayErr(args[0]))));
}

Result<Value> boolFn(OutputSink&, Args args, Kwargs) {
  if (args.empty()) return Value::Bool(false);
  return Value::Bool(TRY(TruthyErr(args[0])));
}

Result<Value> intFn(OutputSink&, Args args, Kwargs) {
  if (args.empty()) return Value::Int(0);
  const Value& v = args[0];
  if (v.IsSmallInt() || v.Is(Kind::BigInt)) return v;
  if (v.IsBool()) return Value::Int(v.AsBool());
  if (v.IsFloat()) {
    double d = std::trunc(v.AsFloat());
    if (std::isnan(d)) return Err("ValueError", "cannot convert float NaN to integer");
    if (std::isinf(d)) return Err("OverflowError", "cannot convert float infinity to integer");
    if (d >= -9.2e18 && d <= 9.2e18) return Value::Int(int64_t(d));
    return Err("OverflowError", "int too large");
  }
  if (auto* s = v.dyn<Str>()) {
    std::string t(s->view());
    size_t a = t.find_first_not_of(" \t\n\r"), b = t.find_last_not_of(" \t\n\r");
    std::string core = a == std::string::npos ? "" : t.substr(a, b - a + 1);
    size_t i = 0;
    if (i < core.size() && (core[i] == '+' || core[i] == '-')) i++;
    bool ok = i < core.size() && core.size() - i <= 18;
    for (size_t j = i; j < core.size(); j++) ok = ok && core[j] >= '0' && core[j] <= '9';
    if (!ok) return Err("ValueError", "invalid literal for int() with base 10: " + Repr(v));
    return Value::Int(std::stoll(core));
  }
  return Err("TypeError", "int() argument must be a string, a bytes-like object or a real number, not '" +
                              std::string(TypeName(v)) + "'");
}

Result<Value> floatFn(OutputSink&, Args args, Kwargs) {
  if (args.empty()) return Value::Float(0);
  const Value& v = args[0];
  if (v.IsFloat()) return v;
  double d;
  if (AsFloat(v, d)) return Value::Float(d);
  if (auto* s = v.dyn<Str>()) {
    std::string t(s->view());
    char* end = nullptr;
    d = std::strtod(t.c_str(), &end);
    while (end && (*end == ' ' || *end == '\n' || *end == '\t')) end++;
    if (t.empty() || end == nullptr || *end != '\0') return Err("ValueError", "could not convert string to float: " + Repr(v));
    return Value::Float(d);
  }
  return Err("TypeError", "float() argument must be a string or a real number, not '" + std::string(TypeName(v)) + "'");
}

Result<Value> list(OutputSink&, Args args, Kwargs) {
  if (args.empty()) return Value(NewList());
  return Value(NewList(TRY(Collect(args[0]))));
}

Result<Value> tuple(OutputSink&, Args args, Kwargs) {
  if (args.empty()) return Value(NewTuple());
  if (args[0].Is(Kind::Tuple)) return args[0];
  return Value(NewTuple(TRY(Collect(args[0]))));
}

Result<Value> dict(OutputSink&, Args args, Kwargs kw) {
  Ref<Dict> d = NewDict();
  if (!args.empty()) {
    if (auto* src = args[0].dyn<Dict>()) {
      for (int64_t i = 0; i < src->size(); i++) TRY(d->Set(src->KeyAt(i), src->ValueAt(i)));
    } else {
      for (const Value& item : TRY(Collect(args[0]))) {
        auto pair = TRY(Collect(item));
        if (pair.size() != 2)
          return Err("ValueError", "dictionary update sequence element has length " + std::to_string(pair.size()) + "; 2 is required");
        TRY(d->Set(pair[0], pair[1]));
      }
    }
  }
  for (const Kwarg& k : kw) TRY(d->Set(Value(k.name), k.value));
  return Value(d);
}

// Whether v is an instance of the single class-like cls.
Result<bool> isInstanceOne(const Value& v, const Value& cls) {
  if (auto* c = cls.dyn<Class>()) {
    if (auto* i = v.dyn<Instance>()) return IsSubclass(i->cls(), c);
    return c == ObjectClass();
  }
  if (auto* b = cls.dyn<Builtin>()) {
    std::string_view tn = TypeName(v);
    if (b->name == "object") return true;
    if (b->name == tn) return true;
    if (b->name == "int" && v.IsBool()) return true;
    return false;
  }
  if (auto* t = cls.dyn<Tuple>()) {
    for (const Value& c : t->items())
      if (TRY(isInstanceOne(v, c))) return true;
    return false;
  }
  return Err("TypeError", "isinstance() arg 2 must be a type, a tuple of types, or a union");
}

Result<Value> isinstance(OutputSink&, Args args, Kwargs kw) {
  if (!kw.empty()) return noKeywords("isinstance");
  if (args.size() != 2) return Err("TypeError", "isinstance expected 2 arguments, got " + std::to_string(args.size()));
  return Value::Bool(TRY(isInstanceOne(args[0], args[1])));
}

Result<Value> abs(OutputSink&, Args args, Kwargs kw) {
  if (!kw.empty()) return noKeywords("abs");
  if (args.size() != 1) return arity("abs", 1, args.size());
  const Value& v = args[0];
  if (v.IsSmallInt() && v.AsSmallInt() != INT64_MIN) return Value::Int(v.AsSmallInt() < 0 ? -v.AsSmallInt() : v.AsSmallInt());
  if (v.IsBool()) return Value::Int(v.AsBool());
  if (v.IsFloat()) return Value::Float(std::fabs(v.AsFloat()));
  return Err("TypeError", "bad operand type for abs(): '" + std::string(TypeName(v)) + "'");
}

Result<Value> enumerate(OutputSink&, Args args, Kwargs) {
  if (args.empty()) return Err("TypeError", "enumerate() missing required argument 'iterable'");
  int64_t start = args.size() > 1 ? TRY(intArg(args[1])) : 0;
  std::vector<Value> out;
  for (const Value& v : TRY(Collect(args[0]))) out.push_back(Value(NewTuple({Value::Int(start++), v})));
  return Value(NewList(std::move(out)));
}

Result<Value> zip(OutputSink&, Args args, Kwargs) {
  std::vector<std::vector<Value>> cols;
  size_t n = SIZE_MAX;
  for (const Value& a : args) {
    cols.push_back(TRY(Collect(a)));
    n = std::min(n, cols.back().size());
  }
  std::vector<Value> out;
  if (cols.empty()) n = 0;
  for (size_t i = 0; i < n; i++) {
    std::vector<Value> row;
    for (auto& c : cols) row.push_back(c[i]);
    out.push_back(Value(NewTuple(std::move(row))));
  }
  return Value(NewList(std::move(out)));
}

#ifdef KORVO_HAVE_BINARY
Result<bool> less(const Value& a, const Value& b) {
  return TRY(TruthyErr(TRY(Binary(int64_t(token::Type::Less), a, b))));
}

Result<Value> minmax(Args args, Kwargs kw, bool isMax, std::string_view name) {
  if (!kw.empty()) return noKeywords(name);
  std::vector<Value> items;
  if (args.size() == 1) items = TRY(Collect(args[0]));
  else items.assign(args.begin(), args.end());
  if (items.empty()) return Err("ValueError", std::string(name) + "() iterable argument is empty");
  Value best = items[0];
  for (size_t i = 1; i < items.size(); i++) {
    bool better = isMax ? TRY(less(best, items[i])) : TRY(less(items[i], best));
    if (better) best = items[i];
  }
  return best;
}
Result<Value> min(OutputSink&, Args args, Kwargs kw) { return minmax(args, kw, false, "min"); }
Result<Value> max(OutputSink&, Args args, Kwargs kw) { return minmax(args, kw, true, "max"); }

Result<Value> sum(OutputSink&, Args args, Kwargs) {
  if (args.empty()) return Err("TypeError", "sum() takes at least 1 positional argument (0 given)");
  Value total = args.size() > 1 ? args[1] : Value::Int(0);
  for (const Value& v : TRY(Collect(args[0]))) total = TRY(Binary(int64_t(token::Type::Plus), total, v));
  return total;
}

Result<Value> sorted(OutputSink&, Args args, Kwargs kw) {
  if (args.size() != 1) return Err("TypeError", "sorted expected 1 argument, got " + std::to_string(args.size()));
  bool reverse = false;
  for (const Kwarg& k : kw) {
    if (k.name->view() == "reverse") reverse = Truthy(k.value);
    else return Err("TypeError", "'" + std::string(k.name->view()) + "' is an invalid keyword argument for sort()");
  }
  std::vector<Value> items = TRY(Collect(args[0]));
  // Insertion into a stable merge: comparisons may fail, so no std::sort.
  std::vector<Value> out;
  out.reserve(items.size());
  for (Value& v : items) {
    size_t lo = 0, hi = out.size();
    while (lo < hi) {
      size_t mid = (lo + hi) / 2;
      bool before = reverse ? TRY(less(out[mid], v)) : TRY(less(v, out[mid]));
      if (before) hi = mid;
      else lo = mid + 1;
    }
    out.insert(out.begin() + lo, std::move(v));
  }
  return Value(NewList(std::move(out)));
}
#endif

const std::unordered_map<std::string_view, KwFn>& table() {
  static const std::unordered_map<std::string_view, KwFn> t = {
      {"print", print}, {"len", len}, {"range", range}, {"repr", repr}, {"str", str},
      {"bool", boolFn}, {"int", intFn}, {"float", floatFn}, {"list", list}, {"tuple", tuple},
      {"dict", dict}, {"isinstance", isinstance}, {"abs", abs},
      {"type", typeBuiltin},
      {"object", objectBuiltin},
      {"object.__new__", objectNew},
      {"object.__init__", objectInit},
      {"super", superBuiltin},
      {"property", propertyBuiltin},
      {"staticmethod", staticmethodBuiltin},
      {"classmethod", classmethodBuiltin},
      {"method", methodBuiltin},
      {"types.GenericAlias", genericAliasBuiltin},
      {"enumerate", enumerate}, {"zip", zip},
#ifdef KORVO_HAVE_BINARY
      {"min", min}, {"max", max}, {"sum", sum}, {"sorted", sorted},
#endif
  };
  return t;
}

}  // namespace

KwFn Find(std::string_view name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : it->second;
}

}  // namespace builtins
