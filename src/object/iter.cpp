// Iteration of the built-in kinds and of instances.
#include "object/iter.h"

#include <memory>
#include <string>

#include "object/bytearray.h"
#include "object/bytes.h"
#include "object/class.h"
#include "object/dict.h"
#include "object/dictview.h"
#include "object/exc.h"
#include "object/generator.h"
#include "object/hooks.h"
#include "object/instance.h"
#include "object/iterator.h"
#include "object/int.h"
#include "object/list.h"
#include "object/membership.h"
#include "object/methodregistry.h"
#include "object/memoryview.h"
#include "object/range.h"
#include "object/set.h"
#include "object/str.h"
#include "object/tuple.h"
#include "token/utf8.h"

namespace object {

namespace {

IterStep endStep() { return IterStep{}; }
IterStep item(Value v) { return IterStep{std::move(v), true}; }

Error notIterable(const Value& v) {
  return Err("TypeError", "'" + std::string(TypeName(v)) + "' object is not iterable");
}

// AsException turns the error into an exception value, and the answer comes from its class, so
// subclasses match too. A null error, a value that is not an Instance, or a name
// FindExceptionClass does not find gives false.
bool isExcClass(const Error* err, const char* name) {
  if (!err) return false;
  Value e = AsException(*err);
  auto* inst = e.dyn<Instance>();
  Class* want = FindExceptionClass(name);
  return inst && want && IsSubclass(inst->cls(), want);
}

// f and args hold their own references during the call. fn is often a value found through a
// ClassLookup pointer, and script code run by the call may rebind that class attribute.
Result<Value> call1(const Value& fn, const Value& a) {
  Value f = fn;
  Value args[1] = {a};
  return hooks().call(f, args);
}

Result<NextFn> iterInstance(const Value& v, Instance* inst) {
  // Without a call hook no script method can run, so an instance then iterates by its payload or
  // not at all.
  if (hooks().call) {
    if (const Value* it = ClassLookup(inst->cls(), "__iter__")) {
      Value r = TRY(call1(*it, v));
      if (auto* ri = r.dyn<Instance>()) {
        if (const Value* nx = ClassLookup(ri->cls(), "__next__")) {
          // The method found here is stored beside r in the closure. Rebinding __next__ on the
          // class later does not change an iteration that has begun.
          Value next_fn = *nx;
          return NextFn([r, next_fn]() -> Result<IterStep> {
            auto got = call1(next_fn, r);
            if (got.ok()) return item(got.take_value());
            Error err = got.take_error();
            // StopIteration becomes the plain end of the iteration; any other error goes on to the
            // consumer. The end is not remembered, so a further call runs __next__ again.
            if (IsStopIteration(&err)) return endStep();
            return err;
          });
        }
        // An object with __iter__ but no __next__ is refused here. Passing it to Iter would call
        // its __iter__ again, and one that returns itself would recurse without end.
        if (ClassLookup(ri->cls(), "__iter__"))
          return Err("TypeError", "iter() returned non-iterator of type '" + ri->cls()->name + "'");
      }
      // Takes the results that are not next-method instances. An __iter__ that returns a generator
      // or a list, for example, is iterated by that kind's own branch of Iter.
      return Iter(r);
    }
    if (const Value* gi = ClassLookup(inst->cls(), "__getitem__")) {
      Value get = *gi;
      // The index sits behind a shared_ptr because NextFn is a std::function: copies of it copy
      // the closure, and all of them must advance one position.
      auto pos = std::make_shared<int64_t>(0);
      return NextFn([v, get, pos]() -> Result<IterStep> {
        Value args[2] = {v, MakeInt(*pos)};
        auto got = hooks().call(get, args);
        if (got.ok()) {
          // The index moves only after a successful call, so a failed step asks for the same index
          // next time. A sequence with items at 0 and 1 gives two items, then its IndexError at 2
          // ends the loop.
          ++*pos;
          return item(got.take_value());
        }
        Error err = got.take_error();
        if (IsStopIteration(&err) || isIndexError(&err)) return endStep();
        return err;
      });
    }
  }
  if (!inst->payload.IsNone()) return Iter(inst->payload);
  return notIterable(v);
}

// An iterator over positions 0..size()-1 of a container read live.
template <class F>
NextFn positional(F at_or_end) {
  // at_or_end gives the element at an index, or nullopt past the end. The end is tested afresh at
  // every call and pos stays put there: with two items the end is found at pos 2, and an item
  // appended afterwards is given by the next call.
  auto pos = std::make_shared<int64_t>(0);
  return [pos, at_or_end]() -> Result<IterStep> {
    std::optional<Value> v = at_or_end(*pos);
    if (!v) return endStep();
    ++*pos;
    return item(std::move(*v));
  };
}

// false means that no iterator could be opened. true means that the iteration ran, either to its
// end or until visit answered false. Errors from a step or from visit leave through TRY.
Result<bool> iterateForMembership(const Value& iterable, const std::function<Result<bool>(const Value&)>& visit) {
  auto next = Iter(iterable);
  if (next.is_error()) return false;
  NextFn fn = next.take_value();
  while (true) {
    IterStep s = TRY(fn());
    if (!s.more) return true;
    if (!TRY(visit(s.value))) return true;
  }
}

// The comma expression registers the function while this file's statics are initialized; the bool
// exists to give that call a place to run.
const bool kMembershipInstalled = (SetMembershipIterator(&iterateForMembership), true);

}  // namespace

Result<Stepper> Stepper::Open(Value v) {
  Stepper s;
  if (auto* r = v.dyn<Range>()) {
    s.way_ = Way::Range;
    s.value_ = r->start, s.step_ = r->step, s.left_ = r->Count();
  } else if (v.Is(Kind::List)) {
    s.way_ = Way::List;
  } else if (v.Is(Kind::Tuple)) {
    s.way_ = Way::Tuple;
  } else if (v.Is(Kind::Generator)) {
    s.way_ = Way::Generator;
  } else {
    // way_ stays Other here, which sends Next to next_.
    s.next_ = TRY(Iter(v));
  }
  // Moved last, because the tests above read v and r points into its record. src_ then keeps the
  // container alive for the steps.
  s.src_ = std::move(v);
  return s;
}

Result<IterStep> Stepper::Next() {
  switch (way_) {
    case Way::List: {
      const auto& items = src_.as<List>()->items;
      if (at_ >= items.size()) return endStep();
      return item(items[at_++]);
    }
    case Way::Tuple: {
      const auto& items = src_.as<Tuple>()->items();
      if (at_ >= items.size()) return endStep();
      return item(items[at_++]);
    }
    case Way::Range: {
      // With start 0, step 3 and four values left, the steps give 0, 3, 6 and 9. The last one
      // brings left_ to 0 and leaves value_ at 9, and every later call stops here.
      if (left_ == 0) return endStep();
      int64_t v = value_;
      if (--left_ > 0) value_ += step_;  // never past the last value: no overflow
      return item(Value::Int(v));
    }
    case Way::Generator: {
      // None for both the sent value and the exception makes this a plain resumption.
      static const Value none;
      Resumed r = TRY(src_.as<Generator>()->Resume(none, none));
      return IterStep{std::move(r.value), r.more};
    }
    case Way::Other: break;
  }
  return next_();
}

bool IsStopIteration(const Error* err) { return isExcClass(err, "StopIteration"); }
bool isIndexError(const Error* err) { return isExcClass(err, "IndexError"); }
bool isTypeErr(const Error& err) { return isExcClass(&err, "TypeError"); }

Result<NextFn> Iter(const Value& v) {
  (void)kMembershipInstalled;
  if (auto* l = v.dyn<List>()) {
    // The closure owns a reference, so the list outlives the caller's value for as long as the
    // next-function exists.
    Ref<List> keep(l);
    return positional([keep](int64_t i) -> std::optional<Value> {
      if (i < static_cast<int64_t>(keep->items.size())) return keep->items[i];
      return std::nullopt;
    });
  }
  if (auto* t = v.dyn<Tuple>()) {
    Ref<Tuple> keep(t);
    return positional([keep](int64_t i) -> std::optional<Value> {
      if (i < static_cast<int64_t>(keep->size())) return (*keep)[i];
      return std::nullopt;
    });
  }
  if (v.Is(Kind::Bytes) || v.Is(Kind::ByteArray) || v.Is(Kind::MemoryView)) {
    return positional([v](int64_t i) -> std::optional<Value> {
      // The view is fetched again at each step, since a bytearray may move its storage when it
      // changes size between steps.
      std::string_view d = v.Is(Kind::Bytes)       ? std::string_view(v.as<Bytes>()->data())
                           : v.Is(Kind::ByteArray) ? std::string_view(v.as<ByteArray>()->data)
                                                   : v.as<MemoryView>()->data();
      // The cast keeps bytes in 0..255: byte 0xFF gives 255, where a signed char would give -1.
      if (i < static_cast<int64_t>(d.size())) return MakeInt(static_cast<unsigned char>(d[i]));
      return std::nullopt;
    });
  }
  if (auto* s = v.dyn<Str>()) {
    Ref<Str> keep(s);
    // This is a byte offset, not a character index. Each step decodes one UTF-8 sequence and skips
    // its length, so a two-byte character moves it from 0 to 2 and comes out as one string.
    auto off = std::make_shared<size_t>(0);
    return NextFn([keep, off]() -> Result<IterStep> {
      std::string_view t = keep->view();
      if (*off >= t.size()) return endStep();
      auto* p = reinterpret_cast<const unsigned char*>(t.data()) + *off;
      int len = token::DecodeUtf8(p, reinterpret_cast<const unsigned char*>(t.data()) + t.size()).len;
      Value out(NewStr(t.substr(*off, len)));
      *off += len;
      return item(std::move(out));
    });
  }
  if (auto* r = v.dyn<Range>()) {
    Ref<Range> keep(r);
    uint64_t count = r->Count();
    auto pos = std::make_shared<uint64_t>(0);
    return NextFn([keep, count, pos]() -> Result<IterStep> {
      if (*pos >= count) return endStep();
      return item(MakeInt(keep->At((*pos)++)));
    });
  }
  if (auto* d = v.dyn<Dict>()) {
    Ref<Dict> keep(d);
    int64_t start = d->size();
    return NextFn([keep, start, pos = std::make_shared<int64_t>(0)]() -> Result<IterStep> {
      // The size is tested before the end, so adding a key after the last one was given is an
      // error and not a quiet stop. Giving an existing key a new value leaves the size alone and
      // is allowed.
      if (keep->size() != start) return Err("RuntimeError", "dictionary changed size during iteration");
      if (*pos >= start) return endStep();
      return item(keep->KeyAt((*pos)++));
    });
  }
  if (auto* st = v.dyn<Set>()) {
    Ref<Set> keep(st);
    int64_t start = st->size();
    return NextFn([keep, start, pos = std::make_shared<int64_t>(0)]() -> Result<IterStep> {
      if (keep->size() != start)
        return Err("RuntimeError", std::string(keep->frozen() ? "frozenset" : "Set") + " changed size during iteration");
      if (*pos >= start) return endStep();
      return item(keep->At((*pos)++));
    });
  }
  if (auto* dv = v.dyn<DictView>()) {
    Ref<DictView> keep(dv);
    // The elements come from this copy, while the live view is asked for its size only to notice a
    // change.
    auto snap = std::make_shared<std::vector<Value>>(dv->Snapshot());
    int64_t start = dv->size();
    return NextFn([keep, snap, start, pos = std::make_shared<size_t>(0)]() -> Result<IterStep> {
      if (keep->size() != start) return Err("RuntimeError", "dictionary changed size during iteration");
      if (*pos >= snap->size()) return endStep();
      return item((*snap)[(*pos)++]);
    });
  }
  if (v.Is(Kind::Generator)) {
    // Each step resumes the body with None; a body error ends iteration
    // with that error.
    return NextFn([v]() -> Result<IterStep> {
      Resumed r = TRY(ResumeGenerator(v, Value(), nullptr));
      if (!r.more) return endStep();
      return item(std::move(r.value));
    });
  }
  if (auto* inst = v.dyn<Instance>()) return iterInstance(v, inst);
  // This copies the stored function. Closures built above keep their position behind a shared_ptr,
  // so the copy and the iterator advance together.
  if (auto* it = v.dyn<Iterator>()) return it->next;
  if (v.Is(Kind::File)) {
    // Lines come from the file methods' __next__ (which decode text files).
    if (NativeMethod next = FindBuiltinMethod(TypeName(v), "__next__")) {
      return NextFn([v, next]() -> Result<IterStep> {
        auto line = next(v, {});
        if (line.is_error()) {
          Error err = line.take_error();
          if (IsStopIteration(&err)) return endStep();
          return err;
        }
        return item(line.take_value());
      });
    }
  }
  if (auto* cls = v.dyn<Class>()) {
    if (hooks().call && cls->meta.Is(Kind::Class)) {
      // A class is iterable when its metaclass defines __iter__, which gets the class itself as
      // its argument.
      if (const Value* it = ClassLookup(cls->meta.as<Class>(), "__iter__")) return Iter(TRY(call1(*it, v)));
    }
  }
  return notIterable(v);
}

Result<std::vector<Value>> Unpack(const Value& v, int64_t n) {
  auto it = Iter(v);
  if (it.is_error())
    return Err("TypeError", "cannot unpack non-iterable " + std::string(TypeName(v)) + " object");
  NextFn next = it.take_value();
  std::vector<Value> out;
  while (true) {
    IterStep s = TRY(next());
    if (!s.more) break;
    // Tested before the push: for n = 2 a third item fails at once, so an endless iterable cannot
    // fill memory. An exact match still needs one more step, to see the end.
    if (static_cast<int64_t>(out.size()) == n)
      return Err("ValueError", "too many values to unpack (expected " + std::to_string(n) + ")");
    out.push_back(std::move(s.value));
  }
  if (static_cast<int64_t>(out.size()) < n)
    return Err("ValueError", "not enough values to unpack (expected " + std::to_string(n) + ", got " +
                                 std::to_string(out.size()) + ")");
  return out;
}

}  // namespace object
