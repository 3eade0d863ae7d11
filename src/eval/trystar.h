// The two run-time helpers the lowered except* statement calls by name.
#pragma once

#include <optional>
#include <string_view>

#include "object/core/value.h"

namespace eval {

// The callable bound to "__eg_split__" or "__eg_reraise__"; nullopt for any
// other name.
std::optional<object::Value> TryStarBuiltin(std::string_view name);

}  // namespace eval
