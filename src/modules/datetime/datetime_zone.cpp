// The native _datetime module: tzinfo, timezone, the checked calls into
// tzinfo objects, and the IsoCalendarDate tuple.
#include <cstdio>

#include "modules/datetime/datetime_native.h"
#include "object/classes/attr.h"
#include "object/functions/builtin.h"
#include "object/exceptions/exc.h"
#include "object/operators/hash.h"
#include "object/core/hooks.h"
#include "object/namespaces/intern.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/classes/subclass.h"
#include "object/containers/tuple.h"

namespace builtins::dtn {

using namespace object;

bool IsTzinfo(const Value& v) {
  Class* c = ClassOf(v);
  return c && IsSubclass(c, TzinfoClass());
}

namespace {

std::string typeRepr(const Value& v) {
  if (hooks().type_object) return Repr(hooks().type_object(v));
  return "<class '" + std::string(TypeName(v)) + "'>";
}

Result<std::string> strOf(const Value& v) { return DisplayErr(v); }

}  // namespace

Result<Value> TzOffset(const Value& tz, const Value& arg, const char* which) {
  if (tz.IsNone()) return Value();
  if (ClassOf(tz) == TimezoneClass()) {
    State* z = StateOf(tz, Type::Zone);
    if (z && which[0] == 'u') return z->tz;
    if (z) return Value();
  }
  Value off = TRY(Call(tz, which, Args(&arg, 1)));
  if (off.IsNone()) return off;
  State* d = StateOf(off, Type::Delta);
  if (d == nullptr)
    return Err("TypeError", std::string("tzinfo.") + which + "() must return None or timedelta, not '" +
                                typeRepr(off) + "'");
  i128 us = DeltaMicros(*d);
  if (us <= -i128{86400000000} || us >= i128{86400000000})
    return Err("ValueError", std::string(which) + "()=" + TRY(strOf(off)) +
                                 ", must be strictly between -timedelta(hours=24) and timedelta(hours=24)");
  return off;
}

Result<Value> TzName(const Value& tz, const Value& arg) {
  if (tz.IsNone()) return Value();
  Value name = TRY(Call(tz, "tzname", Args(&arg, 1)));
  if (!name.IsNone() && !name.Is(Kind::Str) && !(ClassOf(name) && IsSubclass(ClassOf(name), BuiltinBaseClass("str"))))
    return Err("TypeError", "tzinfo.tzname() must return None or string, not '" + typeRepr(name) + "'");
  return name;
}

namespace {

// ---- tzinfo ----

Result<Value> notOverridden(Args args, const char* what) {
  (void)args;
  return Err("NotImplementedError", std::string("tzinfo subclass must override ") + what + "()");
}
// tzinfo instances hold no state: any arguments are accepted and ignored.
Result<Value> tzinfoNew(const Value&, Args args, Kwargs) {
  return Value(NewInstance(TRY(NewClassArg(args, "datetime.tzinfo"))));
}
Result<Value> tzinfoTzname(const Value&, Args args) { return notOverridden(args, "tzname"); }
Result<Value> tzinfoUtcoffset(const Value&, Args args) { return notOverridden(args, "utcoffset"); }
Result<Value> tzinfoDst(const Value&, Args args) { return notOverridden(args, "dst"); }

Result<Value> tzinfoFromutc(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "fromutc() takes exactly one argument");
  const Value& self = args[0];
  Value dt = args[1];
  State* s = StateOf(dt, Type::DateTime);
  if (s == nullptr) return Err("TypeError", "fromutc() requires a datetime argument");
  if (!s->tz.Identical(self)) return Err("ValueError", "dt.tzinfo is not self");
  Value dtoff = TRY(Call(dt, "utcoffset", {}));
  if (dtoff.IsNone()) return Err("ValueError", "fromutc() requires a non-None utcoffset() result");
  Value dtdst = TRY(Call(dt, "dst", {}));
  if (dtdst.IsNone()) return Err("ValueError", "fromutc() requires a non-None dst() result");
  State* a = StateOf(dtoff, Type::Delta);
  State* b = StateOf(dtdst, Type::Delta);
  i128 delta = DeltaMicros(*a) - DeltaMicros(*b);
  if (delta != 0) {
    Value d = TRY(DeltaFromMicros(delta));
    dt = TRY(Call(dt, "__add__", Args(&d, 1)));
    dtdst = TRY(Call(dt, "dst", {}));
    if (dtdst.IsNone()) return Err("ValueError", "fromutc(): dt.dst gave inconsistent results; cannot convert");
  }
  return Call(dt, "__add__", Args(&dtdst, 1));
}

Result<Value> tzinfoReduce(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "__reduce__() needs an argument");
  const Value& self = args[0];
  Value initArgs(NewTuple());
  auto getter = TRY(GetAttrOpt(self, Intern("__getinitargs__").get()));
  if (getter) initArgs = TRY(CallFunction(*getter, {}));
  Value state;
  if (auto* inst = self.dyn<Instance>(); inst && !inst->FieldNames().empty()) state = inst->Dict();
  return Value(NewTuple({Value(static_cast<Obj*>(ClassOf(self))), initArgs, state}));
}

