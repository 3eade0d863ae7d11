// Namespaces of running code.
//
// An Env is one scope: a module's globals, one function call's locals, a
// class body while it runs, a comprehension. Envs chain through Parent and a
// name is looked up from the innermost outwards. The evaluator links them so
// that a class body is never the Parent of a call or comprehension made in
// it; lookup therefore never needs to skip class bodies.
//
// The vars map is handed out live (Vars) so the evaluator, globals() and
// modules share one map without copies. A function call's captured names
// are the exception: their values sit in the record itself (`cells`) and
// the map is made from them only when Vars() is asked for; Find and
// KeyStamp serve look-ups without making it. Declarations are rare, so
// their map exists only after the first `global` or `nonlocal`.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// Hash and equality that accept string_view keys without building strings.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct NameEq {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

// A draw from the process-wide sequence of namespace stamps (1, 2, ...):
// a stamp names one state of one map and is never given out twice.
uint64_t NextNameStamp();

// A namespace's name -> value map, with a stamp that changes whenever a key
// is added or removed (rebinding an existing key keeps it, since the value
// stays where it is). Inline caches of the evaluator remember where a name
// was found together with the stamps of the maps they walked; one compare
// per map tells them the answer still holds. Every mutation goes through
// this class, so no path can change the keys without moving the stamp.
class NameMap {
  using Map = std::unordered_map<std::string, Value, NameHash, NameEq>;

 public:
  using iterator = Map::iterator;
  using const_iterator = Map::const_iterator;
  using value_type = Map::value_type;

  NameMap() = default;
  NameMap(const NameMap& o) : map_(o.map_) {}
  NameMap(NameMap&& o) noexcept : map_(std::move(o.map_)) { o.stamp_ = NextNameStamp(); }
  NameMap& operator=(const NameMap& o) {
    map_ = o.map_;
    stamp_ = NextNameStamp();
    return *this;
  }
  NameMap& operator=(NameMap&& o) noexcept {
    map_ = std::move(o.map_);
    stamp_ = NextNameStamp();
    o.stamp_ = NextNameStamp();
    return *this;
  }

  // Changes whenever the set of keys changes; references to values stay
  // valid until their key is removed.
  uint64_t stamp() const { return stamp_; }

  iterator begin() { return map_.begin(); }
  iterator end() { return map_.end(); }
  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  iterator find(std::string_view k) { return map_.find(k); }
  const_iterator find(std::string_view k) const { return map_.find(k); }
  size_t count(std::string_view k) const { return map_.find(k) == map_.end() ? 0 : 1; }
  const Value& at(std::string_view k) const {
    auto it = map_.find(k);
    if (it == map_.end()) throw std::out_of_range("NameMap::at");
    return it->second;
  }

  Value& operator[](std::string_view k) {
    auto it = map_.find(k);
    if (it != map_.end()) return it->second;
    return emplace(std::string(k), Value()).first->second;
  }
  std::pair<iterator, bool> emplace(std::string k, Value v) {
    auto r = map_.emplace(std::move(k), std::move(v));
    if (r.second) stamp_ = NextNameStamp();
    return r;
  }
  iterator erase(iterator it) {
    stamp_ = NextNameStamp();
    return map_.erase(it);
  }
  size_t erase(std::string_view k) {
    auto it = map_.find(k);
    if (it == map_.end()) return 0;
    erase(it);
    return 1;
  }
  void clear() {
    map_.clear();
    stamp_ = NextNameStamp();
  }

 private:
  Map map_;
  uint64_t stamp_ = NextNameStamp();
};

class Dict;

// The captured names of one call, in the code's order. Their values live
// here (inside the namespace record for the usual few) until something
// needs the namespace by name as a map (Env::Vars); then they move into the
// map and the places follow them. Either way `operator[]` is where cell k
// is, so a name cache that holds a position stays right.
class CellPlaces {
 public:
  static constexpr size_t kInline = 4;
  CellPlaces() = default;
  CellPlaces(const CellPlaces&) = delete;
  CellPlaces& operator=(const CellPlaces&) = delete;
  ~CellPlaces() { DropValues(); }

  // Holds n values, cell k a copy of from[slot[k]]; only on an empty one.
  void Init(const uint32_t* slot, size_t n, const Value* from);
  size_t size() const { return n_; }
  Value* operator[](size_t k) const { return places()[k]; }
  // Whether the values still live here (not yet moved into a map).
  bool Holding() const { return holding_; }
  // Cell k now lives at p (the value was moved there).
  void Repoint(size_t k, Value* p) { places()[k] = p; }
  // Destroys the values held here, if any; places are left as they are.
  void DropValues();
  // Drops the values and the places: no cells at all.
  void Forget() {
    DropValues();
    n_ = 0;
  }

 private:
  Value** places() const { return more_ ? more_.get() : const_cast<Value**>(inline_); }
  Value* values() { return moreValues_ ? moreValues_.get() : reinterpret_cast<Value*>(raw_); }

  Value* inline_[kInline];
  alignas(Value) unsigned char raw_[kInline * sizeof(Value)];
  std::unique_ptr<Value*[]> more_;
  std::unique_ptr<Value[]> moreValues_;
  uint32_t n_ = 0;
  bool holding_ = false;
};

