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

// str: search, split and strip, building, padding
const object::MethodTable& StrSearchMethods();  // find, rfind, index, rindex, count, startswith, endswith
const object::MethodTable& StrSplitMethods();   // split, rsplit, splitlines, partition, rpartition
const object::MethodTable& StrStripMethods();   // strip, lstrip, rstrip
const object::MethodTable& StrBuildMethods();   // replace, join, translate, removeprefix, removesuffix
const object::MethodTable& StrPadMethods();     // ljust, rjust, center, zfill, expandtabs

// str case mapping, character classes and the text codecs.
const object::MethodTable& StrCaseMethods();         // upper, lower, title, ...
const object::MethodTable& StrClassMethods();        // isalpha, isdigit, ...
const object::MethodTable& StrCodecMethods();        // encode
const object::MethodTable& BytesCodecMethods();      // decode
const object::MethodTable& ByteArrayCodecMethods();  // decode

}  // namespace methods
