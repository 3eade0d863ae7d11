// The _npcore module: the native entries under the script array library.
// Every entry takes whole buffers and returns whole buffers, so one array
// operation is one crossing into native code; each checks its arguments
// (count, types, sizes, indices) before it touches any storage.
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "modules/npcore/entries.h"

namespace builtins {

Ref<Module> NpcoreModule() {
  ModuleBuilder b("_npcore");
  for (const npcore::EntryRow* family :
       {npcore::kElementwiseEntries, npcore::kCreateReduceEntries, npcore::kAccessEntries, npcore::kShapeEntries,
        npcore::kSelectEntries, npcore::kSequenceEntries, npcore::kConvertEntries, npcore::kOrderEntries,
        npcore::kGroupEntries, npcore::kInferEntries, npcore::kMappedEntries, npcore::kTransformEntries})
    for (const npcore::EntryRow* r = family; r->name; r++) b.fn(r->name, r->fn);
  return b.build();
}

}  // namespace builtins
