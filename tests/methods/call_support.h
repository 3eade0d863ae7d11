// Calling built-in methods the way a script does: read the attribute off
// the value, then call the bound method. Errors are compared by their text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "methods/install.h"
#include "object/classes/attr.h"
#include "object/functions/builtinmethod.h"
#include "object/exceptions/exc.h"
#include "object/namespaces/intern.h"
#include "object/text/repr.h"
#include "object/text/str.h"

namespace methods::testing {

using namespace object;

inline Result<Value> CallMethod(const Value& recv, std::string_view name, std::vector<Value> args = {},
                                std::vector<Kwarg> kwargs = {}) {
  Install();
  auto attr = BuiltinValueAttr(recv, Intern(name).get());
  if (attr.is_error()) return attr.take_error();
  if (!attr.value()) return Err("AttributeError", "no attribute " + std::string(name));
  auto* m = attr.value()->dyn<BuiltinMethod>();
  if (m == nullptr) return Err("TypeError", "not a method");
  return m->Call(args, kwargs);
}

inline Kwarg Kw(std::string_view name, Value v) { return Kwarg{Intern(name), std::move(v)}; }

// "Class: message" of an error, or "ok: REPR" of a value.
inline std::string Outcome(const Result<Value>& r) {
  if (r.is_error()) return ErrorText(r.error());
  return "ok: " + Repr(r.value());
}

inline Value S(std::string_view s) { return Value(NewStr(s)); }
inline Value I(int64_t i) { return Value::Int(i); }

}  // namespace methods::testing
