// The _lzma module: this build has no xz/LZMA codec, so both members refuse
// every call. The embedded lzma module offers the usual names over it.
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/exceptions/exc.h"

namespace builtins {

using namespace object;

namespace {

Result<Value> lzmaUnavailable(const Value&, Args) {
  return RaiseNew("NotImplementedError",
                  "lzma is unavailable: this build has no liblzma (it needs a build linked with the "
                  "system's liblzma, as on darwin and linux builds that provide it)");
}

}  // namespace

Ref<Module> LzmaModule() {
  return ModuleBuilder("_lzma").fn("compress", lzmaUnavailable).fn("decompress", lzmaUnavailable).build();
}

}  // namespace builtins
