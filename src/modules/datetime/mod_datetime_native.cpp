// The _datetime module: native date, time, datetime, timedelta, tzinfo and
// timezone classes that the embedded datetime module takes over its own
// script classes (`from _datetime import *` at its end, as CPython does),
// with the behaviour of datetime.py's text. The classes live for the
// process; their parts are in datetime_*.cpp.
#include <vector>

#include "modules/datetime/datetime_native.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/namespaces/intern.h"
#include "object/text/str.h"
#include "object/classes/subclass.h"

namespace builtins {

namespace dtn {

using namespace object;

Value MakeZoneValue(Class* cls, const Value& offset, const Value& name);

namespace {

Class* build(const char* name, Class* base, void (*install)(Class*)) {
  Class* c = NewNativeClass(name, base);
  install(c);
  return c;
}

void setConst(Class* c, const char* name, Result<Value> v) {
  if (v.ok()) c->attrs.Set(Intern(name), v.take_value());
}

}  // namespace

Class* DeltaClass() {
  static Class* c = build("timedelta", nullptr, InstallDeltaMethods);
  return c;
}
Class* DateClass() {
  static Class* c = build("date", nullptr, InstallDateMethods);
  return c;
}
Class* TimeClass() {
  static Class* c = build("time", nullptr, InstallTimeMethods);
  return c;
}
Class* DateTimeClass() {
  static Class* c = build("datetime", DateClass(), InstallDateTimeMethods);
  return c;
}
Class* TzinfoClass() {
  static Class* c = build("tzinfo", nullptr, InstallTzinfoMethods);
  return c;
}
Class* TimezoneClass() {
  static Class* c = build("timezone", TzinfoClass(), InstallTimezoneMethods);
  return c;
}
Class* IsoCalendarClass() {
  static Class* c = [] {
    Class* k = NewNativeClass("IsoCalendarDate", BuiltinBaseClass("tuple"));
    k->builtin_base = "tuple";
    InstallIsoCalendarMethods(k);
    return k;
  }();
  return c;
}

Value UtcZone() {
  static const Value* v = new Value(MakeZoneValue(TimezoneClass(), MakeDelta(0, 0, 0).take_value(), Value()));
  return *v;
}

void InstallClassConstants() {
  static bool done = false;
  if (done) return;
  done = true;
  Class* td = DeltaClass();
  setConst(td, "min", MakeDelta(-kMaxDeltaDays, 0, 0));
  setConst(td, "max", MakeDelta(kMaxDeltaDays, 86399, 999999));
  setConst(td, "resolution", MakeDelta(0, 0, 1));
  Class* d = DateClass();
  d->attrs.Set(Intern("min"), MakeDate(d, 1, 1, 1));
  d->attrs.Set(Intern("max"), MakeDate(d, 9999, 12, 31));
  setConst(d, "resolution", MakeDelta(1, 0, 0));
  Class* t = TimeClass();
  setConst(t, "min", NewTime(t, 0, 0, 0, 0, Value(), 0));
  setConst(t, "max", NewTime(t, 23, 59, 59, 999999, Value(), 0));
  setConst(t, "resolution", MakeDelta(0, 0, 1));
  Class* dt = DateTimeClass();
  setConst(dt, "min", NewDateTime(dt, 1, 1, 1, 0, 0, 0, 0, Value(), 0));
  setConst(dt, "max", NewDateTime(dt, 9999, 12, 31, 23, 59, 59, 999999, Value(), 0));
  setConst(dt, "resolution", MakeDelta(0, 0, 1));
  Class* tz = TimezoneClass();
  tz->attrs.Set(Intern("utc"), UtcZone());
  tz->attrs.Set(Intern("min"), MakeZoneValue(tz, MakeDelta(0, -(23 * 3600 + 59 * 60), 0).take_value(), Value()));
  tz->attrs.Set(Intern("max"), MakeZoneValue(tz, MakeDelta(0, 23 * 3600 + 59 * 60, 0).take_value(), Value()));
}

}  // namespace dtn

object::Ref<object::Module> DatetimeNativeModule() {
  using namespace dtn;
  InstallClassConstants();
  auto cls = [](object::Class* c) { return object::Value(object::Ref<object::Class>(c)); };
  return ModuleBuilder("_datetime")
      .value("date", cls(DateClass()))
      .value("time", cls(TimeClass()))
      .value("datetime", cls(DateTimeClass()))
      .value("timedelta", cls(DeltaClass()))
      .value("tzinfo", cls(TzinfoClass()))
      .value("timezone", cls(TimezoneClass()))
      .value("UTC", UtcZone())
      .value("MINYEAR", object::Value::Int(1))
      .value("MAXYEAR", object::Value::Int(9999))
      .value("__doc__", object::Value(object::NewStr("Fast implementation of the datetime type.")))
      .build();
}

}  // namespace builtins
