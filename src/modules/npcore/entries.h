// The _npcore entries by family; mod_npcore.cpp binds them by name.
#pragma once

#include "object/core/result.h"
#include "object/functions/native.h"

namespace builtins::npcore {

using Entry = object::Result<object::Value> (*)(const object::Value&, object::Args);

struct EntryRow {
  const char* name;
  Entry fn;
};

// Each family's rows, ended by a row with a null name.
extern const EntryRow kElementwiseEntries[];
extern const EntryRow kCreateReduceEntries[];
extern const EntryRow kAccessEntries[];
extern const EntryRow kShapeEntries[];
extern const EntryRow kSelectEntries[];
extern const EntryRow kSequenceEntries[];
extern const EntryRow kConvertEntries[];
extern const EntryRow kOrderEntries[];
extern const EntryRow kGroupEntries[];
extern const EntryRow kInferEntries[];
extern const EntryRow kMappedEntries[];
extern const EntryRow kTransformEntries[];

}  // namespace builtins::npcore
