/*
 * Builds small class graphs and instances in memory and checks what they report: resolution order,
 * attribute lookup, repr, field storage and identity numbers. The instance tests lean on state
 * shared through the class, because setting a field on one instance extends the class layout, and
 * that layout fixes the field order for later instances. Calling Dict() is a turning point: from
 * then on the dict holds the fields and the layout stops growing, so the order of calls within
 * those tests matters.
 */
#include <gtest/gtest.h>

#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/containers/dict.h"

namespace object {
namespace {

Ref<Class> Make(const char* name, std::vector<Ref<Class>> bases = {}) {
  return New<Class>(name, std::move(bases));
}

std::string Names(const std::vector<Class*>& mro) {
  std::string s;
  for (auto* c : mro) s += (s.empty() ? "" : " ") + c->name;
  return s;
}

TEST(Class, MethodResolutionOrder) {
  auto A = Make("A");
  auto B = Make("B", {A});
  auto C = Make("C", {A});
  auto D = Make("D", {B, C});
  auto X = Make("X");
  auto Y = Make("Y", {X});
  // Z wants X before Y while Y's own order puts Y before X, so no merge satisfies both. Visiting
  // Z, X, Y and keeping object for last gives "Z X Y object".
  auto Z = Make("Z", {X, Y});  // inconsistent: depth-first fallback
  auto W = Make("W", {Z});     // derives from a class whose C3 failed
  auto Twice = Make("Twice", {A, A});
  Ref<Class> root(ObjectClass());
  // Naming object first would clash with A's order, which ends in object. The expected order still
  // has object last.
  auto WithRoot = Make("WithRoot", {root, A});
  struct Case {
    Class* c;
    const char* want;
  } cases[] = {
      {D.get(), "D B C A object"},
      {A.get(), "A object"},
      {Z.get(), "Z X Y object"},
      {W.get(), "W Z X Y object"},
      {Twice.get(), "Twice A object"},
      {WithRoot.get(), "WithRoot A object"},
      {ObjectClass(), "object"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Names(MroList(c.c)), c.want) << c.c->name;
    EXPECT_EQ(Names(MroList(c.c)), c.want) << c.c->name << " (cached)";
  }
  // A null class is accepted and yields the order of a class with nothing but the root.
  EXPECT_EQ(Names(MroList(nullptr)), "object");
}

TEST(Class, IsSubclassFollowsBases) {
  auto A = Make("A");
  auto B = Make("B", {A});
  auto C = Make("C", {A});
  auto D = Make("D", {B, C});
  EXPECT_TRUE(IsSubclass(D.get(), A.get()));
  EXPECT_FALSE(IsSubclass(A.get(), D.get()));
  // The test follows declared bases, not the resolution order: A's order ends in object, yet A
  // lists no base, so the answer is false.
  EXPECT_FALSE(IsSubclass(A.get(), ObjectClass()));
  EXPECT_TRUE(IsSubclass(ObjectClass(), ObjectClass()));
  // Base() is the first declared base, and null rather than object when none was declared.
  EXPECT_EQ(D->Base(), B.get());
  EXPECT_EQ(A->Base(), nullptr);
}

TEST(Class, ReprShowsTheModule) {
  struct Case {
    const char* module;
    const char* want;
  } cases[] = {{"shapes", "<class 'shapes.Foo'>"},
               {"__main__", "<class '__main__.Foo'>"},
               {"", "<class 'Foo'>"},
               {"builtins", "<class 'Foo'>"}};
  // The module prefix is dropped for an empty module and for "builtins", but kept for "__main__".
  for (auto& c : cases) {
    auto k = Make("Foo");
    k->module = c.module;
    EXPECT_EQ(k->Repr(), c.want);
  }
}

TEST(Class, LookupWalksTheMro) {
  auto A = Make("A");
  auto B = Make("B", {A});
  auto C = Make("C", {A});
  auto D = Make("D", {B, C});
  A->attrs.Set(Intern("f"), Value::Int(1));
  C->attrs.Set(Intern("f"), Value::Int(3));
  A->attrs.Set(Intern("g"), Value::Int(7));
  // D resolves as D B C A, so C's 3 hides A's 1. A plain depth-first walk would reach A before C
  // and give 1.
  EXPECT_EQ(ClassLookup(D.get(), "f")->AsSmallInt(), 3);
  EXPECT_EQ(ClassLookup(D.get(), "g")->AsSmallInt(), 7);
  EXPECT_EQ(ClassLookup(D.get(), "h"), nullptr);
}

TEST(AttrMap, KeepsInsertionOrderPastTheIndexThreshold) {
  AttrMap m;
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) {
    names.push_back("n" + std::to_string(i));
    m.Set(Intern(names.back()), Value::Int(i));
  }
  EXPECT_TRUE(m.Delete(Intern("n3").get()));
  EXPECT_FALSE(m.Delete(Intern("n3").get()));
  m.Set(Intern("n5"), Value::Int(55));
  // Twenty inserts less one delete leave 19, since setting n5 again replaces its value in place.
  ASSERT_EQ(m.size(), 19u);
  // Deleting n3 closes the gap, so n4 moves from position 4 to 3, and lookups by name must still
  // find the shifted entries.
  EXPECT_EQ(m.entries()[3].key->value(), "n4");
  EXPECT_EQ(m.Find(Intern("n5").get())->AsSmallInt(), 55);
  EXPECT_EQ(m.Find(Intern("n19").get())->AsSmallInt(), 19);
  EXPECT_EQ(m.Find(Intern("n3").get()), nullptr);
}

TEST(Instance, FieldsUseTheClassLayout) {
  auto P = Make("Point");
  auto p = NewInstance(P.get());
  p->SetField("a", Value::Int(1));
  p->SetField("b", Value::Int(2));
  auto q = NewInstance(P.get());
  // p has already given "a" the first slot and "b" the second, so q holds an empty slot for "a"
  // that must read as missing.
  q->SetField("b", Value::Int(20));
  EXPECT_EQ(q->FindField("a"), nullptr);
  EXPECT_EQ(q->FindField("b")->AsSmallInt(), 20);
  EXPECT_EQ(P->layout.size(), 2u);
  EXPECT_TRUE(p->DeleteField(Intern("a").get()));
  EXPECT_FALSE(p->DeleteField(Intern("a").get()));
  // Deleting a name the class has not laid out returns false and does not add it to the layout.
  EXPECT_FALSE(p->DeleteField(Intern("never").get()));
  EXPECT_EQ(p->FindField("a"), nullptr);
  EXPECT_EQ(P->layout.size(), 2u);  // a deleted name keeps its slot
  auto names = p->FieldNames();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0]->value(), "b");
  EXPECT_EQ(p->Repr(), "<Point object>");
  EXPECT_EQ(p->TypeName(), "Point");
}

