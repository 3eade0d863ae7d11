// Subscription: x[k], x[k] = v and del x[k] for keys that are not written
// as slices.
//
// Instances get their class's special method first, then their built-in
// payload stands in; every built-in container has its own rule and error
// text. A missing dict key is a raised KeyError whose args are (key,), for
// reading and deleting alike. Every check precedes the store or removal.
#pragma once

#include "object/core/result.h"
#include "object/classes/instance.h"
#include "object/core/value.h"

namespace object {

Result<Value> Index(const Value& obj, const Value& key);
// dict.__getitem__ of an instance of a dict subclass: the dict inside it,
// then the class's __missing__ (the class's own __getitem__ is skipped).
Result<Value> DictSubclassIndex(Instance* inst, const Value& key);
Status SetItem(const Value& obj, const Value& key, const Value& value);
Status DelItem(const Value& obj, const Value& key);

// The raised KeyError of a missing key: args is (key,).
Error KeyErrorFor(const Value& key);

}  // namespace object
