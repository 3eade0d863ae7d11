// Truth values and the quiet numeric readings.
//
// TruthyErr answers every condition of the language: built-in values by
// their own rule (empty or zero is false), instances through __bool__, then
// __len__, then a built-in payload. AsFloat, AsInt and AsComplex read a
// number out of a value for native code; they never run user code and
// never fail loudly: each caller words its own error.
#pragma once

#include <cstdint>
#include <string>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

Result<bool> TruthyErr(const Value& v);
// TruthyErr with a failure counted as false (min() and max() on the
// results of their comparisons).
bool Truthy(const Value& v);
// The name shown in the __bool__ error: an instance's class name, else the
// type name.
std::string BoolReturnName(const Value& v);

struct ComplexParts {
  double re, im;
};

// int (nearest float, ties to even; beyond the float range +-inf), float,
// bool; nothing else.
bool AsFloat(const Value& v, double& out);
// An int64 int or a bool; a float is never truncated.
bool AsInt(const Value& v, int64_t& out);
// A complex, or (AsFloat, 0).
bool AsComplex(const Value& v, ComplexParts& out);

}  // namespace object
