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

// str case mapping, character classes and the text codecs.
const object::MethodTable& StrCaseMethods();         // upper, lower, title, ...
const object::MethodTable& StrClassMethods();        // isalpha, isdigit, ...
const object::MethodTable& StrCodecMethods();        // encode
const object::MethodTable& BytesCodecMethods();      // decode
const object::MethodTable& ByteArrayCodecMethods();  // decode

}  // namespace methods
