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

// Where a cache found a name: a namespace's place, or the builtin record
// found past the whole chain (builtin records live for the process).
struct CachedName {
  const object::Value* place = nullptr;
  object::Obj* builtin = nullptr;
};

// The value bound to n as seen from start when a cache answers at once;
// neither pointer set when none does (no entry, a moved stamp or shape, an
// unbound place: the caller takes lookupFree).
[[gnu::always_inline]] inline CachedName CachedFreeName(const ast::Name* n, object::Env* start) {
  if (n->Cells.depth != 0) {
    const object::Value* p = CachedCell(n, start);
    return {p != nullptr && !p->IsUnbound() ? p : nullptr, nullptr};
  }
  const ast::NameCache& c = n->Cache;
  if (start == nullptr || c.start != start) return {};
  // Most sites are a function's global or builtin (one namespace walked):
  // that one's stamp alone, without the walk.
  if (c.depth == 1) [[likely]] {
    if (start->KeyStamp() != c.stamps[0]) return {};
  } else {
    const object::Env* e = start;
    for (int i = 0; i < c.depth; i++, e = e->parent.get())
      if (e->KeyStamp() != c.stamps[i]) return {};
  }
  if (c.slot == nullptr) return {nullptr, static_cast<object::Obj*>(const_cast<void*>(c.builtin))};
  const auto* v = static_cast<const object::Value*>(c.slot);
  return {v->IsUnbound() ? nullptr : v, nullptr};
}

}  // namespace eval
