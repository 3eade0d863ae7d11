// Pickling support of built-in values (see valuereduce.h).
#include "object/operators/valuereduce.h"

#include <string>
#include <vector>

#include "object/classes/attr.h"
#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/numbers/complex.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/namespaces/intern.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/containers/slice.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

// Goes through the import hook and then an ordinary attribute read, so either step can fail and
// the answer is whatever the module holds under that name at this moment.
Result<Value> reduceModuleAttr(std::string_view module, std::string_view name) {
  if (!hooks().import) return Err("RuntimeError", "no import hook to reach " + std::string(module));
  Value m = TRY(hooks().import(module, nullptr));
  return GetAttr(m, Intern(name).get());
}

Value reduceTypeOf(const Value& v) { return hooks().type_object ? hooks().type_object(v) : Value(); }

Value reduceTuple(std::vector<Value> items) { return Value(NewTuple(std::move(items))); }

Error reduceRefused(const Value& v) {
  return Err("TypeError", "cannot pickle '" + std::string(TypeName(v)) + "' object");
}

// (copyreg.__newobj__, (type, *args), None, listitems, dictitems).
Result<Value> reduceNewobj(const Value& v, std::vector<Value> args, Value listitems, Value dictitems) {
  // The type must come first in the argument tuple, since __newobj__ calls cls.__new__(cls,
  // *args). For 5 the whole value is (copyreg.__newobj__, (int, 5), None, None, None).
  Value fn = TRY(reduceModuleAttr("copyreg", "__newobj__"));
  args.insert(args.begin(), reduceTypeOf(v));
  return reduceTuple({fn, reduceTuple(std::move(args)), Value(), std::move(listitems), std::move(dictitems)});
}

// The kinds whose instances the copyreg form rebuilds: their constructor
// arguments, or false for any other kind.
Result<bool> reduceNewobjArgs(const Value& v, std::vector<Value>& args, Value& listitems, Value& dictitems) {
  // The argument is the plain int, so True is rebuilt from (bool, 1).
  if (v.IsBool()) {
    args.push_back(Value::Int(v.AsBool() ? 1 : 0));
    return true;
  }
  // True with no arguments: calling None's type with nothing gives None back.
  if (v.IsNone()) return true;
  // An immutable value is its own single argument. A tuple is not spread out: (1, 2) gives (tuple,
  // (1, 2)).
  if (v.IsSmallInt() || v.IsFloat() || v.Is(Kind::BigInt) || v.Is(Kind::Str) || v.Is(Kind::Bytes) ||
      v.Is(Kind::Tuple)) {
    args.push_back(v);
    return true;
  }
  if (auto* c = v.dyn<Complex>()) {
    // Pushed one by one: the braced list's copies made the profile-guided
    // build warn of a read of the float's unused half.
    args.clear();
    args.push_back(Value::Float(c->re));
    args.push_back(Value::Float(c->im));
    return true;
  }
  // The items travel as an iterator, not as an argument. The unpickler makes an empty list first
  // and appends to it, which is what allows a list that contains itself.
  if (v.Is(Kind::List)) {
    listitems = TRY(NewIter(v));
    return true;
  }
  if (v.Is(Kind::Dict)) {
    // The iterator must yield (key, value) pairs, because the unpickler stores each pair into an
    // empty dict; iterating the dict itself would give keys alone.
    Value items = TRY(CallMethod(v, Intern("items").get(), {}));
    dictitems = TRY(NewIter(items));
    return true;
  }
  return false;
}

}  // namespace

// Kinds with a form of their own are handled first, whatever the protocol. What is left needs
// protocol 2 or higher, so __reduce__, which passes -1, is refused for an int or a list.
Result<Value> ReduceBuiltinValue(const Value& v, int64_t protocol) {
  // A bare string, in place of a tuple, tells pickle to look the object up by that global name.
  if (v.IsEllipsis()) return Value(NewStr("Ellipsis"));
  if (v.IsNotImplemented()) return Value(NewStr("NotImplemented"));
  if (auto* r = v.dyn<Range>())
    return reduceTuple({reduceTypeOf(v), reduceTuple({Value::Int(r->start), Value::Int(r->stop), Value::Int(r->step)})});
  if (auto* s = v.dyn<Slice>()) return reduceTuple({reduceTypeOf(v), reduceTuple({s->start, s->stop, s->step})});
  if (auto* s = v.dyn<Set>()) {
    // The elements are copied into a new list, so later changes to the set do not reach the reduce
    // value. The last slot, None, says there is no extra state.
    std::vector<Value> items;
    for (int64_t i = 0; i < s->size(); ++i) items.push_back(s->At(i));
    return reduceTuple({reduceTypeOf(v), reduceTuple({Value(NewList(std::move(items)))}), Value()});
  }
  if (auto* b = v.dyn<ByteArray>()) {
    if (protocol >= 3) return reduceTuple({reduceTypeOf(v), reduceTuple({Value(NewBytes(b->data))}), Value()});
    // Older protocols carry the bytes as a latin-1 text.
    std::string text;
    // Each byte becomes the code point of the same number: 0xE9 is stored as the UTF-8 bytes C3
    // A9, and encoding that text as latin-1 gives 0xE9 again. The unsigned char matters, since a
    // signed one could turn bytes from 0x80 up into negative numbers. __reduce__ comes this way
    // too, with protocol -1.
    for (unsigned char c : b->data) AppendUtf8(text, c);
    return reduceTuple({reduceTypeOf(v), reduceTuple({Value(NewStr(std::move(text))), Value(NewStr("latin-1"))}), Value()});
  }
  if (auto* b = v.dyn<Builtin>()) {
    // A builtin function by its global name; "dict.fromkeys" through its type.
    size_t dot = b->name.rfind('.');
    // A name without a dot, such as "len", is enough by itself. "dict.fromkeys" splits at index 4
    // and becomes (getattr, (dict, 'fromkeys')).
    if (dot == std::string::npos) return Value(NewStr(b->name));
    Value getattr = TRY(reduceModuleAttr("builtins", "getattr"));
    Value owner = TRY(reduceModuleAttr("builtins", std::string_view(b->name).substr(0, dot)));
    return reduceTuple({getattr, reduceTuple({owner, Value(NewStr(b->name.substr(dot + 1)))})});
  }
  if (auto* m = v.dyn<BuiltinMethod>()) {
    // A bound method is rebuilt by reading it again from its receiver: [1].append gives (getattr,
    // ([1], 'append')). The receiver is pickled along with it.
    if (m->recv.IsNone()) return Value(NewStr(m->name));
    Value getattr = TRY(reduceModuleAttr("builtins", "getattr"));
    return reduceTuple({getattr, reduceTuple({m->recv, Value(NewStr(m->name))})});
  }
  std::vector<Value> args;
  Value listitems, dictitems;
  // The protocol is tested first, so for older ones no iterator is made and the dict's items
  // method is not called.
  if (protocol >= 2 && TRY(reduceNewobjArgs(v, args, listitems, dictitems)))
    return reduceNewobj(v, std::move(args), std::move(listitems), std::move(dictitems));
  return reduceRefused(v);
}

}  // namespace object
