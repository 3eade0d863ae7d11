// Exception groups: construction, the split by a condition, the except*
// helpers and the six methods both group classes carry.
//
// The walks over members keep the groups they are inside on a stack; a
// member already on it (a group made to contain itself) is handled as a
// plain exception, so no walk can recurse without end.
#include "object/exceptions/excgroup.h"

#include <algorithm>

#include "object/functions/builtinmethod.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/namespaces/intern.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/exceptions/raise.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/text/textrepr.h"
#include "object/operators/equality.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

struct GroupNames {
  Ref<Str> message = Intern("message"), exceptions = Intern("exceptions"), args = Intern("args");
};
const GroupNames& groupFields() {
  static const GroupNames* n = new GroupNames();
  return *n;
}

Result<std::vector<Value>> collect(const Value& v) {
  Stepper next = TRY(Stepper::Open(v));
  std::vector<Value> out;
  for (;;) {
    IterStep s = TRY(next.Next());
    if (!s.more) return out;
    out.push_back(std::move(s.value));
  }
}

bool isPlainException(const Value& v) {
  auto* i = v.dyn<Instance>();
  return i != nullptr && IsSubclass(i->cls(), ExceptionClass());
}

// Nested groups are split recursively, so the depth is bounded like the
// other walks over nested values: a group nested deeper than that is a
// RecursionError, not an exhausted native stack.
Result<std::pair<Value, Value>> split(Instance* g, const ExcPredicate& test, std::vector<const Instance*>& active) {
  if (test(Value(Ref<Instance>(g)))) return std::pair<Value, Value>(Value(Ref<Instance>(g)), Value());
  NestingGuard guard;
  if (!guard.ok()) return NestingGuard::error("while splitting an exception group");
  active.push_back(g);
  GroupFields f = egFields(g);
  std::vector<Value> match, rest;
  for (const Value& m : f.members) {
    auto* sub = m.dyn<Instance>();
    if (IsExceptionGroup(m) && std::find(active.begin(), active.end(), sub) == active.end()) {
      auto parts = split(sub, test, active);
      if (parts.is_error()) {
        active.pop_back();
        return parts.error();
      }
      auto& [mm, rr] = parts.value();
      if (!mm.IsNone()) match.push_back(std::move(mm));
      if (!rr.IsNone()) rest.push_back(std::move(rr));
    } else if (test(m)) {
      match.push_back(m);
    } else {
      rest.push_back(m);
    }
  }
  active.pop_back();
  Value mv = match.empty() ? Value() : Value(egNew(g->cls(), f.message, std::move(match)));
  Value rv = rest.empty() ? Value() : Value(egNew(g->cls(), f.message, std::move(rest)));
  return std::pair<Value, Value>(std::move(mv), std::move(rv));
}

// The group a method was called on: an argument is required, and it must be
// an instance.
Result<Instance*> receiver(Args args, const char* method) {
  if (args.empty())
    return Err("TypeError", std::string("descriptor '") + method + "' of 'BaseExceptionGroup' object needs an argument");
  auto* g = args[0].dyn<Instance>();
  if (g == nullptr)
    return Err("TypeError", std::string("descriptor '") + method + "' requires a 'BaseExceptionGroup' object but received a '" +
                                std::string(TypeName(args[0])) + "'");
  return g;
}

Result<Value> groupInit(const Value&, Args args) {
  if (args.size() < 3) return Err("TypeError", "__new__() missing required arguments (msg and exceptions)");
  auto* g = args[0].dyn<Instance>();
  if (g == nullptr) return Value();
  TRY(egInit(g, args[1], args[2]));
  return Value();
}

Result<Value> groupStr(const Value&, Args args) {
  Instance* g = TRY(receiver(args, "__str__"));
  GroupFields f = egFields(g);
  size_t n = f.members.size();
  return Value(NewStr(f.message + " (" + std::to_string(n) + " sub-exception" + (n == 1 ? "" : "s") + ")"));
}

Result<Value> groupRepr(const Value&, Args args) {
  Instance* g = TRY(receiver(args, "__repr__"));
  GroupFields f = egFields(g);
  std::string out = g->cls()->name + "(" + StrRepr(f.message) + ", [";
  for (size_t i = 0; i < f.members.size(); ++i) {
    if (i) out += ", ";
    auto r = ReprErr(f.members[i]);
    if (r.ok()) out += r.value();
  }
  out += "])";
  return Value(NewStr(std::move(out)));
}

Result<Value> groupDerive(const Value&, Args args) {
  Instance* g = TRY(receiver(args, "derive"));
  if (args.size() < 2) return Err("TypeError", "derive() missing 1 required argument");
  std::vector<Value> members = TRY(collect(args[1]));
  return Value(egNew(g->cls(), egFields(g).message, std::move(members)));
}

Result<Value> groupSplit(const Value&, Args args) {
  Instance* g = TRY(receiver(args, "split"));
  if (args.size() < 2) return Err("TypeError", "split() missing 1 required argument");
  ExcPredicate test = TRY(egCondition(args[1]));
  auto [match, rest] = TRY(egSplit(g, test));
  return Value(NewTuple({std::move(match), std::move(rest)}));
}

Result<Value> groupSubgroup(const Value&, Args args) {
  Instance* g = TRY(receiver(args, "subgroup"));
  if (args.size() < 2) return Err("TypeError", "subgroup() missing 1 required argument");
  ExcPredicate test = TRY(egCondition(args[1]));
  auto parts = TRY(egSplit(g, test));
  return std::move(parts.first);
}

}  // namespace

