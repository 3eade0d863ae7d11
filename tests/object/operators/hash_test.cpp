/*
 * Pins the numbers and the failure modes of object hashing. HashOfErr has three outcomes that the
 * tests keep apart: a number, an empty optional for an unhashable value, and an error when hashing
 * itself fails. HashKeyErr turns the empty outcome into a TypeError worded for the place of use.
 * Tests that expect a number mostly go through HashOf, the others call HashOfErr directly. The
 * HashInstances tests build classes with FakeMethods to cover __eq__, __hash__ and payloads.
 */
#include "object/operators/hash.h"

#include <gtest/gtest.h>

#include "object/fake_methods.h"

#include <cmath>
#include <limits>
#include <string>

#include "object/text/bytes.h"
#include "object/numbers/complex.h"
#include "object/containers/dict.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace hash_test {

// The text must be a valid base-10 integer, because the status from mpz_set_str is not looked at.
Value Big(const char* decimal) {
  Mpz z;
  mpz_set_str(z, decimal, 10);
  return MakeBig(z);
}

Value Frozen(std::initializer_list<Value> items) {
  auto s = NewSet(true);
  for (const Value& v : items) EXPECT_TRUE(s->Add(v).ok());
  return Value(s);
}

// A missing hash records a failure and returns 0. Since 0 is also the hash of None and False, the
// recorded failure is what tells them apart. EXPECT is used because ASSERT needs a function
// returning void.
int64_t HashOf(const Value& v) {
  auto h = HashOfErr(v);
  EXPECT_TRUE(h.ok());
  EXPECT_TRUE(h.ok() && h.value().has_value()) << TypeName(v);
  return h.ok() && h.value() ? *h.value() : 0;
}

// Finite real numbers hash by value modulo 2**61-1, with the sign kept and -1 replaced by -2. So
// 2**61 gives 1, int64 min is -(4 * 2**61) and gives -4, and 2**70 is 2**9 * 2**61 and gives 512.
// One half is 2**60, because 2 * 2**60 is 1 under that modulus, and 1.5 is 2**60 + 1. Equal
// numbers of different types, such as 1.0 and True, must share a hash or they could not meet as
// one dict key.
TEST(Hash, KnownValues) {
  const double inf = std::numeric_limits<double>::infinity();
  // A complex hash is the real part's plus 1000003 times the imaginary part's, so -1j gives -2 *
  // 1000003. For tuples, 3430008 * 1000003 is 3430018290024, and XOR with 1 gives the value for
  // (1,); multiplying again and XORing with 2 gives the one for (1, 2). The frozensets of 1 and 2
  // are filled in both orders, which must not show in the hash.
  struct Case {
    const char* what;
    Value v;
    int64_t hash;
  } cases[] = {
      {"-1", Value::Int(-1), -2},
      {"-2", Value::Int(-2), -2},
      {"2**61-1", Value::Int(2305843009213693951), 0},
      {"2**61", Value::Int(int64_t{1} << 61), 1},
      {"-(2**61)", Value::Int(-(int64_t{1} << 61)), -2},
      {"int64 min", Value::Int(std::numeric_limits<int64_t>::min()), -4},
      {"2**70", Big("1180591620717411303424"), 512},
      {"-(2**70)", Big("-1180591620717411303424"), -512},
      {"big -1 mod modulus", Big("-2305843009213693952"), -2},
      {"1.0", Value::Float(1.0), 1},
      {"True", Value::Bool(true), 1},
      {"False", Value::Bool(false), 0},
      {"complex(1, 0)", MakeComplex(1, 0), 1},
      {"0.5", Value::Float(0.5), 1152921504606846976},
      {"1.5", Value::Float(1.5), 1152921504606846977},
      {"-0.5", Value::Float(-0.5), -1152921504606846976},
      {"-1.0", Value::Float(-1.0), -2},
      {"1e308", Value::Float(1e308), 156575653125701},
      {"1e-300", Value::Float(1e-300), 482449582752280463},
      {"float(2**70)", Value::Float(std::ldexp(1.0, 70)), 512},
      {"inf", Value::Float(inf), 314159},
      {"-inf", Value::Float(-inf), -314159},
      {"nan", Value::Float(std::nan("")), 0},
      {"-nan", Value::Float(-std::nan("")), 0},
      {"1j", MakeComplex(0, 1), 1000003},
      {"-1j keeps its -2 part unadjusted", MakeComplex(0, -1), -2000006},
      {"complex(1.5, 2.5)", MakeComplex(1.5, 2.5), 4611686018429387911},
      {"None", Value::None(), 0},
      {"'abc'", Value(NewStr("abc")), -2204510569963675907},
      {"b'abc'", Value(NewBytes("abc")), -2204510569963675907},
      {"''", Value(NewStr("")), 1469598103934665603},
      {"()", Value(NewTuple()), 3430008},
      {"(1,)", Value(NewTuple({Value::Int(1)})), 3430018290025},
      {"(1, 2)", Value(NewTuple({Value::Int(1), Value::Int(2)})), 3430028580079870073},
      {"frozenset()", Frozen({}), 4660},
      {"frozenset({1})", Frozen({Value::Int(1)}), 985645},
      {"frozenset({1, 2})", Frozen({Value::Int(1), Value::Int(2)}), 1168625},
      {"frozenset({2, 1})", Frozen({Value::Int(2), Value::Int(1)}), 1168625},
      {"range(0)", Value(NewRange(0, 0, 1)), 3430018290024},
      {"range(0, 5)", Value(NewRange(0, 5, 1)), -4063128164817523628},
  };
  for (const Case& c : cases) EXPECT_EQ(HashOf(c.v), c.hash) << c.what;
}

