// The exception-class registry and the conversion between error texts and
// exception instances.
#include "object/exceptions/exc.h"

#include <unordered_map>

#include "object/functions/builtinmethod.h"
#include "object/exceptions/excgroup.h"
#include "object/core/hooks.h"
#include "object/numbers/int.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {

// Native methods of the exception classes (excmethods.cpp).
void installBaseExceptionMethods(Class* base_exception);
void installStopIterationMethods(Class* stop_iteration, Class* stop_async_iteration);
void installOSErrorMethods(Class* os_error);
void installSystemExitMethods(Class* system_exit);

namespace {

// Holds the classes twice: by_name answers lookups, and entries keeps the order of registration,
// aliases included. The pointers are raw; the reference taken in Add is what keeps each class
// alive.
struct ExcRegistry {
  std::unordered_map<std::string, Class*, NameHash, NameEq> by_name;
  std::vector<std::pair<std::string, Class*>> entries;
  Class* base_exception = nullptr;
  Class* exception = nullptr;
  Class* syntax_error = nullptr;
  Class* base_exception_group = nullptr;
  Class* exception_group = nullptr;

  Class* Add(std::string name, std::vector<Class*> bases) {
    std::vector<Ref<Class>> refs;
    for (Class* b : bases) refs.emplace_back(b);
    auto* c = new Class(name, std::move(refs));
    c->Retain();  // the registry's reference, kept for the whole process
    Alias(std::move(name), c);
    return c;
  }
  // The parent must be registered already, since at() throws for an unknown name: TabError can
  // only follow IndentationError.
  Class* Child(std::string name, std::string_view parent) {
    return Add(std::move(name), {by_name.at(std::string(parent))});
  }
  // For a name that is already present, emplace leaves the first class in by_name, while entries
  // still gains another row.
  void Alias(std::string name, Class* c) {
    by_name.emplace(name, c);
    entries.emplace_back(std::move(name), c);
  }
};

// The class tree, level by level so that every parent precedes its children.
constexpr std::pair<const char*, const char*> kTree[] = {
    {"struct.error", "Exception"},
    {"binascii.Incomplete", "Exception"},
    {"zlib.error", "Exception"},
    {"numpy.linalg.LinAlgError", "Exception"},
    {"FileNotFoundError", "OSError"},
    {"FileExistsError", "OSError"},
    {"PermissionError", "OSError"},
    {"NotADirectoryError", "OSError"},
    {"IsADirectoryError", "OSError"},
    {"TimeoutError", "OSError"},
    {"ConnectionError", "OSError"},
    {"BlockingIOError", "OSError"},
    {"ChildProcessError", "OSError"},
    {"InterruptedError", "OSError"},
    {"ProcessLookupError", "OSError"},
    {"BrokenPipeError", "ConnectionError"},
    {"ConnectionResetError", "ConnectionError"},
    {"ConnectionRefusedError", "ConnectionError"},
    {"ConnectionAbortedError", "ConnectionError"},
    {"ModuleNotFoundError", "ImportError"},
    {"IndexError", "LookupError"},
    {"KeyError", "LookupError"},
    {"ZeroDivisionError", "ArithmeticError"},
    {"OverflowError", "ArithmeticError"},
    {"FloatingPointError", "ArithmeticError"},
    {"NotImplementedError", "RuntimeError"},
    {"RecursionError", "RuntimeError"},
    {"PythonFinalizationError", "RuntimeError"},
    {"UnboundLocalError", "NameError"},
    {"UnicodeError", "ValueError"},
    {"re.error", "ValueError"},
    {"json.JSONDecodeError", "ValueError"},
    {"binascii.Error", "ValueError"},
    {"UnicodeDecodeError", "UnicodeError"},
    {"UnicodeEncodeError", "UnicodeError"},
    {"UnicodeTranslateError", "UnicodeError"},
    {"IndentationError", "SyntaxError"},
    {"TabError", "IndentationError"},
    {"UnicodeWarning", "Warning"},
    {"DeprecationWarning", "Warning"},
    {"PendingDeprecationWarning", "Warning"},
    {"UserWarning", "Warning"},
    {"RuntimeWarning", "Warning"},
    {"FutureWarning", "Warning"},
    {"SyntaxWarning", "Warning"},
    {"ImportWarning", "Warning"},
    {"ResourceWarning", "Warning"},
    {"BytesWarning", "Warning"},
    {"EncodingWarning", "Warning"},
};

// Direct children of Exception. They are added before kTree is walked, because its rows name
// several of them as parents, such as OSError and LookupError.
constexpr const char* kExceptionChildren[] = {
    "ValueError",   "TypeError",       "NameError",       "AttributeError", "RuntimeError",
    "StopIteration", "AssertionError", "ImportError",     "OSError",        "LookupError",
    "ArithmeticError", "StopAsyncIteration", "Warning",   "SyntaxError",    "ReferenceError",
    "SystemError",  "BufferError",     "EOFError",        "MemoryError",
};

// Builds the whole tree on first use and never deletes it, so class pointers stay valid until the
// process ends. The initializer must use g and not call registry() again, because the static is
// not ready until the lambda returns.
ExcRegistry& registry() {
  static ExcRegistry* r = [] {
    auto* g = new ExcRegistry();
    Class* base = g->Add("BaseException", {});
    installBaseExceptionMethods(base);
    g->base_exception = base;
    g->exception = g->Add("Exception", {base});
    for (const char* n : {"GeneratorExit", "KeyboardInterrupt", "SystemExit"}) g->Add(n, {base});
    for (const char* n : kExceptionChildren) g->Add(n, {g->exception});
    for (auto [name, parent] : kTree) g->Child(name, parent);
    Class* os_error = g->by_name.at("OSError");
    // Both aliases lead to the OSError class object itself, not to a subclass, so a lookup by any
    // of the three names gives the same pointer.
    g->Alias("IOError", os_error);
    g->Alias("EnvironmentError", os_error);
    g->syntax_error = g->by_name.at("SyntaxError");
    installStopIterationMethods(g->by_name.at("StopIteration"), g->by_name.at("StopAsyncIteration"));
    installOSErrorMethods(os_error);
    installSystemExitMethods(g->by_name.at("SystemExit"));
    g->base_exception_group = g->Add("BaseExceptionGroup", {base});
    // With two bases, an ExceptionGroup also counts as an Exception, while a plain
    // BaseExceptionGroup does not.
    g->exception_group = g->Add("ExceptionGroup", {g->base_exception_group, g->exception});
    installExceptionGroupMethods(g->base_exception_group, g->exception_group);
    // str() of an exception shows its message; the representation layer
    // learns which classes are exception classes from here.
    SetExceptionClassTest([](const Value& cls) {
      auto* c = cls.dyn<Class>();
      return c != nullptr && IsExceptionClass(c);
    });
    return g;
  }();
  return *r;
}

}  // namespace

