// Module import.
//
// moduleCache remembers what import made, keyed by dotted name; an entry is
// written as soon as the module object exists, before its body runs, so an
// import cycle ends at the first module of the cycle. sys.modules is the
// scripts' view: a cached module whose name has left it is built anew, and
// a value a script stored there is never returned (except for "__main__").
// The mutex guards single table operations only; no lock is held while a
// constructor, a file read or a module body runs.
//
// A user run (RunAsUserCode) puts a table of its own in place of both for
// its length, and sys.path comes back as it was: a macro gets fresh
// instances of what it imports, so what it patches in them dies with the
// run and the application's instances are never handed to it. Files on
// the search path are read through the runtime's path policy.
#include "eval/import.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "builtins/streams.h"
#include "confine/policy.h"
#include "modules/nativemodules.h"
#include "eval/interp.h"
#include "eval/lexcontext.h"
#include "lexer/lexer.h"
#include "modpath/modpath.h"
#include "object/exceptions/exc.h"
#include "object/namespaces/moduletable.h"
#include "object/text/str.h"
#include "parser/parser.h"
#include "stdlib/embedded.h"

namespace eval {

using namespace object;

namespace {

std::mutex cacheMu;

std::unordered_map<std::string, Ref<Module>>& moduleCache() {
  static auto* cache = new std::unordered_map<std::string, Ref<Module>>();
  return *cache;
}

class ProcessStdout final : public OutputSink {
 public:
  void Write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
};

ProcessStdout& processStdout() {
  static ProcessStdout sink;
  return sink;
}

bool inSysModules(std::string_view name) {
  auto r = SysModules().Contains(Value(NewStr(name)));
  return r.ok() && r.value();
}

void sysModulesSet(std::string_view name, const Ref<Module>& m) {
  (void)SysModules().Set(Value(NewStr(name)), Value(Ref<Module>(m)));
}

void sysModulesDelete(std::string_view name) { (void)SysModules().Delete(Value(NewStr(name))); }

// The cached module when its name is still in sys.modules; a stale entry is
// dropped.
Ref<Module> cachedModule(const std::string& name) {
  bool live = inSysModules(name);
  std::lock_guard<std::mutex> lock(cacheMu);
  auto& cache = moduleCache();
  auto it = cache.find(name);
  if (it == cache.end()) return nullptr;
  if (live) return it->second;
  cache.erase(it);
  return nullptr;
}

void cacheStore(const std::string& name, const Ref<Module>& m) {
  std::lock_guard<std::mutex> lock(cacheMu);
  moduleCache()[name] = m;
}

void cacheForget(const std::string& name) {
  std::lock_guard<std::mutex> lock(cacheMu);
  moduleCache().erase(name);
}

Error notFound(std::string_view name, const std::string& refused = "") {
  std::string text = "No module named '" + std::string(name) + "'";
  // A folder of the search path the policy keeps shut says why.
  if (!refused.empty()) text += "; " + refused;
  return RaiseNew("ModuleNotFoundError", text);
}

std::vector<std::string> searchDirs() {
  std::vector<std::string> dirs;
  for (const Value& item : SysPath().items)
    if (const Str* s = item.dyn<Str>()) dirs.emplace_back(s->view());
  if (SysPath().items.empty()) dirs.emplace_back(".");
  return dirs;
}

// A dotted name with no source of its own may name a module attribute of
// its parent (a native module exposing a submodule).
Result<Value> submoduleAttr(const std::string& name, OutputSink* out) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return notFound(name);
  auto parent = LoadModule(std::string_view(name).substr(0, dot), out);
  if (parent.is_error()) return notFound(name);
  const Module* pm = parent.value().dyn<Module>();
  if (!pm) return notFound(name);
  auto it = pm->Ns().find(std::string_view(name).substr(dot + 1));
  if (it == pm->Ns().end()) return notFound(name);
  const Module* sub = it->second.dyn<Module>();
  if (!sub) return notFound(name);
  Ref<Module> m(const_cast<Module*>(sub));
  cacheStore(name, m);
  sysModulesSet(name, m);
  return Value(std::move(m));
}

Result<Value> buildFromSource(const std::string& name, std::string_view source,
                              const std::string& file, bool isPkg, bool embedded,
                              OutputSink* out) {
  Ref<Module> parent;
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && !embedded) {
    Value p = TRY(LoadModule(std::string_view(name).substr(0, dot), out));
    if (Module* pm = p.dyn<Module>()) parent = Ref<Module>(pm);
  }
  if (Ref<Module> again = cachedModule(name)) return Value(std::move(again));

