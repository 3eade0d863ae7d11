// Building a native module: every constructor of the registry binds its
// members through this one helper, so functions become builtin_function
// values the same way everywhere (no receiver; keyword forms get their
// keywords) and exception classes come from the core's registry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "object/classes/class.h"
#include "object/functions/builtinmethod.h"
#include "object/namespaces/intern.h"
#include "object/exceptions/exc.h"
#include "object/namespaces/module.h"

namespace builtins {

class ModuleBuilder {
 public:
  explicit ModuleBuilder(std::string name) : m_(object::NewModule(std::move(name))) {}

  // A positional function member; the receiver it is called with is None.
  ModuleBuilder& fn(std::string_view name, object::NativeMethod f) {
    return value(name, object::Value(object::New<object::BuiltinMethod>(object::Value(), f, std::string(name))));
  }
  // One positional member per row of a table of N like members: row(i), for
  // i an std::integral_constant 0..N-1, gives the member's name and function
  // (a function template instantiated for row i).
  template <size_t N, class Row>
  ModuleBuilder& fnRows(Row row) {
    [&]<size_t... I>(std::index_sequence<I...>) {
      (fnPair(row(std::integral_constant<size_t, I>{})), ...);
    }(std::make_index_sequence<N>());
    return *this;
  }
  // A function member that takes keywords.
  ModuleBuilder& kwfn(std::string_view name, object::NativeKwMethod f) {
    return value(name, object::Value(object::New<object::BuiltinMethod>(object::Value(), f, std::string(name))));
  }
  // Constants, classes, submodules.
  ModuleBuilder& value(std::string_view name, object::Value v) {
    m_->globals->Set(name, std::move(v));
    return *this;
  }
  // The exception class registered under `registered` (dotted, e.g.
  // "json.JSONDecodeError"), bound under `name`.
  ModuleBuilder& exc(std::string_view name, std::string_view registered) {
    if (object::Class* c = object::FindExceptionClass(registered))
      value(name, object::Value(object::Ref<object::Class>(c)));
    return *this;
  }

  // A member bound earlier, for a second name holding the same object
  // (time.perf_counter is time.monotonic); None when there is none.
  object::Value get(std::string_view name) const {
    const object::Value* v = m_->globals->Get(name);
    return v ? *v : object::Value();
  }

  object::Ref<object::Module> build() { return std::move(m_); }

 private:
  void fnPair(std::pair<const char*, object::NativeMethod> member) { fn(member.first, member.second); }

  object::Ref<object::Module> m_;
};

// A method of a native class: a builtin function in the class namespace,
// called with the instance first.
inline void AddNativeMethod(object::Class* c, const char* name, object::NativeMethod f) {
  c->attrs.Set(object::Intern(name), object::Value(object::New<object::BuiltinMethod>(object::Value(), f, name)));
}
inline void AddNativeMethod(object::Class* c, const char* name, object::NativeKwMethod f) {
  c->attrs.Set(object::Intern(name), object::Value(object::New<object::BuiltinMethod>(object::Value(), f, name)));
}

}  // namespace builtins
