// Representations. Scalars (ints, floats, ASCII text) are written straight
// into the caller's buffer without touching the guards; only containers and
// instances count against the depth limit and consult the guards.
#include "object/text/repr.h"

#include <charconv>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "object/text/bytearray.h"
#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/namespaces/compiledcode.h"
#include "object/numbers/complex.h"
#include "object/numbers/complextext.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/text/file.h"
#include "object/numbers/floatrepr.h"
#include "object/functions/function.h"
#include "object/iteration/generator.h"
#include "object/classes/genericalias.h"
#include "object/core/hooks.h"
#include "object/core/stackroom.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/functions/funcintrospect.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/functions/methodobj.h"
#include "object/namespaces/module.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/containers/slice.h"
#include "object/text/str.h"
#include "object/classes/subclass.h"
#include "object/text/textrepr.h"
#include "object/containers/tuple.h"

namespace object {
namespace repr_detail {

std::unordered_set<const Obj*> g_inProgress;          // the container guard
std::unordered_map<const Obj*, int> g_instInProgress;  // the instance guard
int g_depth = 0;
// A depth RecursionError is on its way out: containers pass it on.
bool g_overflow = false;
// Inside Repr(): nothing may fail, a too-deep part is written as "...".
bool g_quiet = false;
ExceptionClassTest g_isExceptionClass = nullptr;

class DepthScope {
 public:
  DepthScope() { ++g_depth; }
  ~DepthScope() {
    if (--g_depth == 0) g_overflow = false;
  }
};

class QuietScope {
 public:
  explicit QuietScope(bool quiet) : saved_(g_quiet) { g_quiet = quiet; }
  ~QuietScope() { g_quiet = saved_; }

 private:
  bool saved_;
};

Status AppendFull(std::string& out, const Value& v);

void AppendInt64(std::string& out, int64_t i) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, i).ptr);
}

// Large sequences reserve their text up front from a cheap estimate: growing
// a big buffer by doubling copies it into fresh pages again and again,
// which costs more than the writing itself. Unwritten reserve is never
// touched, so a generous estimate costs address space only.
void ReserveFor(std::string& out, std::span<const Value> items) {
  if (items.size() < 256) return;
  size_t est = 2;
  for (const Value& v : items) {
    if (auto* s = v.dyn<Str>()) est += s->ByteLen() + 4;
    else est += v.IsFloat() ? 24 : 12;
  }
  out.reserve(out.size() + est);
}

Status AppendList(std::string& out, const List* l) {
  ReprScope guard(l);
  if (guard.busy()) {
    out += "[...]";
    return Ok();
  }
  ReserveFor(out, l->items);
  out += '[';
  // Items are read by index: a __repr__ may change the list meanwhile.
  for (size_t i = 0; i < l->items.size(); ++i) {
    if (i) out += ", ";
    Value item = l->items[i];
    TRY(AppendItemRepr(out, item));
  }
  out += ']';
  return Ok();
}

Status AppendTuple(std::string& out, const Tuple* t) {
  const auto& items = t->items();
  if (t->IsNamed()) {
    const NamedTupleType* nt = t->named();
    ReprScope guard(t);
    if (guard.busy()) {
      out += nt->type_name + "(...)";
      return Ok();
    }
    out += nt->type_name;
    out += '(';
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) out += ", ";
      if (i < nt->field_names.size()) {
        out += nt->field_names[i];
        out += '=';
      }
      TRY(AppendItemRepr(out, items[i]));
    }
    out += ')';
    return Ok();
  }
  if (items.empty()) {
    out += "()";
    return Ok();
  }
  ReprScope guard(t);
  if (guard.busy()) {
    out += "(...)";
    return Ok();
  }
  ReserveFor(out, items);
  out += '(';
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    TRY(AppendItemRepr(out, items[i]));
  }
  out += items.size() == 1 ? ",)" : ")";
  return Ok();
}

Status AppendDict(std::string& out, Dict* d) {
  ReprScope guard(d);
  if (guard.busy()) {
    out += "{...}";
    return Ok();
  }
  out += '{';
  // A key's or value's __repr__ may shrink the dict: the loop runs over the
  // entries present at each step.
  for (int64_t i = 0; i < d->size(); ++i) {
    if (i) out += ", ";
    Value key = d->KeyAt(i), value = d->ValueAt(i);
    TRY(AppendItemRepr(out, key));
    out += ": ";
    TRY(AppendItemRepr(out, value));
  }
  out += '}';
  return Ok();
}

