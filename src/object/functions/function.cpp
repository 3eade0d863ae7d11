/*
 * Reports a function's references to a visitor, drops them on request, and stores its attributes.
 * Attributes sit in a light map until AttrDict moves them into a Dict; GetAttrLocal and
 * SetAttrLocal test for that Dict first, so a name is never looked up in both. The interned values
 * stay apart, and AttrDict does not copy them.
 */
#include "object/functions/function.h"

#include "object/containers/dict.h"
#include "object/text/str.h"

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
  if (interned)
    for (auto& [name, val] : *interned)
      if (val.IsHeap()) v.Visit(val.obj());
  if (walrusEnv) v.Visit(walrusEnv.get());
}

void Function::NoteDefaults() {
  uint32_t n = 0;
  // Stops at the first parameter from the end without a default: for (a, b=1, c=2) the count is 2,
  // for (a=1, *, b) it is 0.
  for (size_t i = params.size(); i > 0 && HasDefault(i - 1); i--) n++;
  defaultsRun = n;
}

void Function::Clear() {
  // Members are emptied into locals that die on return, so a destructor that reaches this function
  // again finds no half-released state.
  std::vector<Value> d;
  d.swap(defaults);
  defaultsRun = 0;
  Ref<Env> e = std::move(env), w = std::move(walrusEnv);
  Value o = std::move(owner), ad = std::move(attrsD);
  owner = Value();
  attrsD = Value();
  std::unique_ptr<NameMap> a = std::move(attrs);
  std::unique_ptr<NameMap> in = std::move(interned);
}

const Value* Function::GetAttrLocal(std::string_view attr) const {
  if (auto* d = attrsD.dyn<Dict>()) {
    // A str key always hashes, so the lookup cannot fail.
    Result<Value*> slot = d->Lookup(Value(NewStr(attr)));
    return slot.ok() ? slot.value() : nullptr;
  }
  if (!attrs) return nullptr;
  auto it = attrs->find(attr);
  return it == attrs->end() ? nullptr : &it->second;
}

void Function::SetAttrLocal(std::string_view attr, Value v) {
  if (auto* d = attrsD.dyn<Dict>()) {
    (void)d->Set(Value(NewStr(attr)), std::move(v));
    return;
  }
  if (!attrs) attrs = std::make_unique<NameMap>();
  auto it = attrs->find(attr);
  // Assigned explicitly because emplace would keep the old value of an existing name.
  if (it != attrs->end()) it->second = std::move(v);
  else attrs->emplace(std::string(attr), std::move(v));
}

Value Function::AttrDict() {
  if (attrsD.IsNone()) {
    auto d = NewDict();
    if (attrs)
      for (auto& [name, val] : *attrs) (void)d->Set(Value(NewStr(name)), val);
    attrs.reset();
    attrsD = Value(d);
  }
  return attrsD;
}

// Null means either no map yet or no such name; a read never creates the map.
const Value* Function::InternedAttr(std::string_view attr) const {
  if (!interned) return nullptr;
  auto it = interned->find(attr);
  return it == interned->end() ? nullptr : &it->second;
}

void Function::SetInternedAttr(std::string_view attr, Value v) {
  if (!interned) interned = std::make_unique<NameMap>();
  auto it = interned->find(attr);
  if (it != interned->end()) it->second = std::move(v);
  else interned->emplace(std::string(attr), std::move(v));
}

}  // namespace object