class Env final : public Container {
 public:
  static constexpr Kind kKind = Kind::Env;
  enum Decl : int { kLocal = 0, kGlobal = 1, kNonlocal = 2 };

  explicit Env(Ref<Env> parent = nullptr) : Container(kKind), parent(std::move(parent)) {}
  ~Env() override { UnlinkDict(); }
  std::string_view TypeName() const override { return "namespace"; }
  void Traverse(Visitor& v) override;
  void Clear() override;

  // The value bound in the nearest Env of the chain; null when none binds
  // the name. The result may be Unbound; builtins are not consulted.
  const Value* Get(std::string_view name) const;
  // Binds in this Env, ignoring declarations.
  void Set(std::string_view name, Value v);
  // Records `global` (kGlobal) or `nonlocal` (kNonlocal) for this scope.
  void Declare(std::string_view name, int code);
  int DeclOf(std::string_view name) const;
  // An assignment statement's binding, honouring declarations.
  Status AssignName(std::string_view name, Value v);
  // Removes the name from the nearest Env that binds it.
  bool Delete(std::string_view name);
  // Removes the name from this Env only.
  bool Erase(std::string_view name);

  // The globals Env of exec()/eval() with a dict stays one namespace with
  // that dict between runs: while linked, a binding or removal of a str key
  // on either side is made on the other too, so functions the text defined
  // see later writes to the dict and the dict sees their `global` stores.
  // The Env holds the dict; the dict points back without a reference and
  // the Env clears that pointer when it goes.
  void LinkDict(Dict* d);
  void UnlinkDict();
  Dict* LinkedDict() const;

  Env* Root();
  // The nearest Env marked as an exec()/eval() globals root, else Root().
  Env* GlobalScope();
  // The restricted builtins (a Dict) of the outermost Env, or None.
  Value LimitedBuiltins();
  // Where an assignment expression binds: the end of the CompHost chain.
  Env* WalrusHost();

  // The name -> value map. A call's cell namespace makes it only now (its
  // captured names move in from `cells`), so every use of the map by name
  // goes through here; the move keeps the namespace's meaning, so the
  // const form makes it too.
  NameMap& Vars() {
    if (cellNames != nullptr) [[unlikely]]
      MakeMap();
    return vars;
  }
  const NameMap& Vars() const { return const_cast<Env*>(this)->Vars(); }
  // The place bound to name in this Env alone (possibly Unbound); null when
  // it has none. Finds a call's captured names without making the map.
  Value* Find(std::string_view name) {
    if (cellNames != nullptr) [[unlikely]]
      return findCell(name);
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : &it->second;
  }
  const Value* Find(std::string_view name) const { return const_cast<Env*>(this)->Find(name); }
  // The map's key stamp (NameMap::stamp); it moves when the map is made.
  uint64_t KeyStamp() const { return vars.stamp(); }
  // Every name of this Env and its ancestors, once each, nearer Envs first.
  std::vector<std::string> Names() const;

  Ref<Env> parent;
  // A function call's cell namespace is laid out by its code: `shape`
  // names the code's definition (null for every other namespace), `cells` holds the
  // places of the captured names in the code's order, and both are good
  // while the key stamp is still `shapeStamp` (no key added or removed
  // since the call bound them). Name caches walk such namespaces by
  // position instead of by key.
  const void* shape = nullptr;
  uint64_t shapeStamp = 0;
  CellPlaces cells;
  bool Shaped() const { return shape != nullptr && vars.stamp() == shapeStamp; }
  // Binds a call's captured names: cell k is names[k], valued from
  // slots[slot[k]]. `keep` holds what names point into. The map stays
  // unmade (and empty) until Vars() or a new key needs it.
  void BindCells(const std::string_view* names, const uint32_t* slot, size_t n, const Value* slots,
                 std::shared_ptr<const void> keep);
  std::unique_ptr<std::unordered_map<std::string, int, NameHash, NameEq>> decls;
  Ref<Env> compHost;
  Value builtins;  // a Dict, or None
  Value linked;    // the Dict of LinkDict, or None
  bool isClassBody = false;
  bool isModuleRoot = false;
  // A host's namespace that the user code it runs must not reach: the
  // functions defined in it refuse the attributes that lead back into it
  // (funcintrospect.h).
  bool sealed = false;
  // A module or exec() namespace made while user code ran
  // (confine::UserRun). While user code runs, functions of the other
  // module namespaces (the host's own module instances) are treated as
  // sealed: their namespaces hold the host's modules.
  bool forUserCode = false;
  bool hasLocals = false;

 private:
  void MakeMap();
  Value* findCell(std::string_view name);

  NameMap vars;
  // While the captured names' values live in `cells` (no map yet): their
  // names, and the owner of the text they point into.
  const std::string_view* cellNames = nullptr;
  std::shared_ptr<const void> cellKeep;
};

inline Ref<Env> NewEnv(Ref<Env> parent = nullptr) { return New<Env>(std::move(parent)); }

// Builtins that stay resolvable from the full builtins under a restricted
// builtins dict: the front end's rewritings refer to them.
bool IsLoweringBuiltinName(std::string_view name);

}  // namespace object
