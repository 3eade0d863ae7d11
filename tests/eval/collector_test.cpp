// The cycle collector frees reference cycles of every kind of record once
// nothing outside refers to them, and never a record that is still reached.
// Each case runs a script that builds garbage cycles and then checks that a
// full collection brings the count of live records back to where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "eval/fiber.h"
#include "eval/generator.h"
#include "eval/interp.h"
#include "object/core/collector.h"
#include "object/exceptions/exc.h"
#include "object/containers/list.h"
#include "object/namespaces/moduletable.h"
#include "object/text/str.h"
#include "parser/parser.h"

namespace {

using namespace object;

class Sink final : public OutputSink {
 public:
  void Write(std::string_view t) override { text += t; }
  std::string text;
};

std::string run(eval::Interp& interp, const std::string& source) {
  auto prog = parser::ParseSource(source);
  if (prog.is_error()) return prog.error().text();
  auto r = interp.Run(prog.value(), "cycles.py");
  return r.ok() ? "" : ErrorText(r.error());
}

struct CycleCase {
  const char* name;
  const char* make;  // the body of make(), which builds and drops one cycle
};

const CycleCase kCycles[] = {
    {"self-referencing instance", "o = C()\n    o.me = o"},
    {"instance pair", "a = C(); b = C()\n    a.other = b; b.other = a"},
    {"list containing itself", "l = [1, 2]\n    l.append(l)"},
    {"dict containing itself", "d = {}\n    d['d'] = d"},
    {"set of a tuple holding an instance", "o = C()\n    o.s = {(1, o)}"},
    {"closure and its function", "def inner():\n        return inner\n    inner()"},
    {"recursive inner function", "def fact(n):\n        return 1 if n < 2 else n * fact(n - 1)\n    fact(5)"},
    {"class referring to itself through a method default",
     "class K:\n        pass\n    def m(self, k=K):\n        return k\n    K.m = m"},
    {"class whose method points back", "class K:\n        def m(self):\n            return K\n    K().m()"},
    {"bound method stored on its instance", "o = C()\n    o.bm = o.get"},
    {"exception stored with its traceback",
     "try:\n        raise ValueError('x')\n    except ValueError as e:\n        e.kept = [e, e.__traceback__]"},
    {"exception chain through its context",
     "try:\n        try:\n            raise KeyError(1)\n        except KeyError:\n            raise ValueError(2)\n"
     "    except ValueError as e:\n        e.args = (e,)"},
    {"generator holding itself", "def g():\n        me = yield 1\n        yield me\n    it = g()\n    next(it)\n"
                                 "    it.send(it)"},
    {"suspended generator in a cycle with a list",
     "def g(box):\n        for i in range(3):\n            yield i\n    box = []\n    it = g(box)\n    next(it)\n"
     "    box.append(it)"},
    {"unstarted generator holding itself", "def g(x):\n        yield x\n    l = []\n    l.append(g(l))"},
    {"coroutine holding itself", "async def co(box):\n        return box\n    box = []\n    box.append(co(box))"},
    {"async generator step holding its list",
     "async def ag():\n        yield 1\n    box = []\n    box.append(ag().asend(box))"},
    {"async generator throw holding its list",
     "async def ag():\n        yield 1\n    box = []\n    box.append(ag().athrow(ValueError, box))"},
    {"property on a class it reads", "class K:\n        p = property(lambda self: K)\n    K().p"},
    {"super object stored on its instance", "o = C()\n    o.sup = super(C, o)"},
    {"module namespace cycle", "ns = {}\n    exec('def f():\\n    return f\\n', ns)"},
    {"dict view inside its dict", "d = {}\n    d['v'] = d.values()"},
    {"staticmethod and classmethod wrappers",
     "class K:\n        s = staticmethod(lambda: K)\n        c = classmethod(lambda cls: K)\n    K.s(); K.c()"},
    {"slice holding its list", "l = []\n    l.append(slice(l, None))"},
    {"list iterator inside its list", "l = [1]\n    l.append(iter(l))"},
    {"tuple iterator inside a list the tuple holds", "l = []\n    l.append(iter((l,)))"},
    {"dict iterator inside its dict", "d = {}\n    d[1] = iter(d)"},
    {"dict view iterator inside its dict", "d = {1: 2}\n    d[3] = iter(d.items())"},
    {"set iterator inside its set", "s = {1}\n    s.add(iter(s))"},
    {"enumerate inside its list", "l = [1]\n    l.append(enumerate(l))"},
    {"zip inside its list", "l = [1]\n    l.append(zip(l, [2]))"},
    {"map whose function refers to the map", "m = map(lambda x: m, [1])"},
    {"filter inside its list", "l = [0]\n    l.append(filter(None, l))"},
    {"reversed list inside its list", "l = [1]\n    l.append(reversed(l))"},
    {"reversed sequence stored on the sequence",
     "class S:\n        def __len__(self):\n            return 1\n        def __getitem__(self, i):\n"
     "            return i\n    s = S()\n    s.r = reversed(s)"},
    {"callable iterator whose function refers to it", "it = iter(lambda: it, 0)"},
    {"enumerate over an instance iterator holding it",
     "class It:\n        def __iter__(self):\n            return self\n        def __next__(self):\n"
     "            raise StopIteration\n    o = It()\n    o.e = enumerate(o)"},
    {"filter over a sequence-protocol instance holding it",
     "class S:\n        def __getitem__(self, i):\n            raise IndexError\n    s = S()\n"
     "    s.f = filter(None, s)"},
    {"generator paused in a for loop over a list holding it",
     "def g(b):\n        for x in b:\n            yield x\n    box = [0]\n    it = g(box)\n    next(it)\n"
     "    box.append(it)"},
    {"generator paused in a for loop over an iterator only its stack holds",
     "def g(b):\n        for x in iter(b):\n            yield x\n    box = [0]\n    it = g(box)\n    next(it)\n"
     "    box.append(it)\n    del box"},
    {"fiber-run generator paused in a for loop over a list holding it",
     "def g(b):\n        try:\n            for x in b:\n                yield x\n        finally:\n            pass\n"
     "    box = [0]\n    it = g(box)\n    next(it)\n    box.append(it)"},
    {"fiber-run generator paused in a for loop over an iterator only its stack holds",
     "def g(b):\n        try:\n            for x in iter(b):\n                yield x\n        finally:\n            pass\n"
     "    box = [0]\n    it = g(box)\n    next(it)\n    box.append(it)\n    del box"},
    {"generator paused in nested loops over a generator holding it",
     "def inner(b):\n        while True:\n            yield b\n    def g(b):\n        while b is not None:\n"
     "            for x in inner(b):\n                if x:\n                    y = yield x\n"
     "    box = [0]\n    it = g(box)\n    next(it)\n    box.append(it)\n    del box"},
    {"generator paused in yield from over a list holding it",
     "def g(b):\n        yield from b\n    box = [0]\n    it = g(box)\n    next(it)\n    box.append(it)"},
    {"generator paused inside a with block whose manager holds it",
     "class M:\n        def __init__(self, b):\n            self.b = b\n        def __enter__(self):\n"
     "            return self\n        def __exit__(self, *a):\n            return False\n"
     "    def g(b):\n        with M(b):\n            yield 1\n    box = []\n    it = g(box)\n    next(it)\n"
     "    box.append(it)"},
    {"iterator of a generator expression over its own list",
     "l = [1]\n    g = (x for x in l)\n    next(g)\n    l.append(g)"},
};

// Runs make() (the body given) three times to set up, then fifty times
// more: everything those calls made must be garbage that a full collection
// frees.
void expectEveryCycleFreed(const std::string& make) {
  Sink out;
  eval::Interp interp(out);
  std::string prelude =
      "class C:\n"
      "    n = 0\n"
      "    def get(self):\n"
      "        return self\n"
      "    def take(self, *a, **k):\n"
      "        return a\n"
      "def f(*a, **k):\n"
      "    return a\n"
      "def make():\n    ";
  std::string program = prelude + make + "\n    return None\n" +
                        "def many(n):\n"
                        "    for i in range(n):\n"
                        "        make()\n"
                        "many(3)\n";
  bool was = SetAutomaticCollection(false);
  ASSERT_EQ(run(interp, program), "");
  CollectCycles();
  int64_t start = LiveRecords();
  // A second run of the same calls: everything it made is garbage.
  ASSERT_EQ(run(interp, "many(50)\n"), "");
  EXPECT_GT(LiveRecords(), start) << "the case builds no cycle";
  CollectCycles();
  EXPECT_EQ(LiveRecords(), start);
  SetAutomaticCollection(was);
}

std::string testName(const char* name) {
  std::string n;
  for (char c : std::string(name)) n += isalnum(c) ? c : '_';
  return n;
}

class Cycles : public ::testing::TestWithParam<CycleCase> {};

TEST_P(Cycles, FullCollectionFreesEveryRecord) { expectEveryCycleFreed(GetParam().make); }

INSTANTIATE_TEST_SUITE_P(Kinds, Cycles, ::testing::ValuesIn(kCycles),
                         [](const ::testing::TestParamInfo<CycleCase>& info) { return testName(info.param.name); });

// A generator paused by a yield in the middle of a statement: the operands
// evaluated before the yield are the only path from the generator to the
// holder (b.pop() takes it out of the list), and the holder refers back to
// the generator, which is in a cycle with the list as well (so that a form
// that lets go of the operand early still leaves a cycle to free).
struct PausedCase {
  const char* name;
  const char* stmt;  // a statement of g's body, with b the list [holder]
};

const PausedCase kPaused[] = {
    {"positional argument", "f(b.pop(), (yield))"},
    {"starred argument", "f(*[b.pop()], (yield))"},
    {"keyword argument", "f(x=b.pop(), y=(yield))"},
    {"double-starred argument", "f(**{'x': b.pop()}, y=(yield))"},
    {"callee", "b.pop().take((yield))"},
    {"method argument", "C().take(b.pop(), (yield))"},
    {"receiver of a list method", "[b.pop()].append((yield))"},
    {"list display", "[b.pop(), (yield)]"},
    {"tuple display", "(b.pop(), (yield))"},
    {"set display", "{b.pop(), (yield)}"},
    {"starred display item", "[*[b.pop()], (yield)]"},
    {"dict display value", "{1: b.pop(), 2: (yield)}"},
    {"dict display key", "{b.pop(): (yield)}"},
    {"dict display spread", "{**{1: b.pop()}, 2: (yield)}"},
    {"binary operator", "b.pop() + (yield)"},
    {"comparison", "b.pop() < (yield)"},
    {"identity", "b.pop() is not (yield)"},
    {"boolean operator", "b.pop() and (yield)"},
    {"subscript container", "b.pop()[(yield)]"},
    {"slice container", "b.pop()[1:(yield)]"},
    {"slice bound", "[][b.pop():(yield)]"},
    {"augmented attribute", "b.pop().n += (yield)"},
    {"augmented item", "[b.pop()][0] += (yield)"},
    {"augmented name", "x = b.pop()\n        x += (yield)"},
    {"lambda default", "lambda p=b.pop(), q=(yield): p"},
    {"nested call", "f(b.pop(), f(1, (yield)))"},
    {"handled exception", "try:\n            raise ValueError(b.pop())\n        except ValueError:\n            yield"},
    {"match subject in a case body", "match b.pop():\n            case C():\n                yield"},
    {"match subject in a guard", "match b.pop():\n            case C() if (yield):\n                pass"},
    {"exception a finally clause runs for",
     "try:\n            raise ValueError(b.pop())\n        finally:\n            yield"},
    {"object of an item target", "b.pop()[(yield)] = 1"},
    {"value assigned to an item target", "{}[(yield)] = b.pop()"},
    {"value assigned to an attribute target", "(yield).x = b.pop()"},
    {"object of a slice target", "b.pop()[0:(yield)] = []"},
    {"value assigned to a slice target", "[][0:(yield)] = [b.pop()]"},
    {"tuple unpacked into targets", "{}[0], {}[(yield)] = b.pop(), 1"},
    {"values unpacked from a list", "{}[0], {}[(yield)] = [b.pop(), 1]"},
    {"values unpacked into a starred target", "{}[0], *{}[(yield)] = [b.pop(), 1]"},
    {"object of a del item target", "del b.pop()[(yield)]"},
    {"object of a del slice target", "del b.pop()[0:(yield)]"},
    {"class base", "class K(b.pop(), (yield)):\n            pass"},
    {"class base before the metaclass", "class K(b.pop(), metaclass=(yield)):\n            pass"},
    {"metaclass before a keyword", "class K(metaclass=b.pop(), k=(yield)):\n            pass"},
    {"class keyword", "class K(j=b.pop(), k=(yield)):\n            pass"},
    {"class namespace while a keyword runs", "class K(k=(yield)):\n            h = b.pop()"},
    {"cause of a raise", "raise (yield) from ValueError(b.pop())"},
    {"loop item while its target runs", "d = {}\n        for d[(yield)] in [b.pop()]:\n            pass"},
    {"dict item value while the key's target runs",
     "d = {}\n        for d[(yield)], w in {1: b.pop()}.items():\n            pass"},
};

class PausedOperands : public ::testing::TestWithParam<PausedCase> {};

TEST_P(PausedOperands, CycleThroughThemIsFreed) {
  std::string make = std::string("def g(b):\n        ") + GetParam().stmt +
                     "\n        yield 'end'\n"
                     "    box = [C()]\n"
                     "    it = g(box)\n"
                     "    box[0].it = it\n"
                     "    box.insert(0, it)\n"
                     "    next(it)";
  expectEveryCycleFreed(make);
}

INSTANTIATE_TEST_SUITE_P(Forms, PausedOperands, ::testing::ValuesIn(kPaused),
                         [](const ::testing::TestParamInfo<PausedCase>& info) { return testName(info.param.name); });

// The value sent into a generator delegating with yield from is handed on,
// not kept by the delegating frame while it waits for the next one.
TEST(Collector, ValueSentThroughYieldFromIsNotHeldByTheDelegator) {
  expectEveryCycleFreed(
      "def inner():\n        while True:\n            yield\n"
      "    def g():\n        yield from inner()\n"
      "    it = g()\n    next(it)\n    o = C()\n    o.it = it\n    it.send(o)");
}

TEST(Collector, KeepsWhatOutsideReferencesReach) {
  Sink out;
  eval::Interp interp(out);
  bool was = SetAutomaticCollection(false);
  ASSERT_EQ(run(interp, R"(
class Node:
    pass
keep = []
for i in range(100):
    n = Node()
    n.me = n
    n.data = [i, {'k': n}]
    keep.append(n)
del n
)"),
            "");
  CollectCycles();
  ASSERT_EQ(run(interp, R"(
total = 0
for n in keep:
    assert n.me is n and n.data[1]['k'] is n
    total += n.data[0]
print(total)
)"),
            "");
  EXPECT_EQ(out.text, "4950\n");
  SetAutomaticCollection(was);
}

// A suspended generator found in garbage is unwound as a dropped one is:
// its finally clauses do not run and its fiber is given back.
TEST(Collector, UnwindsSuspendedGeneratorsWithoutRunningTheirCode) {
  Sink out;
  eval::Interp interp(out);
  bool was = SetAutomaticCollection(false);
  size_t fibers = eval::Fiber::LiveCount(), gens = eval::FiberGenerator::LiveCount();
  ASSERT_EQ(run(interp, R"(
def g(box):
    try:
        while True:
            yield len(box)
    finally:
        print("finally ran")
def make():
    box = []
    it = g(box)
    next(it)
    box.append(it)
for i in range(20):
    make()
)"),
            "");
  EXPECT_GT(eval::Fiber::LiveCount(), fibers);
  CollectCycles();
  EXPECT_EQ(eval::Fiber::LiveCount(), fibers);
  EXPECT_EQ(eval::FiberGenerator::LiveCount(), gens);
  EXPECT_EQ(out.text, "");
  SetAutomaticCollection(was);
}

// A suspended generator that only a failing frame held is unwound when the
// error leaves that frame, without running its finally clause: the caught
// exception, still held, keeps no frame or local alive.
TEST(Collector, GeneratorDroppedByAFailingFrameIsReleasedAtOnce) {
  Sink out;
  eval::Interp interp(out);
  bool was = SetAutomaticCollection(false);
  size_t fibers = eval::Fiber::LiveCount(), gens = eval::FiberGenerator::LiveCount();
  ASSERT_EQ(run(interp, R"(
def g():
    try:
        yield 1
    finally:
        print("finally ran")
def f():
    it = g()
    next(it)
    raise ValueError("boom")
try:
    f()
except ValueError as e:
    saved = e
)"),
            "");
  EXPECT_EQ(eval::Fiber::LiveCount(), fibers);
  EXPECT_EQ(eval::FiberGenerator::LiveCount(), gens);
  EXPECT_EQ(out.text, "");
  SetAutomaticCollection(was);
}

// Collections triggered by allocation keep a long loop of garbage cycles
// from piling up, while a large live structure stays intact.
TEST(Collector, AutomaticCollectionsFreeGarbageAsItIsMade) {
  Sink out;
  eval::Interp interp(out);
  bool was = SetAutomaticCollection(true);
  ASSERT_EQ(run(interp, R"(
class C:
    pass
live = [[i, {'i': i}] for i in range(20000)]
def closure():
    def f():
        return f
def churn(n):
    for i in range(n):
        o = C()
        o.me = o
        l = [o]
        l.append(l)
        d = {'o': o}
        d['d'] = d
        closure()
def check():
    for i in range(20000):
        assert live[i][0] == i and live[i][1]['i'] == i
churn(10)
)"),
            "");
  // One short run first: the interpreter keeps a shared record of the
  // first program run after the set-up, which is not garbage.
  ASSERT_EQ(run(interp, "churn(10)\ncheck()\n"), "");
  CollectCycles();
  int64_t start = LiveRecords();
  // Each round leaves five records in cycles (instance, list, dict,
  // function and its cell namespace): 10^6 in all, fewer under the
  // sanitizers, which run it ten times slower.
#ifdef KORVO_ASAN
  const char* rounds = "churn(20000)\ncheck()\n";
#else
  const char* rounds = "churn(200000)\ncheck()\n";
#endif
  ASSERT_EQ(run(interp, rounds), "");
  // Without automatic collections the loop would leave every record behind.
  EXPECT_LT(LiveRecords() - start, 20000);
  CollectCycles();
  EXPECT_EQ(LiveRecords(), start);
  SetAutomaticCollection(was);
}

// Two modules that import each other (each namespace holds the other
// module, and their functions hold their own namespace) are freed once
// sys.modules and the importer let go of them.
TEST(Collector, FreesMutuallyReferencingModulesDroppedFromSysModules) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("korvo_gc_modules_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "ring_a.py") << "import ring_b\nclass A:\n    def peer(self):\n        return ring_b.B\n"
                                      "table = {'own': A, 'peer': ring_b}\n";
  std::ofstream(dir / "ring_b.py") << "import ring_a\nclass B:\n    pass\ndef back():\n    return ring_a\n";
  SysPath().items = {Value(NewStr(dir.string()))};
  Sink out;
  eval::Interp interp(out);
  bool was = SetAutomaticCollection(false);
  const char* cycle = R"(
import sys
def load():
    import ring_a
    assert ring_a.A().peer().__name__ == 'B' and ring_a.ring_b.back() is ring_a
    del sys.modules['ring_a']
    del sys.modules['ring_b']
load()
)";
  // The same loop once before counting: a first run makes lasting records
  // of its own.
  const char* again = "for i in range(40):\n    load()\n";
  ASSERT_EQ(run(interp, cycle), "");
  ASSERT_EQ(run(interp, again), "");
  CollectCycles();
  int64_t start = LiveRecords();
  ASSERT_EQ(run(interp, again), "");
  EXPECT_GT(LiveRecords(), start) << "the modules made no cycle";
  CollectCycles();
  EXPECT_EQ(LiveRecords(), start);
  SetAutomaticCollection(was);
  SysPath().items.clear();
  fs::remove_all(dir);
}

