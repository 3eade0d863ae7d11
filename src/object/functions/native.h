// Native functions as the core calls them.
//
// A native method takes its receiver and positional arguments (borrowed) and
// returns a value or an error; the keyword form also takes keyword
// arguments, in call order. Method tables map a method name to one of these
// and are registered per type name (see methodregistry.h).
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class Str;

struct Kwarg {
  Ref<Str> name;  // interned
  Value value;
};

using Args = std::span<const Value>;
using Kwargs = std::span<const Kwarg>;

using NativeMethod = Result<Value> (*)(const Value& recv, Args args);
using NativeKwMethod = Result<Value> (*)(const Value& recv, Args args, Kwargs kwargs);

using MethodTable = std::unordered_map<std::string_view, NativeMethod>;
using KwMethodTable = std::unordered_map<std::string_view, NativeKwMethod>;

}  // namespace object
