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

// bytes and bytearray
const object::MethodTable& BytesSearchMethods();    // one table for both type names
const object::MethodTable& BytesSplitMethods();       // split, rsplit, partition, rpartition
const object::MethodTable& ByteArraySplitMethods();   // the same with bytearray results
const object::MethodTable& BytesRewriteMethods();     // replace, strip, lstrip, rstrip, hex
const object::MethodTable& ByteArrayRewriteMethods(); // replace and hex, bytearray results
const object::MethodTable& BytesTextMethods();      // padding, classes, case, join, translate
const object::MethodTable& ByteArrayTextMethods();  // the same but join, with bytearray results
const object::MethodTable& ByteArrayMutators();     // copy, append, extend, pop, clear

}  // namespace methods