// "{1, 2}", "frozenset({1, 2})".
Status AppendSet(std::string& out, Set* s) {
  bool frozen = s->frozen();
  std::string_view name = frozen ? "frozenset" : "set";
  if (s->size() == 0) {
    out += name;
    out += "()";
    return Ok();
  }
  bool wrapped = frozen;
  if (wrapped) {
    out += name;
    out += '(';
  }
  out += '{';
  for (int64_t i = 0; i < s->size(); ++i) {
    if (i) out += ", ";
    Value item = s->At(i);
    TRY(AppendItemRepr(out, item));
  }
  out += wrapped ? "})" : "}";
  return Ok();
}

// "dict_items([(1, 2)])". A view stored in its own dict would show itself
// without end, so the view is guarded like a container ("...").
Status AppendDictView(std::string& out, DictView* v) {
  ReprScope guard(v);
  if (guard.busy()) {
    out += "...";
    return Ok();
  }
  out += v->TypeName();
  out += "([";
  std::vector<Value> items = v->Snapshot();
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    TRY(AppendItemRepr(out, items[i]));
  }
  out += "])";
  return Ok();
}

// Builtin type objects show as classes, every other builtin as a function;
// the type of builtins (type(len)) shows as a function too, as the
// dialect's representation table has it.
void AppendBuiltin(std::string& out, const Builtin* b) {
  if (IsBuiltinTypeName(b->name) && b->name != "builtin_function_or_method") out += "<class '" + b->name + "'>";
  else out += "<built-in function " + b->name + ">";
}

void AppendMemoryView(std::string& out, const MemoryView* m) {
  char buf[40];
  int n = std::snprintf(buf, sizeof buf, "<memory at 0x%012zx>", m->data().size());
  out.append(buf, static_cast<size_t>(n));
}

// The value's own representation; the only failure is a depth overflow
// passed on from a container's items.
Status AppendOwn(std::string& out, const Value& v) {
  switch (v.tag()) {
    case Value::Tag::None: out += "None"; return Ok();
    case Value::Tag::Bool: out += v.AsBool() ? "True" : "False"; return Ok();
    case Value::Tag::Int: AppendInt64(out, v.AsSmallInt()); return Ok();
    case Value::Tag::Float: AppendFloat(out, v.AsFloat()); return Ok();
    case Value::Tag::Ellipsis: out += "Ellipsis"; return Ok();
    case Value::Tag::NotImplemented: out += "NotImplemented"; return Ok();
    case Value::Tag::Unbound: out += "<unbound local>"; return Ok();
    case Value::Tag::Heap: break;
  }
  Obj* o = v.obj();
  switch (o->kind()) {
    case Kind::BigInt: out += IntToString(v); return Ok();
    case Kind::Complex: {
      auto* c = static_cast<Complex*>(o);
      AppendComplex(out, c->re, c->im);
      return Ok();
    }
    case Kind::Str: AppendStrRepr(out, static_cast<Str*>(o)->view()); return Ok();
    case Kind::Bytes: {
      const std::string& d = static_cast<Bytes*>(o)->data();
      AppendBytesRepr(out, reinterpret_cast<const uint8_t*>(d.data()), d.size(), false);
      return Ok();
    }
    case Kind::ByteArray: {
      const std::string& d = static_cast<ByteArray*>(o)->data;
      out += "bytearray(";
      AppendBytesRepr(out, reinterpret_cast<const uint8_t*>(d.data()), d.size(), true);
      out += ')';
      return Ok();
    }
    case Kind::MemoryView: AppendMemoryView(out, static_cast<MemoryView*>(o)); return Ok();
    case Kind::CompiledCode: out += "<code object>"; return Ok();
    case Kind::Code: out += static_cast<CodeObject*>(o)->Repr(); return Ok();
    case Kind::List: return AppendList(out, static_cast<List*>(o));
    case Kind::Tuple: return AppendTuple(out, static_cast<Tuple*>(o));
    case Kind::Dict: return AppendDict(out, static_cast<Dict*>(o));
    case Kind::Set: return AppendSet(out, static_cast<Set*>(o));
    case Kind::DictView: return AppendDictView(out, static_cast<DictView*>(o));
    case Kind::Range: out += static_cast<Range*>(o)->Repr(); return Ok();
    case Kind::Slice: return static_cast<Slice*>(o)->AppendRepr(out);
    case Kind::Module: out += static_cast<Module*>(o)->Repr(); return Ok();
    case Kind::Builtin: AppendBuiltin(out, static_cast<Builtin*>(o)); return Ok();
    case Kind::BuiltinMethod:
      out += "<built-in method " + static_cast<BuiltinMethod*>(o)->name + ">";
      return Ok();
    case Kind::Function: out += static_cast<Function*>(o)->Repr(); return Ok();
    case Kind::Generator: out += static_cast<Generator*>(o)->Repr(); return Ok();
    case Kind::Coroutine: out += static_cast<Coroutine*>(o)->Repr(); return Ok();
    case Kind::AsyncGenerator: out += static_cast<AsyncGenerator*>(o)->Repr(); return Ok();
    case Kind::Class: out += static_cast<Class*>(o)->Repr(); return Ok();
    case Kind::Instance: out += static_cast<Instance*>(o)->Repr(); return Ok();
    case Kind::GenericAlias: return static_cast<GenericAlias*>(o)->AppendRepr(out);
    case Kind::UnionType: return static_cast<UnionType*>(o)->AppendRepr(out);
    case Kind::BoundMethod: out += BoundMethodRepr(*static_cast<BoundMethod*>(o)); return Ok();
    case Kind::StaticMethod:
    case Kind::ClassMethod: out += WrapperRepr(v); return Ok();
    case Kind::Property: out += "<property object>"; return Ok();
    case Kind::Super: out += SuperRepr(*static_cast<Super*>(o)); return Ok();
    case Kind::File: out += static_cast<File*>(o)->Repr(); return Ok();
    default:
      if (o->AppendNativeRepr(out)) return Ok();
      out += '<';
      out += o->TypeName();
      out += " object>";
      return Ok();
  }
}

