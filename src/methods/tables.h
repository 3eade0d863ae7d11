// The method tables of the built-in types, one function per type family,
// entered into the core's registries by Install (install.h).
#pragma once

#include "object/native.h"

namespace methods {

const object::MethodTable& ListMethods();
const object::KwMethodTable& ListKwMethods();  // sort
const object::MethodTable& TupleMethods();
const object::MethodTable& RangeMethods();
const object::MethodTable& DictMethods();
const object::KwMethodTable& DictKwMethods();  // update, keyword form
const object::MethodTable& DictViewMethods();  // isdisjoint of keys and items views

// str.format and str.format_map (the format engine and % formatting are
// wired in by Install as well).
const object::KwMethodTable& StrFormatKwMethods();

}  // namespace methods