// Gives null for an unregistered name; NewExc and AsException rely on that to fall back to
// Exception.
Class* FindExceptionClass(std::string_view name) {
  auto& r = registry();
  auto it = r.by_name.find(name);
  return it == r.by_name.end() ? nullptr : it->second;
}

const std::vector<std::pair<std::string, Class*>>& ExceptionClassEntries() {
  return registry().entries;
}

// Once registered, a name is also recognised by AsException as the prefix of an error text.
Class* RegisterExceptionClass(std::string name, std::vector<Class*> bases) {
  return registry().Add(std::move(name), std::move(bases));
}

Class* BaseExceptionClass() { return registry().base_exception; }
Class* ExceptionClass() { return registry().exception; }
Class* SyntaxErrorClass() { return registry().syntax_error; }
Class* BaseExceptionGroupClass() { return registry().base_exception_group; }
Class* ExceptionGroupClass() { return registry().exception_group; }

// The answer is cached on the class: negative means not yet asked, 0 no, 1 yes. It is worked out
// once from the direct bases, so it relies on them staying as they were at the first call.
bool IsExceptionClass(const Class* c) {
  if (!c) return false;
  if (c->exception_class >= 0) return c->exception_class != 0;
  Class* base = BaseExceptionClass();
  bool found = c == base;
  for (auto& b : c->bases) found = found || IsSubclass(b.get(), base);
  c->exception_class = found ? 1 : 0;
  return found;
}

bool IsExceptionInstance(const Value& v) {
  auto* inst = v.dyn<Instance>();
  return inst && IsExceptionClass(inst->cls());
}

namespace {
const Ref<Str>& nameArgs() {
  static const Ref<Str> n = Intern("args");
  return n;
}
const Ref<Str>& nameMessage() {
  static const Ref<Str> n = Intern("message");
  return n;
}
}  // namespace