// ---- timezone ----

State* zoneSelf(Args args) { return args.empty() ? nullptr : StateOf(args[0], Type::Zone); }

#define ZONE_SELF(name)        \
  State* s = zoneSelf(args);   \
  if (s == nullptr) return NeedsSelf(name, "datetime.timezone")

Value makeZone(Class* cls, const Value& offset, const Value& name) {
  auto st = NewState(Type::Zone);
  st->tz = offset;
  st->name = name;
  return WrapState(cls, std::move(st));
}

Result<Value> zoneNew(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(NewClassArg(args, "datetime.timezone"));
  Value p[2];
  TRY(BindParams("timezone.__new__", {"offset", "name"}, 1, 0, args.subspan(1), kw, p));
  State* off = StateOf(p[0], Type::Delta);
  if (off == nullptr) return Err("TypeError", "offset must be a timedelta");
  Value name;
  if (p[1].IsUnbound()) {
    if (DeltaMicros(*off) == 0) return GetAttr(args[0], Intern("utc").get());
  } else if (!p[1].Is(Kind::Str)) {
    return Err("TypeError", "name must be a string");
  } else {
    name = p[1];
  }
  i128 us = DeltaMicros(*off);
  if (us <= -i128{86400000000} || us >= i128{86400000000})
    return Err("ValueError",
               "offset must be a timedelta strictly between -timedelta(hours=24) and timedelta(hours=24).");
  return makeZone(cls, p[0], name);
}

Result<Value> zoneInitArgs(const Value&, Args args) {
  ZONE_SELF("__getinitargs__");
  if (s->name.IsNone()) return Value(NewTuple({s->tz}));
  return Value(NewTuple({s->tz, s->name}));
}

