// The builtin functions scripts call by name.
//
// Each builtin is a KwFn: the running interpreter's output sink (where
// print writes), the positional and the keyword arguments. Find gives the
// function of a name, or null when the table has none; Builtin values
// (object/builtin.h) carry only the name and are called through here.
#pragma once

#include <string_view>

#include "object/hooks.h"
#include "object/native.h"
#include "object/result.h"
#include "object/value.h"

namespace builtins {

using KwFn = object::Result<object::Value> (*)(object::OutputSink& out, object::Args args,
                                               object::Kwargs kwargs);

KwFn Find(std::string_view name);

}  // namespace builtins
