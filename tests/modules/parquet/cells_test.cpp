// Read columns as script values where no peer writes the type: INT96 (its
// signed 96-bit decimal text) and FIXED_LEN_BYTE_ARRAY (the bytes as str).
#include <gtest/gtest.h>

#include <cstring>

#include "modules/parquet/script_cells.h"
#include "object/text/str.h"

namespace parquet {
namespace {

std::string int96(uint64_t lo, uint32_t hi) {
  std::string b(12, '\0');
  std::memcpy(b.data(), &lo, 8);
  std::memcpy(b.data() + 8, &hi, 4);
  return b;
}

TEST(ParquetCells, Int96AndFixedLengthValues) {
  Column c;
  c.type = PhysicalType::Int96;
  c.width = 12;
  c.optional = true;
  c.defined = {1, 0, 1, 1, 1};
  c.fixed = int96(0, 0) + int96(~uint64_t{0}, ~uint32_t{0}) + int96(0, 1) + int96(~uint64_t{0}, 0x7fffffff);
  auto list = CellsOfColumn(c);
  std::vector<std::string> got;
  for (const object::Value& v : list->items) got.emplace_back(v.IsNone() ? std::string_view("None") : v.as<object::Str>()->view());
  EXPECT_EQ(got, (std::vector<std::string>{"0", "None", "-1", "18446744073709551616",
                                           "39614081257132168796771975167"}));

  Column f;
  f.type = PhysicalType::FixedLenByteArray;
  f.width = 3;
  f.fixed = std::string("abc\0\xff" "d", 6);
  auto fl = CellsOfColumn(f);
  ASSERT_EQ(fl->items.size(), 2u);
  EXPECT_EQ(fl->items[0].as<object::Str>()->value(), "abc");
  EXPECT_EQ(fl->items[1].as<object::Str>()->value(), std::string("\0\xff" "d", 3));  // bytes unchanged
}

}  // namespace
}  // namespace parquet
