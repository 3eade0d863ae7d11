// The builtin functions scripts call by name.
//
// Two process-wide tables hold the implementations: the positional table
// (Fn: output sink and positional values) and the keyword table (KwFn: the
// keywords too). Every undotted key of the keyword table is also a key of
// the positional table, so IsBuiltinName (the positional table) decides
// which bare names are builtins. The dotted keys ("dict.fromkeys",
// "int.from_bytes") are class attributes of the built-in types.
//
// Each way of calling picks a table in its own order: call syntax prefers
// the keyword form, the call hooks the positional one, and Apply (used by
// native builtins to call the functions a script hands them) prefers the
// keyword form but discards anything the callee prints.
#pragma once

#include <string_view>

#include "object/hooks.h"
#include "object/native.h"
#include "object/result.h"
#include "object/value.h"

namespace builtins {

using Fn = object::Result<object::Value> (*)(object::OutputSink& out, object::Args args);
using KwFn = object::Result<object::Value> (*)(object::OutputSink& out, object::Args args,
                                               object::Kwargs kwargs);

// The table entries of a name; null when the table has none.
Fn FindFn(std::string_view name);
KwFn FindKwFn(std::string_view name);

// A function that calls the builtin of a name as call syntax does
// (CallSyntax); null when neither table has the name.
KwFn Find(std::string_view name);

// Whether a bare name is a builtin (a key of the positional table).
bool IsBuiltinName(std::string_view name);

// A call written in a script, f(...): the keyword form first, else the
// positional form when no keywords were passed.
object::Result<object::Value> CallSyntax(object::OutputSink& out, std::string_view name, object::Args args,
                                         object::Kwargs kwargs);
// A call through the core's call hook: the positional form first.
object::Result<object::Value> CallFromHook(object::OutputSink& out, std::string_view name, object::Args args);
// A call through the call-with-keywords hook: the keyword form first, else
// the positional form with the keywords dropped.
object::Result<object::Value> CallKwFromHook(object::OutputSink& out, std::string_view name, object::Args args,
                                             object::Kwargs kwargs);

// Calls a function value with positional values on behalf of a native
// builtin (map's function, filter's predicate, sort keys).
object::Result<object::Value> Apply(const object::Value& fn, object::Args args);

// A sink that drops everything written to it.
object::OutputSink& DiscardSink();

// Installs the five hooks through which the core treats builtin objects
// as types. Done once at start-up; calling it again changes nothing.
void InstallHooks();

}  // namespace builtins