bool IsLeaf(const Value& v) {
  if (!v.IsHeap()) return true;
  switch (v.obj()->kind()) {
    case Kind::BigInt:
    case Kind::Complex:
    case Kind::Str:
    case Kind::Bytes:
    case Kind::ByteArray:
    case Kind::Range: return true;
    default: return false;
  }
}

Status DepthError() {
  g_overflow = true;
  return Err("RecursionError", "maximum recursion depth exceeded while getting the repr of an object");
}

class InstScope {
 public:
  explicit InstScope(const Instance* inst) : inst_(inst) {}
  ~InstScope() { InstReprLeave(inst_); }

 private:
  const Instance* inst_;
};

const Str* DunderRepr() {
  static const Ref<Str> name = Intern("__repr__");
  return name.get();
}
const Str* Message() {
  static const Ref<Str> name = Intern("message");
  return name.get();
}
const Str* DunderStr() {
  static const Ref<Str> name = Intern("__str__");
  return name.get();
}

// Calls a special method found on the instance's class with the instance
// as the only argument.
Result<Value> CallSpecial(const Value& method, const Value& self) {
  Value fn = method;  // the class may rebind the name while the call runs
  return hooks().call(fn, Args(&self, 1));
}

Status AppendDisplay(std::string& out, const Value& v);

// repr() of an instance: its class's __repr__, else its payload's repr
// (a set subclass's instance shows as "{1, 2}"), else the generic form. An
// instance may be inside two of its own representations; the third is cut.
Status AppendInstance(std::string& out, const Value& v, Instance* inst) {
  if (!hooks().call) return AppendOwn(out, v);
  if (InstReprEnter(inst)) {
    out += "...";
    return Ok();
  }
  InstScope leave(inst);
  if (const Value* m = SpecialLookup(inst->cls(), DunderRepr())) {
    Value result = TRY(CallSpecial(*m, v));
    if (auto* s = result.dyn<Str>()) {
      out += s->view();
      return Ok();
    }
    return AppendDisplay(out, result);
  }
  if (!inst->payload.IsNone()) return AppendFull(out, inst->payload);
  out += inst->Repr();
  return Ok();
}

// repr() of any value: the own representation, or for an instance the
// protocol above. Everything that can nest counts against the depth limit.
Status AppendFull(std::string& out, const Value& v) {
  if (IsLeaf(v)) return AppendOwn(out, v);
  if (g_depth >= kReprDepthLimit || ThreadStackLow()) {
    if (!g_quiet) return DepthError();
    out += "...";
    return Ok();
  }
  DepthScope depth;
  if (auto* inst = v.dyn<Instance>()) return AppendInstance(out, v, inst);
  if (auto* cls = v.dyn<Class>(); cls && hooks().call)
    if (auto* meta = cls->meta.dyn<Class>())
      if (const Value* m = ClassLookup(meta, DunderRepr())) {
        Value result = TRY(CallSpecial(*m, v));
        if (auto* s = result.dyn<Str>()) {
          out += s->view();
          return Ok();
        }
        return Err("TypeError", "__repr__ returned non-string (type " + std::string(TypeName(result)) + ")");
      }
  return AppendOwn(out, v);
}