// Fills the fields directly instead of calling the class. The text goes into both message and a
// one-element args tuple, even when it is empty. Syntax errors also get their position fields, but
// their message keeps the full text, position included.
Ref<Instance> NewExc(Class* cls, std::string_view msg) {
  auto exc = NewInstance(cls);
  Value text(NewStr(msg));
  exc->SetField(nameMessage(), text);
  exc->SetField(nameArgs(), Value(NewTuple({std::move(text)})));
  if (IsSubclass(cls, SyntaxErrorClass())) addSyntaxFields(exc.get(), msg);
  return exc;
}

// An unknown class name gives a plain Exception with msg alone; the name asked for is not kept.
Ref<Instance> NewExc(std::string_view cls_name, std::string_view msg) {
  Class* c = FindExceptionClass(cls_name);
  return c ? NewExc(c, msg) : NewExc(ExceptionClass(), msg);
}

Error RaiseNew(std::string_view cls_name, std::string_view msg) {
  return Error::Raised(Value(NewExc(cls_name, msg)));
}

// A raised error already has its instance. Otherwise the text is split: "ValueError: bad" has its
// separator at 10, so the class is ValueError and the message, from 12 on, is "bad". A prefix that
// names no registered class, as in "note: bad", gives an Exception with the whole text. A trailing
// spelling hint is cut off first in both cases.
Value AsException(const Error& err) {
  if (err.is_raised()) return err.exc();
  std::string_view t = err.text();
  size_t hint = t.find(". Did you mean: '");
  if (hint != std::string_view::npos && hint > 0) t = t.substr(0, hint);
  // The first separator decides, so "ValueError: a: b" keeps "a: b" as its message.
  size_t p = t.find(": ");
  if (p != std::string_view::npos && p > 0) {
    if (Class* c = FindExceptionClass(t.substr(0, p))) return Value(NewExc(c, t.substr(p + 2)));
  }
  return Value(NewExc(ExceptionClass(), t));
}

// Text the error already carries wins. Only a raised error without text is described from its
// instance, and a raised value that is no instance is shown by its repr.
std::string ErrorText(const Error& err) {
  if (!err.is_raised() || !err.text().empty()) return err.text();
  const Value& exc = err.exc();
  auto* inst = exc.dyn<Instance>();
  if (!inst) return Repr(exc);
  std::string msg;
  // With an interpreter present the display form is used; if producing it fails, msg stays empty
  // and only the class name is returned.
  if (hooks().call) {
    auto shown = DisplayErr(exc);
    if (shown.ok()) msg = shown.take_value();
  } else if (const Value* m = inst->FindField(nameMessage().get())) {
    // A message that is not a string, such as the tuple SetExcArgs stores for several items,
    // leaves msg empty; args is not tried after it.
    if (auto* s = m->dyn<Str>()) msg = s->value();
  } else if (const Value* a = inst->FindField(nameArgs().get())) {
    // Made by calling its class: no message field, only args; without an
    // interpreter its single text argument is what str() would show.
    if (auto* t = a->dyn<Tuple>(); t && t->size() == 1)
      if (auto* s = (*t)[0].dyn<Str>()) msg = s->value();
  }
  if (msg.empty()) return inst->cls()->name;
  return inst->cls()->name + ": " + msg;
}

// One item becomes the message itself, two or more become a tuple, and with none the message field
// is left untouched while args becomes an empty tuple.
void SetExcArgs(Instance* exc, Args items) {
  exc->SetField(nameArgs(), Value(Tuple::CreateCopied(items)));
  if (items.size() == 1) {
    exc->SetField(nameMessage(), items[0]);
  } else if (items.size() >= 2) {
    exc->SetField(nameMessage(), Value(Tuple::CreateCopied(items)));
  }
}