TEST(Hash, EqualRangesHashAlike) {
  // Same length, and the same start and step where they matter.
  struct Case {
    // The first pair is empty, so start and step drop out. The second holds just 1, so steps 5 and
    // 7 do not count. The third yields 0 and 2 whether it stops at 3 or 4.
    Value a, b;
  } cases[] = {
      {Value(NewRange(0, 0, 1)), Value(NewRange(5, 5, 3))},
      {Value(NewRange(1, 2, 5)), Value(NewRange(1, 2, 7))},
      {Value(NewRange(0, 3, 2)), Value(NewRange(0, 4, 2))},
  };
  for (const Case& c : cases) EXPECT_EQ(HashOf(c.a), HashOf(c.b));
}

TEST(Hash, IdentityHashIsFnvOfTheAddressText) {
  // The text is "0x" and the address in lowercase hexadecimal, no leading
  // zeros; only the address matters, so made-up ones serve.
  struct Case {
    uintptr_t address;
    const char* text;
  } cases[] = {
      {0x0, "0x0"},
      {0x1, "0x1"},
      {0xf, "0xf"},
      {0x10, "0x10"},
      {0x7f3a2c01e860, "0x7f3a2c01e860"},
      {0xabcdef0123456789, "0xabcdef0123456789"},
      {UINTPTR_MAX, "0xffffffffffffffff"},
  };
  // The expected side goes through FnvHash too, so this checks the address text; the hash numbers
  // are pinned in the next test.
  for (const Case& c : cases)
    EXPECT_EQ(IdentityHash(reinterpret_cast<const Obj*>(c.address)), FnvHash(c.text)) << c.text;
}

TEST(Hash, TextHashIsFnvOverItsBytes) {
  // Values worked out byte by byte apart from the implementation, at
  // lengths either side of the eight-byte rounds: a hash that changed
  // would reorder every set of strs a script or a saved file shows.
  struct Case {
    // The rows of 7, 8 and 9 bytes, then 15, 16 and 17, straddle one and two full rounds. The
    // accented row adds bytes above 0x7f, where signed and unsigned chars differ.
    const char* text;
    int64_t hash;
  } cases[] = {
      {"", 1469598103934665603LL},
      {"A", 4953232625885864614LL},
      {"A1", -7260051085627324779LL},
      {"Sheet1!", 8312734804674084668LL},
      {"Sheet1!A", -6439871477509578393LL},
      {"Sheet1!A1", 192489116165055778LL},
      {"Sheet1!A10000", 8231183967000471042LL},
      {"Sheet1!A1000000", 8338855973579661938LL},
      {"Sheet1!A10000000", 32707354836219430LL},
      {"Sheet1!A100000000", 6028357471429846882LL},
      {"caf\xc3\xa9 \xc3\xa0 la cr\xc3\xa8me", -1090889232896133833LL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FnvHash(c.text), c.hash) << c.text;
    EXPECT_EQ(HashOf(Value(NewStr(c.text))), c.hash) << c.text;
  }
}