// str() of any value. A __str__ or __repr__ may return a non-text value,
// whose display text is taken in turn; that chain runs in C++ between the
// calls, so it is counted against the depth limit like nesting.
Status AppendDisplay(std::string& out, const Value& v) {
  if (auto* s = v.dyn<Str>()) {
    out += s->view();
    return Ok();
  }
  auto* inst = v.dyn<Instance>();
  if (!inst) return AppendFull(out, v);
  if (g_depth >= kReprDepthLimit || ThreadStackLow()) return DepthError();
  DepthScope depth;
  if (hooks().call) {
    if (const Value* m = SpecialLookup(inst->cls(), DunderStr())) {
      Value result = TRY(CallSpecial(*m, v));
      return AppendDisplay(out, result);
    }
    if (auto* s = inst->payload.dyn<Str>()) {
      out += s->view();
      return Ok();
    }
    if (const Value* m = SpecialLookup(inst->cls(), DunderRepr())) {
      Value result = TRY(CallSpecial(*m, v));
      return AppendDisplay(out, result);
    }
    if (!inst->payload.IsNone()) return AppendDisplay(out, inst->payload);
  }
  if (g_isExceptionClass && g_isExceptionClass(Value(inst->cls()))) {
    const Value* message = inst->FindField(Message());
    if (!message) return Ok();
    Value m = *message;
    // str() of a KeyError is the quoted key.
    if (inst->cls()->name == "KeyError") return AppendFull(out, m);
    return AppendDisplay(out, m);
  }
  out += inst->Repr();
  return Ok();
}

}  // namespace repr_detail

using namespace repr_detail;

void SetExceptionClassTest(ExceptionClassTest test) { g_isExceptionClass = test; }

bool ReprEnter(const Obj* v) { return !g_inProgress.insert(v).second; }
void ReprLeave(const Obj* v) { g_inProgress.erase(v); }

bool InstReprEnter(const Obj* inst) {
  int& n = g_instInProgress[inst];
  if (n >= 2) return true;
  ++n;
  return false;
}

void InstReprLeave(const Obj* inst) {
  auto it = g_instInProgress.find(inst);
  if (it == g_instInProgress.end()) return;
  if (--it->second <= 0) g_instInProgress.erase(it);
}

Status AppendPartRepr(std::string& out, const Value& v) {
  if (IsLeaf(v)) return AppendOwn(out, v);
  if (g_depth >= kReprDepthLimit || ThreadStackLow()) {
    if (!g_quiet) return DepthError();
    out += "...";
    return Ok();
  }
  DepthScope depth;
  return AppendOwn(out, v);
}

Status AppendItemRepr(std::string& out, const Value& item) {
  size_t mark = out.size();
  Status st = AppendFull(out, item);
  if (st.ok() || g_overflow) return st;
  out.resize(mark);  // the item's own failure: it shows as empty text
  return Ok();
}

std::string Repr(const Value& v) {
  std::string s;
  AppendOwnRepr(s, v);
  return s;
}

void AppendOwnRepr(std::string& out, const Value& v) {
  if (IsLeaf(v)) {
    (void)AppendOwn(out, v);
    return;
  }
  QuietScope quiet(true);
  DepthScope depth;
  (void)AppendOwn(out, v);
}

Status AppendReprErr(std::string& out, const Value& v) {
  if (IsLeaf(v)) return AppendOwn(out, v);
  QuietScope quiet(false);
  return AppendFull(out, v);
}

Result<std::string> ReprErr(const Value& v) {
  std::string s;
  TRY(AppendReprErr(s, v));
  return s;
}

Result<std::string> DisplayErr(const Value& v) {
  if (auto* s = v.dyn<Str>()) return s->value();
  // str() of an int or a float in a loop of text building: no depth or
  // quiet bookkeeping, the digits straight from the number.
  if (v.IsSmallInt()) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v.AsSmallInt());
    return std::string(buf, r.ptr);
  }
  if (v.IsFloat()) return FormatFloat(v.AsFloat());
  std::string out;
  QuietScope quiet(false);
  TRY(AppendDisplay(out, v));
  return out;
}

}  // namespace object