Result<Value> zoneEq(const Value&, Args args) {
  ZONE_SELF("__eq__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* o = StateOf(args[1], Type::Zone);
  if (o == nullptr) return Value::NotImplemented();
  return Value::Bool(CompareDelta(*StateOf(s->tz), *StateOf(o->tz)) == 0);
}

Result<Value> zoneHash(const Value&, Args args) {
  ZONE_SELF("__hash__");
  auto h = TRY(HashOfErr(s->tz));
  return Value::Int(h ? *h : 0);
}

Result<Value> zoneRepr(const Value&, Args args) {
  ZONE_SELF("__repr__");
  if (args[0].Identical(UtcZone())) return Value(NewStr("datetime.timezone.utc"));
  std::string out = ClassPath(args[0]) + "(" + TRY(ReprErr(s->tz));
  if (!s->name.IsNone()) out += ", " + TRY(ReprErr(s->name));
  return Value(NewStr(out + ")"));
}

std::string nameFromOffset(const State& off) {
  i128 us = DeltaMicros(off);
  if (us == 0) return "UTC";
  char sign = '+';
  if (us < 0) sign = '-', us = -us;
  int64_t hours = static_cast<int64_t>(us / 3600000000), rest = static_cast<int64_t>(us % 3600000000);
  int64_t minutes = rest / 60000000;
  rest %= 60000000;
  int64_t seconds = rest / 1000000, micro = rest % 1000000;
  char buf[64];
  if (micro)
    std::snprintf(buf, sizeof buf, "UTC%c%02lld:%02lld:%02lld.%06lld", sign, static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds), static_cast<long long>(micro));
  else if (seconds)
    std::snprintf(buf, sizeof buf, "UTC%c%02lld:%02lld:%02lld", sign, static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
  else
    std::snprintf(buf, sizeof buf, "UTC%c%02lld:%02lld", sign, static_cast<long long>(hours),
                  static_cast<long long>(minutes));
  return buf;
}

Status dtArg(Args args, const char* what) {
  if (args.size() != 2) return Err("TypeError", std::string(what) + "() takes exactly one argument");
  if (args[1].IsNone() || StateOf(args[1], Type::DateTime)) return Ok();
  return Err("TypeError", std::string(what) + "() argument must be a datetime instance or None");
}

Result<Value> zoneUtcoffset(const Value&, Args args) {
  ZONE_SELF("utcoffset");
  TRY(dtArg(args, "utcoffset"));
  return s->tz;
}

Result<Value> zoneTzname(const Value&, Args args) {
  ZONE_SELF("tzname");
  TRY(dtArg(args, "tzname"));
  if (!s->name.IsNone()) return s->name;
  return Value(NewStr(nameFromOffset(*StateOf(s->tz))));
}

Result<Value> zoneStr(const Value&, Args args) {
  ZONE_SELF("__str__");
  Value a[2] = {args[0], Value()};
  return Call(args[0], "tzname", Args(a + 1, 1));
}

Result<Value> zoneDst(const Value&, Args args) {
  ZONE_SELF("dst");
  TRY(dtArg(args, "dst"));
  return Value();
}

Result<Value> zoneFromutc(const Value&, Args args) {
  ZONE_SELF("fromutc");
  State* dt = args.size() == 2 ? StateOf(args[1], Type::DateTime) : nullptr;
  if (dt == nullptr) return Err("TypeError", "fromutc() argument must be a datetime instance or None");
  if (!dt->tz.Identical(args[0])) return Err("ValueError", "fromutc: dt.tzinfo is not self");
  return Call(args[1], "__add__", Args(&s->tz, 1));
}

// ---- IsoCalendarDate ----

Result<Value> isoNew(const Value&, Args args) {
  if (args.size() != 4 || !args[0].Is(Kind::Class))
    return Err("TypeError", "IsoCalendarDate.__new__() takes exactly 3 positional arguments");
  Ref<Instance> inst = NewInstance(args[0].as<Class>());
  inst->payload = Value(NewTuple({args[1], args[2], args[3]}));
  return Value(std::move(inst));
}

Tuple* isoItems(Args args) {
  if (args.empty()) return nullptr;
  auto* inst = args[0].dyn<Instance>();
  return inst ? inst->payload.dyn<Tuple>() : nullptr;
}

template <int kIndex>
Result<Value> isoField(const Value&, Args args) {
  Tuple* t = isoItems(args);
  if (t == nullptr || t->items().size() < 3) return NeedsSelf("field", "IsoCalendarDate");
  return t->items()[kIndex];
}

Result<Value> isoRepr(const Value&, Args args) {
  Tuple* t = isoItems(args);
  if (t == nullptr || t->items().size() < 3) return NeedsSelf("__repr__", "IsoCalendarDate");
  std::string out = std::string(ClassOf(args[0])->name) + "(year=" + TRY(DisplayErr(t->items()[0])) +
                    ", week=" + TRY(DisplayErr(t->items()[1])) + ", weekday=" + TRY(DisplayErr(t->items()[2])) + ")";
  return Value(NewStr(std::move(out)));
}

Result<Value> isoReduce(const Value&, Args args) {
  Tuple* t = isoItems(args);
  if (t == nullptr) return NeedsSelf("__reduce__", "IsoCalendarDate");
  Value tupleType = BuiltinValue("tuple");
  Value plain(NewTuple(t->CopyItems()));
  return Value(NewTuple({tupleType, Value(NewTuple({plain}))}));
}

}  // namespace

void InstallTzinfoMethods(Class* c) {
  AddKwMethod(c, "__new__", tzinfoNew);
  AddMethod(c, "tzname", tzinfoTzname);
  AddMethod(c, "utcoffset", tzinfoUtcoffset);
  AddMethod(c, "dst", tzinfoDst);
  AddMethod(c, "fromutc", tzinfoFromutc);
  AddMethod(c, "__reduce__", tzinfoReduce);
}

void InstallTimezoneMethods(Class* c) {
  AddKwMethod(c, "__new__", zoneNew);
  AddMethod(c, "__getinitargs__", zoneInitArgs);
  AddMethod(c, "__eq__", zoneEq);
  AddMethod(c, "__hash__", zoneHash);
  AddMethod(c, "__repr__", zoneRepr);
  AddMethod(c, "__str__", zoneStr);
  AddMethod(c, "utcoffset", zoneUtcoffset);
  AddMethod(c, "tzname", zoneTzname);
  AddMethod(c, "dst", zoneDst);
  AddMethod(c, "fromutc", zoneFromutc);
}

void InstallIsoCalendarMethods(Class* c) {
  AddMethod(c, "__new__", isoNew);
  AddProperty(c, "year", isoField<0>);
  AddProperty(c, "week", isoField<1>);
  AddProperty(c, "weekday", isoField<2>);
  AddMethod(c, "__repr__", isoRepr);
  AddMethod(c, "__reduce__", isoReduce);
}

Value MakeZoneValue(Class* cls, const Value& offset, const Value& name) { return makeZone(cls, offset, name); }

}  // namespace builtins::dtn

#undef ZONE_SELF
