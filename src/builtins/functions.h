// The bodies of the builtin functions, by family; table.cpp files them
// under their names. Positional forms are Fn, keyword forms KwFn (suffix Kw).
#pragma once

#include "builtins/builtins.h"

namespace builtins {

using object::Args;
using object::Kwargs;
using object::OutputSink;
using object::Result;
using object::Value;

// iteration.cpp
Result<Value> lenFn(OutputSink&, Args);
// A second argument switches to the sentinel form, where the first is a callable and not an
// iterable.
Result<Value> iterFn(OutputSink&, Args);
// The second argument, when given, is returned in place of StopIteration.
Result<Value> nextFn(OutputSink&, Args);
Result<Value> reversedFn(OutputSink&, Args);
Result<Value> enumerateFn(OutputSink&, Args);
// CallBuiltin prefers a registered Kw form even when no keywords are given, so a change to the
// argument checks of enumerateFn has to be made here as well.
Result<Value> enumerateKw(OutputSink&, Args, Kwargs);
Result<Value> zipFn(OutputSink&, Args);
// Takes strict as its one keyword and refuses others with a TypeError.
Result<Value> zipKw(OutputSink&, Args, Kwargs);
// The function comes first, then at least one iterable; with several, the function gets one item
// from each per call.
Result<Value> mapFn(OutputSink&, Args);
// None as the first argument keeps the truthy items.
Result<Value> filterFn(OutputSink&, Args);
Result<Value> anyFn(OutputSink&, Args);
Result<Value> allFn(OutputSink&, Args);

// ordering.cpp
Result<Value> minFn(OutputSink&, Args);
Result<Value> maxFn(OutputSink&, Args);
Result<Value> minKw(OutputSink&, Args, Kwargs);
Result<Value> maxKw(OutputSink&, Args, Kwargs);
Result<Value> sumFn(OutputSink&, Args);
Result<Value> sortedFn(OutputSink&, Args);
Result<Value> sortedKw(OutputSink&, Args, Kwargs);

// numbers.cpp
Result<Value> intFn(OutputSink&, Args);
Result<Value> intKw(OutputSink&, Args, Kwargs);
Result<Value> floatFn(OutputSink&, Args);
Result<Value> complexFn(OutputSink&, Args);
Result<Value> complexKw(OutputSink&, Args, Kwargs);
Result<Value> boolFn(OutputSink&, Args);
// No positional twin is declared: through CallEntries a call without keywords reaches a Kw form
// with an empty Kwargs.
Result<Value> intFromBytesKw(OutputSink&, Args, Kwargs);
// A name filed with just an Fn gets its keyword check from CallEntries, which answers a TypeError
// before the body runs.
Result<Value> floatFromHexFn(OutputSink&, Args);

// text.cpp
Result<Value> strFn(OutputSink&, Args);
Result<Value> bytesFn(OutputSink&, Args);
Result<Value> bytearrayFn(OutputSink&, Args);
Result<Value> bytesFromHexFn(OutputSink&, Args);
Result<Value> bytearrayFromHexFn(OutputSink&, Args);
Result<Value> bytesMaketransFn(OutputSink&, Args);
Result<Value> strMaketransFn(OutputSink&, Args);

// numeric.cpp
Result<Value> absFn(OutputSink&, Args);
Result<Value> roundFn(OutputSink&, Args);
Result<Value> divmodFn(OutputSink&, Args);
Result<Value> powFn(OutputSink&, Args);
Result<Value> hexFn(OutputSink&, Args);
Result<Value> binFn(OutputSink&, Args);
Result<Value> octFn(OutputSink&, Args);

// chars.cpp
Result<Value> ordFn(OutputSink&, Args);
Result<Value> chrFn(OutputSink&, Args);
Result<Value> hashFn(OutputSink&, Args);
Result<Value> reprFn(OutputSink&, Args);
Result<Value> asciiFn(OutputSink&, Args);
Result<Value> formatFn(OutputSink&, Args);

// containers.cpp
Result<Value> listFn(OutputSink&, Args);
Result<Value> tupleFn(OutputSink&, Args);
Result<Value> setFn(OutputSink&, Args);
// Gives the same Set type as setFn, told apart by its frozen flag.
Result<Value> frozensetFn(OutputSink&, Args);
Result<Value> dictFn(OutputSink&, Args);
// Shares the positional part with dictFn, then adds the keywords as entries with string keys.
Result<Value> dictKw(OutputSink&, Args, Kwargs);
// Takes the keys and an optional value; the class it is called on is not among the arguments.
Result<Value> dictFromkeysFn(OutputSink&, Args);
Result<Value> rangeFn(OutputSink&, Args);
Result<Value> sliceFn(OutputSink&, Args);
// Accepts bytes, a bytearray or another memoryview.
Result<Value> memoryviewFn(OutputSink&, Args);

// typetests.cpp
Result<Value> isinstanceFn(OutputSink&, Args);
Result<Value> issubclassFn(OutputSink&, Args);
Result<Value> abcRegisterFn(OutputSink&, Args);
Result<Value> getattrFn(OutputSink&, Args);
Result<Value> hasattrFn(OutputSink&, Args);
Result<Value> setattrFn(OutputSink&, Args);
Result<Value> delattrFn(OutputSink&, Args);
Result<Value> callableFn(OutputSink&, Args);
Result<Value> idFn(OutputSink&, Args);
Result<Value> dirFn(OutputSink&, Args);
Result<Value> varsFn(OutputSink&, Args);
Result<Value> globalsFn(OutputSink&, Args);
Result<Value> localsFn(OutputSink&, Args);

// lowered.cpp
Result<Value> importFn(OutputSink&, Args);
Result<Value> importKw(OutputSink&, Args, Kwargs);
Result<Value> importRelFn(OutputSink&, Args);
Result<Value> importFromFn(OutputSink&, Args);
Result<Value> withLookupFn(OutputSink&, Args);
Result<Value> egSplitFn(OutputSink&, Args);
Result<Value> egReraiseFn(OutputSink&, Args);

// print.cpp
Result<Value> printFn(OutputSink&, Args);
// The sink is whatever the caller of CallBuiltin passes; when Apply runs with no call hook
// installed that is DiscardSink, whose Write drops the text.
Result<Value> printKw(OutputSink&, Args, Kwargs);
Result<Value> inputFn(OutputSink&, Args);

// open.cpp
Result<Value> openFn(OutputSink&, Args);
Result<Value> openKw(OutputSink&, Args, Kwargs);

// standins.cpp: type() until the class machinery builtins take its place.
Result<Value> typeFn(OutputSink&, Args);

}  // namespace builtins