TEST(Hash, TextHashIsComputedOnceAndCached) {
  auto s = NewStr("cached");
  // Has to come before HashOf, which fills the cache as a side effect.
  EXPECT_FALSE(s->has_hash());
  int64_t h = HashOf(Value(s));
  EXPECT_TRUE(s->has_hash());
  EXPECT_EQ(s->hash(), h);
  auto b = NewBytes("cached");
  EXPECT_EQ(HashOf(Value(b)), h);
  EXPECT_TRUE(b->has_hash());
}

TEST(Hash, TupleHashIsKeptOnlyOnceKnown) {
  auto t = NewTuple({Value::Int(1), Value(NewStr("a"))});
  EXPECT_FALSE(t->has_hash());
  int64_t h = HashOf(Value(t));
  EXPECT_TRUE(t->has_hash());
  EXPECT_EQ(HashOf(Value(t)), h);
  // A separately built equal tuple has nothing cached, so a fresh computation is compared with the
  // kept one.
  EXPECT_EQ(HashOf(Value(NewTuple({Value::Int(1), Value(NewStr("a"))}))), h);
  // An unhashable item leaves nothing behind: the next try fails again.
  auto bad = NewTuple({Value::Int(1), Value(NewList())});
  for (int i = 0; i < 2; ++i) {
    auto r = HashOfErr(Value(bad));
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.value().has_value());
    EXPECT_FALSE(bad->has_hash());
  }
}

TEST(Hash, UnhashableValuesNameNoErrorOfTheirOwn) {
  auto list = NewList();
  Value cases[] = {
      Value(list),
      Value(NewDict()),
      Value(NewSet(false)),
      Value(NewTuple({Value::Int(1), Value(list)})),
      Value(NewTuple({Value(NewTuple({Value(list)}))})),
  };
  // The last two rows hide the list inside one and two tuples: the empty outcome has to travel up
  // through the nesting without becoming an error.
  for (const Value& v : cases) {
    auto h = HashOfErr(v);
    ASSERT_TRUE(h.ok()) << TypeName(v);
    EXPECT_FALSE(h.value().has_value()) << TypeName(v);
  }
}

TEST(Hash, UnhashableMessages) {
  struct Case {
    Value v;
    // An empty ctx gives the short message. The tuple row names 'tuple', the key itself, and not
    // the list that makes it unhashable.
    std::string_view ctx;
    std::string text;
  } cases[] = {
      {Value(NewList()), kDictKey, "TypeError: cannot use 'list' as a dict key (unhashable type: 'list')"},
      {Value(NewDict()), kSetElement, "TypeError: cannot use 'dict' as a set element (unhashable type: 'dict')"},
      {Value(NewSet(false)), {}, "TypeError: unhashable type: 'set'"},
      {Value(NewTuple({Value(NewList())})), kDictKey,
       "TypeError: cannot use 'tuple' as a dict key (unhashable type: 'tuple')"},
  };
  for (const Case& c : cases) {
    auto h = HashKeyErr(c.v, c.ctx);
    ASSERT_TRUE(h.is_error());
    EXPECT_EQ(h.error().text(), c.text);
  }
}

TEST(Hash, DeeplyNestedTupleEndsInRecursionError) {
  Value t = Value(NewTuple());
  // Each round wraps the previous tuple in a new one, so hashing has 5000 levels to go down and
  // must end in an error result instead of exhausting the native stack.
  for (int i = 0; i < 5000; ++i) t = Value(NewTuple({t}));
  auto h = HashOfErr(t);
  ASSERT_TRUE(h.is_error());
  EXPECT_EQ(h.error().text().rfind("RecursionError: maximum recursion depth exceeded", 0), 0u);
}


using testing::FakeMethods;

