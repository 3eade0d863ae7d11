#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/text/str.h"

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

// Items live in the tuple's own block: every size, from empty to past the
// largest reused block, keeps and releases them, and the records all go.
TEST(Tuple, ItemsHeldAndReleasedAtEverySize) {
  NewTuple();  // the first container sets up the collector's own records
  const int64_t before = LiveRecords();
  for (size_t n : {size_t{0}, size_t{1}, size_t{2}, size_t{29}, size_t{40}}) {
    std::vector<Value> items;
    for (size_t i = 0; i < n; ++i) items.push_back(Value(NewStr("item " + std::to_string(i))));
    auto t = NewTuple(items);
    ASSERT_EQ(t->size(), n);
    for (size_t i = 0; i < n; ++i) {
      EXPECT_EQ((*t)[i].as<Str>()->view(), "item " + std::to_string(i));
      EXPECT_EQ((*t)[i].obj()->refcount(), 2u);  // the vector's and the tuple's
    }
    items.clear();
    for (const Value& v : t->items()) EXPECT_EQ(v.obj()->refcount(), 1u);
  }
  EXPECT_EQ(LiveRecords(), before);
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