void installExceptionGroupMethods(Class* base_group, Class* group) {
  struct Entry {
    const char* name;
    NativeMethod fn;
  };
  static constexpr Entry kMethods[] = {
      {"__init__", groupInit}, {"__str__", groupStr}, {"__repr__", groupRepr},
      {"derive", groupDerive}, {"split", groupSplit}, {"subgroup", groupSubgroup},
  };
  for (const Entry& e : kMethods) {
    Value m(New<BuiltinMethod>(Value(), e.fn, e.name));
    base_group->attrs.Set(Intern(e.name), m);
    group->attrs.Set(Intern(e.name), m);
  }
}

bool IsExceptionGroup(const Value& v) {
  auto* i = v.dyn<Instance>();
  return i != nullptr && IsSubclass(i->cls(), BaseExceptionGroupClass());
}

Status egInit(Instance* g, const Value& message, const Value& exceptions) {
  if (!message.Is(Kind::Str)) return Err("TypeError", "argument 1 must be str, not " + std::string(TypeName(message)));
  auto got = collect(exceptions);
  if (got.is_error()) return Err("TypeError", "second argument (exceptions) must be a sequence");
  std::vector<Value>& members = got.value();
  if (members.empty()) return Err("ValueError", "second argument (exceptions) must be a non-empty sequence");
  bool all_plain = true;
  for (size_t i = 0; i < members.size(); ++i) {
    if (!IsExceptionInstance(members[i]))
      return Err("ValueError", "Item " + std::to_string(i) + " of second argument (exceptions) is not an exception");
    all_plain = all_plain && isPlainException(members[i]);
  }
  if (g->cls() == ExceptionGroupClass() && !all_plain)
    return Err("TypeError", "Cannot nest BaseExceptions in an ExceptionGroup");
  if (g->cls() == BaseExceptionGroupClass() && all_plain) g->SetClass(Ref<Class>(ExceptionGroupClass()));
  const GroupNames& n = groupFields();
  g->SetField(n.message, message);
  g->SetField(n.exceptions, Value(NewTuple(std::move(members))));
  g->SetField(n.args, Value(NewTuple({message, exceptions})));
  return Ok();
}

Ref<Instance> egNew(Class* c, std::string_view message, std::vector<Value> members) {
  const GroupNames& n = groupFields();
  auto g = NewInstance(c);
  g->SetField(n.message, Value(NewStr(message)));
  g->SetField(n.exceptions, Value(NewTuple(members)));
  g->SetField(n.args, Value(NewTuple({Value(NewStr(message)), Value(NewList(std::move(members)))})));
  return g;
}

Ref<Instance> egNewAuto(std::string_view message, std::vector<Value> members) {
  Class* c = ExceptionGroupClass();
  for (const Value& m : members)
    if (m.Is(Kind::Instance) && !isPlainException(m)) c = BaseExceptionGroupClass();
  return egNew(c, message, std::move(members));
}

GroupFields egFields(const Instance* g) {
  GroupFields f;
  if (g == nullptr) return f;
  const GroupNames& n = groupFields();
  if (const Value* m = g->FindField(n.message.get()))
    if (auto* s = m->dyn<Str>()) f.message = s->value();
  if (const Value* x = g->FindField(n.exceptions.get()))
    if (auto* t = x->dyn<Tuple>()) f.members = t->CopyItems();
  return f;
}

Result<ExcPredicate> egCondition(const Value& k) {
  auto bad = [] { return Err("TypeError", "catching classes that do not inherit from BaseException is not allowed"); };
  if (auto* t = k.dyn<Tuple>()) {
    for (const Value& item : t->items()) {
      auto* c = item.dyn<Class>();
      if (c == nullptr || !IsExceptionClass(c)) return bad();
    }
  } else if (auto* c = k.dyn<Class>()) {
    if (!IsExceptionClass(c)) return bad();
  } else {
    if (!hooks().call) return Err("TypeError", "condition must be an exception type or callable");
    return ExcPredicate([k](const Value& e) {
      Value arg[] = {e};
      auto r = hooks().call(k, arg);
      if (r.is_error()) return false;
      auto t = TruthyErr(r.value());
      return t.ok() && t.value();
    });
  }
  return ExcPredicate([k](const Value& e) {
    auto r = ExcMatches(e, k);
    return r.ok() && r.value();
  });
}

Result<std::pair<Value, Value>> egSplit(Instance* g, const ExcPredicate& test) {
  std::vector<const Instance*> active;
  return split(g, test, active);
}

Result<std::pair<Value, Value>> EGSplitOne(const Value& caught, const Value& condition) {
  if (caught.IsNone()) return std::pair<Value, Value>();
  // An except* clause names exception classes, as an except clause does: a
  // callable there would be called as a condition and anything else would
  // silently never match, so both are refused like a bad except target.
  if (!condition.Is(Kind::Tuple) && !condition.Is(Kind::Class))
    return Err("TypeError", "catching classes that do not inherit from BaseException is not allowed");
  ExcPredicate test = TRY(egCondition(condition));
  if (IsExceptionGroup(caught)) return egSplit(caught.as<Instance>(), test);
  if (test(caught)) return std::pair<Value, Value>(Value(egNewAuto("", {caught})), Value());
  return std::pair<Value, Value>(Value(), caught);
}

std::optional<Error> EGReraise(const Value& caught, const Value& rest, const Value& raised) {
  std::vector<Value> items;
  if (auto* l = raised.dyn<List>()) items = l->items;
  if (!rest.IsNone()) items.push_back(rest);
  if (items.empty()) return std::nullopt;
  if (items.size() == 1) return Error::Raised(items[0]);
  std::string message = IsExceptionGroup(caught) ? egFields(caught.as<Instance>()).message : std::string();
  return Error::Raised(Value(egNewAuto(message, std::move(items))));
}

}  // namespace object
