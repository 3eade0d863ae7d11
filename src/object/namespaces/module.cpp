/*
 * Finds the running code's globals and exports a namespace as a fresh dict or as a star import's
 * list of names, reading the live map in both cases.
 */
#include "object/namespaces/module.h"

#include "object/containers/dict.h"
#include "object/core/hooks.h"
#include "object/containers/list.h"
#include "object/text/str.h"

namespace object {

Env* RunningGlobals() {
  Hooks& h = hooks();
  if (h.running_globals)
    if (Env* g = h.running_globals()) return g;
  // Reached when the hook is unset or returns null; the pointer is borrowed.
  return h.current_globals.get();
}

Value GlobalsDict() {
  auto d = NewDict();
  if (Env* g = RunningGlobals())
    for (const auto& [name, v] : g->Vars()) (void)d->Set(Value(NewStr(name)), v);
  return Value(d);
}

std::vector<std::string> StarNames(const Module& m) {
  std::vector<std::string> out;
  auto it = m.Ns().find(std::string_view("__all__"));
  if (it != m.Ns().end()) {
    if (auto* l = it->second.dyn<List>()) {
      for (const Value& item : l->items)
        if (auto* s = item.dyn<Str>()) out.emplace_back(s->view());
      // An empty __all__ list returns here and exports nothing.
      return out;
    }
  }
  for (const auto& [name, v] : m.Ns())
    if (name.empty() || name[0] != '_') out.push_back(name);
  return out;
}

}  // namespace object
