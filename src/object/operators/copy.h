// Shallow and deep copies: the core of copy.copy and copy.deepcopy.
//
// The mutable built-in containers (list, dict, set, bytearray) and
// instances are copied; immutable values come back as they are. A deep
// copy keeps the identity structure of its source through a memo keyed by
// identity: every container and instance is recorded before its contents
// are copied, so shared parts stay shared and cycles stay cycles. Tuples are
// not recorded (a tuple whose copies are its own elements is returned
// itself). A class takes over with __copy__ or __deepcopy__; their errors,
// and those of rehashing keys into the new containers, propagate. Nesting
// deeper than the core's limit ends in RecursionError.
#pragma once

#include <unordered_map>
#include <utility>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// One deep copy's memo: source record -> (source, copy). The source is
// held so that its address cannot be reused while the copy runs.
using CopyMemo = std::unordered_map<const Obj*, std::pair<Value, Value>>;

Result<Value> ShallowCopy(const Value& v);
Result<Value> DeepCopy(const Value& v, CopyMemo& memo);

}  // namespace object
