// Module values, and the two exports of a module's globals: the snapshot
// behind globals()/vars() and the names a star import binds.
//
// A module's namespace is the vars map of its globals Env: for a script
// module the very map its body runs in, so later assignments at module
// level are the module's attributes. Native modules get a fresh Env.
#pragma once

#include <string>
#include <vector>

#include "object/namespaces/env.h"
#include "object/core/value.h"

namespace object {

class Module final : public Container {
 public:
  static constexpr Kind kKind = Kind::Module;
  Module(std::string name, Ref<Env> globals)
      : Container(kKind), name(std::move(name)), globals(globals ? std::move(globals) : NewEnv()) {}
  std::string_view TypeName() const override { return "module"; }
  void Traverse(Visitor& v) override { v.Visit(globals.get()); }

  // "<module 'os.path'>": no file name.
  std::string Repr() const { return "<module '" + name + "'>"; }

  NameMap& Ns() { return globals->Vars(); }
  const NameMap& Ns() const { return globals->Vars(); }

  std::string name;   // dotted import name
  Ref<Env> globals;   // never null
  bool isPkg = false; // a missing attribute may import the submodule
  std::string file;   // source file; empty for native modules
};

inline Ref<Module> NewModule(std::string name, Ref<Env> globals = nullptr) {
  return New<Module>(std::move(name), std::move(globals));
}

// The globals Env of the innermost running code (see Hooks::running_globals);
// null when no module is running.
Env* RunningGlobals();

// globals() and vars(): a new dict of the running code's module variables
// (RunningGlobals), names as str keys. A snapshot: stores into
// it create no variable. Empty when no module is running.
Value GlobalsDict();

// The names `from m import *` binds: the str items of a list __all__ in
// order (other items skipped; an __all__ that is not a list is ignored),
// else every name not starting with "_" in the namespace's own order.
std::vector<std::string> StarNames(const Module& m);

}  // namespace object
