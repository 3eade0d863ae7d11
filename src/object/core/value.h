// Values of the language.
//
// A Value is a 16-byte tagged handle: None, booleans, every int64 and every
// float live inline (no allocation for small-int and float arithmetic); all
// other values are heap records derived from Obj, reached through an owning
// pointer. Integers outside int64 are BigInt records: an Int is "inline int64
// or BigInt", and BigInt records never hold a value that fits int64, so code
// that sees a BigInt knows it is out of range.
//
// Reference counting is intrusive and non-atomic: script code runs on one OS
// thread (generators are fibers on that thread). Copying a Value retains,
// destroying releases; `const Value&` is the borrowed form. Every record that
// can hold references derives from Container and overrides Traverse (and,
// when it can be changed after creation, Clear), so the cycle collector
// (collector.h) can find and break reference cycles.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "object/core/freelist.h"

namespace object {

enum class Kind : uint8_t {
#define X(name) name,
#include "object/core/kinds.def"
#undef X
};

const char* KindName(Kind k);

class Obj;

// Called by Traverse once per reference a record holds.
class Visitor {
 public:
  virtual void Visit(Obj* child) = 0;

 protected:
  ~Visitor() = default;
};

namespace internal {
// Heap records alive in the process: a debug figure for tests (a workload
// that leaves nothing behind brings it back to where it started).
inline int64_t live_records = 0;
}  // namespace internal

inline int64_t LiveRecords() { return internal::live_records; }

// Header of every heap record.
class Obj {
 public:
  explicit Obj(Kind k) : kind_(k) { ++internal::live_records; }
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
  virtual ~Obj() { --internal::live_records; }
  // Records come from the per-size free lists (freelist.h); the virtual
  // destructor hands back the dynamic type's size.
  static void* operator new(size_t n) { return FreeBlocks::Take(n); }
  static void operator delete(void* p, size_t n) { FreeBlocks::Give(p, n); }

  // The name of the value's type as scripts see it ("int", "str", a class
  // name for instances); the key of the method registries.
  virtual std::string_view TypeName() const = 0;
  // Reports every reference this record owns, each exactly once. Leaf
  // records keep the default. Reporting a reference the record does not own
  // would let the collector free a live record.
  virtual void Traverse(Visitor&) {}
  // Drops the references a later change could have made part of a cycle,
  // so the collector can break a cycle of garbage. The record stays valid
  // (it is read or destroyed afterwards); no script code may run. Records
  // whose references are all fixed at creation keep the default: a cycle
  // always passes through some record that was changed after creation.
  virtual void Clear() {}
  // A native record's own representation (a module's value type that is not
  // an instance); false keeps the generic "<type object>" form.
  virtual bool AppendNativeRepr(std::string&) const { return false; }

  Kind kind() const { return kind_; }
  uint32_t refcount() const { return refs_; }
  void Retain() { ++refs_; }
  // g++ 12 reports a false -Warray-bounds (and, for a moved-from Result, a
  // false -Wnonnull) here when a Value holding an inline int is destroyed
  // after inlining; the heap branch is never taken.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wnonnull"
  void Release() {
    if (--refs_ == 0) Destroy();
  }
#pragma GCC diagnostic pop

  // Whether the record derives from Container (the collector may track it).
  bool IsContainer() const { return container_; }
  // Whether some weak reference names the record (weakref.h).
  bool weakly_referenced() const { return weak_; }

 private:
  friend class Container;
  friend class WeakTable;
  // Out of line: keeps Release small where it is inlined. Frees the record,
  // or queues it when records are already being freed deeper than a fixed
  // nesting, so dropping a deep structure never recurses without bound.
  [[gnu::noinline]] void Destroy();

  uint32_t refs_ = 0;
  Kind kind_;

 protected:
  // Free bits for records' own flags (kept here so they cost no extra word);
  // mutable because lazily filled caches set their flags through const access.
  mutable uint8_t bits_ = 0;

 private:
  bool container_ = false;
  // In the header's last spare byte, so weak references cost records nothing.
  bool weak_ = false;
};

static_assert(sizeof(Obj) == 16, "the record header must stay two words");

// A record that can hold references: New links it into the collector's
// youngest generation (collector.h); records made with plain `new` (the
// process-wide classes) stay untracked and are never collected.
class Container : public Obj {
 public:
  // Inline: most records freed (a display's tuple) were never tracked, and
  // their release then makes no call for it.
  ~Container() override {
    if (gc_next_ != nullptr) Untrack();
  }
  bool tracked() const { return gc_next_ != nullptr; }

 protected:
  explicit Container(Kind k) : Obj(k) { container_ = true; }

