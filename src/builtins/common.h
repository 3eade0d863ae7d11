// Helpers shared by the builtin families: argument-count texts, special
// methods of instances, and the draining and integer readings that several
// families and the native modules use. Internal to src/builtins and src/modules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builtins/builtins.h"
#include "object/numbers/int.h"
#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {
class Class;
class Str;
}

namespace builtins {

// "TypeError: <text>".
object::Error typeError(std::string text);
// The type name of a value as a std::string.
std::string typeName(const object::Value& v);

// The special method `name` found on an instance's class (never on the
// instance); null for other values or when no call hook is installed.
const object::Value* dunder(const object::Value& v, std::string_view name);
// The same by an interned name (a caller's static: no interning per call).
const object::Value* dunder(const object::Value& v, const object::Str* name);
// The same lookup on a class's metaclass.
const object::Value* metaDunder(const object::Value& cls, std::string_view name);
// Calls a special method found by dunder with self before the arguments.
object::Result<object::Value> callDunder(const object::Value& fn, const object::Value& self, object::Args args = {});
// Calls any callable through the call hook.
object::Result<object::Value> callValue(const object::Value& fn, object::Args args);

// obj.name through the full attribute protocol; nullopt when the attribute
// is missing (an AttributeError), other errors passed on.
object::Result<std::optional<object::Value>> attrOpt(const object::Value& v, std::string_view name);
// Calls obj.name() with no arguments; nullopt when there is no such
// attribute.
object::Result<std::optional<object::Value>> callAttr0(const object::Value& v, std::string_view name);

// A path-like text argument of a native function: a str, or the str an
// instance's __fspath__ returns; null for anything else, also when
// __fspath__ fails (each caller words its own error).
object::Ref<object::Str> argStr(object::Args args, size_t i);

// All items of an iterable, through the core's Iter.
object::Result<std::vector<object::Value>> collect(const object::Value& v);
// collect of the single argument; "TypeError: NAME() takes exactly one
// argument (N given)" otherwise.
object::Result<std::vector<object::Value>> collect1(object::Args args, std::string_view name);

// An integer argument for range and the math module: int64 ints, clamped
// wide ints, bools, and an instance's __index__ giving one of those.
std::optional<int64_t> rangeArg(const object::Value& v);
// An int or a bool as a GMP value (into out, which the caller initialised).
bool asBigInt(const object::Value& v, mpz_ptr out);

// Whether v is an instance of the type object t, and whether the class or
// built-in type c is a subclass of t: the rules of isinstance/issubclass
// without metaclass hooks. Never fail.
bool isInstanceOf(const object::Value& v, const object::Value& t);
bool subclassOf(const object::Value& c, const object::Value& t);
// The built-in type names (object::IsBuiltinTypeName): a Builtin with one of them is a type object.
bool isTypeName(std::string_view name);

}  // namespace builtins
