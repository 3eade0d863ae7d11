// Enters the native modules in the import registry, once per process.
//
// The table is the one list of native import names. A module whose source
// file does not exist yet has a null constructor here: its import falls
// through to the embedded library and the search path.
#include "modules/nativemodules.h"

#include <mutex>

#include "builtins/sysmodule.h"
#include "object/namespaces/moduletable.h"

namespace builtins {

namespace {

struct NativeModuleEntry {
  const char* name;
  object::ModuleConstructor make;
};

// clang-format off
const NativeModuleEntry kNativeModules[] = {
    {"binascii", BinasciiModule},
    {"_bs4", Bs4Module},
    {"_bz2", Bz2Module},
    {"_chem", ChemModule},
    {"cmath", CmathModule},
    {"_collections", CollectionsModule},
    {"copy", CopyModule},
    {"datatable", DatatableModule},
    {"_dis", DisModule},
    {"_ostrel", OstrelModule},
    {"_tessik", TessikModule},
    {"hashlib", HashlibModule},
    {"_heapq", HeapqModule},
    {"_datetime", DatetimeNativeModule},
    {"hmac", HmacModule},
    {"_httpclient", HttpClientModule},
    {"_imaging", ImagingModule},
    {"_json", JsonModule},
    {"_lzma", LzmaModule},
    {"_mplraster", MplrasterModule},
    {"_nplinalg", NplinalgModule},
    {"_npkernels", NpkernelsModule},
    {"_nprandom", NprandomModule},
    {"_npcore", NpcoreModule},
    {"os", OsModule},
    {"posix", OsModule},
    {"posixpath", OsPathModule},
    {"ntpath", OsPathModule},
    {"_parquet", ParquetModule},
    {"_random", RandomModule},
    {"re", ReModule},
    {"sqlite3", Sqlite3Module},
    {"struct", StructModule},
    {"_subprocess", SubprocessModule},
    {"time", TimeModule},
    {"_unicodedata", UnicodedataModule},
    {"_weakref", WeakrefModule},
    {"zlib", ZlibModule},
    {"gzip", GzipModule},
    {"math", MathModule},
    {"sys", SysModule},
    {"builtins", BuiltinsModule},
};
// clang-format on

}  // namespace

void RegisterNativeModules() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const auto& e : kNativeModules)
      if (e.make) object::RegisterNativeModule(e.name, e.make);
  });
}

}  // namespace builtins