// A bare exception class is called without arguments to make its instance, and a failure of that
// call is passed on. Any other value comes back unchanged, as does a class when no call hook is
// installed, so the result is not certain to be an instance.
Result<Value> EnsureExcInstance(const Value& v) {
  auto* c = v.dyn<Class>();
  if (!c || !IsExceptionClass(c) || !hooks().call_kw) return v;
  return hooks().call_kw(v, {}, {});
}

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::optional<PositionSuffix> ParsePositionSuffix(std::string_view msg, std::string_view* rest) {
  // Matches \s*\(line (\d+)(?:, col (\d+))?\)\s*$ by walking back from the
  // end: only a suffix at the very end of the text counts.
  size_t end = msg.size();
  while (end > 0 && isSpace(msg[end - 1])) --end;
  if (end == 0 || msg[end - 1] != ')') return std::nullopt;
  size_t close = end - 1;
  // Gives the start of the digit run that ends just before pos, or pos itself when there are no
  // digits there.
  auto digitsBefore = [&](size_t pos) {
    size_t i = pos;
    while (i > 0 && msg[i - 1] >= '0' && msg[i - 1] <= '9') --i;
    return i;
  };
  auto number = [](std::string_view d) -> std::optional<int64_t> {
    int64_t v = 0;
    for (char c : d) {
      // Tested before multiplying, so v cannot overflow: after 922337203685477580 a 7 still fits,
      // giving INT64_MAX, but an 8 does not. A number too large only leaves its field empty; the
      // suffix still counts and is cut off.
      if (v > (INT64_MAX - (c - '0')) / 10) return std::nullopt;
      v = v * 10 + (c - '0');
    }
    return v;
  };
  size_t d2 = digitsBefore(close);
  if (d2 == close) return std::nullopt;
  PositionSuffix out;
  size_t line_end = close;
  constexpr std::string_view kCol = ", col ";
  constexpr std::string_view kLine = "(line ";
  if (d2 >= kCol.size() && msg.substr(d2 - kCol.size(), kCol.size()) == kCol) {
    size_t e = d2 - kCol.size();
    size_t d1 = digitsBefore(e);
    if (d1 != e && d1 >= kLine.size() && msg.substr(d1 - kLine.size(), kLine.size()) == kLine) {
      out.line = number(msg.substr(d1, e - d1));
      out.col = number(msg.substr(d2, close - d2));
      line_end = d1 - kLine.size();
      goto found;
    }
  }
  // Handles the form without a column. If a column was found but no line part stood before it,
  // this test fails too, since the characters before d2 are then the column label.
  if (d2 >= kLine.size() && msg.substr(d2 - kLine.size(), kLine.size()) == kLine) {
    out.line = number(msg.substr(d2, close - d2));
    line_end = d2 - kLine.size();
  } else {
    return std::nullopt;
  }
found:
  while (line_end > 0 && isSpace(msg[line_end - 1])) --line_end;
  *rest = msg.substr(0, line_end);
  return out;
}

void addSyntaxFields(Instance* exc, std::string_view msg) {
  std::string_view text = msg;
  Value lineno, offset;
  if (auto pos = ParsePositionSuffix(msg, &text)) {
    if (pos->line) lineno = MakeInt(*pos->line);
    if (pos->col) offset = MakeInt(*pos->col);
  }
  constexpr std::string_view kPrefix = "SyntaxError: ";
  if (text.substr(0, kPrefix.size()) == kPrefix) text.remove_prefix(kPrefix.size());
  exc->SetField("msg", Value(NewStr(text)));
  exc->SetField("lineno", lineno);
  exc->SetField("filename", Value());
  exc->SetField("offset", offset);
  exc->SetField("text", Value());
  exc->SetField("end_lineno", Value());
  exc->SetField("end_offset", Value());
}

// Errors other than syntax errors are returned as they came. For a raised one the file name is
// written into the existing instance, so other holders of that exception see it too.
Error SyntaxErrorWithFile(const Error& err, std::string_view filename) {
  Value exc = AsException(err);
  auto* inst = exc.dyn<Instance>();
  if (!inst || !IsSubclass(inst->cls(), SyntaxErrorClass())) return err;
  inst->SetField("filename", Value(NewStr(filename)));
  // The text is taken from err and not from the message, so a spelling hint that AsException cut
  // off is still carried along.
  return Error::Raised(exc, ErrorText(err));
}

// No value and an explicit None look the same: value is None and args is empty. Any other value,
// say 5, gives args (5,).
Ref<Instance> NewStopIteration(std::optional<Value> v) {
  auto exc = NewInstance(FindExceptionClass("StopIteration"));
  Value value = v ? *v : Value();
  exc->SetField("value", value);
  exc->SetField(nameArgs(), Value(value.IsNone() ? NewTuple() : NewTuple({value})));
  return exc;
}

}  // namespace object