// Slots start in the record's block, sized by the layout at creation, and
// move to an array of their own when an instance outgrows them: the fields
// keep their values across the move and nothing is left behind.
TEST(Instance, FieldsSurviveOutgrowingTheInlineSlots) {
  // Field names are interned for the process: intern them before counting.
  std::vector<Ref<Str>> names;
  for (int i = 0; i < 30; ++i) names.push_back(Intern("f" + std::to_string(i)));
  names.push_back(Intern("late"));
  {  // process-wide records the first class and dict make on first use
    auto W = Make("W");
    auto w = NewInstance(W.get());
    w->SetField("late", Value(NewStr("x")));
    Value d = w->Dict();
  }
  // The baseline is read after the warm-up scope has closed, so W, w and d are gone and only the
  // process-wide records remain counted.
  const int64_t live_before = LiveRecords();
  {
    auto P = Make("P");
    struct Case {
      size_t layout_before;  // names the class lays out before the instance is made
      size_t fields;         // names the instance then sets
    } cases[] = {{0, 3}, {2, 2}, {2, 5}, {Instance::kInlineSlots, Instance::kInlineSlots + 4}, {24, 30}};
    // The cases share P, whose layout only grows here, so layout_before is a minimum. The first
    // case leaves three names, and {2, 5} starts from those three and adds two.
    for (const auto& c : cases) {
      while (P->layout.size() < c.layout_before) P->layout.Add(Intern("f" + std::to_string(P->layout.size())));
      auto inst = NewInstance(P.get());
      for (size_t i = 0; i < c.fields; ++i)
        inst->SetField("f" + std::to_string(i), Value(NewStr("v" + std::to_string(i))));
      for (size_t i = 0; i < c.fields; ++i) {
        // Slot i holds field "f" + i because the names enter the layout in counting order.
        const Value* f = inst->FieldAt(static_cast<int64_t>(i));
        ASSERT_NE(f, nullptr) << c.layout_before << " " << i;
        EXPECT_EQ(f->as<Str>()->value(), "v" + std::to_string(i));
      }
      // The position after the last set field is null even where the layout has a name for it, as
      // with slot 2 in the {2, 2} case.
      EXPECT_EQ(inst->FieldAt(static_cast<int64_t>(c.fields)), nullptr);
      EXPECT_EQ(inst->FieldNames().size(), c.fields);
      Value d = inst->Dict();
      EXPECT_EQ(d.as<Dict>()->size(), static_cast<int64_t>(c.fields));
      EXPECT_EQ(inst->FieldAt(0), nullptr);  // the dict is the storage now
    }
    auto spare = NewInstance(P.get());
    spare->SetField("late", Value(NewStr("x")));
    spare->Clear();
    EXPECT_EQ(spare->FindField("late"), nullptr);
  }
  // The count is compared only after P and its instances have left scope. A string lost while
  // slots moved or were cleared would show up as a surplus.
  EXPECT_EQ(LiveRecords(), live_before);
}

