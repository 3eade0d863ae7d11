// Subscription of built-in containers and instances.
#include "object/classes/subclass.h"
#include "object/containers/subscript.h"

#include <string>

#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/classes/descriptor.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/classes/genericalias.h"
#include "object/core/hooks.h"
#include "object/containers/indexconv.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/containers/range.h"
#include "object/containers/slice.h"
#include "object/containers/slicing.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

std::string typeName(const Value& v) { return std::string(TypeName(v)); }

// p normalised against n, or false when out of range.
bool normalise(int64_t& p, int64_t n) {
  // Works in place on the caller's p: with n 5, -2 becomes 3 and passes, while -7 becomes -2 and
  // fails the test below. p keeps the shifted value even on failure, so error paths must not reuse
  // it as the original index.
  if (p < 0) p += n;
  return p >= 0 && p < n;
}

// Works on its own copies of the function and arguments, so the call does not lean on the class
// slot that the caller's pointer refers to. Callers test hooks().call before coming here.
Result<Value> callN(const Value& fn, std::initializer_list<Value> args) {
  Value f = fn;
  std::vector<Value> a(args);
  return hooks().call(f, a);
}

// A byte value for storing: an int64 int or bool in 0..255.
Result<char> byteValue(const Value& v) {
  // -1 lies outside the range, so a value that is neither a small int nor a bool fails the same
  // test as 256 does.
  int64_t b = -1;
  if (v.IsSmallInt()) b = v.AsSmallInt();
  else if (v.IsBool()) b = v.AsBool() ? 1 : 0;
  if (b < 0 || b > 255) return Err("ValueError", "byte must be in range(0, 256)");
  // Where char is signed, 200 is stored as a negative char; the reads in Index cast through
  // unsigned char to get 200 back.
  return static_cast<char>(b);
}

Result<Value> dictIndex(Dict& d, const Value& key, Instance* owner) {
  // A lookup that fails with an error leaves here; an empty result means only that the key is
  // absent.
  auto got = TRY(d.Get(key));
  if (got) return *got;
  // owner is null for a plain dict, so __missing__ is consulted only for an instance. Its result
  // is returned as it is; nothing is stored in the dict here.
  if (owner && hooks().call) {
    if (const Value* missing = ClassLookup(owner->cls(), "__missing__"))
      return callN(*missing, {Value(static_cast<Obj*>(owner)), key});
  }
  return KeyErrorFor(key);
}

}  // namespace

// The payload must be a Dict. Going through Index instead would find the class's own __getitem__
// again, so an override that calls its base would re-enter itself.
Result<Value> DictSubclassIndex(Instance* inst, const Value& key) {
  return dictIndex(*inst->payload.as<Dict>(), key, inst);
}

Error KeyErrorFor(const Value& key) {
  // The text stays empty because the key itself becomes the argument: a handler reading args[0]
  // gets the int 3, not the string '3'.
  Ref<Instance> exc = NewExc("KeyError", "");
  Value args[1] = {key};
  SetExcArgs(exc.get(), args);
  return Error::Raised(Value(std::move(exc)));
}

