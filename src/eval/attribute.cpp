// Attribute expressions, attribute targets of assignments and del, and
// method calls.
//
// `obj.m(args)` does not evaluate `obj.m` into a bound method: the receiver
// is looked up with LookupMethod, and a plain function found on the
// instance's class is called with the receiver put in front of the
// arguments, on the C++ stack for short calls, so an ordinary method call
// allocates nothing here. Attribute and keyword names are interned once per
// syntax-tree node and kept on the node.
#include <new>

#include "eval/callargs.h"
#include "eval/compiled.h"
#include "eval/fieldsite.h"
#include "eval/interp.h"
#include "object/classes/attr.h"
#include "object/functions/builtinmethod.h"
#include "object/classes/create.h"
#include "object/classes/descriptor.h"
#include "object/containers/dict.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/iteration/iter.h"
#include "object/functions/methodobj.h"
#include "object/functions/methodregistry.h"
#include "object/namespaces/module.h"

namespace eval {

using namespace object;

namespace {

// The interned Str of a name of the syntax tree, made on the node's first
// evaluation and kept on it (interned records live for the process).
Str* internedName(ast::InternedName& cache, std::string_view name) {
  if (cache.str == nullptr) [[unlikely]]
    cache.str = Intern(name).get();
  return static_cast<Str*>(cache.str);
}

// Built-in values whose attribute reads depend on their type alone (no data
// attributes, no fields of their own), so a method found for one value
// serves every value of the type.
bool typeOnlyMethods(const Value& v) {
  if (!v.IsHeap()) return false;
  switch (v.obj()->kind()) {
    case Kind::Str:
    case Kind::List:
    case Kind::Dict:
    case Kind::Set:
    case Kind::Bytes:
    case Kind::File:
    case Kind::ByteArray:
    case Kind::Generator: return true;  // send, throw, close: a driver's loop calls them per item
    default: return false;
  }
}

// The method-cache key of a receiver whose attribute reads depend on its
// type alone: the type name's text for those records, a fixed key for
// inline ints and floats (whose methods, such as bit_length, are the
// type's; bools keep the general path, their methods read them as ints).
// Null for every other receiver.
constexpr char kIntKey = 0, kFloatKey = 0, kStrKey = 0, kListKey = 0, kDictKey = 0;

[[gnu::noinline]] const void* otherTypeOnlyKey(const Value& v) {
  return typeOnlyMethods(v) ? v.obj()->TypeName().data() : nullptr;
}

// Inline: every cached method call site asks it of its receiver.
[[gnu::always_inline]] inline const void* typeOnlyKey(const Value& v) {
  if (v.IsSmallInt()) return &kIntKey;
  if (v.IsFloat()) return &kFloatKey;
  if (!v.IsHeap()) return nullptr;
  // The commonest receivers' kinds have one type name each: no virtual
  // call to read it.
  switch (v.obj()->kind()) {
    case Kind::Str: return &kStrKey;
    case Kind::List: return &kListKey;
    case Kind::Dict: return &kDictKey;
    default: return otherTypeOnlyKey(v);
  }
}

// An attribute of a module through the site's cache: a module attribute
// is its namespace's binding when there is one (nothing of the module can
// take the read over), and the namespace's key stamp proves the binding
// is still in the place found. Null when obj is no module or the name is
// not bound there.
const Value* moduleAttr(const ast::Attribute* a, const Value& obj, const Str* name) {
  auto* m = obj.dyn<Module>();
  if (m == nullptr) return nullptr;
  ast::ModuleAttrCache& mc = a->Module;
  NameMap& ns = m->Ns();
  if (mc.ns == m->globals.get() && mc.stamp == ns.stamp()) return static_cast<const Value*>(mc.slot);
  auto it = ns.find(name->view());
  if (it == ns.end()) return nullptr;
  mc = ast::ModuleAttrCache{m->globals.get(), ns.stamp(), &it->second};
  return &it->second;
}

// Calls with fewer arguments than this evaluate them into a buffer on the
// C++ stack.
constexpr size_t kInline = 8;

// Up to kInline arguments, each constructed only when it is evaluated (a
// default-made array would write and destroy every entry on each call).
class InlineArgs {
 public:
  InlineArgs() = default;
  InlineArgs(const InlineArgs&) = delete;
  InlineArgs& operator=(const InlineArgs&) = delete;
  // Inline: an outlined destructor cost a call on every method call.
  [[gnu::always_inline]] ~InlineArgs() {
    for (size_t i = 0; i < n_; i++) data()[i].~Value();
  }
  void push(Value v) { new (data() + n_++) Value(std::move(v)); }
  Args args() { return Args(data(), n_); }
  // A call of a script function with the arguments pushed: the buffer
  // becomes the callee's slots when they fit, else they are copied.
  Result<Value> callInto(Interp& in, Function* fn) {
    const size_t na = n_;
    if (!TakesSlots(*fn, na)) return in.callFunction(fn, args(), {});
    const size_t n = SlotCount(*fn);
    if (n > kInline) return in.callFunction(fn, args(), {});
    FillSlots(*fn, data(), na, n);
    n_ = n;
    return in.RunFunction(fn, data(), na);
  }

