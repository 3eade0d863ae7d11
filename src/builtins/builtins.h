// The builtin functions scripts call by name.
//
// Two process-wide tables hold the implementations: the positional table
// (Fn: output sink and positional values) and the keyword table (KwFn: the
// keywords too). Every undotted key of the keyword table is also a key of
// the positional table, so IsBuiltinName (the positional table) decides
// which bare names are builtins. The dotted keys ("dict.fromkeys",
// "int.from_bytes") are class attributes of the built-in types.
//
// Every call of a builtin goes through CallBuiltin, which prefers the
// keyword form: call expressions, the core's call hooks and Apply (used by
// native builtins to call the functions a script hands them) all reach the
// same implementation with the running interpreter's output writer.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "object/core/hooks.h"
#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins {

using Fn = object::Result<object::Value> (*)(object::OutputSink& out, object::Args args);
using KwFn = object::Result<object::Value> (*)(object::OutputSink& out, object::Args args,
                                               object::Kwargs kwargs);

// The table entries of a name; null when the table has none.
Fn FindFn(std::string_view name);
KwFn FindKwFn(std::string_view name);

// A function that calls the builtin of a name through CallBuiltin; null
// when neither table has the name.
KwFn Find(std::string_view name);

// Whether a bare name is a builtin (a key of the positional table).
bool IsBuiltinName(std::string_view name);
// Every key of both tables, each once.
std::vector<std::string_view> TableNames();

// A name a script added to the builtins module (one the tables, the
// constants and the exception classes do not have); nullopt otherwise.
std::optional<object::Value> ScriptBuiltin(std::string_view name);

// The one call path of a builtin, whoever calls it: the keyword form when
// the name has one (keywords possibly empty); else, without keywords, the
// positional form; "takes no keyword arguments" or "cannot create '%s'
// instances" otherwise.
object::Result<object::Value> CallBuiltin(object::OutputSink& out, std::string_view name, object::Args args,
                                          object::Kwargs kwargs);
// CallBuiltin's rule over table entries the caller found already (null
// when the table has none): calls through a Builtin record resolve its
// name once, not at every call.
object::Result<object::Value> CallEntries(object::OutputSink& out, std::string_view name, KwFn kw, Fn fn,
                                          object::Args args, object::Kwargs kwargs);

// Calls a function value with positional values on behalf of a native
// builtin (map's function, filter's predicate, sort keys), as the running
// interpreter calls it (same builtin, same output writer).
object::Result<object::Value> Apply(const object::Value& fn, object::Args args);

// A sink that drops everything written to it.
object::OutputSink& DiscardSink();

// Installs the five hooks through which the core treats builtin objects
// as types. Done once at start-up; calling it again changes nothing.
void InstallHooks();

}  // namespace builtins
