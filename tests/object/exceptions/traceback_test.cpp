#include <gtest/gtest.h>

#include "object/exceptions/exc.h"
#include "object/classes/instance.h"
#include "object/functions/builtinmethod.h"
#include "object/namespaces/intern.h"
#include "object/text/str.h"
#include "object/exceptions/traceback.h"

namespace object {
namespace {

const Value& Field(const Value& v, const char* name) {
  const Value* f = v.as<Instance>()->FindField(name);
  EXPECT_NE(f, nullptr) << name;
  static const Value none;
  return f ? *f : none;
}

// An attribute as a script reads it: the field, else the class's native
// __getattr__ (entries make their frame stub at its first read).
Value Attr(const Value& v, const char* name) {
  auto* inst = v.as<Instance>();
  if (const Value* f = inst->FindField(name)) return *f;
  const Value* ga = inst->cls()->attrs.Find(Intern("__getattr__").get());
  EXPECT_NE(ga, nullptr) << name;
  if (ga == nullptr) return Value();
  Value args[2] = {v, Value(NewStr(name))};
  Result<Value> r = ga->as<BuiltinMethod>()->CallPlain(Args(args, 2));
  EXPECT_TRUE(r.ok()) << name;
  return r.ok() ? r.take_value() : Value();
}

std::string Lines(const Value& e) {
  std::string out;
  for (const TracebackLine& l : TracebackLines(e)) out += l.file + ":" + std::to_string(l.line) + ":" + l.name + " ";
  return out;
}

TEST(Tracebacks, ChainGrowsOutwards) {
  Value e(NewExc("ValueError", "m"));
  PushTracebackAt(e, "s.py", "f", 3, 0, 0, 7, false);
  PushTracebackAt(e, "s.py", "f", 4, 0, 0, 7, false);  // same frame: no new entry
  PushTracebackAt(e, "s.py", "g", 6, 0, 0, 5, false);
  PushTracebackAt(e, "", "<module>", 9, 2, 8, 1, true);
  EXPECT_EQ(Lines(e), "<string>:9:<module> s.py:6:g s.py:3:f ");

  const Value& head = Field(e, "__traceback__");
  EXPECT_EQ(head.as<Instance>()->cls(), TracebackClass());
  EXPECT_EQ(Field(head, "tb_colno").AsSmallInt(), 2);
  EXPECT_EQ(Field(head, "tb_end_colno").AsSmallInt(), 8);
  EXPECT_EQ(head.as<Instance>()->FindField("tb_frame"), nullptr);  // made when first read
  Value frame = Attr(head, "tb_frame");
  EXPECT_EQ(Attr(head, "tb_frame").obj(), frame.obj());
  EXPECT_EQ(Field(frame, "f_lineno").AsSmallInt(), 9);
  EXPECT_EQ(Field(Field(frame, "f_code"), "co_filename").as<Str>()->value(), "<string>");
  Value locals = Attr(frame, "f_locals");
  EXPECT_TRUE(locals.Is(Kind::Dict));
  EXPECT_EQ(Attr(frame, "f_locals").obj(), locals.obj());
  const Value& inner = Field(head, "tb_next");
  EXPECT_EQ(inner.as<Instance>()->FindField("tb_colno"), nullptr);
}

TEST(Tracebacks, OnlyExceptionsAndRealEntries) {
  Value notExc = Value(NewStr("x"));
  PushTraceback(notExc, "f", "n", 1);
  EXPECT_EQ(Lines(notExc), "");
  // A value that is not an entry is dropped at the next push.
  Value e(NewExc("ValueError", "m"));
  e.as<Instance>()->SetField("__traceback__", Value::Int(3));
  PushTraceback(e, "f", "n", 2);
  EXPECT_TRUE(Field(Field(e, "__traceback__"), "tb_next").IsNone());

  Value stub = TracebackStub();
  EXPECT_EQ(Field(stub, "tb_lineno").AsSmallInt(), 0);
  EXPECT_TRUE(Field(Attr(stub, "tb_frame"), "f_code").IsNone());
  EXPECT_EQ(stub.as<Instance>()->FindField("_kr_frame_id"), nullptr);
}

TEST(Tracebacks, CircularChainIsCut) {
  Value e(NewExc("ValueError", "m"));
  PushTraceback(e, "a.py", "f", 1);
  PushTraceback(e, "a.py", "g", 2);
  const Value& head = Field(e, "__traceback__");
  Field(head, "tb_next").as<Instance>()->SetField("tb_next", head);
  EXPECT_EQ(Lines(e), "a.py:2:g a.py:1:f ");
  Field(head, "tb_next").as<Instance>()->SetField("tb_next", Value());  // frees the cycle
}

}  // namespace
}  // namespace object
