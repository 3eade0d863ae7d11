// `str % x` and `bytes % x`, the formatters the core's `%` operator calls
// (installed in the hook table by install.cpp).
#pragma once

#include <string>
#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

Result<std::string> PercentFormat(std::string_view format, const Value& args);
Result<std::string> PercentFormatBytes(std::string_view format, const Value& args);

}  // namespace object