  // Module files are tokenized under the current source name, like any text.
  lexer::Context ctx = WarningLexContext();
  auto toks = TRY(lexer::Tokenize(source, ctx));
  auto prog = TRY(parser::Parse(toks));

  Interp interp(out ? *out : processStdout());
  interp.global->Set("__name__", Value(NewStr(name)));
  interp.global->Set("__package__", Value(NewStr(modpath::PackageOf(name, isPkg))));
  // The docstring, as CPython gives every module (decimal re-exports it).
  std::string_view doc = ast::DocOf(prog->Body);
  interp.global->Set("__doc__", doc.empty() ? Value() : Value(NewStr(doc)));
  Ref<Module> m = NewModule(name, interp.global);
  m->isPkg = isPkg;
  m->file = file;
  cacheStore(name, m);
  sysModulesSet(name, m);
  if (parent) parent->globals->Set(std::string_view(name).substr(dot + 1), Value(Ref<Module>(m)));

  Status ran = Ok();
  {
    InterpreterHooksScope saved;
    ran = interp.Run(prog, file.empty() ? "src/" + name + ".krv" : file, !file.empty());
  }
  if (ran.is_error()) {
    cacheForget(name);
    sysModulesDelete(name);
    return ran.take_error();
  }
  return Value(std::move(m));
}

}  // namespace

bool SafeModuleName(std::string_view name) {
  if (name.empty()) return false;
  bool partStart = true;
  for (char c : name) {
    if (c == '.') {
      if (partStart) return false;
      partStart = true;
      continue;
    }
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && !partStart)) return false;
    partStart = false;
  }
  return !partStart;
}

namespace {

// An embedded module with dotted children (importlib -> importlib.util)
// acts as a package, so reading a child it has not imported yet imports it.
bool hasEmbeddedChildren(const std::string& name) {
  std::string prefix = name + ".";
  for (std::string_view n : stdlib::EmbeddedModuleNames())
    if (n.substr(0, prefix.size()) == prefix) return true;
  return false;
}

}  // namespace

Result<Value> LoadModule(std::string_view nameView, OutputSink* out) {
  std::string name(nameView);
  if (name == "__main__") {
    auto main = TRY(SysModules().Get(Value(NewStr(name))));
    if (main) return *main;
  }
  if (Ref<Module> m = cachedModule(name)) return Value(std::move(m));
  // None in sys.modules blocks the import (how scripts keep an optional
  // native helper out, as datetime's tests block _datetime).
  if (auto entry = TRY(SysModules().Get(Value(NewStr(name)))); entry && entry->IsNone())
    return RaiseNew("ModuleNotFoundError", "import of " + name + " halted; None in sys.modules");

  if (ModuleConstructor make = FindNativeModule(name)) {
    Ref<Module> m = make();
    cacheStore(name, m);
    sysModulesSet(name, m);
    return Value(std::move(m));
  }
  if (!SafeModuleName(name)) return notFound(name);

  if (auto text = stdlib::EmbeddedModule(name))
    return buildFromSource(name, *text, "", hasEmbeddedChildren(name), true, out);
  std::string refused;
  if (auto found = modpath::Find(searchDirs(), name, &refused))
    return buildFromSource(name, found->source, found->path, found->isPkg, false, out);
  if (!refused.empty() && name.find('.') == std::string::npos) return notFound(name, refused);
  return submoduleAttr(name, out);
}

Result<Value> RunAsUserCode(const Value& callable) {
  std::unordered_map<std::string, Ref<Module>> cache;
  {
    std::lock_guard<std::mutex> lock(cacheMu);
    cache.swap(moduleCache());
  }
  std::vector<std::pair<Value, Value>> modules;
  SysModules().ForEach([&](const Value& k, const Value& v) { modules.emplace_back(k, v); });
  std::vector<Value> path = SysPath().items;
  // A fresh sys module takes its stdout as the initial one; the
  // application's comes back with its sys.
  Value stdout_before = builtins::InitialStdout();
  SysModules().Clear();
  Result<Value> r = [&] {
    confine::UserRun user;
    return hooks().call(callable, {});
  }();
  // The run's table goes; the application's comes back as it was.
  SysModules().Clear();
  for (auto& [k, v] : modules) (void)SysModules().Set(k, v);
  SysPath().items = std::move(path);
  builtins::InitialStdout() = stdout_before;
  {
    std::lock_guard<std::mutex> lock(cacheMu);
    moduleCache().swap(cache);
  }
  cache.clear();
  return r;
}

void InstallImportHook() {
  builtins::RegisterNativeModules();
  hooks().import = [](std::string_view name, OutputSink* out) { return LoadModule(name, out); };
  hooks().user_run = RunAsUserCode;
}

}  // namespace eval
