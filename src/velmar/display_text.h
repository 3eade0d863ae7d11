// The display text host functions take of a value: what str() gives, or the
// empty text when str() fails (the failure is not reported).
#pragma once

#include <string>

#include "object/text/repr.h"

namespace velmar {

inline std::string DisplayText(const object::Value& v) {
  auto r = object::DisplayErr(v);
  return r.is_error() ? std::string() : r.take_value();
}

}  // namespace velmar
