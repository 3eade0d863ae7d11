/*
 * Answers whether a container holds an item. Contains picks a rule by the container's kind: a hash
 * lookup, a text or byte search, arithmetic for ranges, a linear search, or a class's own
 * __contains__; what has no rule is iterated through a hook that must be installed first. The two
 * functions for leaf items answer for a tuple known only by its items, so that it need not be
 * made, and can decline when those items alone don't settle the matter.
 */
#include "object/containers/membership.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/operators/equality.h"
#include "object/operators/hash.h"
#include "object/classes/instance.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace object {
namespace {

Error NotIterable(std::string_view type_name) {
  std::string msg = "argument of type '";
  msg.append(type_name).append("' is not iterable");
  return Err("TypeError", msg);
}

// One step of the linear search: identity, then equality (element first).
Result<bool> Matches(const Value& element, const Value& item) {
  // Identity comes first, so an element whose __eq__ denies even itself is still found, and no
  // user code runs for it.
  if (element.Identical(item)) return true;
  return EqualErr(element, item);
}

// Over the elements present when the search starts; an __eq__ that shrinks
// the sequence ends the search early.
template <class Seq>
Result<bool> SearchSequence(const Seq& items, const Value& item) {
  const size_t n = items.size();
  if (item.IsNone()) {
    // `None in values`: an inline value, a str or an int equals None only
    // by being it, so those are passed over without an equality test.
    for (size_t i = 0; i < n && i < items.size(); ++i) {
      const Value& element = items[i];
      if (element.IsNone()) return true;
      if (!element.IsHeap() || element.Is(Kind::Str) || element.Is(Kind::BigInt)) continue;
      Value held = element;  // held across a user __eq__
      if (TRY(Matches(held, item))) return true;
    }
    return false;
  }
  for (size_t i = 0; i < n && i < items.size(); ++i) {
    Value element = items[i];  // held across a user __eq__
    if (TRY(Matches(element, item))) return true;
  }
  return false;
}

// The integer a range test reads from an item, if any.
bool RangeMember(const Value& item, int64_t* out) {
  if (item.IsSmallInt()) {
    *out = item.AsSmallInt();
    return true;
  }
  if (item.IsBool()) {
    *out = item.AsBool() ? 1 : 0;
    return true;
  }
  if (item.IsFloat()) {
    double x = item.AsFloat();
    // A whole float counts as its integer: 3.0 is read as 3, while 3.5, NaN and the infinities
    // belong to no range.
    if (!std::isfinite(x) || x != std::trunc(x)) return false;
    // Must come before the cast, which is undefined outside int64. The lower bound, -2^63, is
    // itself an int64 and passes; 2^63 is one too many, hence >= on that side.
    if (x < -9223372036854775808.0 || x >= 9223372036854775808.0) return false;
    *out = static_cast<int64_t>(x);
    return true;
  }
  return false;
}

bool InRange(const Range& r, const Value& item) {
  int64_t v;
  if (!RangeMember(item, &v) || r.step == 0) return false;
  // The start is included and the stop excluded in either direction. For start 10, stop 0, step
  // -3, the value 4 passes as 0 < 4 <= 10; its difference of -6 leaves no remainder, so it is a
  // member, while 5 leaves -2 and is not.
  if (r.step > 0 ? !(r.start <= v && v < r.stop) : !(r.stop < v && v <= r.start)) return false;
  // Differences of int64 values fit in 128 bits.
  const __int128 diff = static_cast<__int128>(v) - r.start;
  return diff % r.step == 0;
}

// A bytes-like item is looked for as a run of bytes, so an empty one is found in anything; an int
// or bool is looked for as a single byte.
Result<bool> InBytes(std::string_view hay, const Value& item) {
  if (auto* b = item.dyn<Bytes>()) return hay.find(b->data()) != std::string_view::npos;
  if (auto* b = item.dyn<ByteArray>()) return hay.find(b->data) != std::string_view::npos;
  if (auto* m = item.dyn<MemoryView>()) return hay.find(m->data()) != std::string_view::npos;
  int64_t byte;
  if (item.IsSmallInt()) byte = item.AsSmallInt();
  else if (item.IsBool()) byte = item.AsBool() ? 1 : 0;
  else return Err("TypeError", "a bytes-like object or int is required");
  if (byte < 0 || byte > 255) return false;
  return hay.find(static_cast<char>(byte)) != std::string_view::npos;
}

Result<bool> InStr(const Str& s, const Value& item) {
  auto* sub = item.dyn<Str>();
  if (!sub) {
    std::string msg = "'in <string>' requires string as left operand, not ";
    msg.append(TypeName(item));
    return Err("TypeError", msg);
  }
  // Comparing bytes is enough for UTF-8 text: a match can't begin in the middle of a character.
  // The empty string is found in every string.
  return s.view().find(sub->view()) != std::string_view::npos;
}

// Shared by all searches and null until SetMembershipIterator is called; until then, values that
// need it are reported as not iterable.
IterateFn iterate_values = nullptr;

// The search by iteration of any value without a rule of its own.
Result<bool> SearchByIteration(const Value& container, const Value& item) {
  if (auto* m = container.dyn<MemoryView>()) {
    // Read as unsigned so that byte 0xC8 compares as 200, not as -56.
    for (unsigned char c : m->data())
      if (TRY(Matches(Value::Int(c), item))) return true;
    return false;
  }
  if (!iterate_values) return NotIterable(TypeName(container));
  std::optional<bool> found;
  // Two answers come back by different routes: the returned bool tells whether the container could
  // be iterated at all, and `found` whether a match turned up. The callback's own result only says
  // whether to go on.
  auto started = iterate_values(container, [&](const Value& element) -> Result<bool> {
    bool hit = TRY(Matches(element, item));
    if (hit) found = true;
    return !hit;  // go on while there is no match
  });
  if (started.is_error()) return started.take_error();
  if (!started.value()) return NotIterable(TypeName(container));
  return found.value_or(false);
}

}  // namespace