// A program's tree, with the code records its definitions own, goes once
// nothing made from it is left: no record holds its own tree alive, however
// its functions were made (def, lambda, generator expression, class body,
// an inner function made after the text ran).
TEST(Collector, TreeOfDroppedFunctionsIsFreed) {
  Sink out;
  eval::Interp interp(out);
  bool was = SetAutomaticCollection(false);
  auto prog = parser::ParseSource(R"(
def walk(k):
    return 0 if k == 0 else walk(k - 1)
class K:
    def m(self):
        return [x for x in (1, 2)]
outer = lambda a: lambda: a + sum(i for i in range(3))
kept = [walk(3), K().m(), outer(1)(), outer(2)]
)");
  ASSERT_TRUE(prog.ok());
  std::weak_ptr<ast::Program> tree = prog.value();
  ASSERT_TRUE(interp.Run(prog.value(), "first.py").ok());
  prog = parser::ParseSource("x = 1\n");  // drops the test's own hold on the first tree
  // A function of the first tree runs after another text replaced it.
  ASSERT_EQ(run(interp, "assert kept[3]() == 5\n"), "");
  EXPECT_FALSE(tree.expired()) << "the tree went while its functions live";
  ASSERT_EQ(run(interp, "del walk, K, outer, kept\n"), "");
  CollectCycles();
  EXPECT_TRUE(tree.expired()) << "the tree outlived every function made from it";
  SetAutomaticCollection(was);
}

