// Run-time caches the evaluator keeps on syntax nodes.
//
// These are the tree's only fields written after parsing and scope
// analysis, and only the evaluator reads them. A cache holds borrowed
// pointers (never references) together with version stamps of everything
// its answer depends on; a hit re-checks every stamp, so a stale entry is
// only ever a miss, and a miss does the full look-up and refills the entry.
// The records a cache points at are process-wide (interned names, builtin
// records) or reached through a namespace whose stamp proves it unchanged,
// so a cycle collector needs to see nothing here.
//
// The tree is shared by every interpreter that runs it, on one thread at a
// time (script code runs on one OS thread), so entries need no lock.
#pragma once

#include <cstdint>

namespace ast {

// Where a free, global or module-level name was last found: the namespaces
// walked from the start of the look-up (the first by address, all by key
// stamp) and either the value's place in the last of them, or the builtin
// record the name resolved to when none of them binds it.
struct NameCache {
  static constexpr int kMaxDepth = 3;
  const void* start = nullptr;  // the first namespace walked (an object::Env)
  uint64_t stamps[kMaxDepth] = {};
  int32_t depth = 0;            // namespaces walked; 0: empty
  const void* slot = nullptr;   // the object::Value bound in the last one, or null
  const void* builtin = nullptr;  // else the process-wide record found in the builtins
};

// Where a name of a nested function was last found among cell namespaces
// (object::Env::shape): the shapes of the namespaces walked from the start,
// the last of which binds the name at position `index` of its cells. Cell
// namespaces of one code share a layout, so the entry serves every call
// and every closure of the same functions, not only the namespace it was
// made with.
struct CellCache {
  static constexpr int kMaxDepth = 3;
  const void* shapes[kMaxDepth] = {};
  int32_t depth = 0;  // namespaces walked; 0: empty
  int32_t index = 0;
};

// The interned name (an object::Str, process-wide) of an attribute or a
// keyword argument, set on first evaluation.
struct InternedName {
  void* str = nullptr;
};

// The field slot an attribute of an instance of one class was found in: the
// class, the class-namespace epoch the checks were made in (object::AttrMap
// epoch: no class of its MRO gained or lost a key since), and whether a read
// (no __getattribute__) and a write (no __setattr__, no __slots__, no class
// attribute of the name but a plain value) may go straight to the slot. A
// class's layout only grows, so a name's slot never moves.
struct FieldCache {
  const void* cls = nullptr;  // an object::Class; null: empty
  uint64_t epoch = 0;
  int64_t slot = -1;
  bool read = false;
  bool write = false;
  // A write that the class's __slots__ allows: asked again on each hit, as
  // a declaration can be rebound or changed in place under one epoch.
  bool slotted = false;
  // Slotted, when the class itself declares the name in a str or tuple:
  // where that declaration sits in the class namespace (an object::Value),
  // and the record it held (an object::Obj); not slotted: where the class
  // attribute of the name sits, which a hit checks is still no descriptor.
  // Under the entry's epoch the place stays; the record cannot change.
  const void* slotsPlace = nullptr;
  const void* slotsDecl = nullptr;
};

// Where an attribute of a module was last found: the module's namespace (an
// object::Env), its key stamp then, and the value's place in it (an
// object::Value). While the stamp holds, the key is still there and the
// place still holds the attribute's current value.
struct ModuleAttrCache {
  const void* ns = nullptr;  // null: empty
  uint64_t stamp = 0;
  const void* slot = nullptr;
};

// The native method a call `value.name(...)` on a built-in value last ran:
// the receiver's type (the address of its type-name text), the generation
// of the built-in method tables, and the function (an object::NativeMethod,
// or an object::NativeKwMethod when keyword is set).
struct NativeMethodCache {
  const void* type = nullptr;  // null: empty
  bool keyword = false;
  uint64_t generation = 0;
  void (*fn)() = nullptr;
};

// The class attribute a call `obj.name(...)` (a function or a native
// method) or a read `obj.name` (a property) on an instance last found on
// the instance's class: the class, the class-namespace epoch (no class of its
// MRO gained or lost a key since, so no __getattribute__ appeared and the
// name is still found in the same place), the size of the class's field
// layout then (the layout had no slot of the name; a layout only grows, so
// an unchanged size means no instance without a __dict__ has such a
// field), and the attribute's place in the class namespace, which a
// rebinding of the name changes in place (users check what it holds).
struct InstanceMethodCache {
  const void* cls = nullptr;    // an object::Class; null: empty
  uint64_t epoch = 0;
  const void* place = nullptr;  // an object::Value
  uint64_t layoutSize = 0;
};

// The entries of a site keyed by class, two of them: a site that sees
// instances of two classes in turn (a base and its subclass in one loop)
// keeps an answer for each. A third class takes the first entry and moves
// the first to the second.
template <class Entry>
struct PerClass {
  Entry e[2];
  Entry* Find(const void* cls) { return e[0].cls == cls ? &e[0] : e[1].cls == cls ? &e[1] : nullptr; }
  // The entry of cls, made room for when it has none.
  Entry& For(const void* cls) {
    if (Entry* x = Find(cls)) return *x;
    e[1] = e[0];
    e[0] = Entry{};
    return e[0];
  }
};

class Arena;

// The str value a string literal evaluates to, shared by every evaluation of
// the node (object::Str): the tree's arena, which the parser records here,
// holds it for as long as the node exists, so a program's literals go when
// the program goes.
struct LiteralCache {
  void* str = nullptr;  // null: not made yet
  Arena* arena = nullptr;
};

}  // namespace ast
