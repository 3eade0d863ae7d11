// The embedded script library: the module sources kept in src/stdlib/src as
// <dotted module name>.krv, built into the program image.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace stdlib {

// The source text of an embedded module by its dotted name.
std::optional<std::string_view> EmbeddedModule(std::string_view name);
// The names of all embedded modules, sorted.
std::vector<std::string_view> EmbeddedModuleNames();

}  // namespace stdlib
