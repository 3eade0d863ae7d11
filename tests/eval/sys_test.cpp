// The sys module: shared import tables, exit codes, exc_info, _getframe,
// the stream objects' write counts and the stdout-replacement lookup.
#include <gtest/gtest.h>

#include "builtins/streams.h"
#include "eval/import.h"
#include "object/functions/builtinmethod.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/exceptions/handled.h"
#include "object/classes/instance.h"
#include "object/namespaces/module.h"
#include "object/namespaces/moduletable.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace {

using namespace object;

// Examines the sys module from the host side: importSys installs the import hook and loads the
// module, member reads an entry from its namespace, and callMember calls an entry that is a
// builtin method. Loading is cached, so the tests share one module object, and a test that
// replaces an entry has to put it back. The stream tests check the write counts of a stream
// object, the lookup of a replaced sys.stdout, and line splitting.
Module* importSys() {
  eval::InstallImportHook();
  auto r = eval::LoadModule("sys", nullptr);
  EXPECT_TRUE(r.ok());
  return r.value().dyn<Module>();
}

Value member(Module* m, const char* name) { return m->Ns().at(name); }

Result<Value> callMember(Module* m, const char* name, std::vector<Value> args) {
  // Args is built from the vector's pointer and length; the by-value parameter keeps that storage
  // alive until the call returns.
  return member(m, name).as<BuiltinMethod>()->Call(Args(args.data(), args.size()));
}

TEST(SysModule, SharesTheImportTablesAndIsCached) {
  Module* sys = importSys();
  ASSERT_NE(sys, nullptr);
  // Address equality shows that scripts and the loader work on the same list, not on copies.
  EXPECT_EQ(member(sys, "path").obj(), &SysPath());
  EXPECT_EQ(member(sys, "modules").obj(), &SysModules());
  EXPECT_EQ(importSys(), sys);
  EXPECT_EQ(ReprErr(member(sys, "version_info")).value(), "(3, 12, 0)");
  EXPECT_EQ(ReprErr(member(sys, "argv")).value(), "['']");
  EXPECT_EQ(member(sys, "flags").as<Instance>()->cls()->name, "sys.flags");
  EXPECT_EQ(ReprErr(*member(sys, "hash_info").as<Instance>()->FindField("algorithm")).value(), "'siphash13'");
}

TEST(SysModule, ExitRaisesSystemExitWithTheCodeText) {
  Module* sys = importSys();
  // Integers and booleans give their number; a string, None, a float or no argument gives 0. The
  // text "bye" does not reach the message.
  struct Case { std::vector<Value> args; const char* want; } cases[] = {
      {{}, "0"}, {{Value::Int(3)}, "3"}, {{Value::Bool(true)}, "1"}, {{Value(NewStr("bye"))}, "0"},
      {{Value()}, "0"}, {{Value::Float(2.5)}, "0"}, {{Value::Int(-1)}, "-1"},
  };
  for (auto& c : cases) {
    auto r = callMember(sys, "exit", c.args);
    ASSERT_TRUE(r.is_error());
    EXPECT_EQ(ErrorText(r.error()), std::string("SystemExit: ") + c.want);
  }
}

TEST(SysModule, ExcInfoReadsTheHandledException) {
  Module* sys = importSys();
  EXPECT_EQ(ReprErr(callMember(sys, "exc_info", {}).value()).value(), "(None, None, None)");
  Value exc(NewExc("ValueError", "bad"));
  // Sets the exception by hand in the slot that exc_info reads, so no script has to run.
  HandledException() = exc;
  Value info = callMember(sys, "exc_info", {}).value();
  // Cleared before the checks, so that a failing one cannot leave the exception set for later
  // tests.
  HandledException() = Value();
  const Tuple* t = info.as<Tuple>();
  EXPECT_EQ(ReprErr((*t)[0]).value(), "<class 'ValueError'>");
  EXPECT_EQ((*t)[1].obj(), exc.obj());
  EXPECT_EQ((*t)[2].as<Instance>()->FindField("tb_lineno")->AsSmallInt(), 0);
}