// Tries the special cases first (alias, slice, hook, class, instance) and returns from the first
// that answers; what remains is a built-in container or an instance's payload.
Result<Value> Index(const Value& obj0, const Value& key) {
  if (obj0.Is(Kind::GenericAlias)) return obj0;
  // Comes before any __getitem__ lookup, so SliceOf has to do that dispatch for instances itself.
  if (auto* sl = key.dyn<Slice>()) return SliceOf(obj0, sl->start, sl->stop, sl->step);
  if (hooks().builtin_get_item) {
    // An empty answer means the hook leaves this object and key to the steps below.
    if (auto r = hooks().builtin_get_item(obj0, key)) return *r;
  }
  Value obj = obj0;
  Instance* owner = nullptr;
  if (auto* cls = obj0.dyn<Class>(); cls && hooks().call) {
    // A metaclass's __getitem__ wins over __class_getitem__ and receives the class as its self,
    // which is how an Enum class is read by member name.
    if (cls->meta.Is(Kind::Class)) {
      if (const Value* gi = ClassLookup(cls->meta.as<Class>(), "__getitem__")) return callN(*gi, {obj0, key});
    }
    static const Ref<Str> kClassGetItem = Intern("__class_getitem__");
    if (const Value* cgi = classLookup(cls, kClassGetItem.get())) {
      // A classmethod binds to the class; a plain function gets the key alone.
      Value stored = *cgi;
      Value bound = TRY(bindAttr(stored, Value::Unbound(), cls, kClassGetItem.get()));
      return callN(bound, {key});
    }
  }
  if (auto* inst = obj0.dyn<Instance>(); inst && hooks().call) {
    // Interned once: a subclass of list or dict is read here at each subscript.
    static const Str* const kGetItem = Intern("__getitem__").get();
    if (const Value* gi = SpecialLookup(inst->cls(), kGetItem)) return callN(*gi, {obj0, key});
    // A function stored on the instance itself is not bound, so it gets the key alone, unlike the
    // class's method above.
    if (const Value* field = inst->FindField(kGetItem)) return callN(*field, {key});
    // From here the payload is read in the instance's place; owner remembers the instance so that
    // a dict miss can still reach __missing__.
    if (!inst->payload.IsNone()) {
      obj = inst->payload;
      owner = inst;
    }
  }
  // Dicts are settled before the integer conversion, since their keys need not be integers.
  if (auto* d = obj.dyn<Dict>()) return dictIndex(*d, key, owner);
  // Two failures are kept apart: an error from the conversion is passed on, while ix.ok being
  // false means the key gives no index.
  IndexValue ix = TRY(asIndexErr(key));
  if (!ix.ok) return Err("TypeError", "indices must be integers, not '" + typeName(key) + "'");
  int64_t p = ix.n;
  if (auto* l = obj.dyn<List>()) {
    if (!normalise(p, static_cast<int64_t>(l->items.size()))) return Err("IndexError", "list index out of range");
    return l->items[p];
  }
  if (auto* t = obj.dyn<Tuple>()) {
    if (!normalise(p, static_cast<int64_t>(t->size()))) return Err("IndexError", "tuple index out of range");
    return (*t)[p];
  }
  if (auto* s = obj.dyn<Str>()) {
    if (!normalise(p, s->RuneLen())) return Err("IndexError", "string index out of range");
    return Value(s->CharAt(p));
  }
  if (auto* b = obj.dyn<Bytes>()) {
    if (!normalise(p, static_cast<int64_t>(b->data().size()))) return Err("IndexError", "index out of range");
    // Without the unsigned cast, byte 0xFF could read as -1 instead of 255.
    return MakeInt(static_cast<unsigned char>(b->data()[p]));
  }
  if (auto* b = obj.dyn<ByteArray>()) {
    if (!normalise(p, static_cast<int64_t>(b->data.size()))) return Err("IndexError", "bytearray index out of range");
    return MakeInt(static_cast<unsigned char>(b->data[p]));
  }
  if (auto* m = obj.dyn<MemoryView>()) {
    if (!normalise(p, static_cast<int64_t>(m->data().size()))) return Err("IndexError", "index out of bounds");
    return MakeInt(static_cast<unsigned char>(m->data()[p]));
  }
  if (auto* r = obj.dyn<Range>()) {
    uint64_t n = r->Count();
    // Positions are checked against the exact count, which may exceed int64.
    if (p < 0) {
      // Negated as unsigned because -p would overflow for the smallest int64. With n 10 and p -3,
      // back is 3 and position 7 is read; back equal to n gives position 0, and the check keeps n
      // - back from wrapping.
      uint64_t back = uint64_t{0} - static_cast<uint64_t>(p);
      if (back > n) return Err("IndexError", "range object index out of range");
      return MakeInt(r->At(n - back));
    }
    if (static_cast<uint64_t>(p) >= n) return Err("IndexError", "range object index out of range");
    return MakeInt(r->At(static_cast<uint64_t>(p)));
  }
  return Err("TypeError", "'" + typeName(obj) + "' object is not subscriptable");
}

