#include "object/classes/class.h"

#include <algorithm>

#include "object/classes/classbuild.h"
#include "object/classes/descriptor.h"

namespace object {

void Class::Traverse(Visitor& v) {
  attrs.Traverse(v);
  for (auto& b : bases) v.Visit(b.get());
  if (meta.IsHeap()) v.Visit(meta.obj());
  if (annots.IsHeap()) v.Visit(annots.obj());
  for (auto& h : hook_answers)
    if (h.sub.IsHeap()) v.Visit(h.sub.obj());
}

void Class::Clear() {
  AttrMap old(std::move(attrs));
  attrs = AttrMap();  // moves the lookup caches' epoch on when watched
  Value m = std::move(meta), a = std::move(annots);
  meta = Value();
  annots = Value();
  std::vector<HookAnswer> hooks = std::move(hook_answers);
  hook_answers.clear();
}

std::string Class::Repr() const {
  // A native class's name may already carry its module ("collections.deque").
  if (module.empty() || module == "builtins" ||
      (name.size() > module.size() && name.compare(0, module.size(), module) == 0 && name[module.size()] == '.'))
    return "<class '" + name + "'>";
  return "<class '" + module + "." + name + "'>";
}

Class* ObjectClass() {
  static Class* c = [] {
    auto* k = new Class("object", {});
    k->Retain();
    return k;
  }();
  return c;
}

Class* TypeClass() {
  static Class* c = [] {
    auto* k = new Class("type", {});
    k->Retain();
    installTypeNew(k);
    return k;
  }();
  return c;
}

const std::vector<Class*>& Class::Mro() {
  if (!mro_.empty()) return mro_;
  if (this == ObjectClass()) {
    mro_ = {this};
    return mro_;
  }
  std::vector<Class*> order;
  if (c3Linearize(this, order)) {
    order.push_back(ObjectClass());
    mro_ = std::move(order);
  } else {
    c3_failed_ = true;
    mro_ = mroDFS(this);
  }
  return mro_;
}

std::vector<Class*> MroList(Class* c) {
  if (!c || c == ObjectClass()) return {ObjectClass()};
  return c->Mro();
}

// The linearisation of a class is a pure function of its (fixed) bases, so a
// base's is read back from its cached MRO: the MRO minus the root class when
// C3 succeeded for it, a failure otherwise.
bool c3Linearize(Class* c, std::vector<Class*>& out) {
  if (!c) return false;
  Class* root = ObjectClass();
  std::vector<std::vector<Class*>> seqs;
  std::vector<Class*> direct;
  for (auto& b : c->bases) {
    if (b.get() == root) continue;
    const auto& mro = b->Mro();
    if (b->c3_failed_) return false;
    seqs.emplace_back(mro.begin(), mro.end() - 1);
    direct.push_back(b.get());
  }
  bool any = !seqs.empty();
  if (!direct.empty()) seqs.push_back(std::move(direct));
  std::vector<Class*> merged;
  if (!c3Merge(std::move(seqs), merged) && any) return false;
  out.clear();
  out.push_back(c);
  out.insert(out.end(), merged.begin(), merged.end());
  return true;
}

bool c3Merge(std::vector<std::vector<Class*>> seqs, std::vector<Class*>& out) {
  std::erase_if(seqs, [](const auto& s) { return s.empty(); });
  // Each sequence is consumed from its front; keep a start offset instead of
  // erasing.
  std::vector<size_t> start(seqs.size(), 0);
  auto live = [&](size_t i) { return start[i] < seqs[i].size(); };
  auto in_tail = [&](Class* k) {
    for (size_t i = 0; i < seqs.size(); ++i) {
      if (!live(i)) continue;
      auto first = seqs[i].begin() + start[i] + 1;
      if (std::find(first, seqs[i].end(), k) != seqs[i].end()) return true;
    }
    return false;
  };
  for (;;) {
    Class* chosen = nullptr;
    bool remaining = false;
    for (size_t i = 0; i < seqs.size(); ++i) {
      if (!live(i)) continue;
      remaining = true;
      Class* head = seqs[i][start[i]];
      if (!in_tail(head)) {
        chosen = head;
        break;
      }
    }
    if (!remaining) return true;
    if (!chosen) return false;
    out.push_back(chosen);
    for (size_t i = 0; i < seqs.size(); ++i)
      if (live(i) && seqs[i][start[i]] == chosen) ++start[i];
  }
}

std::vector<Class*> mroDFS(Class* c) {
  std::vector<Class*> out;
  Class* root = ObjectClass();
  // Pre-order walk with an explicit stack (children pushed in reverse so the
  // first base is visited first).
  std::vector<Class*> stack{c};
  while (!stack.empty()) {
    Class* k = stack.back();
    stack.pop_back();
    if (!k || k == root || std::find(out.begin(), out.end(), k) != out.end()) continue;
    out.push_back(k);
    for (auto it = k->bases.rbegin(); it != k->bases.rend(); ++it) stack.push_back(it->get());
  }
  out.push_back(root);
  return out;
}

bool IsSubclass(const Class* c, const Class* base) {
  // Single-base chains (most exception classes, most script classes) need
  // no bookkeeping: exception matching asks this for every handler.
  constexpr int kChainSteps = 64;  // a longer chain takes the general walk
  for (int i = 0; i < kChainSteps && c != nullptr; i++) {
    if (c == base) return true;
    if (c->bases.size() != 1) {
      if (c->bases.empty()) return false;
      break;
    }
    c = c->bases[0].get();
  }
  if (c == nullptr) return false;
  // A computed MRO lists every class reachable through the base lists and
  // the root class last, which counts only when c lists it as a base: a scan
  // without allocation.
  if (const std::vector<Class*>* mro = c->MroIfComputed(); mro && base != ObjectClass())
    return std::find(mro->begin(), mro->end(), base) != mro->end();
  // Reachability through the base lists; the visited list keeps diamond
  // hierarchies linear.
  std::vector<const Class*> stack{c}, seen;
  while (!stack.empty()) {
    const Class* k = stack.back();
    stack.pop_back();
    if (k == base) return true;
    if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
    seen.push_back(k);
    for (auto& b : k->bases) stack.push_back(b.get());
  }
  return false;
}

// Served by the attribute protocol's lookup cache.
const Value* ClassLookup(Class* c, const Str* name) { return classLookup(c, name); }

bool IsSubclassableBuiltin(std::string_view t) {
  static constexpr std::string_view kNames[] = {"list", "dict",  "set",   "frozenset", "tuple",
                                                "str",  "int",   "float", "bytes",     "bytearray",
                                                "types.GenericAlias"};
  return std::find(std::begin(kNames), std::end(kNames), t) != std::end(kNames);
}

}  // namespace object
