/*
 * Connects the method tables to the interpreter core under the type names scripts see. A static
 * initialiser calls Install(), which passes each table to the registry by name, then sets the
 * formatting hooks. Several names take more than one table, and some tables serve more than one
 * name.
 */
#include "methods/install.h"

#include "methods/tables.h"
#include "object/operators/binary.h"
#include "object/classes/dunder.h"
#include "object/text/format.h"
#include "object/functions/methodregistry.h"
#include "methods/percent.h"
#include "object/core/hooks.h"

namespace methods {

void Install() {
  // The lambda runs while this local static is initialised, so concurrent callers wait for it to
  // finish. Nothing it calls may call Install() again, since re-entering the initialisation is
  // undefined.
  static const bool done = [] {
    using object::RegisterBuiltinKwMethods;
    using object::RegisterBuiltinMethods;
    RegisterBuiltinMethods("list", ListMethods());
    RegisterBuiltinMethods("dict", DictMethods());
    RegisterBuiltinMethods("tuple", TupleMethods());
    // The views' isdisjoint: one function, a table of its own per name.
    RegisterBuiltinMethods("dict_keys", DictViewMethods());
    RegisterBuiltinMethods("dict_items", DictViewMethods());
    RegisterBuiltinMethods("range", RangeMethods());
    // bytes and bytearray
    RegisterBuiltinMethods("bytes", BytesSearchMethods());
    RegisterBuiltinMethods("bytes", BytesSplitMethods());
    RegisterBuiltinMethods("bytes", BytesRewriteMethods());
    RegisterBuiltinMethods("bytes", BytesTextMethods());
    // The search table is the only one bytearray shares with bytes.
    RegisterBuiltinMethods("bytearray", BytesSearchMethods());
    RegisterBuiltinMethods("bytearray", ByteArraySplitMethods());
    RegisterBuiltinMethods("bytearray", ByteArrayRewriteMethods());
    RegisterBuiltinMethods("bytearray", ByteArrayTextMethods());
    RegisterBuiltinMethods("bytearray", ByteArrayMutators());
    RegisterBuiltinMethods("str", StrSearchMethods());
    RegisterBuiltinMethods("str", StrSplitMethods());
    RegisterBuiltinMethods("str", StrStripMethods());
    RegisterBuiltinMethods("str", StrBuildMethods());
    RegisterBuiltinMethods("str", StrPadMethods());
    RegisterBuiltinMethods("str", StrCaseMethods());
    RegisterBuiltinMethods("str", StrClassMethods());
    RegisterBuiltinMethods("str", StrCodecMethods());
    RegisterBuiltinMethods("bytes", BytesCodecMethods());
    RegisterBuiltinMethods("bytearray", ByteArrayCodecMethods());
    // Numbers and sets.
    RegisterBuiltinMethods("int", IntMethods());
    RegisterBuiltinMethods("float", FloatMethods());
    RegisterBuiltinMethods("complex", ComplexMethods());
    RegisterBuiltinMethods("set", SetMethods());
    RegisterBuiltinMethods("frozenset", FrozenSetMethods());
    RegisterBuiltinMethods("iterator", IteratorMethods());
    // One table suits all four names because the file methods test binary() on each call.
    for (const char* file : {"TextIOWrapper", "BufferedReader", "BufferedWriter", "BufferedRandom"})
      RegisterBuiltinMethods(file, FileMethods());
    // "update" is also in DictMethods(), with a narrower function that takes exactly one dict;
    // this one also accepts mappings, pairs and keywords.
    RegisterBuiltinKwMethods("dict", DictKwMethods());
    RegisterBuiltinKwMethods("list", ListKwMethods());
    // Formatting: str.format, the % operator of str and bytes, and the
    // __format__ of built-in values.
    RegisterBuiltinKwMethods("str", StrFormatKwMethods());
    object::hooks().percent_format = &object::PercentFormat;
    object::hooks().percent_format_bytes = &object::PercentFormatBytes;
    object::SetFormatValue(&object::FormatValue);
    return true;
  }();
  (void)done;
}

namespace {
// The comma expression calls Install() for its effect. Initialisation order across source files is
// unspecified, so tables are best kept as function-local statics, built when first asked for.
const bool kInstalledAtStartup = (Install(), true);
}  // namespace

}  // namespace methods
