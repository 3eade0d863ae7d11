// Classes.
//
// A Class is shared by reference and compared by identity. Its namespace is
// an AttrMap keyed by interned names; lookups walk the method resolution
// order (MRO), computed once and cached: the C3 linearisation of the bases
// with the root class `object` appended, or a depth-first order when C3 finds
// no consistent one (silently, as the language's contract says). Bases never
// change after creation, so the cache is never dropped.
//
// The instance field layout (name -> slot index) lives on the class and only
// grows; see instance.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "object/classes/attrmap.h"
#include "object/namespaces/intern.h"
#include "object/core/value.h"

namespace object {

// Slot positions of instance fields, shared by all instances of a class.
class FieldLayout {
 public:
  // The slot of an interned name, or -1.
  int64_t IndexOf(const Str* name) const {
    auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
  }
  // The slot of an interned name, added at the end when new.
  int64_t Add(const Ref<Str>& name) {
    // Look first: emplace would allocate a node even for a name already there.
    if (auto it = index_.find(name.get()); it != index_.end()) return it->second;
    index_.emplace(name.get(), names_.size());
    names_.push_back(name);
    return static_cast<int64_t>(names_.size()) - 1;
  }
  // Names in slot order.
  const std::vector<Ref<Str>>& names() const { return names_; }
  size_t size() const { return names_.size(); }

 private:
  std::vector<Ref<Str>> names_;
  std::unordered_map<const Str*, int64_t> index_;
};

class Class final : public Container {
 public:
  static constexpr Kind kKind = Kind::Class;

  Class(std::string name, std::vector<Ref<Class>> bases)
      : Container(kKind), name(std::move(name)), bases(std::move(bases)) {}
  std::string_view TypeName() const override { return "type"; }
  void Traverse(Visitor& v) override;
  // Drops the namespace, metaclass and annotations; bases stay (the MROs of
  // subclasses point at them).
  void Clear() override;

  // "<class 'NAME'>" or "<class 'MODULE.NAME'>" (no module shown for an
  // empty module, "builtins" or a NAME that already starts with "MODULE.").
  std::string Repr() const;
  // The first base, or null.
  Class* Base() const { return bases.empty() ? nullptr : bases[0].get(); }

  // The MRO: the class first, the root class last. Cached; callers must not
  // keep the reference across class creation of this class's subclasses
  // (it stays valid for the class's life).
  const std::vector<Class*>& Mro();
  // The MRO when already computed, else null.
  const std::vector<Class*>* MroIfComputed() const { return mro_.empty() ? nullptr : &mro_; }

  std::string name;              // __name__; dotted for native modules' exceptions
  AttrMap attrs;                 // the class's own namespace
  const std::vector<Ref<Class>> bases;
  Value meta;                    // metaclass; None when made without one
  std::string module;            // defining module; empty when unknown
  std::string builtin_base;      // payload type of instances, or empty
  FieldLayout layout;            // instance field slots
  Value annots;                  // cached __annotations__ dict, or None
  // The positions, among the first abc_scanned ABC registrations (abc.h),
  // of those whose abstract class is this class or derives from it. Bases
  // never change and the list only grows, so the answer never goes stale:
  // an isinstance miss against a class with no registrations costs nothing.
  std::vector<uint32_t> abc_hits;
  size_t abc_scanned = 0;
  // What this class's __subclasshook__ answered, per asking type (abc.cpp):
  // yes for good; no or undecided only while the registration count is
  // still `registrations`, as ABC caches behave. Few entries, dropped all at
  // once when full, so a program making classes does not grow it.
  struct HookAnswer {
    Value sub;
    int8_t answer;  // 1 yes, 0 no, -1 undecided
    size_t registrations;
  };
  std::vector<HookAnswer> hook_answers;
  // Instances hold a native payload that only this class's own native
  // __new__ makes: object.__new__ refuses the class and its subclasses.
  bool native_new = false;
  // Whether BaseException is among the bases (exceptions/exc.h): -1 until
  // first asked. The bases never change, so the answer never goes stale;
  // every raise, handler test and traceback entry asks it.
  mutable int8_t exception_class = -1;
  // What creating an instance looks up (create.h): the places of the
  // metaclass's __call__ and of __abstractmethods__, __new__ and __init__
  // along the MRO (null when not found), good while the class-lookup epoch
  // (AttrMap::Epoch) is epoch.
  struct CreationLookups {
    uint64_t epoch = 0;
    const Value* meta_call = nullptr;
    const Value* abstract = nullptr;
    const Value* new_ = nullptr;
    const Value* init = nullptr;
  } creation;
  // What a truth test of an instance looks up (__bool__, then __len__),
  // under the same epoch rule as creation.
  struct TruthLookups {
    uint64_t epoch = 0;
    const Value* bool_ = nullptr;
    const Value* len = nullptr;
  } truth;

 private:
  friend bool c3Linearize(Class* c, std::vector<Class*>& out);
  std::vector<Class*> mro_;      // empty until computed; classes in it are kept
                                 // alive by bases (or are this class)
  bool c3_failed_ = false;
};

// The root class `object` and the root metaclass `type`, created on first use
// and alive for the whole process.
Class* ObjectClass();
Class* TypeClass();

// The MRO of c (a fresh [object] for null or the root class).
std::vector<Class*> MroList(Class* c);
// C3 linearisation of c without the root class; false when inconsistent.
bool c3Linearize(Class* c, std::vector<Class*>& out);
// C3 merge of sequences; false when no consistent order exists.
bool c3Merge(std::vector<std::vector<Class*>> seqs, std::vector<Class*>& out);
// The depth-first fallback order, root class last.
std::vector<Class*> mroDFS(Class* c);

// Whether c is base or derives from it through the base lists (the root
// class is a base only of itself here; callers apply "everything derives
// from object" themselves).
bool IsSubclass(const Class* c, const Class* base);

// The first value stored under an interned name along c's MRO, or null.
const Value* ClassLookup(Class* c, const Str* name);
inline const Value* ClassLookup(Class* c, std::string_view name) {
  return ClassLookup(c, Intern(name).get());
}

// The names of the built-in types that may stand as a class base.
bool IsSubclassableBuiltin(std::string_view type_name);

}  // namespace object
