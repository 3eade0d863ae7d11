// The matcher. One function per pattern kind; recursion follows the MPat
// tree, which is as high as its syntax tree (bounded by the parser).
//
// Sequences are read by index with the length checked at every access: a
// sub-pattern may run script code (an __eq__) that shrinks the very list
// being matched, and a vanished item makes the pattern fail rather than read
// past the end. Only the starred slice is copied.
#include "matchpat/match.h"

#include <array>
#include <string>

#include "object/functions/builtin.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/operators/equality.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"

namespace matchpat {
namespace {

using object::Err;
using object::Ref;
using object::Str;

void BindUnlessBlank(MatchHost& host, std::string_view name, const Value& v) {
  if (!name.empty() && name != "_") host.Bind(name, v);
}

// A comparison that raises counts as unequal.
bool EqualOrFalse(const Value& a, const Value& b) {
  auto eq = object::EqualErr(a, b);
  return eq.ok() && eq.value();
}

bool SingletonMatch(const Value& subject, const Value& literal) {
  if (literal.IsNone()) return subject.IsNone();
  if (literal.IsBool()) return subject.IsBool() && subject.AsBool() == literal.AsBool();
  return EqualOrFalse(subject, literal);
}

// The items of a list or tuple; everything else is no sequence here. A
// sub-pattern may run code that changes the list: read them again after.
std::optional<std::span<const Value>> SeqElements(const Value& v) {
  if (auto* l = v.dyn<object::List>()) return l->items;
  if (auto* t = v.dyn<object::Tuple>()) return t->items();
  return std::nullopt;
}

Result<bool> MatchAt(const MPat& p, const Value& subject, size_t i,
                     std::span<const Value> vals, MatchHost& host) {
  auto items = SeqElements(subject);
  if (!items || i >= items->size()) return false;
  Value item = (*items)[i];  // kept alive while its sub-pattern runs
  return MatchPat(p, item, vals, host);
}

Result<bool> MatchSequence(const MPat& p, const Value& subject, std::span<const Value> vals,
                           MatchHost& host) {
  auto items = SeqElements(subject);
  if (!items) return false;
  Value keep = subject;
  const size_t n = p.Elts.size();
  const size_t len = items->size();
  if (p.StarIdx < 0) {
    if (len != n) return false;
    for (size_t i = 0; i < n; ++i)
      if (!TRY(MatchAt(p.Elts[i], subject, i, vals, host))) return false;
    return true;
  }
  const size_t s = static_cast<size_t>(p.StarIdx);
  if (len + 1 < n) return false;
  for (size_t i = 0; i < s; ++i)
    if (!TRY(MatchAt(p.Elts[i], subject, i, vals, host))) return false;
  const size_t after = n - s - 1;
  for (size_t k = 0; k < after; ++k)
    if (!TRY(MatchAt(p.Elts[s + 1 + k], subject, len - after + k, vals, host))) return false;
  if (!p.StarName.empty() && p.StarName != "_") {
    items = SeqElements(subject);
    size_t end = std::min(len - after, items->size());
    std::vector<Value> middle;
    if (s < end) middle.assign(items->begin() + s, items->begin() + end);
    host.Bind(p.StarName, Value(object::NewList(std::move(middle))));
  }
  return true;
}

Result<bool> MatchMapping(const MPat& p, const Value& subject, std::span<const Value> vals,
                          MatchHost& host) {
  auto* d = subject.dyn<object::Dict>();
  if (d == nullptr) return false;
  Ref<object::Dict> dict(d);
  for (size_t i = 0; i < p.Elts.size(); ++i) {
    std::optional<Value> found = TRY(dict->Get(vals[p.KeyIdx[i]]));
    if (!found) return false;
    if (!TRY(MatchPat(p.Elts[i], *found, vals, host))) return false;
  }
  if (!p.RestName.empty() && p.RestName != "_") {
    // The rest: a copy without the matched keys, in insertion order.
    Ref<object::Dict> rest = dict->Copy();
    for (int64_t idx : p.KeyIdx) TRY(rest->Delete(vals[idx]));
    host.Bind(p.RestName, Value(rest));
  }
  return true;
}

// The class name the class-pattern errors show.
std::string ClassName(const Value& cls) {
  if (auto* c = cls.dyn<object::Class>()) return c->name;
  if (auto* b = cls.dyn<object::Builtin>()) return b->name;
  return std::string(object::TypeName(cls));
}

// Built-in type objects that match their subject itself with one
// positional sub-pattern.
bool SelfMatchType(const Value& cls) {
  auto* b = cls.dyn<object::Builtin>();
  if (b == nullptr) return false;
  static constexpr std::array<std::string_view, 11> kSelfMatching = {
      "bool", "bytes", "dict", "float", "frozenset", "int",
      "list", "object", "set", "str", "tuple"};
  for (std::string_view n : kSelfMatching)
    if (b->name == n) return true;
  return false;
}

// Reads an attribute for a class pattern and matches it; a failed read is
// no match.
Result<bool> MatchAttr(const MPat& sub, const Value& subject, const Ref<Str>& name,
                       std::span<const Value> vals, MatchHost& host) {
  auto attr = host.GetAttr(subject, name);
  if (!attr.ok()) return false;
  return MatchPat(sub, attr.value(), vals, host);
}

Result<bool> MatchClass(const MPat& p, const Value& subject, std::span<const Value> vals,
                        MatchHost& host) {
  const Value& cls = vals[p.ClassIdx];
  if (!TRY(IsInstance(subject, cls, host))) return false;
  if (p.NPos > 0) {
    if (SelfMatchType(cls)) {
      if (p.NPos != 1)
        return Err("TypeError", ClassName(cls) + "() accepts 1 positional sub-pattern");
      if (!TRY(MatchPat(p.Elts[0], subject, vals, host))) return false;
    } else {
      std::vector<Ref<Str>> names;
      if (!MatchArgsOf(cls, names))
        return Err("TypeError", ClassName(cls) +
                                    "() accepts no positional sub-patterns (no __match_args__)");
      if (static_cast<int64_t>(names.size()) < p.NPos)
        return Err("TypeError", ClassName(cls) + "() accepts " + std::to_string(names.size()) +
                                    " positional sub-pattern(s)");
      for (int64_t i = 0; i < p.NPos; ++i)
        if (!TRY(MatchAttr(p.Elts[i], subject, names[i], vals, host))) return false;
    }
  }
  for (size_t k = 0; k < p.KwNames.size(); ++k) {
    if (!TRY(MatchAttr(p.Elts[p.NPos + k], subject, object::Intern(p.KwNames[k]), vals, host)))
      return false;
  }
  return true;
}

}  // namespace

Result<bool> MatchCase(const Lowered& lowered, const Value& subject, MatchHost& host) {
  std::vector<Value> vals;
  vals.reserve(lowered.vals.size());
  for (const ast::Expr* e : lowered.vals) vals.push_back(TRY(host.Eval(e)));
  return MatchPat(*lowered.pat, subject, vals, host);
}

Result<bool> MatchPat(const MPat& p, const Value& subject, std::span<const Value> vals,
                      MatchHost& host) {
  switch (p.Kind) {
    case MKind::kWildcard:
      return true;
    case MKind::kCapture:
      BindUnlessBlank(host, p.Name, subject);
      return true;
    case MKind::kValue: {
      const Value& v = vals[p.ValueIdx];
      return p.UseIs ? SingletonMatch(subject, v) : EqualOrFalse(subject, v);
    }
    case MKind::kAs:
      if (!TRY(MatchPat(*p.Sub, subject, vals, host))) return false;
      BindUnlessBlank(host, p.Name, subject);
      return true;
    case MKind::kOr:
      for (const MPat& alt : p.Elts)
        if (TRY(MatchPat(alt, subject, vals, host))) return true;
      return false;
    case MKind::kSequence:
      return MatchSequence(p, subject, vals, host);
    case MKind::kMapping:
      return MatchMapping(p, subject, vals, host);
    case MKind::kClass:
      return MatchClass(p, subject, vals, host);
  }
  return Err("SystemError", "unknown pattern kind " + std::to_string(static_cast<int64_t>(p.Kind)));
}

Result<bool> IsInstance(const Value& value, const Value& cls, MatchHost& host) {
  if (auto* c = cls.dyn<object::Class>()) {
    auto* inst = value.dyn<object::Instance>();
    if (inst == nullptr) return false;
    return c == object::ObjectClass() || object::IsSubclass(inst->cls(), c);
  }
  if (auto* t = cls.dyn<object::Tuple>()) {
    // Tuples of tuples can be nested arbitrarily deep by a script.
    object::NestingGuard guard;
    if (!guard.ok()) return object::NestingGuard::error("in __instancecheck__");
    for (const Value& item : t->items())
      if (TRY(IsInstance(value, item, host))) return true;
    return false;
  }
  if (cls.Is(object::Kind::Builtin)) return host.MatchInstance(cls, value);
  return false;
}

bool MatchArgsOf(const Value& cls, std::vector<Ref<Str>>& names) {
  auto* c = cls.dyn<object::Class>();
  if (c == nullptr) return false;
  const Value* ma = object::ClassLookup(c, "__match_args__");
  if (ma == nullptr) return false;
  auto* t = ma->dyn<object::Tuple>();
  if (t == nullptr) return false;
  names.clear();
  for (const Value& item : t->items()) {
    auto* s = item.dyn<Str>();
    if (s == nullptr) return false;
    names.push_back(object::Intern(s));
  }
  return true;
}

}  // namespace matchpat