void SetMembershipIterator(IterateFn fn) { iterate_values = fn; }

Result<bool> Contains(const Value& container, const Value& item) {
  if (!container.IsHeap()) return SearchByIteration(container, item);
  Obj* o = container.obj();
  switch (o->kind()) {
    case Kind::Dict: return static_cast<Dict*>(o)->Contains(item);
    case Kind::Set: return static_cast<Set*>(o)->Has(item);
    case Kind::Str: return InStr(*static_cast<Str*>(o), item);
    case Kind::List: return SearchSequence(static_cast<List*>(o)->items, item);
    case Kind::Tuple: return SearchSequence(static_cast<Tuple*>(o)->items(), item);
    case Kind::Range: return InRange(*static_cast<Range*>(o), item);
    case Kind::Bytes: return InBytes(static_cast<Bytes*>(o)->data(), item);
    case Kind::ByteArray: return InBytes(static_cast<ByteArray*>(o)->data, item);
    // The search runs over a copy, so an __eq__ that changes the dict can't move the entries under
    // it. For an items view this makes a tuple per entry.
    case Kind::DictView: return SearchSequence(static_cast<DictView*>(o)->Snapshot(), item);
    case Kind::Instance: {
      auto* inst = static_cast<Instance*>(o);
      // The class's __contains__ takes precedence over the payload, and the payload over
      // iteration, so a list subclass without __contains__ is searched as a list.
      if (const Value* fn = LookupSpecial(inst->cls(), SpecialName::kContains)) {
        Value f = *fn;
        Value args[2] = {container, item};
        Value r = TRY(CallSpecial(f, args));
        auto truth = TruthyErr(r);
        return truth.ok() && truth.value();
      }
      if (!inst->payload.IsNone()) return Contains(inst->payload, item);
      return SearchByIteration(container, item);
    }
    case Kind::Class: {
      auto* cls = static_cast<Class*>(o);
      // A class used as a container is answered by its metaclass, the class it is an instance of;
      // its own __contains__ serves its instances only.
      if (auto* meta = cls->meta.dyn<Class>()) {
        if (const Value* fn = LookupSpecial(meta, SpecialName::kContains)) {
          Value f = *fn;
          Value args[2] = {container, item};
          Value r = TRY(CallSpecial(f, args));
          auto truth = TruthyErr(r);
          return truth.ok() && truth.value();
        }
      }
      return NotIterable("type");
    }
    default: return SearchByIteration(container, item);
  }
}

// An empty result means undecided, not absent: the answer then takes the real tuple and the
// general comparison.
std::optional<bool> ContainsLeafItems(const Value& container, std::span<const Value> items) {
  if (!container.IsHeap()) return std::nullopt;
  if (const Tuple* t = container.dyn<Tuple>()) {
    // A linear search: an element that is a tuple of the same length and
    // settles by its ints and strs alone; anything else needs the tuple.
    for (const Value& el : t->items()) {
      if (el.IsSmallInt() || el.IsFloat() || el.IsNone() || el.Is(Kind::Str)) continue;
      const Tuple* et = el.dyn<Tuple>();
      if (et == nullptr) return std::nullopt;
      if (et->size() != items.size()) continue;
      // Negative means some pair differs; the full length means every pair is equal; anything
      // between means a pair that needs the general rules. For items (1, 2), an element (1, 3) is
      // passed over, while (1, 2.0) leaves the search undecided.
      const int64_t settled = LeafPrefixEqual(et->items(), items);
      if (settled < 0) continue;
      if (static_cast<size_t>(settled) != items.size()) return std::nullopt;
      return true;
    }
    return false;
  }
  const bool dict = container.Is(Kind::Dict);
  if (!dict && !container.Is(Kind::Set)) return std::nullopt;
  auto hash = HashLeafItems(items);
  if (!hash) return std::nullopt;
  if (dict) {
    auto slot = container.as<Dict>()->LookupLeafItems(*hash, items);
    if (!slot) return std::nullopt;
    // Two levels: an empty optional was undecided, while a null pointer inside it means the key is
    // absent.
    return *slot != nullptr;
  }
  return container.as<Set>()->HasLeafItems(*hash, items);
}

// Null covers a container that is no dict, items without a hash, an undecided lookup and an absent
// key alike, so it doesn't prove that the key is missing.
const Value* DictItemOfLeafItems(const Value& container, std::span<const Value> items) {
  Dict* d = container.dyn<Dict>();
  if (d == nullptr) return nullptr;
  auto hash = HashLeafItems(items);
  if (!hash) return nullptr;
  return d->LookupLeafItems(*hash, items).value_or(nullptr);
}

}  // namespace object
