// The instance-field hits of an attribute site's cache, inline for the
// compiled handlers: Interp::readAttribute and writeAttribute check the
// same entry first and fall to the full protocol on a miss, so a handler
// that tries these first and calls them otherwise does what they do.
#pragma once

#include "ast/ast.h"
#include "object/classes/attrmap.h"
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

// Stores v in the field when the site's cache answers for obj's class;
// false when it does not (the caller takes writeAttribute).
inline bool CachedFieldWrite(const ast::Attribute* a, const object::Value& obj, const object::Value& v) {
  auto* inst = obj.dyn<object::Instance>();
  if (inst == nullptr) return false;
  const ast::FieldCache* fc = a->Field.Find(inst->cls());
  if (fc == nullptr || !fc->write || fc->epoch != object::AttrMap::Epoch()) return false;
  return inst->SetFieldAt(fc->slot, v);
}

}  // namespace eval
