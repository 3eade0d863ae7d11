#include <gtest/gtest.h>

#include <memory>

#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"

namespace object {
namespace {

TEST(Tuple, NamedFieldLookup) {
  auto type = std::make_shared<NamedTupleType>(
      NamedTupleType{"time.struct_time", {"tm_year", "tm_mon", "tm_mday"}});
  auto t = New<Tuple>(std::vector<Value>{MakeInt(2024), MakeInt(5)}, type);
  EXPECT_TRUE(t->IsNamed());
  EXPECT_EQ(t->TypeName(), "tuple");
  struct Case {
    const char* name;
    std::optional<int64_t> want;
  } cases[] = {
      {"tm_mon", 5}, {"tm_year", 2024}, {"tm_mday", std::nullopt}, {"nope", std::nullopt}};
  for (auto& c : cases) {
    auto f = t->Field(c.name);
    ASSERT_EQ(f.has_value(), c.want.has_value()) << c.name;
    if (f) {
      EXPECT_EQ(f->AsSmallInt(), *c.want);
    }
  }
}

TEST(Tuple, PlainTupleHasNoFields) {
  auto t = NewTuple({MakeInt(1)});
  EXPECT_FALSE(t->IsNamed());
  EXPECT_FALSE(t->Field("tm_year").has_value());
  // Only a type name without field names is still a plain tuple.
  auto half = New<Tuple>(std::vector<Value>{MakeInt(1)},
                         std::make_shared<NamedTupleType>(NamedTupleType{"x", {}}));
  EXPECT_FALSE(half->IsNamed());
}

TEST(List, SharedRecordSeesChanges) {
  auto l = NewList();
  Value a(l), b(l);
  a.as<List>()->items.push_back(MakeInt(3));
  EXPECT_EQ(b.as<List>()->items.size(), 1u);
  EXPECT_EQ(l->TypeName(), "list");
}

}  // namespace
}  // namespace object