 private:
  friend class Collector;
  [[gnu::noinline]] void Untrack();
  Container* gc_next_ = nullptr;
  // The previous record of the generation list; during a collection the
  // trial reference count and the collection's marks (collector.cpp).
  uintptr_t gc_prev_ = 0;
};

// Links a new container into the youngest generation and, when enough
// containers were made since the last collection, runs one (collector.cpp).
void TrackNew(Container* c);

// Owning pointer to a heap record of a known type.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(T* p) : p_(p) {
    if (p_) p_->Retain();
  }
  Ref(const Ref& o) : p_(o.p_) {
    if (p_) p_->Retain();
  }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.get()) {
    if (p_) p_->Retain();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(Ref<U>&& o) noexcept : p_(o.release()) {}
  ~Ref() {
    if (p_) p_->Release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T* release() { return std::exchange(p_, nullptr); }
  bool operator==(const Ref& o) const { return p_ == o.p_; }

 private:
  T* p_ = nullptr;
};

// Allocates a record and hands back its first owning reference; a
// container is tracked once it is fully built and owned.
// A record whose size depends on its contents (Tuple) is made by its own
// Create.
template <class T, class... A>
Ref<T> New(A&&... args) {
  if constexpr (requires { T::Create(std::forward<A>(args)...); }) {
    return T::Create(std::forward<A>(args)...);
  } else {
    Ref<T> r(new T(std::forward<A>(args)...));
    if constexpr (std::is_base_of_v<Container, T>) TrackNew(r.get());
    return r;
  }
}

template <class T>
class Result;

class Value {
 public:
  enum class Tag : uint8_t { None, Bool, Int, Float, Ellipsis, NotImplemented, Unbound, Heap };

  Value() : tag_(Tag::None), i_(0) {}
  Value(const Value& o) : tag_(o.tag_), i_(o.i_) {
    if (tag_ >= Tag::Heap) p_->Retain();
  }
  Value(Value&& o) noexcept : tag_(o.tag_), i_(o.i_) { o.tag_ = Tag::None; }
  template <class T>
  Value(const Ref<T>& r) : Value(static_cast<Obj*>(r.get())) {}
  template <class T>
  Value(Ref<T>&& r) {
    Obj* p = r.release();
    if (p) {
      tag_ = Tag::Heap;
      p_ = p;
    } else {
      tag_ = Tag::None;
      i_ = 0;
    }
  }
  explicit Value(Obj* p) {
    if (p) {
      tag_ = Tag::Heap;
      p_ = p;
      p->Retain();
    } else {
      tag_ = Tag::None;
      i_ = 0;
    }
  }
  ~Value() {
    if (tag_ >= Tag::Heap) p_->Release();
  }
  Value& operator=(const Value& o) {
    Value t(o);
    swap(t);
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    Value t(std::move(o));
    swap(t);
    return *this;
  }
  void swap(Value& o) noexcept {
    std::swap(tag_, o.tag_);
    std::swap(i_, o.i_);
  }

  static Value None() { return Value(); }
  static Value Bool(bool b) {
    Value v;
    v.tag_ = Tag::Bool;
    v.i_ = b ? 1 : 0;
    return v;
  }
  static Value Int(int64_t i) {
    Value v;
    v.tag_ = Tag::Int;
    v.i_ = i;
    return v;
  }
  static Value Float(double f) {
    Value v;
    v.tag_ = Tag::Float;
    v.f_ = f;
    return v;
  }
  static Value Ellipsis() { return Singleton(Tag::Ellipsis); }
  static Value NotImplemented() { return Singleton(Tag::NotImplemented); }
  static Value Unbound() { return Singleton(Tag::Unbound); }

  Tag tag() const { return tag_; }
  bool IsNone() const { return tag_ == Tag::None; }
  bool IsBool() const { return tag_ == Tag::Bool; }
  bool IsSmallInt() const { return tag_ == Tag::Int; }  // int64 form of an Int
  bool IsFloat() const { return tag_ == Tag::Float; }
  bool IsEllipsis() const { return tag_ == Tag::Ellipsis; }
  bool IsNotImplemented() const { return tag_ == Tag::NotImplemented; }
  bool IsUnbound() const { return tag_ == Tag::Unbound; }
  bool IsHeap() const { return tag_ == Tag::Heap; }
  bool Is(Kind k) const { return tag_ == Tag::Heap && p_->kind() == k; }
  // Any integer: the int64 form or a BigInt record (not bool).
  bool IsInt() const { return tag_ == Tag::Int || Is(Kind::BigInt); }

  bool AsBool() const {
    assert(tag_ == Tag::Bool);
    return i_ != 0;
  }
  int64_t AsSmallInt() const {
    assert(tag_ == Tag::Int);
    return i_;
  }
  double AsFloat() const {
    assert(tag_ == Tag::Float);
    return f_;
  }
  Obj* obj() const {
    assert(tag_ == Tag::Heap);
    return p_;
  }
  // The heap record as its concrete type; the caller has checked the kind.
  template <class T>
  T* as() const {
    assert(tag_ == Tag::Heap && p_->kind() == T::kKind);
    return static_cast<T*>(p_);
  }
  // The heap record as its concrete type, or null for any other value.
  template <class T>
  T* dyn() const {
    return tag_ == Tag::Heap && p_->kind() == T::kKind ? static_cast<T*>(p_) : nullptr;
  }

  // Identity (`is`): the same inline payload or the same record.
  bool Identical(const Value& o) const {
    if (tag_ != o.tag_) return false;
    if (tag_ == Tag::Float) return std::memcmp(&f_, &o.f_, sizeof f_) == 0;
    return i_ == o.i_;
  }
  // Raw bits for hashing identity (id()).
  uint64_t raw() const { return static_cast<uint64_t>(i_); }

 private:
  template <class T>
  friend class Result;
  // Never seen outside Result<Value>: a failed result, whose record is the
  // error's box. Above Heap, so copies and destruction count the box's
  // references as they count a heap record's.
  static constexpr Tag kErrorTag = static_cast<Tag>(static_cast<uint8_t>(Tag::Heap) + 1);

  static Value Singleton(Tag t) {
    Value v;
    v.tag_ = t;
    return v;
  }

  Tag tag_;
  union {
    int64_t i_;
    double f_;
    Obj* p_;
  };
};

static_assert(sizeof(Value) == 16, "Value must stay two words");

// The type name of any value ("int", "NoneType", a class's name, ...).
std::string_view TypeName(const Value& v);

}  // namespace object
