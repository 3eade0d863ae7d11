// Native methods of the built-in exception classes. They are installed on
// the classes with no receiver, so the instance arrives as the first
// argument (as when a script calls BaseException.__str__(e)).
#include "object/functions/builtinmethod.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

Result<Value> excInit(const Value&, Args args) {
  if (args.empty()) return Value();
  auto* exc = args[0].dyn<Instance>();
  if (!exc) return Value();
  static const Ref<Str> name = Intern("args");
  exc->SetField(name, Value(Tuple::CreateCopied(args.subspan(1))));
  return Value();
}

// The instance a method was called on is its first argument; calling the
// method through the class with nothing at all is a TypeError.
Error needsArgument(const char* method, const char* cls) {
  return Err("TypeError", std::string("descriptor '") + method + "' of '" + cls + "' object needs an argument");
}

Result<Value> excRepr(const Value&, Args args) {
  if (args.empty()) return needsArgument("__repr__", "BaseException");
  auto* exc = args[0].dyn<Instance>();
  if (!exc) return Value(NewStr("<exception>"));
  std::string out = exc->cls()->name + "(";
  // Each argument's own representation: an instance shows its generic
  // form, its __repr__ is not called. Held while container items' __repr__
  // methods run, which may replace the args field.
  const Value* field = exc->FindField("args");
  Value held = field ? *field : Value();
  if (const Tuple* t = held.dyn<Tuple>()) {
    for (size_t i = 0; i < t->size(); ++i) {
      if (i) out += ", ";
      AppendOwnRepr(out, (*t)[i]);
    }
  }
  out += ")";
  return Value(NewStr(std::move(out)));
}

Result<Value> excWithTraceback(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "with_traceback() takes exactly one argument");
  auto* exc = args[0].dyn<Instance>();
  if (exc && args.size() >= 2) exc->SetField("__traceback__", args[1]);
  return args[0];
}

Result<Value> excSetState(const Value&, Args args) {
  if (args.size() < 2) return Value();
  auto* exc = args[0].dyn<Instance>();
  if (!exc) return Value();
  if (auto* d = args[1].dyn<Dict>()) {
    // Copied first: the state may be the instance's own __dict__.
    std::vector<std::pair<Ref<Str>, Value>> fields;
    d->ForEach([&](const Value& k, const Value& v) {
      if (auto* s = k.dyn<Str>()) fields.emplace_back(Intern(s), v);
    });
    for (auto& [name, value] : fields) exc->SetField(name, value);
    return Value();
  }
  if (args[1].IsNone()) return Value();
  return Err("TypeError", "state is not a dictionary");
}

Result<Value> excAddNote(const Value&, Args args) {
  if (args.size() < 2) return Err("TypeError", "add_note() takes exactly one argument");
  if (!args[1].Is(Kind::Str)) {
    return Err("TypeError", "note must be a str, not '" + std::string(TypeName(args[1])) + "'");
  }
  auto* exc = args[0].dyn<Instance>();
  if (!exc) return Value();
  const Value* notes = exc->FindField("__notes__");
  List* list = notes ? notes->dyn<List>() : nullptr;
  if (!list) {
    auto fresh = NewList();
    list = fresh.get();
    exc->SetField("__notes__", Value(std::move(fresh)));
  }
  list->items.push_back(args[1]);
  return Value();
}

Result<Value> stopIterationInit(const Value& recv, Args args) {
  if (args.empty() || !args[0].Is(Kind::Instance)) return Value();
  TRY(excInit(recv, args));
  args[0].as<Instance>()->SetField("value", args.size() >= 2 ? args[1] : Value());
  return Value();
}

// A field that exists and is not None.
const Value* presentField(const Instance* exc, std::string_view name) {
  const Value* v = exc->FindField(name);
  return v && !v->IsNone() ? v : nullptr;
}

// A display or representation text, or the empty text when that fails.
std::string quietText(Result<std::string> r) { return r.ok() ? r.take_value() : std::string(); }

Result<Value> osErrorStr(const Value& recv, Args args) {
  if (args.empty()) return needsArgument("__str__", "OSError");
  auto* exc = args[0].dyn<Instance>();
  const Value* no = exc ? presentField(exc, "errno") : nullptr;
  const Value* text = exc ? presentField(exc, "strerror") : nullptr;
  if (!no || !text) return baseExcStr(recv, args);
  // Copied out first: a user __str__ run by DisplayErr may change the fields.
  Value no_v = *no, text_v = *text;
  std::string out = "[Errno " + quietText(DisplayErr(no_v)) + "] " + quietText(DisplayErr(text_v));
  if (const Value* f = presentField(exc, "filename")) {
    Value f_v = *f;
    out += ": " + quietText(ReprErr(f_v));
    if (const Value* f2 = presentField(exc, "filename2")) {
      Value f2_v = *f2;
      out += " -> " + quietText(ReprErr(f2_v));
    }
  }
  return Value(NewStr(std::move(out)));
}

void install(Class* c, const char* name, NativeMethod fn) {
  c->attrs.Set(Intern(name), Value(New<BuiltinMethod>(Value(), fn, name)));
}

}  // namespace

Result<Value> baseExcStr(const Value&, Args args) {
  if (args.empty()) return needsArgument("__str__", "BaseException");
  auto* exc = args[0].dyn<Instance>();
  static const Ref<Str> argsName = Intern("args");
  const Value* a = exc ? exc->FindField(argsName.get()) : nullptr;
  const Tuple* t = a ? a->dyn<Tuple>() : nullptr;
  if (!t || t->size() == 0) return Value(NewStr(""));
  if (t->size() >= 2) return Value(NewStr(Repr(*a)));
  const Value& item = (*t)[0];
  static Class* const key_error = FindExceptionClass("KeyError");  // process-wide, never replaced
  if (IsSubclass(exc->cls(), key_error)) {
    Value key = item;
    return Value(NewStr(TRY(ReprErr(key))));
  }
  if (item.Is(Kind::Str)) return item;  // a text argument is its own str(), as CPython hands it back
  auto shown = DisplayErr(item);
  return Value(NewStr(shown.ok() ? shown.take_value() : std::string()));
}

void installBaseExceptionMethods(Class* c) {
  install(c, "__init__", excInit);
  install(c, "__repr__", excRepr);
  install(c, "__str__", baseExcStr);
  install(c, "with_traceback", excWithTraceback);
  install(c, "__setstate__", excSetState);
  install(c, "add_note", excAddNote);
}

// SystemExit.code: None without arguments, the one argument, or the tuple.
Result<Value> systemExitInit(const Value& recv, Args args) {
  if (args.empty() || !args[0].Is(Kind::Instance)) return Value();
  TRY(excInit(recv, args));
  Value code;
  if (args.size() == 2) code = args[1];
  else if (args.size() > 2) code = Value(NewTuple(std::vector<Value>(args.begin() + 1, args.end())));
  args[0].as<Instance>()->SetField("code", code);
  return Value();
}

void installSystemExitMethods(Class* c) {
  c->attrs.Set(Intern("code"), Value());
  install(c, "__init__", systemExitInit);
}

void installStopIterationMethods(Class* stop, Class* stop_async) {
  Value init(New<BuiltinMethod>(Value(), stopIterationInit, "__init__"));
  for (Class* c : {stop, stop_async}) {
    c->attrs.Set(Intern("value"), Value());
    c->attrs.Set(Intern("__init__"), init);
  }
}

void installOSErrorMethods(Class* c) { install(c, "__str__", osErrorStr); }

}  // namespace object
