// The native modules scripts import by name.
#pragma once

#include "object/namespaces/module.h"

namespace builtins {

// Registers every native module's constructor (idempotent).
void RegisterNativeModules();

// Constructors of the native modules: each returns a fresh module. One is
// defined by each module's own source file (mod_<name>.cpp); the registry
// table in nativemodules.cpp lists those that exist.
using object::Module;
using object::Ref;
Ref<Module> BinasciiModule();
Ref<Module> Bs4Module();
Ref<Module> Bz2Module();
Ref<Module> ChemModule();
Ref<Module> CmathModule();
Ref<Module> CollectionsModule();
Ref<Module> CopyModule();
Ref<Module> DatatableModule();
Ref<Module> DisModule();
Ref<Module> OstrelModule();
Ref<Module> TessikModule();
Ref<Module> HashlibModule();
Ref<Module> HeapqModule();
Ref<Module> DatetimeNativeModule();
Ref<Module> HmacModule();
Ref<Module> HttpClientModule();
Ref<Module> ImagingModule();
Ref<Module> JsonModule();
Ref<Module> LzmaModule();
Ref<Module> MplrasterModule();
Ref<Module> NplinalgModule();
Ref<Module> NpkernelsModule();
Ref<Module> NprandomModule();
Ref<Module> NpcoreModule();
Ref<Module> OsModule();
Ref<Module> OsPathModule();
Ref<Module> ParquetModule();
Ref<Module> RandomModule();
Ref<Module> ReModule();
Ref<Module> Sqlite3Module();
Ref<Module> StructModule();
Ref<Module> SubprocessModule();
Ref<Module> TimeModule();
Ref<Module> UnicodedataModule();
Ref<Module> WeakrefModule();
Ref<Module> ZlibModule();
Ref<Module> GzipModule();
Ref<Module> MathModule();
Ref<Module> SysModule();
Ref<Module> BuiltinsModule();

}  // namespace builtins
