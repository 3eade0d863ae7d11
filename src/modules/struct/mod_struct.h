// Format strings of the struct module: parsing and packed sizes, shared by
// mod_struct_format.cpp and mod_struct.cpp. Internal to this module.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "object/core/result.h"

namespace builtins::structmod {

struct Item {
  char code;      // after the native renaming of l and L
  int64_t count;  // repeat count, 1 when none was written
};

struct Format {
  bool little = true;  // byte order of multi-byte items
  bool native = true;  // alignment, and l/L as 8 bytes
  std::vector<Item> items;
  int64_t size = 0;    // packed size
  int64_t values = 0;  // number of values pack takes
};

// The item size of a format code, 0 for a byte that is not one.
int itemSize(char code);
// The alignment of a code in native mode.
int alignment(const Format& f, char code);

// Parses a format and computes its packed size and value count; a size or
// count beyond int64 is "struct.error: total struct size too long".
object::Result<Format> ParseFormat(std::string_view text);

}  // namespace builtins::structmod
