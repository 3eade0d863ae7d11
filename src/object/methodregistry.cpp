/*
 * Keeps two separate tables, one for plain native methods and one for those of the keyword kind,
 * each mapping a type name to its methods by name. Registration merges into a table and lookup
 * reads from it, with no locking in either. Both tables are built on first use, so registering
 * code can run in any start-up order.
 */
#include "object/methodregistry.h"

#include <string>
#include <unordered_map>

#include "object/env.h"
#include "object/memoryview.h"

namespace object {

namespace {

template <class Fn>
struct Registry {
  // Method names are static texts of the registering code.
  std::unordered_map<std::string, std::unordered_map<std::string_view, Fn>, NameHash, NameEq> by_type;

  void Add(std::string_view type, const std::unordered_map<std::string_view, Fn>& methods) {
    // Creates the type's entry on first registration. Later calls merge: a repeated name takes the
    // new function and other names stay.
    auto& m = by_type[std::string(type)];
    for (auto& [name, fn] : methods) m[name] = fn;
  }
  Fn Find(std::string_view type, std::string_view method) const {
    auto t = by_type.find(type);
    if (t == by_type.end()) return nullptr;
    auto f = t->second.find(method);
    return f == t->second.end() ? nullptr : f->second;
  }
};

Registry<NativeMethod>& positional() {
  static auto* r = [] {
    auto* g = new Registry<NativeMethod>();
    // Seeded on first access, so a later registration under the same type name overrides these
    // entries.
    g->Add("memoryview", MemoryViewMethods());
    return g;
  }();
  return *r;
}

Registry<NativeKwMethod>& keyword() {
  static auto* r = new Registry<NativeKwMethod>();
  return *r;
}

}  // namespace

void RegisterBuiltinMethods(std::string_view type_name, const MethodTable& methods) {
  positional().Add(type_name, methods);
}
void RegisterBuiltinKwMethods(std::string_view type_name, const KwMethodTable& methods) {
  keyword().Add(type_name, methods);
}
NativeMethod FindBuiltinMethod(std::string_view type_name, std::string_view method) {
  return positional().Find(type_name, method);
}
NativeKwMethod FindBuiltinKwMethod(std::string_view type_name, std::string_view method) {
  return keyword().Find(type_name, method);
}

}  // namespace object
