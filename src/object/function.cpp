/*
 * Reports a function's outgoing heap references to a visitor and keeps a per-function store of
 * computed attribute values. Lookup and store share the interned map, whose values Traverse visits
 * as well.
 */
#include "object/function.h"

namespace object {

void Function::Traverse(Visitor& v) {
  for (auto& d : defaults)
    if (d.IsHeap()) v.Visit(d.obj());
  if (env) v.Visit(env.get());
  if (owner.IsHeap()) v.Visit(owner.obj());
  if (attrs)
    for (auto& [name, val] : *attrs)
      if (val.IsHeap()) v.Visit(val.obj());
  if (attrsD.IsHeap()) v.Visit(attrsD.obj());
  for (auto& [name, val] : interned)
    if (val.IsHeap()) v.Visit(val.obj());
  if (walrusEnv) v.Visit(walrusEnv.get());
}

// The pointer refers to the stored entry itself, so storing the same name again changes what it
// reads.
const Value* Function::InternedAttr(std::string_view attr) const {
  auto it = interned.find(attr);
  return it == interned.end() ? nullptr : &it->second;
}

void Function::SetInternedAttr(std::string_view attr, Value v) {
  auto it = interned.find(attr);
  if (it != interned.end()) it->second = std::move(v);
  else interned.emplace(std::string(attr), std::move(v));
}

}  // namespace object