Status SetItem(const Value& obj, const Value& key, const Value& value) {
  // First, so a dict takes the key as it stands, with no index conversion.
  if (auto* d = obj.dyn<Dict>()) return d->Set(key, value);
  // A list stored into at an int position in range (a swap, a running
  // table), before the instance and slice steps, which cannot apply to it.
  if (auto* l = obj.dyn<List>(); l && key.IsSmallInt()) {
    int64_t p = key.AsSmallInt();
    // Out of range falls through with key untouched (p is a copy), and the list branch further
    // down raises the IndexError.
    if (normalise(p, static_cast<int64_t>(l->items.size()))) {
      l->items[static_cast<size_t>(p)] = value;
      return Ok();
    }
  }
  if (auto* inst = obj.dyn<Instance>(); inst && hooks().call) {
    // Looked up before the slice step, so a class's __setitem__ receives the slice object whole.
    // Its return value is dropped, but its error is passed on.
    if (const Value* si = ClassLookup(inst->cls(), "__setitem__")) {
      TRY(callN(*si, {obj, key, value}));
      return Ok();
    }
    // Runs all the steps again on the payload, so a list subclass gets the quick path and slice
    // assignment too.
    if (!inst->payload.IsNone()) return SetItem(inst->payload, key, value);
  }
  // A slice object as the key is slice assignment (`items[s] = values`).
  if (auto* sl = key.dyn<Slice>()) return SetSlice(obj, sl->start, sl->stop, sl->step, value);
  if (auto* b = obj.dyn<ByteArray>()) {
    IndexValue ix = TRY(asIndexErr(key));
    if (!ix.ok) return Err("TypeError", "bytearray indices must be integers");
    int64_t p = ix.n;
    // The size is read after the key's conversion, so the check holds for the data as it is at the
    // store.
    if (!normalise(p, static_cast<int64_t>(b->data.size()))) return Err("IndexError", "bytearray index out of range");
    b->data[p] = TRY(byteValue(value));
    return Ok();
  }
  if (auto* m = obj.dyn<MemoryView>()) {
    IndexValue ix = TRY(asIndexErr(key));
    if (!ix.ok) return Err("TypeError", "memoryview indices must be integers");
    int64_t p = ix.n;
    if (!normalise(p, static_cast<int64_t>(m->data().size()))) return Err("IndexError", "index out of bounds");
    char c = TRY(byteValue(value));
    // The pointer is null for a read-only view. Otherwise it is the underlying buffer, not the
    // view's part of it, hence the offset below: with offset 4, p 2 writes byte 6.
    std::string* data = m->mutable_data();
    if (!data) return Err("TypeError", "cannot modify read-only memory");
    (*data)[m->offset() + p] = c;
    return Ok();
  }
  // Reached when the quick path did not store: the key is not a small int, or it is out of range.
  if (auto* l = obj.dyn<List>()) {
    IndexValue ix = TRY(asIndexErr(key));
    if (!ix.ok) return Err("TypeError", "list indices must be integers, not '" + typeName(key) + "'");
    int64_t p = ix.n;
    if (!normalise(p, static_cast<int64_t>(l->items.size())))
      return Err("IndexError", "list assignment index out of range");
    l->items[p] = value;
    return Ok();
  }
  // Tuples, strings, bytes and ranges have no branch above, so they end here.
  return Err("TypeError", "'" + typeName(obj) + "' object does not support item assignment");
}

Status DelItem(const Value& obj, const Value& key) {
  if (auto* inst = obj.dyn<Instance>(); inst && hooks().call) {
    if (const Value* di = ClassLookup(inst->cls(), "__delitem__")) {
      TRY(callN(*di, {obj, key}));
      return Ok();
    }
    if (!inst->payload.IsNone()) return DelItem(inst->payload, key);
  }
  if (auto* sl = key.dyn<Slice>()) return DelSlice(obj, sl->start, sl->stop, sl->step);
  if (auto* d = obj.dyn<Dict>()) {
    // Delete tells whether the key was there; false becomes the same KeyError as a failed read,
    // and __missing__ plays no part.
    if (!TRY(d->Delete(key))) return KeyErrorFor(key);
    return Ok();
  }
  if (auto* l = obj.dyn<List>()) {
    IndexValue ix = TRY(asIndexErr(key));
    if (!ix.ok) return Err("TypeError", "list indices must be integers, not '" + typeName(key) + "'");
    int64_t p = ix.n;
    if (!normalise(p, static_cast<int64_t>(l->items.size())))
      return Err("IndexError", "list assignment index out of range");
    Value removed = std::move(l->items[p]);  // released after the list is consistent
    l->items.erase(l->items.begin() + p);
    return Ok();
  }
  if (auto* b = obj.dyn<ByteArray>()) {
    IndexValue ix = TRY(asIndexErr(key));
    if (!ix.ok) return Err("TypeError", "bytearray indices must be integers");
    int64_t p = ix.n;
    if (!normalise(p, static_cast<int64_t>(b->data.size()))) return Err("IndexError", "bytearray index out of range");
    // Bytes own nothing, so unlike a list item the removed one need not be held during the erase.
    b->data.erase(b->data.begin() + p);
    return Ok();
  }
  return Err("TypeError", "'" + typeName(obj) + "' object doesn't support item deletion");
}

}  // namespace object
