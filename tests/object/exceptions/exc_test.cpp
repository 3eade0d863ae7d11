/*
 * Tests how exception classes are registered and related, how error texts become exception
 * instances and turn back into text, and what the native methods on those classes do. Classes are
 * found by their registered names, and methods are looked up through the class and called
 * directly, with the instance as first argument. Because no interpreter is involved, fields are
 * read straight from the instances and results are compared as text. The tests install no hooks,
 * and the last one depends on that.
 */
#include <gtest/gtest.h>

#include "object/functions/builtinmethod.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace exc_test {

// A wrong name is reported together with its text, but EXPECT does not end the test, so null still
// goes back to the caller.
Class* Cls(const char* name) {
  Class* c = FindExceptionClass(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Tells an absent field from one that holds None, which several tests depend on. Text comes back
// without quotes and other values as their representation, so an integer 3 compares equal to "3".
std::string StrField(const Instance* e, const char* name) {
  const Value* v = e->FindField(name);
  if (!v) return "<missing>";
  if (v->IsNone()) return "<None>";
  if (auto* s = v->dyn<Str>()) return std::string(s->view());
  return Repr(*v);
}

// Calls the native method a class (or its bases) installs under name.
Result<Value> CallInstalled(Class* c, const char* name, std::vector<Value> args) {
  const Value* m = ClassLookup(c, name);
  EXPECT_NE(m, nullptr) << name;
  // The first element of args is the instance. An empty list therefore stands for a call through
  // the class with no instance at all.
  return m->as<BuiltinMethod>()->Call(args);
}

// The false rows matter as much as the true ones: KeyboardInterrupt and GeneratorExit must stay
// outside Exception, or a handler for Exception would catch them. TabError is checked against a
// direct and a more distant ancestor, and ExceptionGroup against both of its parents.
TEST(ExceptionRegistry, Hierarchy) {
  struct Case {
    const char* cls;
    const char* base;
    bool sub;
  } cases[] = {
      {"ConnectionResetError", "OSError", true},
      {"TabError", "SyntaxError", true},
      {"TabError", "IndentationError", true},
      {"KeyboardInterrupt", "Exception", false},
      {"KeyboardInterrupt", "BaseException", true},
      {"GeneratorExit", "Exception", false},
      {"ModuleNotFoundError", "ImportError", true},
      {"KeyError", "LookupError", true},
      {"RecursionError", "RuntimeError", true},
      {"UnboundLocalError", "NameError", true},
      {"UnicodeDecodeError", "ValueError", true},
      {"json.JSONDecodeError", "ValueError", true},
      {"re.error", "ValueError", true},
      {"struct.error", "Exception", true},
      {"numpy.linalg.LinAlgError", "Exception", true},
      {"DeprecationWarning", "Warning", true},
      {"EncodingWarning", "Exception", true},
      {"ExceptionGroup", "Exception", true},
      {"ExceptionGroup", "BaseExceptionGroup", true},
      {"BaseExceptionGroup", "Exception", false},
      {"ValueError", "TypeError", false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(IsSubclass(Cls(c.cls), Cls(c.base)), c.sub) << c.cls << " < " << c.base;
    EXPECT_TRUE(IsExceptionClass(Cls(c.cls))) << c.cls;
  }
}

// Walks the whole registry instead of a fixed list, so a class added later with the wrong number
// of parents is caught here too.
TEST(ExceptionRegistry, EveryClassHasOneParentExceptExceptionGroup) {
  for (auto& [name, c] : ExceptionClassEntries()) {
    if (name == "BaseException") {
      // The root lists no base, although the resolution order of exceptions ends in object, as
      // AliasesAndNames shows.
      EXPECT_TRUE(c->bases.empty());
    } else if (name == "ExceptionGroup") {
      // The two parents are BaseExceptionGroup and Exception.
      EXPECT_EQ(c->bases.size(), 2u);
    } else {
      EXPECT_EQ(c->bases.size(), 1u) << name;
    }
    // The two aliases map to the class of OSError, whose own name is OSError, so for them the key
    // and the name differ.
    if (name != "IOError" && name != "EnvironmentError") {
      EXPECT_EQ(c->name, name);
    }
    // A dotted entry such as struct.error carries the prefix in its name, so module has nothing to
    // add.
    EXPECT_TRUE(c->module.empty());
  }
}

TEST(ExceptionRegistry, AliasesAndNames) {
  EXPECT_EQ(FindExceptionClass("IOError"), FindExceptionClass("OSError"));
  EXPECT_EQ(FindExceptionClass("EnvironmentError"), FindExceptionClass("OSError"));
  EXPECT_EQ(FindExceptionClass("Spam"), nullptr);
  // The last part of a dotted name is not enough: struct.error and re.error both end in it, and
  // neither is found this way.
  EXPECT_EQ(FindExceptionClass("error"), nullptr);
  EXPECT_EQ(Cls("struct.error")->Repr(), "<class 'struct.error'>");
  EXPECT_EQ(Cls("ValueError")->Repr(), "<class 'ValueError'>");
  EXPECT_EQ(SyntaxErrorClass(), Cls("SyntaxError"));
  EXPECT_EQ(ExceptionGroupClass(), Cls("ExceptionGroup"));
  std::string mro;
  // Joining the names checks members and order in one comparison. Both parents of ExceptionGroup
  // must come before BaseException, the ancestor they share.
  for (Class* k : MroList(ExceptionGroupClass())) mro += k->name + " ";
  EXPECT_EQ(mro, "ExceptionGroup BaseExceptionGroup Exception BaseException object ");
  // Null is an accepted argument and simply is not an exception class.
  EXPECT_FALSE(IsExceptionClass(nullptr));
  EXPECT_FALSE(IsExceptionClass(ObjectClass()));
}

// The text is cut at the first colon followed by a blank, and only if the part before it names a
// registered class. Otherwise the whole text becomes the message of a plain Exception, as with
// "Spam: unknown class". Later colons belong to the message, and a trailing spelling hint is
// dropped from it.
TEST(ExceptionValues, TextsBecomeInstancesOfTheNamedClass) {
  struct Case {
    const char* text;
    const char* cls;
    const char* message;
  } cases[] = {
      {"ValueError: bad value", "ValueError", "bad value"},
      {"ValueError: ", "ValueError", ""},
      {"ValueError:missing blank", "Exception", "ValueError:missing blank"},
      {"Spam: unknown class", "Exception", "Spam: unknown class"},
      {": empty name", "Exception", ": empty name"},
      {"no colon at all", "Exception", "no colon at all"},
      {"struct.error: unpack requires a buffer", "struct.error", "unpack requires a buffer"},
      {"json.JSONDecodeError: Expecting value: line 1 column 1 (char 0)", "json.JSONDecodeError",
       "Expecting value: line 1 column 1 (char 0)"},
      {"IOError: alias", "OSError", "alias"},
      {"NameError: name 'lenn' is not defined. Did you mean: 'len'?", "NameError",
       "name 'lenn' is not defined"},
      // A hint at the very start is not cut.
      {". Did you mean: 'x'?", "Exception", ". Did you mean: 'x'?"},
  };
  for (auto& c : cases) {
    Error err = Error::Text(c.text);
    Value v = AsException(err);
    auto* e = v.dyn<Instance>();
    // ASSERT ends the test here because the following lines dereference e.
    ASSERT_NE(e, nullptr) << c.text;
    EXPECT_EQ(e->cls()->name, c.cls) << c.text;
    EXPECT_EQ(StrField(e, "message"), c.message) << c.text;
    const Tuple* args = e->FindField("args")->dyn<Tuple>();
    // The message is stored as a single argument even when it is empty: "ValueError: " gives a
    // tuple with one empty string, not an empty tuple.
    ASSERT_EQ(args->size(), 1u);
    EXPECT_EQ((*args)[0].as<Str>()->value(), c.message);
    EXPECT_EQ(ErrorText(err), c.text);  // the text keeps any hint
    // Each conversion of a text makes a new instance.
    EXPECT_FALSE(AsException(err).Identical(v));
  }
}

// An error that already carries an instance gives back that very object each time, unlike a text,
// so fields set on the instance are still there after another conversion.
TEST(ExceptionValues, RaisedKeepsItsInstance) {
  Value exc(NewExc("KeyError", "k"));
  Error err = Error::Raised(exc);
  EXPECT_TRUE(AsException(err).Identical(exc));
  EXPECT_TRUE(AsException(err).Identical(AsException(err)));
}

TEST(ExceptionValues, SyntaxFieldsFromThePositionSuffix) {
  struct Case {
    const char* text;
    const char* msg;
    const char* lineno;
    const char* offset;
  } cases[] = {
      {"SyntaxError: invalid syntax (line 3, col 5)", "invalid syntax", "3", "5"},
      {"SyntaxError: invalid syntax (line 3)", "invalid syntax", "3", "<None>"},
      {"SyntaxError: invalid syntax (line 3, col 5) trailing", "invalid syntax (line 3, col 5) trailing",
       "<None>", "<None>"},
      {"SyntaxError: x \t(line 7, col 0)  \n", "x", "7", "0"},
      {"SyntaxError: x (line 99999999999999999999)", "x", "<None>", "<None>"},
      {"SyntaxError: x (line 2, col )", "x (line 2, col )", "<None>", "<None>"},
      {"SyntaxError: x (line , col 4)", "x (line , col 4)", "<None>", "<None>"},
      {"SyntaxError: x (line 1) (line 2)", "x (line 1)", "2", "<None>"},
      {"SyntaxError: SyntaxError: doubled (line 1)", "doubled", "1", "<None>"},
      {"IndentationError: unexpected indent (line 4, col 1)", "unexpected indent", "4", "1"},
      {"TabError: inconsistent use of tabs (line 2)", "inconsistent use of tabs", "2", "<None>"},
  };
  for (auto& c : cases) {
    Value v = AsException(Error::Text(c.text));
    auto* e = v.as<Instance>();
    EXPECT_EQ(StrField(e, "msg"), c.msg) << c.text;
    EXPECT_EQ(StrField(e, "lineno"), c.lineno) << c.text;
    EXPECT_EQ(StrField(e, "offset"), c.offset) << c.text;
    // These fields must be present and None, not absent; StrField would show "<missing>" for an
    // absent one.
    for (const char* f : {"filename", "text", "end_lineno", "end_offset"})
      EXPECT_EQ(StrField(e, f), "<None>") << c.text << " " << f;
  }
  // The message and args keep the suffix.
  Value bad = AsException(Error::Text("SyntaxError: bad (line 3, col 5)"));
  EXPECT_EQ(StrField(bad.as<Instance>(), "message"), "bad (line 3, col 5)");
  // Other classes get no SyntaxError fields.
  EXPECT_EQ(AsException(Error::Text("ValueError: v (line 1)")).as<Instance>()->FindField("lineno"),
            nullptr);
}

// A file name needs an instance to hold it, so a syntax error given as text comes back as a raised
// one. Its text still shows the position suffix. An error of another class is returned as it was,
// still a text.
TEST(ExceptionValues, SyntaxErrorWithFile) {
  Error err = SyntaxErrorWithFile(Error::Text("SyntaxError: invalid syntax (line 1, col 2)"), "<string>");
  ASSERT_TRUE(err.is_raised());
  EXPECT_EQ(StrField(err.exc().as<Instance>(), "filename"), "<string>");
  EXPECT_EQ(ErrorText(err), "SyntaxError: invalid syntax (line 1, col 2)");
  Error other = SyntaxErrorWithFile(Error::Text("ValueError: v"), "f.py");
  EXPECT_FALSE(other.is_raised());
  EXPECT_EQ(other.text(), "ValueError: v");
}

// A display text given with the error wins over what the instance would show. Without one, an
// empty or absent message gives the class name alone, with no colon, and a raised value that is
// not an exception is shown by its representation, hence the quotes around 'odd'.
TEST(ExceptionValues, ErrorTextOfRaisedInstances) {
  struct Case {
    Value exc;
    std::string display;
    const char* want;
  } cases[] = {
      {Value(NewExc("ValueError", "")), "", "ValueError"},
      {Value(NewExc("ValueError", "m")), "", "ValueError: m"},
      {Value(NewExc("ValueError", "m")), "ValueError: first text", "ValueError: first text"},
      {Value(NewInstance(Cls("TypeError"))), "", "TypeError"},
      {Value(NewStr("odd")), "", "'odd'"},
  };
  for (auto& c : cases) EXPECT_EQ(ErrorText(Error::Raised(c.exc, c.display)), c.want);
}

// Unlike ErrorText, this form leaves out the class name.
TEST(ExceptionValues, StrShowsTheMessage) {
  Value exc = AsException(Error::Text("ValueError: bad value"));
  EXPECT_EQ(DisplayErr(exc).value(), "bad value");
}

// The message follows from the number of arguments: none leaves it unset, one makes it that
// argument itself, and more make it the whole tuple. The calls share one instance, so each must
// also replace what the previous one stored.
TEST(ExceptionValues, SetExcArgs) {
  auto e = NewInstance(Cls("ValueError"));
  SetExcArgs(e.get(), {});
  EXPECT_EQ(Repr(*e->FindField("args")), "()");
  EXPECT_EQ(e->FindField("message"), nullptr);
  std::vector<Value> one{Value::Int(1)};
  SetExcArgs(e.get(), one);
  EXPECT_EQ(Repr(*e->FindField("message")), "1");
  std::vector<Value> two{Value::Int(1), Value(NewStr("b"))};
  SetExcArgs(e.get(), two);
  EXPECT_EQ(Repr(*e->FindField("args")), "(1, 'b')");
  EXPECT_EQ(Repr(*e->FindField("message")), "(1, 'b')");
}

TEST(ExceptionValues, StopIteration) {
  auto none = NewStopIteration();
  EXPECT_EQ(Repr(*none->FindField("args")), "()");
  // With no argument, value is still set to None, while args stays empty and does not become
  // (None,).
  EXPECT_TRUE(none->FindField("value")->IsNone());
  EXPECT_EQ(none->FindField("message"), nullptr);
  auto five = NewStopIteration(Value::Int(5));
  EXPECT_EQ(Repr(*five->FindField("args")), "(5,)");
  EXPECT_EQ(five->FindField("value")->AsSmallInt(), 5);
  // The classes carry a default too, so value can be read on an instance whose __init__ never ran.
  EXPECT_TRUE(ClassLookup(Cls("StopIteration"), "value")->IsNone());
  EXPECT_TRUE(ClassLookup(Cls("StopAsyncIteration"), "value")->IsNone());
}

// No arguments give an empty text, one gives its own text, and several give the tuple's
// representation. KeyError differs for a single argument: it shows the representation, so the key
// k appears in quotes.
TEST(ExceptionMethods, StrOfArgs) {
  struct Case {
    const char* cls;
    std::vector<Value> args;
    const char* want;
  } cases[] = {
      {"ValueError", {}, ""},
      {"ValueError", {Value(NewStr("k"))}, "k"},
      {"KeyError", {Value(NewStr("k"))}, "'k'"},
      {"ValueError", {Value::Int(1), Value(NewStr("b"))}, "(1, 'b')"},
      {"OSError", {Value::Int(2)}, "2"},
  };
  for (auto& c : cases) {
    auto e = NewInstance(Cls(c.cls));
    SetExcArgs(e.get(), c.args);
    auto r = CallInstalled(Cls(c.cls), "__str__", {Value(e)});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().as<Str>()->value(), c.want) << c.cls;
  }
  // Called directly with something that is not an instance, the function answers with an empty
  // text; only a missing argument is an error.
  EXPECT_EQ(baseExcStr(Value(), std::vector<Value>{Value::Int(3)}).value().as<Str>()->value(), "");
  EXPECT_TRUE(baseExcStr(Value(), {}).is_error());
}

TEST(ExceptionMethods, InitAndRepr) {
  Class* ve = Cls("ValueError");
  auto e = NewInstance(ve);
  ASSERT_TRUE(CallInstalled(ve, "__init__", {Value(e), Value(NewStr("x")), Value::Int(2)}).ok());
  EXPECT_EQ(Repr(*e->FindField("args")), "('x', 2)");
  // SetExcArgs stores the tuple as message when given two arguments, but __init__ leaves message
  // unset.
  EXPECT_EQ(e->FindField("message"), nullptr);
  EXPECT_EQ(CallInstalled(ve, "__repr__", {Value(e)}).value().as<Str>()->value(), "ValueError('x', 2)");
  auto bare = NewInstance(ve);
  // An instance on which __init__ never ran is shown as if it had been made with no arguments.
  EXPECT_EQ(CallInstalled(ve, "__repr__", {Value(bare)}).value().as<Str>()->value(), "ValueError()");
  EXPECT_EQ(CallInstalled(ve, "__repr__", {Value::Int(1)}).value().as<Str>()->value(), "<exception>");
  // With no instance __init__ does nothing and returns None, whereas __str__ and __repr__ refuse
  // such a call.
  EXPECT_TRUE(CallInstalled(ve, "__init__", {}).value().IsNone());

  Class* si = Cls("StopIteration");
  auto s = NewInstance(si);
  ASSERT_TRUE(CallInstalled(si, "__init__", {Value(s)}).ok());
  EXPECT_TRUE(s->FindField("value")->IsNone());
  // A second __init__ on the same instance replaces the earlier fields: value takes the first
  // argument, 7, and args keeps both.
  ASSERT_TRUE(CallInstalled(si, "__init__", {Value(s), Value::Int(7), Value::Int(8)}).ok());
  EXPECT_EQ(s->FindField("value")->AsSmallInt(), 7);
  EXPECT_EQ(Repr(*s->FindField("args")), "(7, 8)");
}

// The instance counts as an argument in these lists, so add_note with only e lacks its note, and
// with_traceback with an empty list lacks even the instance.
TEST(ExceptionMethods, ArgumentErrors) {
  Class* be = BaseExceptionClass();
  Value e(NewInstance(Cls("ValueError")));
  struct Case {
    const char* method;
    std::vector<Value> args;
    const char* want;
  } cases[] = {
      {"with_traceback", {}, "TypeError: with_traceback() takes exactly one argument"},
      {"add_note", {e}, "TypeError: add_note() takes exactly one argument"},
      {"add_note", {e, Value::Int(3)}, "TypeError: note must be a str, not 'int'"},
      {"__setstate__", {e, Value::Int(3)}, "TypeError: state is not a dictionary"},
      // Called through the class with no instance at all.
      {"__str__", {}, "TypeError: descriptor '__str__' of 'BaseException' object needs an argument"},
      {"__repr__", {}, "TypeError: descriptor '__repr__' of 'BaseException' object needs an argument"},
  };
  for (auto& c : cases) {
    auto r = CallInstalled(be, c.method, c.args);
    ASSERT_TRUE(r.is_error()) << c.method;
    EXPECT_EQ(r.error().text(), c.want);
  }
}

TEST(ExceptionMethods, NotesStateAndTraceback) {
  Class* be = BaseExceptionClass();
  auto e = NewExc("ValueError", "m");
  ASSERT_TRUE(CallInstalled(be, "add_note", {Value(e), Value(NewStr("one"))}).ok());
  // The second note is appended to the list already on the instance, so the order of the calls is
  // kept.
  ASSERT_TRUE(CallInstalled(be, "add_note", {Value(e), Value(NewStr("two"))}).ok());
  EXPECT_EQ(Repr(*e->FindField("__notes__")), "['one', 'two']");

  auto state = NewDict();
  ASSERT_TRUE(state->Set(Value(NewStr("code")), Value::Int(4)).ok());
  ASSERT_TRUE(state->Set(Value::Int(1), Value::Int(5)).ok());  // non-text keys skipped
  ASSERT_TRUE(CallInstalled(be, "__setstate__", {Value(e), Value(state)}).ok());
  EXPECT_EQ(e->FindField("code")->AsSmallInt(), 4);
  // None is accepted as a state, while the integer in ArgumentErrors is refused.
  EXPECT_TRUE(CallInstalled(be, "__setstate__", {Value(e), Value()}).ok());

  auto r = CallInstalled(be, "with_traceback", {Value(e), Value::Int(9)});
  // The result is the same instance, so the call can stand directly in a raise. The value given is
  // stored as it is, here a plain 9.
  EXPECT_TRUE(r.value().Identical(Value(e)));
  EXPECT_EQ(e->FindField("__traceback__")->AsSmallInt(), 9);
}

// The text is built from the fields, not from args. It needs an errno that is not None; otherwise
// the message "plain" shows. The second file name appears only after a first one, so with filename
// None the value b is left out.
TEST(ExceptionMethods, OSErrorStr) {
  Class* os = Cls("OSError");
  struct Case {
    std::vector<std::pair<const char*, Value>> fields;
    const char* want;
  } cases[] = {
      {{{"errno", Value::Int(2)}, {"strerror", Value(NewStr("No such file or directory"))}},
       "[Errno 2] No such file or directory"},
      {{{"errno", Value::Int(2)},
        {"strerror", Value(NewStr("No such file"))},
        {"filename", Value(NewStr("a.txt"))}},
       "[Errno 2] No such file: 'a.txt'"},
      {{{"errno", Value::Int(18)},
        {"strerror", Value(NewStr("Cross-device link"))},
        {"filename", Value(NewStr("a"))},
        {"filename2", Value(NewStr("b"))}},
       "[Errno 18] Cross-device link: 'a' -> 'b'"},
      {{{"errno", Value::Int(1)},
        {"strerror", Value(NewStr("x"))},
        {"filename", Value()},
        {"filename2", Value(NewStr("b"))}},
       "[Errno 1] x"},
      {{{"errno", Value()}, {"strerror", Value(NewStr("x"))}}, "plain"},
  };
  for (auto& c : cases) {
    auto e = NewExc(os, "plain");
    // The fields are set after NewExc, so "plain" remains as the message for the last row to fall
    // back on.
    for (auto& [name, v] : c.fields) e->SetField(name, v);
    EXPECT_EQ(CallInstalled(os, "__str__", {Value(e)}).value().as<Str>()->value(), c.want);
  }
  // The text names OSError, not BaseException as in ArgumentErrors, because OSError installs a
  // __str__ of its own.
  EXPECT_EQ(CallInstalled(os, "__str__", {}).error().text(),
            "TypeError: descriptor '__str__' of 'OSError' object needs an argument");
}

// With no interpreter hooks installed a class is not turned into an instance. The class, like any
// other value, comes back unchanged and without an error.
TEST(ExceptionValues, EnsureExcInstanceWithoutHooksKeepsTheValue) {
  Value cls(Cls("ValueError"));
  EXPECT_TRUE(EnsureExcInstance(cls).value().Identical(cls));
  Value five = Value::Int(5);
  EXPECT_TRUE(EnsureExcInstance(five).value().Identical(five));
}

}  // namespace exc_test
}  // namespace object
