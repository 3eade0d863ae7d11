/*
 * Answers dir(), id() and len() for script values by the kind of value given. DirNames gathers
 * names from a namespace, a class tree, instance fields or the method registry and tidies them in
 * one place, so the gathering steps may repeat names. IdOf and BuiltinLen first ask whether the
 * value is on the heap, since only then is there a record to address or measure.
 */
#include "object/classes/introspect.h"

#include <algorithm>
#include <unordered_set>

#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/namespaces/env.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/functions/methodregistry.h"
#include "object/namespaces/module.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

// A class's own attribute names, then each base's, depth first; a class
// met twice adds nothing.
void collectClassNames(Class* c, std::unordered_set<const Class*>& seen, std::vector<std::string>& out) {
  // Marking a class before walking its bases makes a shared base count once: for D(B, C) with B
  // and C both derived from A, A is read under B and skipped under C.
  if (c == nullptr || !seen.insert(c).second) return;
  for (const auto& e : c->attrs.entries()) out.emplace_back(e.key->view());
  for (const auto& b : c->bases) collectClassNames(b.get(), seen, out);
}

}  // namespace

std::vector<std::string> DirNames(const Value& v) {
  std::vector<std::string> out;
  if (auto* m = v.dyn<Module>()) {
    for (const auto& [name, val] : m->Ns())
      if (!val.IsUnbound()) out.push_back(name);
  } else if (auto* c = v.dyn<Class>()) {
    std::unordered_set<const Class*> seen;
    collectClassNames(c, seen, out);
  } else if (auto* inst = v.dyn<Instance>()) {
    std::unordered_set<const Class*> seen;
    collectClassNames(inst->cls(), seen, out);
    for (const auto& name : inst->FieldNames()) out.emplace_back(name->view());
  } else {
    out = TypeMethodNames(TypeName(v));
    if (v.IsBool()) {
      // The int methods serve bools, but only the positional ones.
      for (const auto& name : TypeMethodNames("int"))
        if (FindBuiltinMethod("int", name)) out.push_back(name);
    }
  }
  // std::unique drops only adjacent repeats, so the sort must come first: b, a, b becomes a, b, b
  // and then a, b.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

Value IdOf(const Value& v) {
  if (v.IsHeap()) return MakeInt(static_cast<int64_t>(reinterpret_cast<uintptr_t>(v.obj())));
  // 2^67 + payload bits * 8 + tag: distinct for every inline value and far
  // above any address.
  static_assert(sizeof(unsigned long) == 8, "mpz_set_ui needs a 64-bit unsigned long");
  Mpz id;
  mpz_set_ui(id, static_cast<unsigned long>(v.raw()));
  // The shift clears the low three bits for the tag, which must therefore stay below 8. Payload 5
  // with tag 1 gives 5 * 8 + 1 = 41, and setting bit 67 makes it 2^67 + 41.
  mpz_mul_2exp(id, id, 3);
  mpz_add_ui(id, id, static_cast<unsigned long>(v.tag()));
  mpz_setbit(id, 67);
  return MakeBig(id);
}

Result<int64_t> BuiltinLen(const Value& v) {
  if (!v.IsHeap()) return 0;
  switch (v.obj()->kind()) {
    // A length beyond int64 comes back from Len() as an error, which the Result passes on.
    case Kind::Range: return v.as<Range>()->Len();
    case Kind::List: return static_cast<int64_t>(v.as<List>()->items.size());
    case Kind::Tuple: return static_cast<int64_t>(v.as<Tuple>()->size());
    case Kind::Bytes: return static_cast<int64_t>(v.as<Bytes>()->size());
    case Kind::ByteArray: return static_cast<int64_t>(v.as<ByteArray>()->data.size());
    case Kind::Dict: return v.as<Dict>()->size();
    case Kind::Set: return v.as<Set>()->size();
    case Kind::Str: return v.as<Str>()->RuneLen();
    default: return 0;
  }
}

}  // namespace object
