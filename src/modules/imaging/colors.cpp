/*
 * Turns a colour written as text into an Rgba value, or into nullopt when it is not understood.
 * Text that starts with # is read as hex digits and never falls back to names; anything else is
 * folded to lower case without spaces and looked up in a fixed table. Only the eight-digit hex
 * form can give an alpha other than 255.
 */
#include "modules/imaging/colors.h"

#include <cctype>
#include <string>

namespace builtins::imaging {

namespace {

struct NamedColor {
  const char* name;
  uint8_t r, g, b;
};

// Names must be lower case and free of spaces, because the lookup compares them with folded text.
constexpr NamedColor kNames[] = {
    {"black", 0, 0, 0},         {"white", 255, 255, 255},   {"red", 255, 0, 0},
    {"green", 0, 128, 0},       {"lime", 0, 255, 0},        {"blue", 0, 0, 255},
    {"yellow", 255, 255, 0},    {"cyan", 0, 255, 255},      {"aqua", 0, 255, 255},
    {"magenta", 255, 0, 255},   {"fuchsia", 255, 0, 255},   {"gray", 128, 128, 128},
    {"grey", 128, 128, 128},    {"silver", 192, 192, 192},  {"lightgray", 211, 211, 211},
    {"lightgrey", 211, 211, 211}, {"darkgray", 169, 169, 169}, {"darkgrey", 169, 169, 169},
    {"orange", 255, 165, 0},    {"purple", 128, 0, 128},    {"brown", 165, 42, 42},
    {"pink", 255, 192, 203},    {"navy", 0, 0, 128},        {"teal", 0, 128, 128},
    {"olive", 128, 128, 0},     {"maroon", 128, 0, 0},      {"gold", 255, 215, 0},
    {"violet", 238, 130, 238},  {"indigo", 75, 0, 130},     {"turquoise", 64, 224, 208},
    {"darkred", 139, 0, 0},     {"darkgreen", 0, 100, 0},   {"darkblue", 0, 0, 139},
    {"lightblue", 173, 216, 230}, {"skyblue", 135, 206, 235}, {"steelblue", 70, 130, 180},
    {"salmon", 250, 128, 114},  {"coral", 255, 127, 80},    {"tomato", 255, 99, 71},
    {"crimson", 220, 20, 60},   {"khaki", 240, 230, 140},   {"beige", 245, 245, 220},
    {"tan", 210, 180, 140},     {"chocolate", 210, 105, 30}, {"orchid", 218, 112, 214},
};

int hexVal(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<Rgba> ColorFromText(std::string_view text) {
  if (!text.empty() && text[0] == '#') {
    std::string_view h = text.substr(1);
    // Checked before any arithmetic, so the -1 of hexVal cannot get into a channel below.
    for (char c : h)
      if (hexVal(c) < 0) return std::nullopt;
    // Times 17 doubles the digit: 8 becomes 136, the same as 88, and f becomes 255.
    if (h.size() == 3)
      return Rgba{uint8_t(hexVal(h[0]) * 17), uint8_t(hexVal(h[1]) * 17), uint8_t(hexVal(h[2]) * 17), 255};
    if (h.size() == 6 || h.size() == 8) {
      Rgba c{0, 0, 0, 255};
      // "80" gives 8 * 16 + 0 = 128. With six digits the loop ends after blue and alpha keeps its
      // 255.
      for (size_t k = 0; k < h.size() / 2; ++k) c[k] = uint8_t(hexVal(h[2 * k]) * 16 + hexVal(h[2 * k + 1]));
      return c;
    }
    return std::nullopt;
  }
  std::string lower;
  // "Light Blue" becomes "lightblue". Empty text matches no name and ends in nullopt.
  for (char c : text)
    if (c != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& n : kNames)
    if (lower == n.name) return Rgba{n.r, n.g, n.b, 255};
  return std::nullopt;
}

}  // namespace builtins::imaging
