// The import operation: a module by its dotted name, built at most once per
// process, from the native-module registry, the embedded library or the
// search path (sys.path, or "." while it is empty), in that order.
#pragma once

#include <string_view>

#include "object/core/hooks.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace eval {

// The module of a full dotted name. A module made from source runs its
// body on an interpreter of its own whose printed output goes to `out`, or
// to the process's standard output when `out` is null. For "__main__" the
// entry of sys.modules wins when there is one.
object::Result<object::Value> LoadModule(std::string_view name, object::OutputSink* out);

// A non-empty sequence of "."-separated parts, each non-empty, of ASCII
// letters, "_" and (after the first character) ASCII digits.
bool SafeModuleName(std::string_view name);

// Calls `callable` as user code (sys._user_run): under confine::UserRun,
// with a module table (import cache, sys.modules) of its own and sys.path
// restored afterwards.
object::Result<object::Value> RunAsUserCode(const object::Value& callable);

// Installs LoadModule as the object core's import hook (start-up and every
// run).
void InstallImportHook();

}  // namespace eval