 private:
  Value* data() { return std::launder(reinterpret_cast<Value*>(raw_)); }
  alignas(Value) unsigned char raw_[kInline * sizeof(Value)];
  size_t n_ = 0;
};

// The class attribute a read or method call on an instance finds through
// the site's cache, exactly when the attribute protocol would find it on
// the class: same class and class epoch, no __dict__ and no new field slot
// on the instance. Null on a miss; the caller checks what the place holds
// now (a rebinding in the class namespace changes it in place).
// The place a site's class cache names for `__class__` read from an
// instance whose classes do not define it: the answer is the instance's
// class. Holds None, so the method-call paths, which want a function
// there, take their general path.
const Value kInstanceClass;

const Value* cachedClassPlace(const ast::Attribute* a, Instance* inst) {
  Class* cls = inst->cls();
  const ast::InstanceMethodCache* ic = a->InstanceMethod.Find(cls);
  if (ic == nullptr || ic->epoch != AttrMap::Epoch() || inst->has_dict() || cls->layout.size() != ic->layoutSize)
    return nullptr;
  return static_cast<const Value*>(ic->place);
}

// A native method the interpreter's call would run as it is: no unbound
// form, no bool receiver turned int.
const BuiltinMethod* plainNative(const Value& v) {
  auto* bm = v.dyn<BuiltinMethod>();
  return bm != nullptr && bm->Plain() ? bm : nullptr;
}

// A class attribute that an instance read answers with the stored value
// itself (the protocol binds nothing to it): not a function or method, not
// a property, class or static method, and no instance (which may be a
// descriptor).
bool plainClassValue(const Value& v) {
  if (!v.IsHeap()) return true;
  switch (v.obj()->kind()) {
    case Kind::Function:
    case Kind::BoundMethod:
    case Kind::BuiltinMethod:
    case Kind::ClassMethod:
    case Kind::StaticMethod:
    case Kind::Property:
    case Kind::Instance: return false;
    default: return true;
  }
}

// Whether a class attribute is what the site caches: a function or plain
// native method (method calls), a property whose getter is one of those or
// a plain value (reads).
bool cacheableClassAttr(const Value& v) {
  if (v.Is(Kind::Function) || plainNative(v) || plainClassValue(v)) return true;
  auto* p = v.dyn<Property>();
  return p != nullptr && (p->getter.Is(Kind::Function) || plainNative(p->getter));
}

// A class attribute that an instance read binds to the instance (a
// function or plain native method: `f = self.method`), as the protocol's
// binding does; __new__ stays unbound whatever it holds.
bool bindsAsMethod(const Value& v, const Str* name) {
  return name != names::new_() && (v.Is(Kind::Function) || plainNative(v));
}

// Records the class attribute the protocol found for an instance, when
// nothing but the class can answer the name: no __getattribute__, no
// __dict__, no field slot of the name.
void fillClassPlace(const ast::Attribute* a, Instance* inst, const Str* name) {
  Class* cls = inst->cls();
  if (inst->has_dict() || cls->layout.IndexOf(name) >= 0 || name == names::dict() ||
      name == names::annotations() || classLookup(cls, names::getattribute()) != nullptr)
    return;
  const Value* place = classLookup(cls, name);
  if (place == nullptr && name == names::class_()) place = &kInstanceClass;
  if (place == nullptr || (place != &kInstanceClass && !cacheableClassAttr(*place))) return;
  a->InstanceMethod.For(cls) = ast::InstanceMethodCache{cls, AttrMap::Epoch(), place, cls->layout.size()};
}

// Whether the site keeps the class attribute the protocol just answered a
// read of an instance with: a plain value, a method, or a property when
// there is no __getattr__ (a getter's AttributeError may end there); for
// `__class__` the instance's class.
void keepClassAnswer(const ast::Attribute* a, Instance* inst, const Str* name) {
  Class* cls = inst->cls();
  const Value* place = classLookup(cls, name);
  if (place == nullptr ? name == names::class_()
                       : (plainClassValue(*place) || bindsAsMethod(*place, name) ||
                          (place->Is(Kind::Property) && classLookup(cls, names::getattr()) == nullptr)))
    fillClassPlace(a, inst, name);
}

// The place a getattr or hasattr site's class cache names for a name the
// instances of a class lack (no class place is this one).
const Value kNoAttribute;

// Records that the protocol found nothing for the name on an instance,
// when nothing could answer it later without moving the epoch or growing
// the layout: no __getattribute__ or __getattr__, no class attribute of
// the name, no field slot of it, no __dict__ and no built-in value inside.
void keepMiss(const ast::Attribute* a, Instance* inst, const Str* name) {
  Class* cls = inst->cls();
  if (inst->has_dict() || !inst->payload.IsNone() || cls->layout.IndexOf(name) >= 0 ||
      classLookup(cls, name) != nullptr || classLookup(cls, names::getattribute()) != nullptr ||
      classLookup(cls, names::getattr()) != nullptr)
    return;
  a->InstanceMethod.For(cls) = ast::InstanceMethodCache{cls, AttrMap::Epoch(), &kNoAttribute, cls->layout.size()};
}

// An instance read that the site's field cache did not answer: a class
// attribute from the site's cache (a property's getter called with the
// instance, as the protocol calls it, or a plain value), else the full
// protocol, after which the site keeps what the class answered. `place`
// is the site's cached class place (cachedClassPlace), or null.
Result<Value> readThroughClass(Interp& in, const ast::Attribute* a, Instance* inst, const Value& obj,
                               const Str* name, const Value* place) {
  if (place != nullptr && place != &kNoAttribute) {
    if (place == &kInstanceClass) return Value(Ref<Class>(inst->cls()));
    if (auto* p = place->dyn<Property>()) {
      Value getter = p->getter;  // held: the getter may replace the property
      if (getter.Is(Kind::Function)) return in.Call(getter, Args(&obj, 1), {});
      if (const BuiltinMethod* bm = plainNative(getter)) return bm->CallPlain(Args(&obj, 1));
    } else if (plainClassValue(*place)) {
      return *place;
    } else if (bindsAsMethod(*place, name)) {
      return Value(NewBoundMethod(obj, *place));
    }
  }
  Result<Value> r = GetAttr(obj, name);
  if (r.ok()) keepClassAnswer(a, inst, name);
  return r;
}

// The field a read finds in its slot when the class has no
// __getattribute__ and the instance no __dict__ (fields come before class
// attributes); the site keeps the slot. Null when the slot holds nothing.
const Value* readFieldSlot(const ast::Attribute* a, Instance* inst, const Str* name) {
  Class* cls = inst->cls();
  if (classLookup(cls, names::getattribute()) != nullptr || inst->has_dict()) return nullptr;
  int64_t slot = cls->layout.IndexOf(name);
  const Value* v = slot >= 0 ? inst->FieldAt(slot) : nullptr;
  if (v != nullptr) a->Field.For(cls) = ast::FieldCache{cls, AttrMap::Epoch(), slot, true, false};
  return v;
}

bool plainArgs(const ast::Call* c) {
  for (const ast::Expr* a : c->Args)
    if (ast::Is<ast::Starred>(a)) return false;
  for (const ast::Keyword& k : c->Keywords)
    if (k.Name.empty()) return false;
  return true;
}

}  // namespace

// The arguments of a call: starred items expanded, ** dictionaries spread
// (shared by the general call path and method calls).
Status collectCallArgs(Interp& in, const ast::Call* c, Frame& f, std::vector<Value>& args,
                       std::vector<Kwarg>& kwargs) {
  return CollectCallArgs(c, [&](const ast::Expr* e, uint32_t) { return in.eval(e, f); }, args, kwargs);
}

Result<Value> Interp::evalAttribute(const ast::Attribute* a, Frame& f) {
  Value obj = TRY(eval(a->Value, f));
  return readAttribute(a, obj);
}

Result<Value> Interp::readAttribute(const ast::Attribute* a, const Value& obj) {
  Str* name = internedName(a->Interned, a->Name);
  if (const Value* v = moduleAttr(a, obj, name)) return *v;
  if (auto* inst = obj.dyn<Instance>()) {
    Class* cls = inst->cls();
    const ast::FieldCache* fc = a->Field.Find(cls);
    const Value* place = nullptr;
    if (fc != nullptr && fc->read && fc->epoch == AttrMap::Epoch()) {
      if (const Value* v = inst->FieldAt(fc->slot)) return *v;
    } else if ((place = cachedClassPlace(a, inst)) != nullptr) {
      // The class cache was filled only for a name that is no field of the
      // class's layout, without __getattribute__, and it holds while the
      // epoch and layout do: the field look-up would find nothing
      // (`getrandbits = self.getrandbits`).
    } else if (const Value* v = readFieldSlot(a, inst, name)) {
      return *v;
    }
    return readThroughClass(*this, a, inst, obj, name, place != nullptr ? place : cachedClassPlace(a, inst));
  }
  return GetAttr(obj, name);
}

Result<std::optional<Value>> Interp::lookupAttribute(const ast::Attribute* a, const Value& obj) {
  Str* name = internedName(a->Interned, a->Name);
  if (const Value* v = moduleAttr(a, obj, name)) return std::optional<Value>(*v);
  auto* inst = obj.dyn<Instance>();
  if (inst == nullptr) return GetAttrOpt(obj, name);
  if (const Value* v = CachedFieldRead(a, obj)) return std::optional<Value>(*v);
  if (const Value* place = cachedClassPlace(a, inst)) {
    if (place != &kNoAttribute) {
      Result<Value> r = readThroughClass(*this, a, inst, obj, name, place);
      if (r.is_error() && isAttributeErr(r.error())) return std::optional<Value>();
      return std::optional<Value>(TRY(std::move(r)));
    }
    if (inst->payload.IsNone()) return std::optional<Value>();
  }
  if (const Value* v = readFieldSlot(a, inst, name)) return std::optional<Value>(*v);
  std::optional<Value> r = TRY(GetAttrOpt(obj, name));
  if (r) keepClassAnswer(a, inst, name);
  else keepMiss(a, inst, name);
  return r;
}

Status Interp::assignAttribute(const ast::Attribute* a, Value v, Frame& f) {
  Value obj = TRY(eval(a->Value, f));
  return writeAttribute(a, obj, std::move(v));
}

Status Interp::writeAttribute(const ast::Attribute* a, const Value& obj, Value v) {
  Str* name = internedName(a->Interned, a->Name);
  auto* inst = obj.dyn<Instance>();
  if (inst == nullptr) return SetAttr(obj, name, std::move(v));
  Class* cls = inst->cls();
  if (const ast::FieldCache* fc = WritableField(a, inst); fc != nullptr && inst->SetFieldAt(fc->slot, v))
    return Ok();
  TRY(SetAttr(obj, name, std::move(v)));
  // A plain store lands in the field's slot when nothing on the class can
  // take it over: no __setattr__, no class attribute of the name but a
  // plain value (a default, without __slots__; the hit checks it is still
  // one), and no __slots__ rules or ones that declare it.
  const Value* own = inst->has_dict() ? nullptr : classLookup(cls, name);
  if (!inst->has_dict() && classLookup(cls, names::setattr()) == nullptr &&
      (own == nullptr || (StoreGoesPast(*own) && classLookup(cls, names::slots()) == nullptr))) {
    const bool slotted = classLookup(cls, names::slots()) != nullptr;
    int64_t slot = slotted && !instanceHasSlot(cls, name) ? -1 : cls->layout.IndexOf(name);
    if (slot >= 0) {
      uint64_t epoch = AttrMap::Epoch();
      ast::FieldCache& fc = a->Field.For(cls);
      bool read = fc.read && fc.cls == cls && fc.epoch == epoch && fc.slot == slot;
      fc = ast::FieldCache{cls, epoch, slot, read, true, slotted};
      if (own != nullptr) fc.slotsPlace = own;
      if (Value* decl = slotted ? cls->attrs.Find(names::slots()) : nullptr;
          decl != nullptr && (decl->Is(Kind::Str) || decl->Is(Kind::Tuple)) && classDeclaresSlot(cls, name)) {
        cls->attrs.Watch();  // the place stays only while adding a key moves the epoch on
        fc.slotsPlace = decl;
        fc.slotsDecl = decl->obj();
      }
    }
  }
  return Ok();
}

Status Interp::deleteAttribute(const ast::Attribute* a, Frame& f) {
  Value obj = TRY(eval(a->Value, f));
  return DelAttr(obj, internedName(a->Interned, a->Name));
}

namespace {

// The named arguments of a method call without **, through the compiled
// site's children when there is one (they follow the positionals).
Status namedArgs(Interp& in, const ast::Call* c, Frame& f, const CompiledArgs* cargs, std::vector<Kwarg>& kwargs) {
  kwargs.reserve(c->Keywords.size);
  for (uint32_t j = 0; j < c->Keywords.size; j++) {
    const ast::Keyword& k = c->Keywords[j];
    Value v = TRY(cargs ? RunExpr(cargs->args[c->Args.size + j], in, f) : in.eval(k.Value, f));
    kwargs.push_back(Kwarg{Ref<Str>(internedName(k.Interned, k.Name)), std::move(v)});
  }
  return Ok();
}

}  // namespace

Result<Value> Interp::evalMethodCall(const ast::Call* c, const ast::Attribute* a, Frame& f,
                                     const CompiledArgs* cargs) {
  // The receiver and the positional arguments: through the compiled site
  // when a compiled body calls, else by the tree walker.
  Value obj = TRY(cargs ? RunReceiver(*cargs, *this, f) : eval(a->Value, f));
  // The commonest calls stay in this small frame; the rest is
  // methodCallRest's. First a built-in value's method from the site's
  // cache (filled only at sites of plain arguments that fit the buffer),
  // when the receiver is of the cached type itself.
  const ast::NativeMethodCache& mc = a->Method;
  InlineArgs buf;  // one for both paths: a smaller frame
  if (mc.type != nullptr) {
    if ((!mc.keyword || c->Keywords.size == 0) && mc.generation == BuiltinMethodsGeneration() &&
        typeOnlyKey(obj) == mc.type) {
      for (uint32_t i = 0; i < c->Args.size; i++)
        buf.push(TRY(cargs ? RunArgument(cargs->args[i], *this, f) : eval(c->Args[i], f)));
      if (!mc.keyword) return reinterpret_cast<NativeMethod>(mc.fn)(obj, buf.args());
      return reinterpret_cast<NativeKwMethod>(mc.fn)(obj, buf.args(), {});
    }
  } else if (c->Keywords.size == 0 && c->Args.size + 1 <= kInline) {
    // A module's function (`math.sqrt(x)`) through the site's module cache.
    if (obj.Is(Kind::Module)) {
      if (cargs ? cargs->positional : plainArgs(c))
        if (const Value* attr = moduleAttr(a, obj, internedName(a->Interned, a->Name))) {
          Value fn = *attr;  // held: the arguments may rebind it
          for (uint32_t i = 0; i < c->Args.size; i++)
            buf.push(TRY(cargs ? RunArgument(cargs->args[i], *this, f) : eval(c->Args[i], f)));
          if (auto* fun = fn.dyn<Function>()) return buf.callInto(*this, fun);
          return Call(fn, buf.args(), {});
        }
    } else if (Instance* inst = obj.dyn<Instance>()) {
      // An instance's method found through the site's class cache.
      const Value* place = cachedClassPlace(a, inst);
      if (place != nullptr && (place->Is(Kind::Function) || plainNative(*place)) &&
          (cargs ? cargs->positional : plainArgs(c))) {
        Value fn = *place;  // held: the arguments may rebind the method
        buf.push(std::move(obj));
        for (uint32_t i = 0; i < c->Args.size; i++)
          buf.push(TRY(cargs ? RunArgument(cargs->args[i], *this, f) : eval(c->Args[i], f)));
        if (auto* fun = fn.dyn<Function>()) return buf.callInto(*this, fun);
        return fn.as<BuiltinMethod>()->CallPlain(buf.args());
      }
    }
  }
  return methodCallRest(c, a, f, cargs, std::move(obj));
}

// A compiled method call site: the general call. Once the site's cache
// names a built-in value's method (a call made through it filled it) and
// the site passes at most two plain positionals, the site's record takes
// RunNativeMethodCall (or a handler of the method's own) for good.
Result<Value> RunMethodCall(const CExpr* e, Interp& in, Frame& f) {
  auto* c = static_cast<const ast::Call*>(e->node);
  auto* a = static_cast<const ast::Attribute*>(c->Func);
  const CompiledArgs& p = static_cast<const XMethodCall*>(e)->parts;
  if (a->Method.type != nullptr && p.positional && c->Args.size <= 2) [[unlikely]] {
    ExprFn direct = DirectMethodHandler(a->Method, c->Args.size, p);
    const_cast<CExpr*>(e)->run = direct ? direct : RunNativeMethodCall;  // the arena made the record writable
    return e->run(e, in, f);
  }
  return in.evalMethodCall(c, a, f, &p);
}

// A site that called a built-in value's method: a receiver of the cached
// type is called with its arguments in fixed places (no argument buffer to
// fill and empty again); any other receiver takes the general road.
Result<Value> RunNativeMethodCall(const CExpr* e, Interp& in, Frame& f) {
  auto* c = static_cast<const ast::Call*>(e->node);
  auto* a = static_cast<const ast::Attribute*>(c->Func);
  const CompiledArgs& p = static_cast<const XMethodCall*>(e)->parts;
  Value obj = TRY(RunReceiver(p, in, f));
  const ast::NativeMethodCache& mc = a->Method;
  if (mc.generation == BuiltinMethodsGeneration() && typeOnlyKey(obj) == mc.type) [[likely]] {
    // One argument, the commonest shape (`t.startswith("=")`), is made in
    // its own place, with no second place to set up and tear down.
    if (c->Args.size == 1) {
      const Value v0 = TRY(RunArgument(p.args[0], in, f));
      const Args args(&v0, 1);
      if (!mc.keyword) return reinterpret_cast<NativeMethod>(mc.fn)(obj, args);
      return reinterpret_cast<NativeKwMethod>(mc.fn)(obj, args, {});
    }
    Value v[2];
    for (uint32_t i = 0; i < c->Args.size; i++) v[i] = TRY(RunArgument(p.args[i], in, f));
    const Args args(v, c->Args.size);
    if (!mc.keyword) return reinterpret_cast<NativeMethod>(mc.fn)(obj, args);
    return reinterpret_cast<NativeKwMethod>(mc.fn)(obj, args, {});
  }
  return in.methodCallRest(c, a, f, &p, std::move(obj));
}

Result<Value> Interp::methodCallRest(const ast::Call* c, const ast::Attribute* a, Frame& f, const CompiledArgs* cargs,
                                     Value obj) {
  auto arg = [&](uint32_t i) { return cargs ? RunArgument(cargs->args[i], *this, f) : eval(c->Args[i], f); };
  // A built-in value's method from the site's cache: no look-up by name and
  // no bound-method record. The cache is filled only at sites of plain
  // arguments that fit the buffer.
  ast::NativeMethodCache& mc = a->Method;
  Str* name = nullptr;
  if (mc.type != nullptr && mc.generation == BuiltinMethodsGeneration()) {
    const void* key = typeOnlyKey(obj);
    // A subclass instance's payload method (`deps.add(x)` on a set
    // subclass): when neither the instance's fields nor its class hold the
    // name and no __getattribute__ takes the read over, the read is the
    // payload's own (the site caches only names that are no special
    // method's). The payload then stands for the receiver.
    if (auto* inst = key != mc.type ? obj.dyn<Instance>() : nullptr;
        inst != nullptr && mc.type == typeOnlyKey(inst->payload)) {
      name = internedName(a->Interned, a->Name);
      if (inst->FindField(name) == nullptr && classLookup(inst->cls(), name) == nullptr &&
          classLookup(inst->cls(), names::getattribute()) == nullptr) {
        Value payload = inst->payload;  // taken before obj may drop the instance
        obj = std::move(payload);
        key = mc.type;
      }
    }
    if (key == mc.type) {
      InlineArgs buf;
      for (uint32_t i = 0; i < c->Args.size; i++) buf.push(TRY(arg(i)));
      if (!mc.keyword) return reinterpret_cast<NativeMethod>(mc.fn)(obj, buf.args());
      std::vector<Kwarg> kwargs;
      TRY(namedArgs(*this, c, f, cargs, kwargs));
      return reinterpret_cast<NativeKwMethod>(mc.fn)(obj, buf.args(), kwargs);
    }
  }
  if (name == nullptr) name = internedName(a->Interned, a->Name);
  Instance* inst = obj.dyn<Instance>();
  const bool plain = c->Args.size < kInline && plainArgs(c);
  if (inst != nullptr && plain && c->Keywords.size == 0 && c->Args.size + 1 <= kInline) {
    if (const Value* place = cachedClassPlace(a, inst); place && (place->Is(Kind::Function) || plainNative(*place))) {
      Value fn = *place;  // held: the arguments may rebind the method
      InlineArgs buf;
      buf.push(obj);
      for (uint32_t i = 0; i < c->Args.size; i++) buf.push(TRY(arg(i)));
      if (auto* f = fn.dyn<Function>()) return buf.callInto(*this, f);
      return fn.as<BuiltinMethod>()->CallPlain(buf.args());
    }
  }
  const Value* attr = moduleAttr(a, obj, name);
  MethodRef m = attr ? MethodRef{*attr, false} : TRY(LookupMethod(obj, name));
  if (inst != nullptr && m.self_first && (m.callable.Is(Kind::Function) || plainNative(m.callable)))
    fillClassPlace(a, inst, name);
  // The value whose type's table method the read found: the receiver, or
  // a subclass instance's payload.
  const Value& tableRecv = inst != nullptr ? inst->payload : obj;
  if (auto* bm = m.callable.dyn<BuiltinMethod>(); bm && typeOnlyKey(tableRecv) != nullptr && !m.self_first) {
    // Cached only when the read bound the type's own table method to this
    // very value; a positional method with keyword arguments at the site
    // keeps the general call, which maps the keywords onto positions.
    if (plain && bm->recv.Identical(tableRecv) && bm->unbound_of.empty() && !bm->bool_as_int &&
        !name->view().starts_with("__") && (bm->kwfn != nullptr || c->Keywords.size == 0)) {
      mc.type = typeOnlyKey(tableRecv);
      mc.generation = BuiltinMethodsGeneration();
      mc.keyword = bm->kwfn != nullptr;
      mc.fn = mc.keyword ? reinterpret_cast<void (*)()>(bm->kwfn) : reinterpret_cast<void (*)()>(bm->fn);
    }
  }
  size_t lead = m.self_first ? 1 : 0;
  if (plain && c->Args.size + lead <= kInline) {
    InlineArgs buf;
    if (m.self_first) buf.push(obj);
    for (uint32_t i = 0; i < c->Args.size; i++) buf.push(TRY(arg(i)));
    std::vector<Kwarg> kwargs;
    if (c->Keywords.size) TRY(namedArgs(*this, c, f, cargs, kwargs));
    if (auto* fn = m.callable.dyn<Function>())
      return kwargs.empty() ? buf.callInto(*this, fn) : callFunction(fn, buf.args(), kwargs);
    return Call(m.callable, buf.args(), kwargs);
  }
  std::vector<Value> args;
  std::vector<Kwarg> kwargs;
  if (m.self_first) args.push_back(obj);
  TRY(CollectCallArgs(
      c, [&](const ast::Expr* e, uint32_t i) { return cargs ? RunArgument(cargs->args[i], *this, f) : eval(e, f); }, args,
      kwargs));
  return Call(m.callable, args, kwargs);
}

}  // namespace eval
