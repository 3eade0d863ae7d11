// Enters the native modules in the import registry, once per process.
#include "builtins/nativemodules.h"

#include <mutex>

#include "builtins/sysmodule.h"
#include "object/moduletable.h"

namespace builtins {

void RegisterNativeModules() {
  static std::once_flag once;
  std::call_once(once, [] { object::RegisterNativeModule("sys", SysModule); });
}

}  // namespace builtins
