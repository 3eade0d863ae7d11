// The native method registries of built-in types: type name ("str", "list",
// "memoryview", ...) -> method name -> native method. Filled at start-up by
// the built-in type methods and read without a lock afterwards; the
// attribute read of built-in values looks methods up here.
#pragma once

#include <string_view>

#include "object/native.h"

namespace object {

// Adds (or replaces) the methods of one type.
void RegisterBuiltinMethods(std::string_view type_name, const MethodTable& methods);
void RegisterBuiltinKwMethods(std::string_view type_name, const KwMethodTable& methods);

// The registered method, or null.
NativeMethod FindBuiltinMethod(std::string_view type_name, std::string_view method);
NativeKwMethod FindBuiltinKwMethod(std::string_view type_name, std::string_view method);

}  // namespace object
