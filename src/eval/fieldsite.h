// The instance-field hits of an attribute site's cache, inline for the
// compiled handlers: Interp::readAttribute and writeAttribute check the
// same entry first and fall to the full protocol on a miss, so a handler
// that tries these first and calls them otherwise does what they do.
#pragma once

#include "ast/ast.h"
#include "object/classes/attrmap.h"
#include "object/classes/descriptor.h"
#include "object/classes/instance.h"

namespace eval {

// The field a read of `obj.name` gives when the site's cache answers for
// obj's class; null when it does not (the caller takes readAttribute).
inline const object::Value* CachedFieldRead(const ast::Attribute* a, const object::Value& obj) {
  auto* inst = obj.dyn<object::Instance>();
  if (inst == nullptr) return nullptr;
  const ast::FieldCache* fc = a->Field.Find(inst->cls());
  if (fc == nullptr || !fc->read || fc->epoch != object::AttrMap::Epoch()) return nullptr;
  return inst->FieldAt(fc->slot);
}

// Whether the class's __slots__ still declare the site's name (out of line:
// the common entry, of a class without slots, stays a few instructions).
// Entries are made only after the name was interned on the node.
[[gnu::noinline]] inline bool SlotStillDeclared(const ast::Attribute* a, object::Instance* inst) {
  return object::instanceHasSlot(inst->cls(), static_cast<const object::Str*>(a->Interned.str));
}

// Whether a store into an instance of a class holding `v` under the name
// (a class default such as `rngs = ()`) lands in the instance's field: v is
// no property and no instance (which may be a descriptor), as the full
// protocol sees it.
inline bool StoreGoesPast(const object::Value& v) {
  return !v.Is(object::Kind::Property) && !v.Is(object::Kind::Instance);
}

// The site's entry for a store into inst's field, when it answers for the
// instance's class; null when it does not.
inline const ast::FieldCache* WritableField(const ast::Attribute* a, object::Instance* inst) {
  const ast::FieldCache* fc = a->Field.Find(inst->cls());
  if (fc == nullptr || !fc->write || fc->epoch != object::AttrMap::Epoch()) return nullptr;
  auto* place = static_cast<const object::Value*>(fc->slotsPlace);
  if (fc->slotted) {
    if (place != nullptr && place->IsHeap() && place->obj() == fc->slotsDecl) return fc;
    return SlotStillDeclared(a, inst) ? fc : nullptr;
  }
  // A class attribute of the name may have been rebound in place since.
  return place == nullptr || StoreGoesPast(*place) ? fc : nullptr;
}

// Moves v into the field when the site's cache answers for obj's class;
// false, v untouched, when it does not (the caller takes writeAttribute).
[[gnu::always_inline]] inline bool CachedFieldWrite(const ast::Attribute* a, const object::Value& obj, object::Value& v) {
  auto* inst = obj.dyn<object::Instance>();
  if (inst == nullptr) return false;
  const ast::FieldCache* fc = WritableField(a, inst);
  object::Value* place = fc != nullptr ? inst->FieldPlaceAt(fc->slot) : nullptr;
  if (place == nullptr) return false;
  *place = std::move(v);
  return true;
}

}  // namespace eval
