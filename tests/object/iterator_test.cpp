// Iterator objects made by NewIter: length hints, the finished flag of
// list iterators, and Iter() of an iterator sharing its position.
#include <gtest/gtest.h>

#include "object/dict.h"
#include "object/int.h"
#include "object/iterator.h"
#include "object/list.h"
#include "object/range.h"
#include "object/str.h"

namespace object {
namespace {

// Borrows the pointer from v, so v must stay alive while it is used.
Iterator* iterOf(const Value& v) { return v.as<Iterator>(); }

TEST(NewIter, ListHintAndFinishedFlag) {
  Ref<List> l = NewList({MakeInt(1), MakeInt(2)});
  Value it = MUST(NewIter(Value(l)));
  EXPECT_EQ(iterOf(it)->len_hint(), 2);
  EXPECT_TRUE(MUST(iterOf(it)->next()).more);
  EXPECT_EQ(iterOf(it)->len_hint(), 1);
  EXPECT_TRUE(MUST(iterOf(it)->next()).more);
  // This step past the second item is what marks the iterator finished. Without it, the append
  // below would come while the iterator could still move on to a third item.
  EXPECT_FALSE(MUST(iterOf(it)->next()).more);
  l->items.push_back(MakeInt(3));  // too late: the iterator has finished
  EXPECT_FALSE(MUST(iterOf(it)->next()).more);
  EXPECT_EQ(iterOf(it)->len_hint(), 0);
}

TEST(NewIter, RangeAndStrHints) {
  Value r = MUST(NewIter(Value(NewRange(10, 0, -3))));
  // Steps from 10 by -3 give 10, 7, 4 and 1, hence 4.
  EXPECT_EQ(iterOf(r)->len_hint(), 4);
  EXPECT_EQ(MUST(iterOf(r)->next()).value.AsSmallInt(), 10);
  EXPECT_EQ(iterOf(r)->len_hint(), 3);
  Value s = MUST(NewIter(Value(NewStr("h\xC3\xA9!"))));
  // The string has four bytes but three characters, and both the hint and the steps go by
  // characters.
  EXPECT_EQ(iterOf(s)->len_hint(), 3);
  EXPECT_EQ(MUST(iterOf(s)->next()).value.as<Str>()->view(), "h");
  EXPECT_EQ(MUST(iterOf(s)->next()).value.as<Str>()->view(), "\xC3\xA9");
}

TEST(NewIter, DictSizeChange) {
  Ref<Dict> d = NewDict();
  ASSERT_TRUE(d->Set(MakeInt(1), MakeInt(1)).ok());
  Value it = MUST(NewIter(Value(d)));
  ASSERT_TRUE(d->Set(MakeInt(2), MakeInt(2)).ok());
  // The dict grew from one entry to two before the first step. The hint falls to 0 quietly, and
  // only next() reports the change.
  EXPECT_EQ(iterOf(it)->len_hint(), 0);
  auto step = iterOf(it)->next();
  ASSERT_TRUE(step.is_error());
  EXPECT_EQ(step.error().text(), "RuntimeError: dictionary changed size during iteration");
}

TEST(NewIter, IteratorIsItsOwnIterator) {
  Value it = MUST(NewIter(Value(NewList({MakeInt(1), MakeInt(2)}))));
  EXPECT_EQ(MUST(NewIter(it)).obj(), it.obj());
  // The function from Iter advances the same object as it. Taking 1 through shared leaves 2 for
  // the direct call; a copied position would give 1 again.
  NextFn shared = MUST(Iter(it));
  EXPECT_EQ(MUST(shared()).value.AsSmallInt(), 1);
  EXPECT_EQ(MUST(iterOf(it)->next()).value.AsSmallInt(), 2);
}

}  // namespace
}  // namespace object
