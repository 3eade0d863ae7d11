// The class machinery as builtins: type, object, object.__new__,
// object.__init__, super, property, staticmethod, classmethod, method and
// types.GenericAlias. Each checks its arguments and builds one of the object
// core's values; what those values do is the core's business.
#pragma once

#include "builtins/builtins.h"

namespace builtins {

object::Result<object::Value> typeBuiltin(object::OutputSink&, object::Args args, object::Kwargs kw);
object::Result<object::Value> objectBuiltin(object::OutputSink&, object::Args args, object::Kwargs kw);
object::Result<object::Value> objectNew(object::OutputSink&, object::Args args, object::Kwargs kw);
object::Result<object::Value> objectInit(object::OutputSink&, object::Args args, object::Kwargs kw);
object::Result<object::Value> superBuiltin(object::OutputSink&, object::Args args, object::Kwargs kw);
object::Result<object::Value> propertyBuiltin(object::OutputSink&, object::Args args, object::Kwargs kw);
object::Result<object::Value> staticmethodBuiltin(object::OutputSink&, object::Args args, object::Kwargs kw);
object::Result<object::Value> classmethodBuiltin(object::OutputSink&, object::Args args, object::Kwargs kw);
object::Result<object::Value> methodBuiltin(object::OutputSink&, object::Args args, object::Kwargs kw);
object::Result<object::Value> genericAliasBuiltin(object::OutputSink&, object::Args args, object::Kwargs kw);

// Whether a builtin name stands for a type object (int, list, type, ...)
// rather than a function.
bool IsTypeName(std::string_view name);

}  // namespace builtins
