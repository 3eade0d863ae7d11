// The native method registries of built-in types: type name ("str", "list",
// "memoryview", ...) -> method name -> native method. Filled at start-up by
// the built-in type methods and read without a lock afterwards; the
// attribute read of built-in values looks methods up here.
//
// Two registries: the positional one and the keyword one (the few methods
// that take keyword arguments: list.sort, dict.update, str.format). A bound
// read consults the keyword registry first (d.update is the keyword form);
// the unbound read through a type object consults the positional one first
// (dict.update is the positional form). bool has no table of its own: the
// int methods serve it, with the receiver turned into 0 or 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "object/functions/native.h"
#include "object/text/str.h"
#include "object/core/value.h"

namespace object {

// Adds (or replaces) the methods of one type.
void RegisterBuiltinMethods(std::string_view type_name, const MethodTable& methods);
void RegisterBuiltinKwMethods(std::string_view type_name, const KwMethodTable& methods);

// Moves on whenever a table is added to or replaced, so callers may cache
// what a look-up found together with the generation it was found in.
// Inline: every cached method call site compares it.
namespace registry_detail {
extern uint64_t g_generation;
}
inline uint64_t BuiltinMethodsGeneration() { return registry_detail::g_generation; }

// The registered method, or null.
NativeMethod FindBuiltinMethod(std::string_view type_name, std::string_view method);
NativeKwMethod FindBuiltinKwMethod(std::string_view type_name, std::string_view method);

// A registered method bound to v (a new BuiltinMethod on every read), by
// v's type name and the method's interned name: the keyword registry, then
// the positional one, then for a bool the int methods. nullopt when none is
// registered.
std::optional<Value> BindRegistryMethod(const Value& v, const Str* method);

// The method of a built-in type read through its type object (`str.upper`):
// an unbound BuiltinMethod that takes the receiver as its first argument.
// The positional registry first (for "bool" also the int table, on the
// bool turned into 0 or 1), then the keyword one.
std::optional<Value> UnboundMethod(std::string_view type_name, std::string_view method);

// The names registered for a type in both registries, each once, sorted by
// their bytes. No bool fallback: "bool" has none.
std::vector<std::string> TypeMethodNames(std::string_view type_name);

}  // namespace object
