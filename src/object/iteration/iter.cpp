// Iteration of the built-in kinds and of instances.
#include "object/iteration/iter.h"

#include <algorithm>
#include <memory>
#include <string>

#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/classes/subclass.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/containers/list.h"
#include "object/containers/membership.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/containers/tuple.h"
#include "object/core/hooks.h"
#include "object/exceptions/exc.h"
#include "object/functions/methodregistry.h"
#include "object/iteration/generator.h"
#include "object/numbers/int.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/text/memoryview.h"
#include "object/text/str.h"
#include "token/utf8.h"

namespace object {

namespace {

IterStep endStep() { return IterStep{}; }
IterStep item(Value v) { return IterStep{std::move(v), true}; }

Error notIterable(const Value& v) {
  return Err("TypeError", "'" + std::string(TypeName(v)) + "' object is not iterable");
}

bool isExcClass(const Error* err, const char* name) {
  // A null error is answered first, since AsException needs an error to read. The class test then
  // accepts subclasses, and an exception name that is not found gives false.
  if (!err) return false;
  Value e = AsException(*err);
  auto* inst = e.dyn<Instance>();
  Class* want = FindExceptionClass(name);
  return inst && want && IsSubclass(inst->cls(), want);
}

Result<Value> call1(const Value& fn, const Value& a) {
  Value f = fn;
  Value args[1] = {a};
  return hooks().call(f, args);
}

Result<bool> iterateForMembership(const Value& iterable, const std::function<Result<bool>(const Value&)>& visit) {
  auto opened = Stepper::Open(iterable);
  // A failed open is reported as false and not as an error. true covers both a finished iteration
  // and one that visit stopped by answering false.
  if (opened.is_error()) return false;
  Stepper it = opened.take_value();
  while (true) {
    IterStep s = TRY(it.Next());
    if (!s.more) return true;
    if (!TRY(visit(s.value))) return true;
  }
}

const bool kMembershipInstalled = (SetMembershipIterator(&iterateForMembership), true);

}  // namespace

namespace {
// Tells openInstance which payloads iterate ahead of a subclass's __getitem__. Other payloads,
// such as a range, are tried after it.
bool iterablePayload(const Value& p) {
  if (!p.IsHeap()) return false;
  switch (p.obj()->kind()) {
    case Kind::Str: case Kind::Bytes: case Kind::ByteArray: case Kind::Tuple: case Kind::List: case Kind::Dict:
    case Kind::Set:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Sets s up for an instance, or replaces it whole by the cursor of what the instance delegates to.
// In that second case src_ holds the payload or the result of __iter__, not the instance. inst
// points into v, so it must not be used once v has been moved.
Status Stepper::openInstance(Stepper& s, Value v) {
  auto* inst = v.as<Instance>();
  // Interned once: the names live for the process.
  static const Str* const iter_name = Intern("__iter__").release();
  static const Str* const getitem_name = Intern("__getitem__").release();
  if (hooks().call) {
    if (const Value* it = SpecialLookup(inst->cls(), iter_name)) {
      Value r = TRY(call1(*it, v));
      if (auto* ri = r.dyn<Instance>()) {
        if (const Value* nx = ClassLookup(ri->cls(), "__next__")) {
          // For this way src_ is the iterator object and aux_ its __next__, looked up once;
          // nextOther calls aux_ with src_ at each step.
          s.way_ = Way::NextMethod;
          s.aux_ = *nx;
          s.src_ = std::move(r);
          return Ok();
        }
        // Opening an object that has __iter__ but no __next__ would call __iter__ again, without
        // end if it returns itself.
        if (ClassLookup(ri->cls(), "__iter__"))
          return Err("TypeError", "iter() returned non-iterator of type '" + ri->cls()->name + "'");
      }
      // Covers an __iter__ that returns a generator, a list or another built-in: the cursor for
      // that result takes the place of s.
      s = TRY(Open(std::move(r)));
      return Ok();
    }
    // A sequence, mapping or set base iterates by its own __iter__; a
    // __getitem__ of the subclass does not take that over.
    if (iterablePayload(inst->payload)) {
      s = TRY(Open(inst->payload));
      return Ok();
    }
    if (const Value* gi = SpecialLookup(inst->cls(), getitem_name)) {
      s.way_ = Way::GetItem;
      s.aux_ = *gi;
      s.src_ = std::move(v);
      return Ok();
    }
  }
  // Reached by payloads outside iterablePayload when the class has no __getitem__, and by every
  // payload when there is no call hook.
  if (!inst->payload.IsNone()) {
    s = TRY(Open(inst->payload));
    return Ok();
  }
  return notIterable(v);
}

Result<Stepper> Stepper::Open(Value v) {
  (void)kMembershipInstalled;
  Stepper s;
  // A value without a heap record has no obj() whose kind the switch could read.
  if (!v.IsHeap()) return notIterable(v);
  switch (v.obj()->kind()) {
    case Kind::List: s.way_ = Way::List; break;
    case Kind::Tuple: s.way_ = Way::Tuple; break;
    case Kind::Range: {
      auto* r = v.as<Range>();
      s.way_ = Way::Range;
      // The count is taken once and the steps run it down, so the end does not depend on comparing
      // a value with the stop.
      s.value_ = r->start, s.step_ = r->step, s.left_ = r->Count();
      break;
    }
    case Kind::Generator: s.way_ = Way::Generator; break;
    case Kind::Iterator: s.way_ = Way::Iterator; break;
    case Kind::Str: s.way_ = Way::Str; break;
    case Kind::Bytes:
    case Kind::ByteArray:
    case Kind::MemoryView: s.way_ = Way::Bytes; break;
    case Kind::Dict:
      s.way_ = Way::Dict;
      // left_ is the size at the start. It serves as the bound for at_ and as the reference that
      // each step compares with the live size.
      s.left_ = v.as<Dict>()->size();
      break;
    case Kind::Set:
      s.way_ = Way::Set;
      s.left_ = v.as<Set>()->size();
      break;
    case Kind::DictView: {
      auto* dv = v.as<DictView>();
      s.way_ = Way::DictView;
      // aux_ holds a copy of the view's elements as a list, which Traverse can report like any
      // other record. The view itself becomes src_ and is asked for its size.
      s.aux_ = Value(NewList(dv->Snapshot()));
      s.left_ = dv->size();
      break;
    }
    case Kind::Instance:
      // v is moved into openInstance, which fills src_ itself. Leaving by break would overwrite
      // that with the emptied v.
      TRY(openInstance(s, std::move(v)));
      return s;
    case Kind::File:
      // Lines come from the file methods' __next__ (which decode text files).
      s.native_ = FindBuiltinMethod(TypeName(v), "__next__");
      if (s.native_ == nullptr) return notIterable(v);
      s.way_ = Way::File;
      break;
    case Kind::Class: {
      auto* cls = v.as<Class>();
      if (hooks().call && cls->meta.Is(Kind::Class)) {
        // The metaclass's __iter__ is called with the class as its argument, and the cursor is
        // opened on what it returns.
        if (const Value* it = ClassLookup(cls->meta.as<Class>(), "__iter__")) return Open(TRY(call1(*it, v)));
      }
      return notIterable(v);
    }
    default: return notIterable(v);
  }
  // Shared end of the cases that break. It comes last because they read sizes and counts through
  // v's record.
  s.src_ = std::move(v);
  return s;
}

// Makes the end final and drops the references, so a list or string is not held by a spent cursor.
// Callers must return at once: any view or pointer they took from src_ may be dangling afterwards.
Result<IterStep> Stepper::finish() {
  way_ = Way::Done;
  src_ = Value();
  aux_ = Value();
  return endStep();
}

// List, Tuple, Range, Generator and Iterator have no case here and would get a plain end from the
// default, so they have to be stepped before this is reached.
Result<IterStep> Stepper::nextOther() {
  switch (way_) {
    case Way::Str: {
      std::string_view t = src_.as<Str>()->view();
      if (at_ >= t.size()) return finish();
      auto* p = reinterpret_cast<const unsigned char*>(t.data()) + at_;
      int len = token::DecodeUtf8(p, reinterpret_cast<const unsigned char*>(t.data()) + t.size()).len;
      Value out(NewStr(t.substr(at_, len)));
      at_ += len;
      // at_ counts bytes and value_ counts characters, which LenHint needs. For a one-byte
      // character followed by a two-byte one, at_ goes 0, 1, 3 and value_ goes 0, 1, 2.
      ++value_;
      return item(std::move(out));
    }
    case Way::Bytes: {
      // Read again at each step, because a bytearray's storage may move or change length between
      // steps.
      std::string_view d = src_.Is(Kind::Bytes)       ? std::string_view(src_.as<Bytes>()->data())
                           : src_.Is(Kind::ByteArray) ? std::string_view(src_.as<ByteArray>()->data)
                                                      : src_.as<MemoryView>()->data();
      if (at_ >= d.size()) return finish();
      return item(MakeInt(static_cast<unsigned char>(d[at_++])));
    }
    case Way::Dict: {
      auto* d = src_.as<Dict>();
      // Tested ahead of the end, so a key added after the last one was given is still reported.
      // The cursor is not finished by this error and fails again while the sizes differ.
      if (static_cast<uint64_t>(d->size()) != left_)
        return Err("RuntimeError", "dictionary changed size during iteration");
      if (at_ >= left_) return finish();
      return item(d->KeyAt(static_cast<int64_t>(at_++)));
    }
    case Way::Set: {
      auto* st = src_.as<Set>();
      if (static_cast<uint64_t>(st->size()) != left_)
        return Err("RuntimeError", std::string(st->frozen() ? "frozenset" : "Set") + " changed size during iteration");
      if (at_ >= left_) return finish();
      return item(st->At(static_cast<int64_t>(at_++)));
    }
    case Way::DictView: {
      if (static_cast<uint64_t>(src_.as<DictView>()->size()) != left_)
        return Err("RuntimeError", "dictionary changed size during iteration");
      // The elements come from the copy made in Open; the size test above is what notices changes
      // to the dictionary.
      const auto& keys = aux_.as<List>()->items;
      if (at_ >= keys.size()) return finish();
      return item(keys[at_++]);
    }
    case Way::NextMethod: {
      auto got = call1(aux_, src_);
      if (got.ok()) return item(got.take_value());
      Error err = got.take_error();
      // Uses endStep and not finish: the cursor stays open, and a further step calls __next__
      // again, leaving it to the object whether it has ended.
      if (IsStopIteration(&err)) return endStep();
      return err;
    }
    case Way::GetItem: {
      Value args[2] = {src_, MakeInt(static_cast<int64_t>(at_))};
      auto got = hooks().call(aux_, args);
      if (got.ok()) {
        // Advances after success only, so an index whose call failed with another error is asked
        // for again.
        ++at_;
        return item(got.take_value());
      }
      Error err = got.take_error();
      // Unlike a __next__ object, a __getitem__ sequence is closed for good here, and its later
      // steps do not call the method.
      if (IsStopIteration(&err) || isIndexError(&err)) return finish();
      return err;
    }
    case Way::File: {
      auto line = native_(src_, {});
      if (line.is_error()) {
        Error err = line.take_error();
        // The file stays open to further steps too: the next one calls the native method again.
        if (IsStopIteration(&err)) return endStep();
        return err;
      }
      return item(line.take_value());
    }
    default: return endStep();
  }
}

// Counts what is left without taking a step; -1 means that it cannot be known, as for generators,
// files and script iterators.
int64_t Stepper::LenHint() const {
  // A container may have shrunk behind the cursor. With at_ 5 and size 3 the unsigned difference
  // would wrap to a huge number, so the answer is 0.
  auto left = [this](uint64_t n) -> int64_t { return n > at_ ? static_cast<int64_t>(n - at_) : 0; };
  switch (way_) {
    case Way::Done: return 0;
    case Way::List: return left(src_.as<List>()->items.size());
    case Way::Tuple: return left(src_.as<Tuple>()->size());
    // A range over nearly all int64 values has more elements than int64_t can hold, so the count
    // is capped.
    case Way::Range: return left_ > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(left_);
    case Way::Str: return std::max<int64_t>(src_.as<Str>()->RuneLen() - value_, 0);
    case Way::Bytes:
      return left(src_.Is(Kind::Bytes)       ? src_.as<Bytes>()->data().size()
                  : src_.Is(Kind::ByteArray) ? src_.as<ByteArray>()->data.size()
                                             : src_.as<MemoryView>()->data().size());
    // After a size change the next step fails instead of giving a key, so nothing is left to
    // count.
    case Way::Dict: return static_cast<uint64_t>(src_.as<Dict>()->size()) != left_ ? 0 : left(left_);
    case Way::Set: return static_cast<uint64_t>(src_.as<Set>()->size()) != left_ ? 0 : left(left_);
    case Way::DictView: return static_cast<uint64_t>(src_.as<DictView>()->size()) != left_ ? 0 : left(left_);
    default: return -1;
  }
}

int64_t Stepper::ItemsLeft() const {
  return way_ == Way::Iterator ? src_.as<Iterator>()->ItemsLeft() : LenHint();
}

// Reports the records held through src_ and aux_. Another field that holds a Value would need a
// visit here and a release in Clear.
void Stepper::Traverse(Visitor& v) const {
  if (src_.IsHeap()) v.Visit(src_.obj());
  if (aux_.IsHeap()) v.Visit(aux_.obj());
}

void Stepper::Clear() {
  // Set before anything is freed, so a step that arrives during the release finds Done and does
  // not read the emptied src_.
  way_ = Way::Done;
  // Released after the fields are empty: freeing may reach this cursor again.
  Value src = std::move(src_), aux = std::move(aux_);
}

bool IsStopIteration(const Error* err) { return isExcClass(err, "StopIteration"); }
bool isIndexError(const Error* err) { return isExcClass(err, "IndexError"); }
bool isTypeErr(const Error& err) { return isExcClass(&err, "TypeError"); }

Result<std::vector<Value>> Unpack(const Value& v, int64_t n) {
  auto opened = Stepper::Open(v);
  if (opened.is_error())
    return Err("TypeError", "cannot unpack non-iterable " + std::string(TypeName(v)) + " object");
  Stepper it = opened.take_value();
  std::vector<Value> out;
  while (true) {
    IterStep s = TRY(it.Next());
    if (!s.more) break;
    // For n = 2, the third item arrives while out holds two and fails before it is stored. This
    // bounds the work on an endless iterable.
    if (static_cast<int64_t>(out.size()) == n)
      return Err("ValueError", "too many values to unpack (expected " + std::to_string(n) + ")");
    out.push_back(std::move(s.value));
  }
  if (static_cast<int64_t>(out.size()) < n)
    return Err("ValueError", "not enough values to unpack (expected " + std::to_string(n) + ", got " +
                                 std::to_string(out.size()) + ")");
  return out;
}

// Pairs held as a two-element tuple or list are read in place, without a cursor or a vector. On
// error, first and second keep their old values.
Status UnpackPair(const Value& v, Value& first, Value& second) {
  std::span<const Value> two;
  if (auto* t = v.dyn<Tuple>()) two = t->items();
  else if (auto* l = v.dyn<List>()) two = l->items;
  // Any other length, and any other kind, leaves this test to Unpack, which also words the error:
  // a three-element tuple fails there with too many values.
  if (two.size() == 2) {
    first = two[0];
    second = two[1];
    return Ok();
  }
  std::vector<Value> got = TRY(Unpack(v, 2));
  first = std::move(got[0]);
  second = std::move(got[1]);
  return Ok();
}

// Both paths draw all the elements before the first Set. An error while drawing therefore leaves
// d's entries alone, and a source that reads d does not see it change size midway. An error from
// Set itself leaves the earlier pairs in place.
Status UpdateFromPairs(Dict& d, const Value& pairs, Result<std::vector<Value>> (*drain)(const Value&)) {
  if (auto* it = pairs.dyn<Iterator>(); it != nullptr && it->PairsInPlace()) {
    // Keys and values alternate: no tuple is made and unpacked per pair.
    std::vector<Value> flat;
    // (A range's count may be past any memory: beyond a million pairs the
    // table grows as it fills.)
    if (const int64_t n = it->ItemsLeft(); n > 0 && n <= (int64_t{1} << 20)) {
      // Each pair takes two slots, so three pairs reserve six. The test above also keeps out -1,
      // the unknown count, which would be a huge size after the cast.
      flat.reserve(2 * static_cast<size_t>(n));
      d.Reserve(d.size() + n);
    }
    Value k, v;
    while (true) {
      // Checked once per pair, so an error from it can end a very long draw before d gets any
      // entry.
      TRY(BoundTick());
      if (!TRY(it->NextPair(k, v))) break;
      flat.push_back(std::move(k));
      flat.push_back(std::move(v));
    }
    // Pairs go in as drawn, key at i and value at i + 1, so with a repeated key the later value is
    // set last.
    for (size_t i = 0; i < flat.size(); i += 2) TRY(d.Set(std::move(flat[i]), std::move(flat[i + 1])));
    return Ok();
  }
  std::vector<Value> items = TRY(drain(pairs));
  Value k, v;
  for (const Value& item : items) {
    // The detailed unpacking error is replaced by one message. Pairs ahead of the bad element have
    // already been set by then.
    if (UnpackPair(item, k, v).is_error())
      return Err("ValueError", "dictionary update sequence element is not a pair");
    TRY(d.Set(std::move(k), std::move(v)));
  }
  return Ok();
}

}  // namespace object

// Iterator objects for iter(v) and the length probe of list() and extend.
namespace object {

Result<std::vector<Value>> IterValues(const Value& iterable) {
  // Lists and tuples are copied whole, without stepping. The caller owns the result, and later
  // changes to the list do not show in it.
  if (auto* l = iterable.dyn<List>()) return l->items;
  if (auto* t = iterable.dyn<Tuple>()) return t->CopyItems();
  Stepper it = TRY(Stepper::Open(iterable));
  std::vector<Value> out;
  while (true) {
    IterStep s = TRY(it.Next());
    if (!s.more) return out;
    out.push_back(std::move(s.value));
  }
}

Result<Value> NewIter(const Value& v) {
  // An iterator is its own iterator: the same record comes back, so both names share one position.
  if (v.Is(Kind::Iterator)) return v;
  // Chosen by the kind of v itself, not by the way the cursor ends up with: an instance with a
  // list payload stays unhinted although its cursor steps a list.
  bool hinted = false;
  if (v.IsHeap()) {
    switch (v.obj()->kind()) {
      case Kind::List: case Kind::Tuple: case Kind::Bytes: case Kind::ByteArray: case Kind::Str:
      case Kind::Range: case Kind::Dict: case Kind::Set: case Kind::DictView:
        hinted = true;
        break;
      default: break;
    }
  }
  return Value(New<CursorIterator>(TRY(Stepper::Open(v)), hinted));
}

// Runs the length method for its errors alone and drops the number. __length_hint__ is tried only
// when the class has no __len__.
Status LengthHintCheck(const Value& v) {
  auto* inst = v.dyn<Instance>();
  if (!inst || !hooks().call) return Ok();
  const Value* fn = ClassLookup(inst->cls(), "__len__");
  if (!fn) fn = ClassLookup(inst->cls(), "__length_hint__");
  if (!fn) return Ok();
  Value f = *fn;
  Value arg[1] = {v};
  auto r = hooks().call(f, arg);
  // A TypeError counts as having no usable length and is ignored; any other error, such as a
  // ValueError raised in __len__, goes to the caller.
  if (r.is_error() && !isTypeErr(r.error())) return r.take_error();
  return Ok();
}

}  // namespace object
