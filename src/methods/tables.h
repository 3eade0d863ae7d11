// The method tables of the built-in types, one function per type family,
// entered into the core's registries by Install (install.h).
#pragma once

#include "object/functions/native.h"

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

// Numbers and sets.
const object::MethodTable& IntMethods();  // also bool's, through the registry
const object::MethodTable& FloatMethods();
const object::MethodTable& ComplexMethods();
const object::MethodTable& SetMethods();
const object::MethodTable& FrozenSetMethods();  // the set algebra of SetMethods, and copy

// str.format and str.format_map (the format engine and % formatting are
// wired in by Install as well).
const object::KwMethodTable& StrFormatKwMethods();

// Native iterators: __iter__, __next__, __length_hint__.
const object::MethodTable& IteratorMethods();

// File objects: one table for the four file type names.
const object::MethodTable& FileMethods();

}  // namespace methods
