#include "object/functions/methodregistry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "object/functions/builtinmethod.h"
#include "object/namespaces/env.h"
#include "object/namespaces/intern.h"
#include "object/text/memoryview.h"

namespace object {

namespace registry_detail {
uint64_t g_generation = 1;
}

namespace {

template <class Fn>
struct Registry {
  // Method names are static texts of the registering code.
  std::unordered_map<std::string, std::unordered_map<std::string_view, Fn>, NameHash, NameEq> by_type;

  void Add(std::string_view type, const std::unordered_map<std::string_view, Fn>& methods) {
    auto& m = by_type[std::string(type)];
    for (auto& [name, fn] : methods) m[name] = fn;
  }
  Fn Find(std::string_view type, std::string_view method) const {
    auto t = by_type.find(type);
    if (t == by_type.end()) return nullptr;
    auto f = t->second.find(method);
    return f == t->second.end() ? nullptr : f->second;
  }
  void Names(std::string_view type, std::vector<std::string>& out) const {
    auto t = by_type.find(type);
    if (t == by_type.end()) return;
    for (auto& [name, fn] : t->second) out.emplace_back(name);
  }
};

Registry<NativeMethod>& positional() {
  static auto* r = [] {
    auto* g = new Registry<NativeMethod>();
    g->Add("memoryview", MemoryViewMethods());
    return g;
  }();
  return *r;
}

Registry<NativeKwMethod>& keyword() {
  static auto* r = new Registry<NativeKwMethod>();
  return *r;
}


// A type's methods from both registries keyed by interned name, so an
// attribute read (whose name is interned already) finds one with a pointer
// hash instead of hashing the method's text in each registry. Made on the
// first read of the type and again after a table changed.
struct MethodEntry {
  NativeMethod fn = nullptr;
  NativeKwMethod kw = nullptr;
};
struct TypeMethods {
  uint64_t generation = 0;
  std::unordered_map<const Str*, MethodEntry> by_name;
};

const TypeMethods& typeMethods(std::string_view type) {
  static auto* tables = new std::unordered_map<std::string, TypeMethods, NameHash, NameEq>();
  auto it = tables->find(type);
  if (it == tables->end()) it = tables->emplace(std::string(type), TypeMethods{}).first;
  TypeMethods& t = it->second;
  if (t.generation != registry_detail::g_generation) {
    t.by_name.clear();
    auto fill = [&](auto& registry, auto member) {
      auto r = registry.by_type.find(type);
      if (r == registry.by_type.end()) return;
      for (auto& [name, fn] : r->second) t.by_name[Intern(name).get()].*member = fn;
    };
    fill(positional(), &MethodEntry::fn);
    fill(keyword(), &MethodEntry::kw);
    t.generation = registry_detail::g_generation;
  }
  return t;
}

const MethodEntry* findEntry(std::string_view type, const Str* method) {
  // Reads come in runs on one type: the last table answers without hashing
  // the type's name again.
  thread_local std::string lastType;
  thread_local const TypeMethods* last = nullptr;
  if (last == nullptr || last->generation != registry_detail::g_generation || type != lastType) {
    last = &typeMethods(type);
    lastType = type;
  }
  const TypeMethods& t = *last;
  auto it = t.by_name.find(method);
  return it == t.by_name.end() ? nullptr : &it->second;
}

}  // namespace


void RegisterBuiltinMethods(std::string_view type_name, const MethodTable& methods) {
  positional().Add(type_name, methods);
  ++registry_detail::g_generation;
}
void RegisterBuiltinKwMethods(std::string_view type_name, const KwMethodTable& methods) {
  keyword().Add(type_name, methods);
  ++registry_detail::g_generation;
}
NativeMethod FindBuiltinMethod(std::string_view type_name, std::string_view method) {
  return positional().Find(type_name, method);
}
NativeKwMethod FindBuiltinKwMethod(std::string_view type_name, std::string_view method) {
  return keyword().Find(type_name, method);
}

std::optional<Value> BindRegistryMethod(const Value& v, const Str* method) {
  if (const MethodEntry* e = findEntry(TypeName(v), method)) {
    if (e->kw) return Value(New<BuiltinMethod>(v, e->kw, std::string(method->view())));
    return Value(New<BuiltinMethod>(v, e->fn, std::string(method->view())));
  }
  if (v.IsBool()) {
    if (const MethodEntry* e = findEntry("int", method); e && e->fn) {
      auto m = New<BuiltinMethod>(v, e->fn, std::string(method->view()));
      m->bool_as_int = true;
      return Value(std::move(m));
    }
  }
  return std::nullopt;
}

std::optional<Value> UnboundMethod(std::string_view type_name, std::string_view method) {
  // One object per type and name, so that `dict.__repr__ is dict.__repr__`
  // and such methods work as dictionary keys (pprint dispatches on them).
  static std::mutex mu;
  static std::map<std::pair<std::string, std::string>, Value, std::less<>> made;
  std::pair<std::string, std::string> key(type_name, method);
  {
    std::lock_guard<std::mutex> lock(mu);
    if (auto it = made.find(key); it != made.end()) return it->second;
  }
  Ref<BuiltinMethod> m;
  if (NativeMethod f = positional().Find(type_name, method)) {
    m = New<BuiltinMethod>(Value(), f, std::string(method));
  } else if (NativeMethod fi = type_name == "bool" ? positional().Find("int", method) : nullptr) {
    // bool.bit_length(True): the int method, on the bool turned into 0 or 1.
    m = New<BuiltinMethod>(Value(), fi, std::string(method));
    m->bool_as_int = true;
  } else if (NativeKwMethod k = keyword().Find(type_name, method)) {
    m = New<BuiltinMethod>(Value(), k, std::string(method));
  } else {
    return std::nullopt;
  }
  m->unbound_of = std::string(type_name);
  Value v(std::move(m));
  std::lock_guard<std::mutex> lock(mu);
  return made.emplace(std::move(key), v).first->second;
}

std::vector<std::string> TypeMethodNames(std::string_view type_name) {
  std::vector<std::string> out;
  positional().Names(type_name, out);
  keyword().Names(type_name, out);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace object
