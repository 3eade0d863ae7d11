// The per-kind rules of the attribute read, shared by the files of the
// attribute protocol (attr.cpp holds the entry points). Each rule gives the
// attribute, nullopt for a miss (the entry point words the AttributeError for
// the receiver's kind, so a miss that nobody reports builds no text), or the
// error of code it called.
#pragma once

#include <optional>

#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/functions/methodobj.h"
#include "object/namespaces/module.h"
#include "object/core/result.h"
#include "object/text/str.h"
#include "object/core/value.h"

namespace object {

using AttrLookup = Result<std::optional<Value>>;

AttrLookup readInstanceAttr(const Value& obj, Instance* inst, const Str* name);
AttrLookup readClassAttr(Class* cls, const Str* name);
AttrLookup readModuleAttr(Module* m, const Str* name);
AttrLookup readPropertyAttr(const Value& obj, Property* p, const Str* name);
AttrLookup readSuperAttr(Super* s, const Str* name);
// Functions, methods and their wrappers; nullopt passes the name on to the
// built-in values' rules.
AttrLookup readCallableAttr(const Value& v, const Str* name);

// The AttributeError a miss on obj reports.
Error attrMissError(const Value& obj, const Str* name);

}  // namespace object
