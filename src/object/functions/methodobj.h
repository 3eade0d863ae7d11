// The values of the method machinery: bound methods, the staticmethod and
// classmethod wrappers, properties and super objects.
//
// All five are immutable once made (a property's getter/setter/deleter
// methods make a new property). An accessor or wrapped callable that was
// never given is "absent", held as the Unbound marker, which scripts can
// never store; an explicit None is kept as None.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "object/classes/class.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class BoundMethod final : public Container {
 public:
  static constexpr Kind kKind = Kind::BoundMethod;
  BoundMethod(Value self, Value fn) : Container(kKind), self(std::move(self)), fn(std::move(fn)) {}
  std::string_view TypeName() const override { return "method"; }
  void Traverse(Visitor& v) override {
    if (self.IsHeap()) v.Visit(self.obj());
    if (fn.IsHeap()) v.Visit(fn.obj());
  }

  const Value self;  // the receiver: an instance, or a class for a class method
  const Value fn;    // called with self first
};

// staticmethod(f) and classmethod(f) share one shape; the kind tells them
// apart.
class StaticMethod final : public Container {
 public:
  static constexpr Kind kKind = Kind::StaticMethod;
  explicit StaticMethod(Value fn) : Container(kKind), fn(std::move(fn)) {}
  std::string_view TypeName() const override { return "staticmethod"; }
  void Traverse(Visitor& v) override {
    if (fn.IsHeap()) v.Visit(fn.obj());
  }
  const Value fn;  // Unbound when absent
};

class ClassMethod final : public Container {
 public:
  static constexpr Kind kKind = Kind::ClassMethod;
  explicit ClassMethod(Value fn) : Container(kKind), fn(std::move(fn)) {}
  std::string_view TypeName() const override { return "classmethod"; }
  void Traverse(Visitor& v) override {
    if (fn.IsHeap()) v.Visit(fn.obj());
  }
  const Value fn;  // Unbound when absent
};

class Property final : public Container {
 public:
  static constexpr Kind kKind = Kind::Property;
  Property() : Container(kKind) {}
  std::string_view TypeName() const override { return "property"; }
  void Traverse(Visitor& v) override {
    for (const Value* x : {&getter, &setter, &deleter, &doc})
      if (x->IsHeap()) v.Visit(x->obj());
  }

  // Whether an accessor can be called: neither absent nor None (a property
  // made with fset=None has no setter, as in the language's own property).
  static bool Usable(const Value& accessor) { return !accessor.IsUnbound() && !accessor.IsNone(); }

  Value getter = Value::Unbound();
  Value setter = Value::Unbound();
  Value deleter = Value::Unbound();
  Value doc = Value::Unbound();
  bool doc_from_getter = false;  // doc follows the getter when it is replaced
};

class Super final : public Container {
 public:
  static constexpr Kind kKind = Kind::Super;
  Super(Value self, Ref<Class> start) : Container(kKind), self(std::move(self)), start(std::move(start)) {}
  std::string_view TypeName() const override { return "super"; }
  void Traverse(Visitor& v) override {
    if (self.IsHeap()) v.Visit(self.obj());
    if (start) v.Visit(start.get());
  }

  const Value self;        // instance or class; Unbound when absent
  const Ref<Class> start;  // the search begins after it; null when absent
};

inline Ref<BoundMethod> NewBoundMethod(Value self, Value fn) {
  return New<BoundMethod>(std::move(self), std::move(fn));
}

// Representations. A bound method shows its receiver with the full repr
// protocol (errors dropped) and is cut to "<bound method>" when it is met
// again inside its own representation.
std::string BoundMethodRepr(const BoundMethod& m);
std::string WrapperRepr(const Value& wrapper);  // staticmethod / classmethod
std::string SuperRepr(const Super& s);

// The classes a super object searches: the MRO of the receiver's class (or
// of start when there is no receiver class) after start; when start is not
// in it, start's own MRO without start. Valid while the classes live.
std::span<Class* const> superMRO(Class* start, const Value& self);
// The raw value the first of those classes holds under name, or null.
const Value* superAttr(Class* start, const Value& self, const Str* name);

// The getter's __doc__, or Unbound when there is no getter, the read fails
// or it gives None.
Value getterDoc(const Value& getter);
// Fills a new property's docstring: the given doc, else the getter's.
Ref<Property> PropWithDoc(Ref<Property> p, const Value& doc);
// Whether any present accessor is marked abstract.
bool propIsAbstract(const Property& p);

}  // namespace object
