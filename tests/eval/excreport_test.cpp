// The uncaught-exception report on exceptions scripts have rewired: notes,
// circular context chains and groups that contain themselves.
#include <gtest/gtest.h>

#include <string>

#include "eval/excreport.h"
#include "object/exceptions/exc.h"
#include "object/exceptions/excgroup.h"
#include "object/classes/instance.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/exceptions/traceback.h"
#include "object/containers/tuple.h"

namespace {

using namespace object;

// No script runs here, so exception lines show the message field as it is
// (no __str__ is called).
Value Exc(const char* cls, const char* msg) { return Value(NewExc(cls, msg)); }

TEST(UncaughtReport, NotesFollowTheExceptionLine) {
  Value e = Exc("ValueError", "bad");
  PushTraceback(e, "s.py", "<module>", 4);
  e.as<Instance>()->SetField("__notes__", Value(NewList({Value(NewStr("first")), Value(NewStr("second"))})));
  EXPECT_EQ(eval::FormatUncaught(Error::Raised(e)),
            "Traceback (most recent call last):\n"
            "  File \"s.py\", line 4, in <module>\n"
            "ValueError: bad\n"
            "first\n"
            "second\n");
  // Notes that are not a list or tuple show as their representation.
  e.as<Instance>()->SetField("__notes__", Value::Int(5));
  EXPECT_EQ(eval::FormatUncaught(Error::Raised(e, "ValueError: bad")),
            "Traceback (most recent call last):\n  File \"s.py\", line 4, in <module>\nValueError: bad\n5\n");
}

TEST(UncaughtReport, CircularContextChainEnds) {
  Value a = Exc("KeyError", "a"), b = Exc("TypeError", "b");
  a.as<Instance>()->SetField("__context__", b);
  b.as<Instance>()->SetField("__context__", a);
  EXPECT_EQ(eval::FormatUncaught(Error::Raised(a)),
            "TypeError: b\n"
            "\nDuring handling of the above exception, another exception occurred:\n\n"
            "KeyError: a\n");
  // An exception that is its own cause.
  Value c = Exc("ValueError", "c");
  c.as<Instance>()->SetField("__cause__", c);
  EXPECT_EQ(eval::FormatUncaught(Error::Raised(c)), "ValueError: c\n");
  b.as<Instance>()->DeleteField(Intern("__context__").get());  // frees the cycles
  c.as<Instance>()->DeleteField(Intern("__cause__").get());
}

TEST(UncaughtReport, SelfContainingGroupEnds) {
  Value g(egNew(ExceptionGroupClass(), "m", {Exc("ValueError", "1")}));
  g.as<Instance>()->SetField("exceptions", Value(NewTuple({Exc("ValueError", "1"), g})));
  EXPECT_EQ(eval::FormatUncaught(Error::Raised(g)),
            "  | ExceptionGroup: m\n"
            "  +-+---------------- 1 ----------------\n"
            "    | ValueError: 1\n"
            "    +---------------- 2 ----------------\n"
            "    | ExceptionGroup: m\n"
            "    +------------------------------------\n");
  g.as<Instance>()->SetField("exceptions", Value(NewTuple()));
}

TEST(UncaughtReport, WideGroupsAreCut) {
  std::vector<Value> members;
  for (int i = 0; i < 17; ++i) members.push_back(Exc("ValueError", "v"));
  Value g(egNew(ExceptionGroupClass(), "wide", members));
  std::string out = eval::FormatUncaught(Error::Raised(g));
  EXPECT_NE(out.find("    +---------------- 15 ----------------\n    | ValueError: v\n"
                     "    +---------------- ... ----------------\n    | and 2 more exceptions\n"
                     "    +------------------------------------\n"),
            std::string::npos)
      << out;
}

}  // namespace
