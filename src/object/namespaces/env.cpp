// Env lookups walk the chain of maps without caching: chains are short
// (call, enclosing functions, module). The evaluator's name caches sit on
// top of this, guarded by the maps' key stamps (NameMap).
#include "object/namespaces/env.h"

#include "object/containers/dict.h"

#include <atomic>
#include <utility>
#include <unordered_set>

namespace object {

// fetch_add returns the value before the addition, so the first draw is 1 and 0 is never given
// out; an Env's initial shapeStamp of 0 therefore matches no map. Relaxed order is enough because
// only uniqueness matters.
uint64_t NextNameStamp() {
  // Atomic: maps may be made on threads other than the script thread.
  static std::atomic<uint64_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

// With slot = {2, 0}, cell 0 copies from[2] and cell 1 copies from[0]. Up to kInline values go
// into raw_, larger sets into the two heap arrays.
void CellPlaces::Init(const uint32_t* slot, size_t n, const Value* from) {
  Value* vals;
  if (n > kInline) {
    more_ = std::make_unique<Value*[]>(n);
    moreValues_ = std::make_unique<Value[]>(n);
    vals = moreValues_.get();
    for (size_t k = 0; k < n; k++) vals[k] = from[slot[k]];
  } else {
    vals = reinterpret_cast<Value*>(raw_);
    // raw_ is bare storage, so each value has to be constructed in place; an assignment would
    // treat garbage bytes as an old Value.
    for (size_t k = 0; k < n; k++) new (&vals[k]) Value(from[slot[k]]);
  }
  // places() picks the heap array once more_ is set, so it is asked only after the allocation
  // above.
  Value** p = places();
  for (size_t k = 0; k < n; k++) p[k] = &vals[k];
  n_ = uint32_t(n);
  holding_ = true;
}

void CellPlaces::DropValues() {
  if (!holding_) return;
  // Cleared before anything is destroyed, so a second call, such as the destructor's after
  // MakeMap, returns at once.
  holding_ = false;
  if (moreValues_) {
    std::unique_ptr<Value[]> gone = std::move(moreValues_);
    return;
  }
  Value* vals = reinterpret_cast<Value*>(raw_);
  for (size_t k = 0; k < n_; k++) vals[k].~Value();
}

// A non-null cellNames is what marks the map as unmade: from here Find scans the cells and Vars()
// calls MakeMap. shape and shapeStamp are not set here.
void Env::BindCells(const std::string_view* names, const uint32_t* slot, size_t n, const Value* slots,
                    std::shared_ptr<const void> keep) {
  cells.Init(slot, n, slots);
  cellNames = names;
  cellKeep = std::move(keep);
}

Value* Env::findCell(std::string_view name) {
  for (size_t k = 0; k < cells.size(); k++)
    if (cellNames[k] == name) return cells[k];
  return nullptr;
}

// The captured names move into the map in the code's order, as a call
// bound them before the map was made lazily; a namespace that was shaped
// stays shaped (the places moved with the values).
void Env::MakeMap() {
  // Both reads come before the loop: each emplace of a new key moves the stamp, after which
  // Shaped() would be false.
  const std::string_view* names = std::exchange(cellNames, nullptr);
  const bool shaped = Shaped();
  for (size_t k = 0; k < cells.size(); k++) {
    auto r = vars.emplace(std::string(names[k]), std::move(*cells[k]));
    // Elements of an unordered_map keep their address when it rehashes, so a place taken now
    // survives later insertions.
    cells.Repoint(k, &r.first->second);
  }
  cells.DropValues();
  if (shaped) shapeStamp = vars.stamp();
  // The keys are now strings of their own; until the loop ended, names still pointed into what
  // cellKeep holds.
  cellKeep.reset();
}

// Reads vars directly, so a visit never makes the map. Cell values are reported only while held
// here; after MakeMap the map loop covers them.
void Env::Traverse(Visitor& v) {
  for (auto& [name, val] : vars)
    if (val.IsHeap()) v.Visit(val.obj());
  if (cells.Holding())
    for (size_t k = 0; k < cells.size(); k++)
      if (cells[k]->IsHeap()) v.Visit(cells[k]->obj());
  if (parent) v.Visit(parent.get());
  if (compHost) v.Visit(compHost.get());
  if (builtins.IsHeap()) v.Visit(builtins.obj());
  if (linked.IsHeap()) v.Visit(linked.obj());
}

// The contents move into locals that die on return, so whatever their destruction triggers meets
// an Env that is already empty.
void Env::Clear() {
  UnlinkDict();
  // Unmade cells are dropped with their names: the namespace binds nothing.
  cellNames = nullptr;
  std::vector<Value> held;
  if (cells.Holding())
    for (size_t k = 0; k < cells.size(); k++) held.push_back(std::move(*cells[k]));
  cells.Forget();
  NameMap old(std::move(vars));
  vars.clear();
  Ref<Env> p = std::move(parent), h = std::move(compHost);
  Value b = std::move(builtins);
  builtins = Value();
}

// A nearer Env holding an Unbound place ends the walk too, since Find returns a non-null pointer
// for it.
const Value* Env::Get(std::string_view name) const {
  for (const Env* e = this; e; e = e->parent.get())
    if (const Value* p = e->Find(name)) return p;
  return nullptr;
}

// The linked dict is told first, while v still has its value. Rebinding goes through Find and
// keeps the key stamp; only a new name makes the map and moves the stamp.
void Env::Set(std::string_view name, Value v) {
  if (Dict* d = LinkedDict()) [[unlikely]]
    d->SetFromNamespace(name, v);
  if (Value* p = Find(name)) *p = std::move(v);
  else Vars().emplace(std::string(name), std::move(v));
}

// Vars() makes a call's map even when the name turns out to be missing. The linked dict hears of a
// removal only if the key was here.
bool Env::Erase(std::string_view name) {
  auto it = Vars().find(name);
  if (it == vars.end()) return false;
  if (Dict* d = LinkedDict()) [[unlikely]]
    d->DeleteFromNamespace(name);
  vars.erase(it);
  return true;
}

// A link is one to one, so both this Env's old dict and the dict's old Env are let go first.
void Env::LinkDict(Dict* d) {
  UnlinkDict();
  if (Env* other = d->linkedEnv()) other->UnlinkDict();
  linked = Value(Ref<Dict>(d));
  d->setLinkedEnv(this);
}

void Env::UnlinkDict() {
  if (Dict* d = LinkedDict()) {
    // The back pointer is cleared while the reference in linked still keeps the dict alive.
    d->setLinkedEnv(nullptr);
    Value gone = std::move(linked);
    linked = Value();
  }
}

Dict* Env::LinkedDict() const { return linked.IsNone() ? nullptr : linked.as<Dict>(); }

void Env::Declare(std::string_view name, int code) {
  if (!decls) decls = std::make_unique<std::unordered_map<std::string, int, NameHash, NameEq>>();
  auto it = decls->find(name);
  if (it != decls->end()) it->second = code;
  else decls->emplace(std::string(name), code);
}

int Env::DeclOf(std::string_view name) const {
  if (!decls) return kLocal;
  auto it = decls->find(name);
  return it == decls->end() ? kLocal : it->second;
}

Status Env::AssignName(std::string_view name, Value v) {
  switch (DeclOf(name)) {
    case kGlobal:
      GlobalScope()->Set(name, std::move(v));
      return Ok();
    // For a chain inner, outer, module, only outer is searched: the walk starts at the parent and
    // stops at the Env that has none. An Unbound place counts as a binding and is filled.
    case kNonlocal:
      // The outermost Env (the module) is never a nonlocal target.
      for (Env* e = parent.get(); e && e->parent; e = e->parent.get()) {
        if (Value* p = e->Find(name)) {
          *p = std::move(v);
          return Ok();
        }
      }
      return Err("SyntaxError", "no binding for nonlocal '" + std::string(name) + "' found");
    default:
      Set(name, std::move(v));
      return Ok();
  }
}

bool Env::Delete(std::string_view name) {
  for (Env* e = this; e; e = e->parent.get())
    if (e->Erase(name)) return true;
  return false;
}

Env* Env::Root() {
  Env* e = this;
  while (e->parent) e = e->parent.get();
  return e;
}

Env* Env::GlobalScope() {
  for (Env* e = this; e; e = e->parent.get())
    if (e->isModuleRoot) return e;
  return Root();
}

Value Env::LimitedBuiltins() { return Root()->builtins; }

Env* Env::WalrusHost() {
  Env* e = this;
  while (e->compHost) e = e->compHost.get();
  return e;
}

std::vector<std::string> Env::Names() const {
  std::vector<std::string> out;
  // The views point at map keys, which stay put; views into out would break when the vector grows
  // and moves its short strings.
  std::unordered_set<std::string_view> seen;
  for (const Env* e = this; e; e = e->parent.get())
    for (auto& [name, val] : e->Vars())
      if (seen.insert(name).second) out.push_back(name);
  return out;
}

bool IsLoweringBuiltinName(std::string_view name) {
  static const std::unordered_set<std::string_view> names = {
      "slice", "set", "repr", "ascii", "str", "format", "type", "AssertionError", "BaseException",
      "__with_lookup__"};
  return names.count(name) != 0;
}

}  // namespace object
