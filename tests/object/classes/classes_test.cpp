// Method resolution orders, class creation (metaclass choice, __set_name__,
// __init_subclass__, type.__new__), abstract classes and virtual subclasses,
// annotations and function introspection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/fake_methods.h"
#include "object/classes/abc.h"
#include "object/namespaces/annotations.h"
#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/classes/classbuild.h"
#include "object/classes/create.h"
#include "object/exceptions/exc.h"
#include "object/functions/function.h"
#include "object/classes/genericalias.h"
#include "object/functions/funcintrospect.h"
#include "object/containers/list.h"
#include "object/functions/methodobj.h"
#include "object/text/repr.h"
#include "object/containers/set.h"
#include "object/containers/tuple.h"

namespace object {
namespace classes_test {

using testing::FakeMethods;

// Makes the class record directly, without the steps makeClass runs, so no __set_name__ or
// __init_subclass__ call happens for it.
Ref<Class> Cls(const char* name, std::vector<Ref<Class>> bases = {}) {
  return New<Class>(name, std::move(bases));
}

std::string Names(const std::vector<Class*>& order) {
  std::string out;
  for (Class* c : order) out += (out.empty() ? "" : " ") + c->name;
  return out;
}

// Builds a class namespace with text keys, inserted in the order given. That order is significant,
// because __set_name__ calls follow it.
Ref<Dict> Namespace(std::vector<std::pair<const char*, Value>> entries) {
  Ref<Dict> d = NewDict();
  for (auto& [k, v] : entries) MUST(d->Set(Value(NewStr(k)), v));
  return d;
}

std::string Text(const Error& e) { return ErrorText(e); }

TEST(Mro, Orders) {
  auto A = Cls("A");
  auto B = Cls("B", {A});
  auto C = Cls("C", {A});
  auto D = Cls("D", {B, C});
  // C3 cannot order Z(X, Y) with Y(X): the depth-first order stands in.
  auto X = Cls("X");
  auto Y = Cls("Y", {X});
  auto Z = Cls("Z", {X, Y});
  auto W = Cls("W", {Z});
  auto Twice = Cls("Twice", {B, B});
  // Listing object ahead of A must not move it forward: the order still ends in object.
  auto Rooted = Cls("Rooted", {Ref<Class>(ObjectClass()), A});
  struct Case {
    Class* cls;
    const char* want;
  } cases[] = {
      {D.get(), "D B C A object"},
      {A.get(), "A object"},
      {ObjectClass(), "object"},
      {Z.get(), "Z X Y object"},
      {W.get(), "W Z X Y object"},
      {Twice.get(), "Twice B A object"},
      {Rooted.get(), "Rooted A object"},
  };
  for (auto& c : cases) EXPECT_EQ(Names(MroList(c.cls)), c.want) << c.cls->name;
  // Cached, and lookups use the fallback order.
  EXPECT_EQ(&Z->Mro(), &Z->Mro());
  X->attrs.Set(Intern("f"), Value::Int(1));
  Y->attrs.Set(Intern("f"), Value::Int(2));
  // In the fallback order Z X Y the X attribute comes first, so the lookup gives 1, although Y
  // derives from X and would normally override it.
  EXPECT_EQ(ClassLookup(Z.get(), "f")->AsSmallInt(), 1);
  EXPECT_EQ(Names(MroList(nullptr)), "object");
}

TEST(Mro, IsSubclassFollowsBases) {
  auto A = Cls("A");
  auto B = Cls("B", {A});
  auto D = Cls("D", {B});
  EXPECT_TRUE(IsSubclass(D.get(), A.get()));
  EXPECT_FALSE(IsSubclass(A.get(), D.get()));
  EXPECT_FALSE(IsSubclass(A.get(), ObjectClass()));
  EXPECT_TRUE(IsSubclass(ObjectClass(), ObjectClass()));
}

// ClassBase turns a value from a bases list into a class record, or null when the value
// contributes none. Null is an ordinary outcome here, not an error.
TEST(ClassBase, Resolution) {
  auto A = Cls("A");
  EXPECT_EQ(ClassBase(Value(A)), A.get());
  EXPECT_EQ(ClassBase(Value::Int(5)), nullptr);
  // The name object gives no record, and resolution orders end in the root class even when no base
  // is declared.
  EXPECT_EQ(ClassBase(BuiltinValue("object")), nullptr);
  EXPECT_EQ(ClassBase(BuiltinValue("type")), TypeClass());
  EXPECT_EQ(ClassBase(BuiltinValue("len")), nullptr);
  // A builtin type is represented by a class record that carries its name in builtin_base. The
  // same record must come back on each request, or two classes over int would not share a base.
  Class* intBase = ClassBase(BuiltinValue("int"));
  ASSERT_NE(intBase, nullptr);
  EXPECT_EQ(intBase->builtin_base, "int");
  EXPECT_EQ(ClassBase(BuiltinValue("int")), intBase);
  // A subscripted class resolves to the class it was made from, so A[int] gives A, while list[int]
  // gives null.
  EXPECT_EQ(ClassBase(Value(NewGenericAlias(Value(A), BuiltinValue("int")))), A.get());
  EXPECT_EQ(ClassBase(Value(NewGenericAlias(BuiltinValue("list"), BuiltinValue("int")))), nullptr);
  // Members that do not resolve are dropped without an error: of A, 5 and int, two classes remain,
  // in their original order.
  auto bases = tupleToClasses(Value(NewTuple({Value(A), Value::Int(5), BuiltinValue("int")})));
  ASSERT_EQ(bases.size(), 2u);
  EXPECT_EQ(bases[0].get(), A.get());
  // Only a tuple is read as bases, so a list yields nothing even though it holds a valid class.
  EXPECT_TRUE(tupleToClasses(Value(NewList({Value(A)}))).empty());
}

TEST(ClassCreation, WithoutHooksStillBuilds) {
  FakeMethods fake;
  // With no call hook there is nothing to run __init_subclass__ or a metaclass with, yet the build
  // must succeed, and the flag keyword must not turn into an error.
  hooks().call = nullptr;
  auto A = Cls("A");
  A->meta = Value(Cls("M"));
  Kwarg kw[] = {{Intern("flag"), Value::Int(1)}};
  auto ns = Namespace({{"x", Value::Int(1)}});
  MUST(ns->Set(Value::Int(7), Value::Int(2)));  // a non-text key is no attribute
  Value made = MUST(BuildClassKw("B", {A}, *ns, Value(), kw));
  auto* B = made.as<Class>();
  // The metaclass argument is None, so the one recorded on base A is inherited.
  EXPECT_EQ(B->meta.obj(), A->meta.obj());
  // The namespace has two entries, but only "x" has a text key, so one attribute results.
  EXPECT_EQ(B->attrs.size(), 1u);
  EXPECT_EQ(B->module, "");
}

TEST(ClassCreation, ModuleAndBuiltinBase) {
  FakeMethods fake;
  auto g = NewEnv();
  g->Set("__name__", Value(NewStr("shapes")));
  // The new class takes its module from __name__ in the current globals, so these must be set
  // before makeClass runs.
  hooks().current_globals = g;
  auto L = Cls("L", {Ref<Class>(ClassBase(BuiltinValue("list")))});
  L->builtin_base = "list";
  auto Dd = Cls("Dd", {Ref<Class>(ClassBase(BuiltinValue("dict")))});
  auto Mid = Cls("Mid", {L});
  auto ns = Namespace({});
  // The builtin base is found by going through the bases in order: Plain has none, Mid reaches
  // list through L, and Dd with its dict comes too late to count.
  auto c = MUST(makeClass("Foo", {Cls("Plain"), Mid, Dd}, *ns, Value(), {}));
  EXPECT_EQ(c->builtin_base, "list");
  EXPECT_EQ(c->module, "shapes");
  EXPECT_EQ(c->Repr(), "<class 'shapes.Foo'>");
}

TEST(ClassCreation, SetNameInNamespaceOrderAndItsNote) {
  FakeMethods fake;
  std::vector<std::string> calls;
  auto Desc = FakeMethods::MakeClass("Desc", {});
  // The arguments are the descriptor, the owner and the attribute name. The owner arrives as a
  // class record whose name can already be read, so the call happens after the class exists.
  Desc->attrs.Set(Intern("__set_name__"), fake.Method([&](Args a) -> Result<Value> {
    std::string name(a[2].as<Str>()->view());
    calls.push_back(a[1].as<Class>()->name + "." + name);
    if (name == "bad") return Err("ValueError", "no");
    return Value();
  }));
  // The calls follow insertion order, y before x, rather than sorted order, and the integer n is
  // skipped because it has no __set_name__.
  auto ok = MUST(makeClass("Owner", {}, *Namespace({{"y", FakeMethods::Make(Desc)}, {"n", Value::Int(1)}, {"x", FakeMethods::Make(Desc)}}), Value(), {}));
  EXPECT_EQ(calls, (std::vector<std::string>{"Owner.y", "Owner.x"}));

  calls.clear();
  // The first failure ends the walk, so "bad" is called and z is not, and makeClass returns the
  // error instead of a class.
  auto r = makeClass("Owner", {}, *Namespace({{"bad", FakeMethods::Make(Desc)}, {"z", FakeMethods::Make(Desc)}}), Value(), {});
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(calls, std::vector<std::string>{"Owner.bad"});
  // The error starts as a type name and a message. AsException gives the exception instance for
  // it, which carries the note in its __notes__ field.
  Value exc = AsException(r.error());
  EXPECT_EQ(exc.as<Instance>()->cls()->name, "ValueError");
  const Value* notes = exc.as<Instance>()->FindField("__notes__");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(Repr(*notes), "[\"Error calling __set_name__ on 'Desc' instance 'bad' in 'Owner'\"]");
}

TEST(ClassCreation, NoteJoinsExistingNotes) {
  auto exc = NewExc("KeyError", "k");
  exc->SetField("__notes__", Value(NewList({Value(NewStr("first"))})));
  // The note is appended to the list already there, and the error keeps the same exception object,
  // so other holders of it see the note too.
  Error e = excWithNote(Error::Raised(Value(exc)), "second");
  EXPECT_EQ(AsException(e).obj(), exc.get());
  EXPECT_EQ(Repr(*exc->FindField("__notes__")), "['first', 'second']");
}

TEST(ClassCreation, InitSubclassNearestOnly) {
  FakeMethods fake;
  std::vector<std::string> seen;
  // Makes a method that logs "who:class". The returned closure outlives this call, so who is
  // captured by value, while seen is shared by reference with the test.
  auto record = [&](const char* who) {
    return fake.Method([&seen, who](Args a) -> Result<Value> {
      seen.push_back(std::string(who) + ":" + a[0].as<Class>()->name);
      return Value();
    });
  };
  std::vector<std::string> kwSeen;
  // Notes the keyword names and then forwards to the plain call hook without them, so the fake
  // methods need no keyword support.
  auto recordKw = [&](const Value& fn, Args a, Kwargs kw) -> Result<Value> {
    for (auto& k : kw) kwSeen.push_back(std::string(k.name->view()));
    return hooks().call(fn, a);
  };
  // The hook is built from the address of recordKw, so the lambda has to be a named local that
  // stays alive while classes are being created.
  hooks().call_kw = decltype(hooks().call_kw)::Of(&recordKw);
  auto A = FakeMethods::MakeClass("A", {{"__init_subclass__", record("A")}});
  // B's own __init_subclass__ does not run for B itself: the search starts above the new class and
  // finds A's. C then finds B's and stops there, so A's is not called again.
  auto B = MUST(makeClass("B", {A}, *Namespace({{"__init_subclass__", record("B")}}), Value(), {}));
  Kwarg kw[] = {{Intern("flag"), Value::Int(1)}};
  auto C = MUST(makeClass("C", {B}, *Namespace({}), Value(), kw));
  EXPECT_EQ(seen, (std::vector<std::string>{"A:B", "B:C"}));
  EXPECT_EQ(kwSeen, std::vector<std::string>{"flag"});

  // A classmethod is unwrapped to its function.
  seen.clear();
  auto K = FakeMethods::MakeClass("K", {{"__init_subclass__", Value(New<ClassMethod>(record("K")))}});
  MUST(makeClass("Sub", {K}, *Namespace({}), Value(), {}));
  EXPECT_EQ(seen, std::vector<std::string>{"K:Sub"});

  // No user-defined __init_subclass__ exists above E, so nothing can take the flag keyword and
  // creation fails.
  auto r = makeClass("E", {Cls("Plain")}, *Namespace({}), Value(), kw);
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(Text(r.error()), "TypeError: __init_subclass__() takes no keyword arguments");
}

TEST(ClassCreation, MetaclassNewAndInit) {
  FakeMethods fake;
  int inits = 0;
  // The fake __new__ reads this through a reference, so assigning to it changes what the next
  // build gets back.
  Value result = Value::Int(42);
  auto M = FakeMethods::MakeClass("M", {
      {"__new__", fake.Method([&](Args a) -> Result<Value> {
        // The four arguments are the metaclass, the name, the bases and the namespace.
        EXPECT_EQ(a.size(), 4u);
        EXPECT_EQ(a[1].as<Str>()->view(), "X");
        return result;
      })},
      {"__init__", fake.Method([&](Args) -> Result<Value> {
        ++inits;
        return Value();
      })},
  });
  // The metaclass comes from the first base that has one.
  auto plain = Cls("Plain");
  auto withM = Cls("WithM");
  withM->meta = Value(M);
  Value got = MUST(BuildClassKw("X", {plain, withM}, *Namespace({}), Value(), {}));
  // Whatever __new__ returns becomes the result. Since 42 is not a class, it is passed on
  // unchanged and __init__ is not run.
  EXPECT_EQ(got.AsSmallInt(), 42);
  EXPECT_EQ(inits, 0);

  result = Value();  // None: the class is built here, then __init__ runs
  // Here the metaclass is passed explicitly and there are no bases, so the choice does not depend
  // on inheritance.
  got = MUST(BuildClassKw("X", {}, *Namespace({}), Value(M), {}));
  ASSERT_TRUE(got.Is(Kind::Class));
  EXPECT_EQ(got.as<Class>()->meta.obj(), M.get());
  EXPECT_EQ(inits, 1);

  // A metaclass that is not a class is only recorded.
  got = MUST(BuildClassKw("X", {}, *Namespace({}), Value::Int(3), {}));
  EXPECT_EQ(got.as<Class>()->meta.AsSmallInt(), 3);
}

TEST(TypeNew, ChecksAndBuilds) {
  FakeMethods fake;
  // type.__new__ is found by an ordinary class lookup, which returns a pointer to the stored
  // value. The method is then called directly through m, without the call hooks.
  const Value* nw = ClassLookup(TypeClass(), "__new__");
  ASSERT_NE(nw, nullptr);
  auto* m = nw->as<BuiltinMethod>();
  auto M = Cls("M", {Ref<Class>(TypeClass())});
  auto Base = Cls("Base");
  auto call = [&](std::vector<Value> args) { return m->Call(args); };
  // The count in the first message leaves out the metaclass: three values are passed, but the text
  // says 2 given. The count is checked before the argument types.
  struct Case {
    std::vector<Value> args;
    const char* err;
  } bad[] = {
      {{Value(M), Value(NewStr("X")), Value(NewTuple())}, "TypeError: type.__new__() takes exactly 3 arguments (2 given)"},
      {{Value(M), Value::Int(1), Value(NewTuple()), Value(NewDict())},
       "TypeError: type.__new__() argument 1 must be str and argument 3 must be dict"},
      {{Value(M), Value(NewStr("X")), Value(NewTuple()), Value(NewList())},
       "TypeError: type.__new__() argument 1 must be str and argument 3 must be dict"},
  };
  for (auto& c : bad) {
    auto r = call(c.args);
    ASSERT_TRUE(r.is_error());
    EXPECT_EQ(Text(r.error()), c.err);
  }
  // The 5 among the bases is dropped, as tupleToClasses does, so X ends up with Base alone and M
  // as its metaclass.
  Value made = MUST(call({Value(M), Value(NewStr("X")), Value(NewTuple({Value(Base), Value::Int(5)})), Value(NewDict())}));
  auto* X = made.as<Class>();
  EXPECT_EQ(X->name, "X");
  EXPECT_EQ(X->meta.obj(), M.get());
  ASSERT_EQ(X->bases.size(), 1u);
  EXPECT_EQ(X->bases[0].get(), Base.get());
  // Bases given as a list are not rejected; the class is simply built without any.
  made = MUST(call({Value(M), Value(NewStr("X")), Value(NewList({Value(Base)})), Value(NewDict())}));
  EXPECT_TRUE(made.as<Class>()->bases.empty());
}

TEST(Abstract, InstantiationTexts) {
  struct Case {
    std::vector<Value> names;
    const char* want;  // empty: instantiable
  } cases[] = {
      {{Value(NewStr("g")), Value(NewStr("f"))},
       "TypeError: Can't instantiate abstract class Base without an implementation for abstract methods 'f', 'g'"},
      {{Value(NewStr("f"))}, "TypeError: Can't instantiate abstract class Base without an implementation for abstract method 'f'"},
      {{Value(NewStr("f")), Value::Int(3)}, "TypeError: Can't instantiate abstract class Base without an implementation for abstract method 'f'"},
      {{}, ""},
  };
  // The names are reported sorted, so g, f becomes 'f', 'g'. A member that is not text is left out
  // before counting, so {'f', 3} gets the singular "method". An empty set means the class can be
  // instantiated.
  for (auto& c : cases) {
    Ref<Set> s = NewSet(true);
    for (auto& n : c.names) MUST(s->Add(n));
    auto Base = Cls("Base");
    Base->attrs.Set(Intern("__abstractmethods__"), Value(s));
    auto Sub = Cls("Sub", {Base});
    Status st = AbstractError(Base.get());
    EXPECT_EQ(st.ok() ? "" : Text(st.error()), c.want);
    // Inherited through the MRO, named after the class instantiated.
    Status sub = AbstractError(Sub.get());
    // Sub has no __abstractmethods__ of its own, so its answer must match the one for Base.
    EXPECT_EQ(sub.ok(), st.ok());
  }
  auto Listed = Cls("Listed");
  Listed->attrs.Set(Intern("__abstractmethods__"), Value(NewList({Value(NewStr("f"))})));
  // Only a set is honoured in __abstractmethods__; with a list the class counts as instantiable.
  EXPECT_TRUE(AbstractError(Listed.get()).ok());
}

TEST(Abstract, RegistrationsCountForTheClassAndItsBases) {
  auto Top = Cls("Top");
  auto Seq = Cls("Seq", {Top});
  auto Sub = Cls("Sub", {Seq});
  // The caller supplies the match between a value and a registration. Identity is enough here
  // because the same list value is registered and then queried.
  auto same = [](const Value& v, const Value& reg) { return v.obj() == reg.obj(); };
  Value list = BuiltinValue("list");
  EXPECT_FALSE(ABCSubclassCheck(list, Seq.get(), same));
  AbcRegister(Seq.get(), list);
  EXPECT_TRUE(ABCSubclassCheck(list, Seq.get(), same));
  // A registration on Seq also counts for Top, which Seq derives from, but not for Sub below it:
  // being a Seq says nothing about being a Sub.
  EXPECT_TRUE(ABCInstanceCheck(list, Top.get(), same));
  EXPECT_FALSE(ABCSubclassCheck(list, Sub.get(), same));
  EXPECT_FALSE(ABCSubclassCheck(BuiltinValue("dict"), Seq.get(), same));
}

TEST(Abstract, SubclassHook) {
  auto sub = Cls("S");
  {
    // The hooks are process-wide, so they are saved and put back before FakeMethods is set up for
    // the remaining cases.
    Hooks saved = hooks();
    hooks().call = nullptr;
    auto H = FakeMethods::MakeClass("H", {{"__subclasshook__", Value::Int(1)}});
    EXPECT_EQ(SubclassHookCheck(Value(sub), H.get()), std::nullopt);
    hooks() = saved;
  }
  FakeMethods fake;
  struct Case {
    // The hook's result is reduced to yes, no or no answer. Other values go by truth, so 0 means
    // false, while NotImplemented and a raised error both give nullopt; the error itself does not
    // reach the caller.
    Result<Value> answer;
    std::optional<bool> want;
  } cases[] = {
      {Value::NotImplemented(), std::nullopt},
      {Value::Bool(true), true},
      {Value::Int(0), false},
      {Err("ValueError", "boom"), std::nullopt},
  };
  for (auto& c : cases) {
    Value seenArg;
    auto H = FakeMethods::MakeClass("H", {{"__subclasshook__", fake.Method([&](Args a) -> Result<Value> {
                                             seenArg = a[0];
                                             return c.answer;
                                           })}});
    EXPECT_EQ(SubclassHookCheck(Value(sub), H.get()), c.want);
    // The class under test is the first argument, with H not passed ahead of it.
    EXPECT_EQ(seenArg.obj(), sub.get());
  }
  EXPECT_EQ(SubclassHookCheck(Value(sub), Cls("None").get()), std::nullopt);
}

TEST(Annotations, ClassCacheAndFallbacks) {
  // The evaluation hook is shared by the whole process, so it is restored at the end to keep later
  // tests unaffected.
  Hooks saved = hooks();
  hooks().eval_source = nullptr;  // texts stay texts
  auto A = Cls("A");
  Ref<Dict> texts = Namespace({{"x", Value(NewStr("int"))}, {"y", Value::Int(5)}});
  A->attrs.Set(Intern("__annotations__"), Value(texts));
  Value first = MUST(classAnnotations(A.get()));
  EXPECT_EQ(Repr(first), "{'x': 'int', 'y': 5}");
  // The result is a separate dict, so the texts stored on the class stay as written and can be
  // evaluated later.
  EXPECT_NE(first.obj(), texts.get());
  EXPECT_EQ(MUST(classAnnotations(A.get())).obj(), first.obj());
  // A subclass without its own annotations: an empty dict, the same one.
  auto B = Cls("B", {A});
  // Annotations of A are not inherited: B reports only what it declares itself, which is nothing.
  Value empty = MUST(classAnnotations(B.get()));
  EXPECT_EQ(Repr(empty), "{}");
  EXPECT_EQ(MUST(classAnnotations(B.get())).obj(), empty.obj());
  auto L = Cls("L");
  L->attrs.Set(Intern("__annotations__"), Value(NewList()));
  EXPECT_EQ(Repr(MUST(classAnnotations(L.get()))), "[]");
  // A value that is not a dict is handed back as it is, and the cache field annots stays None.
  EXPECT_TRUE(L->annots.IsNone());
  hooks() = saved;
}

TEST(Annotations, EvaluationErrorsAreNotCached) {
  Hooks saved = hooks();
  bool fail = true;
  // Fails until fail is cleared, then returns the length of the source text, so 'Later' evaluates
  // to 5.
  auto evalOrFail = [&](std::string_view src, bool, const Value&, const Value&) -> Result<Value> {
    if (fail) return Err("NameError", "name '" + std::string(src) + "' is not defined");
    return Value::Int(int64_t(src.size()));
  };
  hooks().eval_source = decltype(hooks().eval_source)::Of(&evalOrFail);
  auto A = Cls("A");
  A->attrs.Set(Intern("__annotations__"), Value(Namespace({{"x", Value(NewStr("Later"))}})));
  // The failed evaluation must leave no cached result behind, otherwise the second call could not
  // reach the now working hook.
  auto r = classAnnotations(A.get());
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(Text(r.error()), "NameError: name 'Later' is not defined");
  fail = false;
  EXPECT_EQ(Repr(MUST(classAnnotations(A.get()))), "{'x': 5}");
  hooks() = saved;
}

TEST(Annotations, FunctionMap) {
  std::string_view params[] = {"a", "b"};
  std::string_view texts[] = {"int", ""};
  // The texts run parallel to the parameters, and an empty text means no annotation. So b and kw
  // get no entry, leaving a, args and return.
  auto m = AnnotMap(params, texts, "str", "args", "tuple", "kw", "");
  EXPECT_EQ(m.size(), 3u);
  EXPECT_EQ(m["a"], "int");
  EXPECT_EQ(m["args"], "tuple");
  EXPECT_EQ(m["return"], "str");
  EXPECT_TRUE(AnnotMap({}, {}, "", "", "", "", "").empty());
}

Ref<Function> SampleFunction() {
  // def f(a, b=2, *args, c=3, d, **kw)
  auto fn = NewFunction("f");
  // The names outlive the record, as a code record's do.
  static const std::vector<std::string> names{"a", "b", "c", "d"};
  fn->params = names;
  // One default per parameter, with Unbound marking none. As kwOnly is 2, the last two entries
  // belong to c and d and the first two to the positional a and b.
  fn->defaults = {Value::Unbound(), Value::Int(2), Value::Int(3), Value::Unbound()};
  fn->kwOnly = 2;
  fn->varArg = "args";
  fn->kwArg = "kw";
  return fn;
}

// Folds the three outcomes into one string: the error text, "<not found>" for a name this lookup
// does not answer, or the repr of the value.
std::string Attr(const Function& fn, std::string_view name) {
  auto r = funcIntrospectAttr(fn, name);
  if (r.is_error()) return Text(r.error());
  if (!r.value()) return "<not found>";
  return Repr(*r.value());
}

std::string Code(const Value& code, std::string_view name) {
  auto v = getCodeAttr(*code.as<CodeObject>(), name);
  return v ? Repr(*v) : "<not found>";
}

TEST(Introspection, SignatureFacts) {
  auto fn = SampleFunction();
  // The single defaults list is split in two: b's 2 goes to the positional tuple and c's 3 to the
  // keyword dict, while unbound entries appear in neither.
  EXPECT_EQ(Attr(*fn, "__defaults__"), "(2,)");
  EXPECT_EQ(Attr(*fn, "__kwdefaults__"), "{'c': 3}");
  EXPECT_EQ(Attr(*fn, "__module__"), "None");
  EXPECT_EQ(Attr(*fn, "__name__"), "<not found>");
  Value code = MUST(funcIntrospectAttr(*fn, "__code__")).value();
  EXPECT_EQ(Repr(code), "<code object f>");
  // Four parameters less two keyword-only ones give co_argcount 2. The variable names add args and
  // kw after the parameters, hence six locals.
  struct {
    const char* name;
    const char* want;
  } cases[] = {
      {"co_argcount", "2"},       {"co_kwonlyargcount", "2"}, {"co_posonlyargcount", "0"},
      {"co_varnames", "('a', 'b', 'c', 'd', 'args', 'kw')"},  {"co_nlocals", "6"},
      {"co_flags", "15"},         {"co_filename", "'<korvo>'"}, {"co_stacksize", "0"},
      {"co_firstlineno", "1"},    {"co_qualname", "'f'"},     {"co_code", "<not found>"},
  };
  for (auto& c : cases) EXPECT_EQ(Code(code, c.name), c.want) << c.name;

  // Keyword defaults written back; an earlier __code__ keeps its snapshot.
  ASSERT_FALSE(SetKwDefaults(*fn, Value(Namespace({{"d", Value::Int(4)}, {"zz", Value::Int(0)}}))).is_error());
  // The new dict replaces the keyword defaults as a whole: d gains 4, c loses its 3, and zz is
  // ignored because it names no parameter. The positional default of b is untouched.
  EXPECT_EQ(Attr(*fn, "__kwdefaults__"), "{'d': 4}");
  EXPECT_EQ(Attr(*fn, "__defaults__"), "(2,)");
  ASSERT_FALSE(SetKwDefaults(*fn, Value()).is_error());
  EXPECT_EQ(Attr(*fn, "__kwdefaults__"), "None");

  auto plain = NewFunction("g");
  plain->isGen = true;
  plain->isAsync = true;
  plain->firstLine = 7;
  Value gcode = MUST(funcIntrospectAttr(*plain, "__code__")).value();
  // Both functions share the flag value 3. The *args and **kw of f add 12 to make 15, while isGen
  // and isAsync add 0xA0 here.
  EXPECT_EQ(Code(gcode, "co_flags"), std::to_string(0xA3));
  EXPECT_EQ(Code(gcode, "co_firstlineno"), "7");
  EXPECT_EQ(Attr(*plain, "__defaults__"), "None");
  EXPECT_EQ(Attr(*plain, "__kwdefaults__"), "None");
}

TEST(Introspection, GlobalsModuleAndAnnotations) {
  Hooks saved = hooks();
  // Treats the annotation text as a bare name and looks it up in the globals dict it is given, so
  // the test shows which globals the evaluation receives.
  hooks().eval_source = [](std::string_view src, bool, const Value& g, const Value&) -> Result<Value> {
    auto found = MUST(g.as<Dict>()->Get(Value(NewStr(src))));
    if (!found) return Err("NameError", "name '" + std::string(src) + "' is not defined");
    return *found;
  };
  auto mod = NewEnv();
  mod->isModuleRoot = true;
  mod->Set("__name__", Value(NewStr("shapes")));
  mod->Set("Point", Value::Int(9));
  auto fn = SampleFunction();
  // The function sits in a child environment, so its module name and globals have to be found by
  // going out to the module root.
  fn->env = NewEnv(mod);
  fn->annots = std::make_unique<AnnotTexts>(AnnotTexts{{"a", "Point"}, {"return", "Point"}, {"kw", "Point"}});
  EXPECT_EQ(Attr(*fn, "__module__"), "'shapes'");
  EXPECT_EQ(Attr(*fn, "__annotations__"), "{'a': 9, 'kw': 9, 'return': 9}");
  Value g = MUST(funcIntrospectAttr(*fn, "__globals__")).value();
  MUST(g.as<Dict>()->Set(Value(NewStr("extra")), Value::Int(1)));
  // __globals__ hands out a dict separate from the module's environment, so a key added to it does
  // not appear in the module.
  EXPECT_EQ(mod->Get("extra"), nullptr);
  fn->annots = std::make_unique<AnnotTexts>(AnnotTexts{{"b", "Missing"}});
  // The texts are evaluated when __annotations__ is read, so an unknown name surfaces here as an
  // error and not when annots is assigned.
  EXPECT_EQ(Attr(*fn, "__annotations__"), "NameError: name 'Missing' is not defined");
  hooks() = saved;
}

}  // namespace classes_test
}  // namespace object