TEST(HashInstances, ClassRules) {
  FakeMethods fm;
  Value eq = fm.Method([](Args) -> Result<Value> { return Value::Bool(true); });
  // Captures v by value, since the method runs later, in the loop, after the argument is gone.
  auto ret = [&](Value v) { return fm.Method([v](Args) -> Result<Value> { return v; }); };
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, Value>> attrs;
    std::optional<int64_t> hash;  // nullopt: unhashable
  } cases[] = {
      {"__eq__ without __hash__", {{"__eq__", eq}}, std::nullopt},
      {"__hash__ = None", {{"__hash__", Value::None()}}, std::nullopt},
      {"__hash__ returning -1 is used as is", {{"__hash__", ret(Value::Int(-1))}}, -1},
      {"__hash__ returning True", {{"__hash__", ret(Value::Bool(true))}}, 1},
      {"__hash__ with __eq__", {{"__eq__", eq}, {"__hash__", ret(Value::Int(77))}}, 77},
  };
  for (auto& c : cases) {
    Value inst = FakeMethods::Make(FakeMethods::MakeClass("K", c.attrs));
    auto h = HashOfErr(inst);
    ASSERT_TRUE(h.ok()) << c.what;
    // Compares optionals, so nullopt matches nullopt. The -1 row shows that a method's result is
    // not adjusted, whereas Value::Int(-1) hashes to -2.
    EXPECT_EQ(h.value(), c.hash) << c.what;
  }
}

TEST(HashInstances, BadOrFailingHashMethods) {
  FakeMethods fm;
  Mpz big;
  // 2**70 is an integer but does not fit an int64 hash, so it is refused with the same message as
  // a float.
  mpz_ui_pow_ui(big, 2, 70);
  Value big70 = MakeBig(big);
  struct Case {
    const char* what;
    Value method;
    std::string text;
  } cases[] = {
      {"2**70", fm.Method([&](Args) -> Result<Value> { return big70; }),
       "TypeError: __hash__ method should return an integer"},
      {"a float", fm.Method([](Args) -> Result<Value> { return Value::Float(1.0); }),
       "TypeError: __hash__ method should return an integer"},
      {"raises", fm.Method([](Args) -> Result<Value> { return Err("ValueError", "no hash"); }),
       "ValueError: no hash"},
  };
  for (auto& c : cases) {
    Value inst = FakeMethods::Make(FakeMethods::MakeClass("K", {{"__hash__", c.method}}));
    auto h = HashOfErr(inst);
    ASSERT_TRUE(h.is_error()) << c.what;
    EXPECT_EQ(h.error().text(), c.text) << c.what;
    // A key that cannot be hashed must not be stored: Set has to pass on the same error and leave
    // the dict empty.
    auto d = NewDict();
    auto s = d->Set(inst, Value::None());
    ASSERT_TRUE(s.is_error()) << c.what;
    EXPECT_EQ(s.error().text(), c.text) << c.what;
    EXPECT_EQ(d->size(), 0);
  }
}

TEST(HashInstances, PlainInstancesGetConsecutiveIdentityNumbers) {
  auto cls = FakeMethods::MakeClass("Plain", {});
  Value a = FakeMethods::Make(cls), b = FakeMethods::Make(cls);
  // Numbers are handed out at the first hash, not at creation: a is made first but hashed second,
  // so it gets hb + 1. No other identity number may be taken between these two lines.
  int64_t hb = *HashOfErr(b).value();  // b is hashed first
  int64_t ha = *HashOfErr(a).value();
  EXPECT_EQ(ha, hb + 1);
  EXPECT_EQ(*HashOfErr(a).value(), ha);
}

TEST(HashInstances, WithoutAnEvaluatorSpecialMethodsAreNotConsulted) {
  Value eq = Value(NewStr("#0"));
  Value inst = FakeMethods::Make(FakeMethods::MakeClass("K", {{"__eq__", eq}, {"__hash__", eq}}));
  auto h = HashOfErr(inst);
  ASSERT_TRUE(h.ok());
  EXPECT_TRUE(h.value().has_value());
}

TEST(HashInstances, PayloadOfABuiltinSubclass) {
  auto cls = FakeMethods::MakeClass("MyStr", {});
  auto inst = NewInstance(cls.get());
  inst->payload = Value(NewStr("abc"));
  EXPECT_EQ(*HashOfErr(Value(inst)).value(), -2204510569963675907);
  // Swapping the payload must change the outcome, so the first hash may not stick to the instance.
  inst->payload = Value(NewList());
  EXPECT_FALSE(HashOfErr(Value(inst)).value().has_value());
}
}  // namespace hash_test
}  // namespace object
