// Colour texts shared by the image and plot entries: the common colour
// names and '#rgb', '#rrggbb', '#rrggbbaa' forms. An unknown text is
// refused by the caller, never painted black.
#pragma once

#include <optional>
#include <string_view>

#include "modules/imaging/pixels.h"

namespace builtins::imaging {

std::optional<Rgba> ColorFromText(std::string_view text);

}  // namespace builtins::imaging
