// String literals: one shared str per literal node.
//
// Strs are immutable, so every evaluation of one node may give the same
// record, as a compiled program's constants do. The node caches the record;
// the syntax tree's arena owns it, so it lives exactly as long as the
// program text that holds the literal (a macro or an eval() string run once
// and dropped takes its literals with it). The records are strs (leaves),
// so the arena can hold no cycle.

#include "ast/arena.h"
#include "eval/interp.h"
#include "object/text/str.h"

namespace eval {

using namespace object;

Value Interp::strLiteral(const ast::StrLit* lit) {
  ast::LiteralCache& c = lit->Shared;
  if (c.str != nullptr) return Value(static_cast<Obj*>(static_cast<Str*>(c.str)));
  Ref<Str> s = NewStr(lit->Value);
  if (c.arena == nullptr) return Value(std::move(s));  // a node the parser did not make: no sharing
  c.str = s.get();
  Value v(s);
  c.arena->Hold(s.release(), [](void* p) { static_cast<Str*>(p)->Release(); });
  return v;
}

}  // namespace eval