// Dropping a structure nested far deeper than the C++ stack could recurse
// frees it through the deferred queue.
TEST(Collector, FreesDeepStructuresWithoutDeepRecursion) {
  bool was = SetAutomaticCollection(false);
  CollectCycles();
  int64_t start = LiveRecords();
  {
    Value v(NewList());
    for (int i = 0; i < 1000000; i++) {
      Ref<List> outer = NewList();
      outer->items.push_back(std::move(v));
      v = Value(std::move(outer));
    }
  }
  EXPECT_EQ(LiveRecords(), start);
  SetAutomaticCollection(was);
}

// A tuple display builds its tuple in place, item by item: every size keeps
// its items, and one whose item fails part-way frees what it had put.
// "(it(0), it(1), ..., it(n-1))" for a display of n items.
std::string display(int n) {
  std::string s = "(";
  for (int i = 0; i < n; ++i) s += "it(" + std::to_string(i) + "), ";
  return s + ")";
}

TEST(Collector, TupleDisplayOfEverySizeKeepsItsItemsAndAFailureLeavesNothing) {
  Sink out;
  eval::Interp interp(out);
  bool was = SetAutomaticCollection(false);
  std::string prelude =
      "fail_at = -1\n"
      "def it(i):\n"
      "    if i == fail_at:\n"
      "        raise ValueError(i)\n"
      "    return [i] if i % 2 else 'v%d' % i\n";
  ASSERT_EQ(run(interp, prelude), "");
  // Block sizes from the header alone to past the largest size class.
  for (int n = 0; n <= 36; ++n) {
    std::string d = display(n);
    std::string check =
        "t = " + d + "\n"
        "assert len(t) == " + std::to_string(n) + "\n"
        "i = x = None\n"
        "for i, x in enumerate(t):\n"
        "    assert x == ([i] if i % 2 else 'v%d' % i), (i, x)\n"
        "del t, i, x\n";
    ASSERT_EQ(run(interp, check), "") << n;
    for (int at = 0; at < n; ++at) {
      std::string failing =
          "fail_at = " + std::to_string(at) + "\n"
          "try:\n"
          "    t = " + d + "\n"
          "except ValueError as e:\n"
          "    assert e.args == (" + std::to_string(at) + ",)\n"
          "else:\n"
          "    raise AssertionError('no failure')\n"
          "del e\n"
          "fail_at = -1\n";
      // The first run fills what a script's first exception fills once.
      ASSERT_EQ(run(interp, failing), "") << n << " failing at " << at;
      int64_t start = LiveRecords();
      ASSERT_EQ(run(interp, failing), "") << n << " failing at " << at;
      ASSERT_EQ(LiveRecords(), start) << n << " failing at " << at;
    }
  }
  SetAutomaticCollection(was);
}

// Tuples dropped and made again in bulk reuse their blocks; the ones kept,
// tracked or not, survive collections with their items.
TEST(Collector, KeptTuplesSurviveCollectionsAmongReusedOnes) {
  Sink out;
  eval::Interp interp(out);
  ASSERT_EQ(run(interp, R"(
import gc
keep = []
for round in range(4):
    made = {(i, round): [i] for i in range(20000)}
    keep.append(((round,), made[(round, round)], (round, [round])))
    del made
    gc.collect()
for round, (a, b, c) in enumerate(keep):
    assert a == (round,) and b == [round] and c == (round, [round]), (round, a, b, c)
print(len(keep))
)"),
            "");
  EXPECT_EQ(out.text, "4\n");
}

}  // namespace
