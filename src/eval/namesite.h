// The hits of a name's site caches, inline for the compiled handlers:
// Interp::lookupFree checks the same entries in the same order (the cell
// cache, then the name cache) and does the full walk on a miss, so a
// handler that tries CachedFreeName first and calls lookupFree otherwise
// does what lookupFree does.
#pragma once

#include "ast/ast.h"
#include "object/namespaces/env.h"

namespace eval {

// The place of a name among cell namespaces from start, by the name's
// cell cache: every namespace walked must still have the shape the entry
// recorded and no key changes since its call bound it; null on a miss.
inline object::Value* CachedCell(const ast::Name* n, object::Env* start) {
  const ast::CellCache& c = n->Cells;
  object::Env* e = start;
  for (int i = 0; i < c.depth; i++) {
    if (e == nullptr || e->shape != c.shapes[i] || !e->Shaped()) return nullptr;
    if (i + 1 == c.depth) return e->cells[c.index];
    e = e->parent.get();
  }
  return nullptr;
}

// The value bound to n as seen from start when a cache answers at once;
// null when it does not (no entry, a moved stamp or shape, a builtin, an
// unbound place: the caller takes lookupFree).
inline const object::Value* CachedFreeName(const ast::Name* n, object::Env* start) {
  if (n->Cells.depth != 0) {
    const object::Value* p = CachedCell(n, start);
    return p != nullptr && !p->IsUnbound() ? p : nullptr;
  }
  const ast::NameCache& c = n->Cache;
  if (start == nullptr || c.start != start || c.slot == nullptr) return nullptr;
  const object::Env* e = start;
  for (int i = 0; i < c.depth; i++, e = e->parent.get())
    if (e->KeyStamp() != c.stamps[i]) return nullptr;
  const auto* v = static_cast<const object::Value*>(c.slot);
  return v->IsUnbound() ? nullptr : v;
}

}  // namespace eval
