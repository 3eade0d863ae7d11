/*
 * Keeps the process-wide tables as function-local statics, built on first use and never freed, so
 * a registration made during static initialisation finds its table ready and nothing is torn down
 * at exit.
 */
#include "object/namespaces/moduletable.h"

#include <unordered_map>

namespace object {
namespace {

std::unordered_map<std::string, ModuleConstructor>& registry() {
  static auto* table = new std::unordered_map<std::string, ModuleConstructor>();
  return *table;
}

}  // namespace

void RegisterNativeModule(std::string_view name, ModuleConstructor make) {
  // Registering a name again replaces the earlier constructor.
  registry()[std::string(name)] = make;
}

ModuleConstructor FindNativeModule(std::string_view name) {
  auto& t = registry();
  auto it = t.find(std::string(name));
  return it == t.end() ? nullptr : it->second;
}

// Never destroyed: module objects outlive every interpreter.
Dict& SysModules() {
  static Dict* d = New<Dict>().release();
  return *d;
}

List& SysPath() {
  static List* l = New<List>().release();
  return *l;
}

}  // namespace object

#include "object/exceptions/handled.h"

namespace object {

Value& HandledException() {
  static Value* v = new Value();
  return *v;
}

}  // namespace object