TEST(Instance, IdentityNumbers) {
  auto P = Make("P");
  auto a = NewInstance(P.get());
  auto b = NewInstance(P.get());
  // The number is nonzero, repeats on a second call, and is greater for b, which is both created
  // and asked after a.
  int64_t ha = a->IdentityHash();
  EXPECT_NE(ha, 0);
  EXPECT_EQ(a->IdentityHash(), ha);
  EXPECT_GT(b->IdentityHash(), ha);
}

}  // namespace
}  // namespace object

#include "object/containers/dict.h"

namespace object {
namespace {

// Lists the keys in dict order. Calling it materialises the dict, so it changes where the instance
// keeps its fields from then on.
std::string DictKeys(Instance* inst) {
  std::string s;
  inst->Dict().as<Dict>()->ForEach([&](const Value& k, const Value&) {
    s += s.empty() ? "" : " ";
    s += k.as<Str>()->view();
  });
  return s;
}

TEST(InstanceDict, MaterialisesInLayoutOrder) {
  auto P = Make("P");
  auto first = NewInstance(P.get());
  first->SetField("a", Value::Int(1));
  first->SetField("b", Value::Int(2));
  struct Case {
    std::vector<const char*> set;
    std::vector<const char*> del;
    const char* keys;
  } cases[] = {
      {{"b", "a"}, {}, "a b"},  // the class saw a before b
      {{"b"}, {}, "b"},
      {{"a", "b"}, {"a"}, "b"},
      {{"c", "a"}, {}, "a c"},
  };
  // All cases share P, so the layout starts as a, b from first, and the last case appends c.
  // Setting c and then a therefore still lists "a c".
  for (auto& c : cases) {
    auto inst = NewInstance(P.get());
    for (auto* n : c.set) inst->SetField(n, Value::Int(0));
    for (auto* n : c.del) inst->DeleteField(Intern(n).get());
    EXPECT_EQ(DictKeys(inst.get()), c.keys);
  }
}

TEST(InstanceDict, FieldsLiveInTheDictOnceMaterialised) {
  auto P = Make("P");
  auto inst = NewInstance(P.get());
  inst->SetField("x", Value::Int(1));
  Value d = inst->Dict();
  EXPECT_TRUE(inst->Dict().Identical(d));
  inst->SetField("y", Value::Int(2));
  EXPECT_EQ(P->layout.size(), 1u);  // the layout no longer grows
  EXPECT_EQ(DictKeys(inst.get()), "x y");
  EXPECT_EQ(inst->FindField("y")->AsSmallInt(), 2);
  // Changes through the dict are changes of the fields.
  ASSERT_TRUE(d.as<Dict>()->Set(Value(NewStr("z")), Value::Int(3)).ok());
  EXPECT_EQ(inst->FindField("z")->AsSmallInt(), 3);
  EXPECT_TRUE(inst->DeleteField(Intern("x").get()));
  EXPECT_FALSE(inst->DeleteField(Intern("x").get()));
  EXPECT_EQ(DictKeys(inst.get()), "y z");
  auto names = inst->FieldNames();
  ASSERT_EQ(names.size(), 2u);
  // The names come back as the interned strings themselves, so comparing pointers is enough.
  EXPECT_EQ(names[0].get(), Intern("y").get());
}

}  // namespace
}  // namespace object