TEST(SysModule, GetFrameGivesAChainOf32StubFrames) {
  Module* sys = importSys();
  Value f = callMember(sys, "_getframe", {Value::Int(1)}).value();
  const Instance* top = f.as<Instance>();
  EXPECT_EQ(top->FindField("f_globals")->obj(), top->FindField("f_locals")->obj());
  int n = 0;
  // Follows f_back until it is None, counting the top frame as well.
  for (Value cur = f; !cur.IsNone(); cur = *cur.as<Instance>()->FindField("f_back")) n++;
  EXPECT_EQ(n, 32);
}

TEST(SysModule, IdentityFunctions) {
  Module* sys = importSys();
  Value s(NewStr("x"));
  EXPECT_EQ(callMember(sys, "intern", {s}).value().obj(), s.obj());
  EXPECT_TRUE(callMember(sys, "intern", {}).value().IsNone());
  // Only exactly one argument is handed back; no argument or two give None.
  EXPECT_TRUE(callMember(sys, "intern", {s, s}).value().IsNone());
  EXPECT_EQ(callMember(sys, "getsizeof", {}).value().AsSmallInt(), 64);
  (void)callMember(sys, "setrecursionlimit", {Value::Int(10)});
  // The limit of 10 set just before has no effect on the value reported.
  EXPECT_EQ(callMember(sys, "getrecursionlimit", {}).value().AsSmallInt(), 1000);
}

TEST(Streams, WriteReturnsUtf8ByteCountsAndNeverFails) {
  Value err = builtins::TextIO("<stderr>", stderr);
  const Instance* obj = err.as<Instance>();
  EXPECT_EQ(obj->cls()->name, "<stderr>");
  // Uses `obj`, a plain pointer into the object that `err` holds, so `err` must stay in scope.
  auto write = [&](std::vector<Value> args) {
    return obj->FindField("write")->as<BuiltinMethod>()->Call(Args(args.data(), args.size())).value().AsSmallInt();
  };
  // Five characters but six bytes, as é takes two in UTF-8.
  EXPECT_EQ(write({Value(NewStr("h\xc3\xa9llo"))}), 6);
  EXPECT_EQ(write({}), 0);
  // A value that is not a string is counted by its text, here "42".
  EXPECT_EQ(write({Value::Int(42)}), 2);
  // Only the first argument counts: 2, not 4.
  EXPECT_EQ(write({Value(NewStr("ab")), Value(NewStr("cd"))}), 2);
}

TEST(Streams, ReplacingSysStdoutIsSeenUntilTheOriginalIsBack) {
  Module* sys = importSys();
  Value original = member(sys, "stdout");
  EXPECT_FALSE(builtins::RedirectedStdout().has_value());
  // Being a stream is not required; the lookup returns whatever object took the place of stdout.
  Value mine(NewStr("not a stream"));
  sys->globals->Set("stdout", mine);
  ASSERT_TRUE(builtins::RedirectedStdout().has_value());
  EXPECT_EQ(builtins::RedirectedStdout()->obj(), mine.obj());
  // The same object has to go back, both for the check below and because later tests see this
  // cached module.
  sys->globals->Set("stdout", original);
  EXPECT_FALSE(builtins::RedirectedStdout().has_value());
}

TEST(Streams, SplitKeepNL) {
  using V = std::vector<std::string>;
  EXPECT_EQ(builtins::SplitKeepNL(""), V{});
  EXPECT_EQ(builtins::SplitKeepNL("a\r\nb"), (V{"a\r\n", "b"}));
  // A newline at the end closes the last line and adds no empty piece after it.
  EXPECT_EQ(builtins::SplitKeepNL("a\nb\n"), (V{"a\n", "b\n"}));
}

}  // namespace
