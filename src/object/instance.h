// Instances of classes.
//
// Fields live in a compact slot array whose positions come from the class's
// FieldLayout (one map per class, one array per instance), so the many small
// record objects of scripts and native modules stay cheap.
// Unset slots hold the unbound marker, which scripts can never store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "object/class.h"
#include "object/intern.h"
#include "object/value.h"

namespace object {

class Instance final : public Obj {
 public:
  static constexpr Kind kKind = Kind::Instance;

  explicit Instance(Ref<Class> cls) : Obj(kKind), cls_(std::move(cls)) {}
  // The class's name.
  std::string_view TypeName() const override { return cls_->name; }
  void Traverse(Visitor& v) override;

  Class* cls() const { return cls_.get(); }
  // "<NAME object>", the representation when the class defines no __repr__.
  std::string Repr() const { return "<" + cls_->name + " object>"; }

  // Field access by interned name.
  const Value* FindField(const Str* name) const;
  void SetField(const Ref<Str>& name, Value value);
  bool DeleteField(const Str* name);
  // Convenience forms that intern the name.
  const Value* FindField(std::string_view name) const { return FindField(Intern(name).get()); }
  void SetField(std::string_view name, Value value) { SetField(Intern(name), std::move(value)); }

  // The names of the fields set on this instance.
  std::vector<Ref<Str>> FieldNames() const;


  // Identity number for hashing: drawn on first use, never 0, never changes.
  int64_t IdentityHash();

  // Payload of an instance of a class derived from a built-in type; None
  // when absent.
  Value payload;

 private:
  Ref<Class> cls_;
  std::vector<Value> slots_;
  int64_t hid_ = 0;
};

// Draws the next process-wide identity number (1, 2, ...); shared with the
// hashing of other identity-hashed values.
int64_t NextIdentityNumber();

inline Ref<Instance> NewInstance(Class* cls) { return New<Instance>(Ref<Class>(cls)); }

}  // namespace object
