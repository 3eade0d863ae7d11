// The runtime helpers that the parser's lowered statements call: import,
// relative import and from-import, the method lookup of with statements,
// and the split and re-raise steps of except*.
#include <string>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "object/exceptions/exc.h"
#include "object/namespaces/intern.h"
#include "object/namespaces/module.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "object/classes/attr.h"
#include "object/exceptions/excgroup.h"

namespace builtins {

using namespace object;

namespace {

// Connects lowered statements to the import hook and the object layer's attribute and
// exception-group operations. Absolute and relative imports both end in importName, which passes a
// full dotted name and the output sink to the hook, or answers with an ImportError when no hook is
// set. From-import reads an attribute first and turns to the hook only for a submodule of a
// package. Failures travel back as Result errors, and no state is kept here between calls.
Error importsDisabled() { return Err("ImportError", "imports are not enabled in this environment"); }

Result<Value> importName(OutputSink& out, std::string_view name) {
  if (!hooks().import) return importsDisabled();
  return hooks().import(name, &out);
}

// Reads v.name with the full protocol; nullopt for an AttributeError.
Result<std::optional<Value>> readAttr(const Value& v, std::string_view name) { return attrOpt(v, name); }

// Builds the TypeError text for a missing with-method. The hint is added only when the manager has
// the exit method of the other protocol: a plain with that missed __exit__ on an object having
// __aexit__ suggests 'async with'. A missing enter method gets no hint.
std::string withProtocolError(const Value& manager, std::string_view name, bool async) {
  std::string msg = "'" + typeName(manager) + "' object does not support the " +
                    (async ? "asynchronous context manager protocol" : "context manager protocol") + " (missed " +
                    std::string(name) + " method)";
  // An attribute read that fails counts as absent, so probing for the hint can't replace the error
  // being reported.
  auto has = [&](std::string_view other) {
    auto r = readAttr(manager, other);
    return r.ok() && r.value().has_value();
  };
  if (name == "__exit__" && has("__aexit__"))
    msg += " but it supports the asynchronous context manager protocol. Did you mean to use 'async with'?";
  else if (name == "__aexit__" && has("__exit__"))
    msg += " but it supports the context manager protocol. Did you mean to use 'with'?";
  return msg;
}

}  // namespace

Result<Value> importFn(OutputSink& out, Args args) {
  if (args.empty()) return typeError("__import__() takes at least 1 argument");
  auto* name = args[0].dyn<Str>();
  if (name == nullptr) return typeError("__import__() argument 1 must be str");
  return importName(out, name->view());
}

Result<Value> importKw(OutputSink& out, Args args, Kwargs) { return importFn(out, args); }

Result<Value> importRelFn(OutputSink& out, Args args) {
  if (args.size() != 3) return typeError("__import_rel__() takes 3 arguments");
  int64_t level = 0;
  if (args[0].IsSmallInt()) level = args[0].AsSmallInt();
  else if (args[0].IsBool()) level = args[0].AsBool();
  std::string name, package;
  if (auto* s = args[1].dyn<Str>()) name = s->value();
  if (auto* s = args[2].dyn<Str>()) package = s->value();
  if (!hooks().import) return importsDisabled();
  // Level 1 means the package itself, so only level - 1 trailing components are cut: level 2 from
  // "a.b" leaves "a", while level 3 then finds no dot in "a" and fails.
  for (int64_t i = 1; i < level; i++) {
    size_t dot = package.rfind('.');
    if (dot == std::string::npos) return RaiseNew("ImportError", "attempted relative import beyond top-level package");
    package.resize(dot);
  }
  if (package.empty() && name.empty())
    return RaiseNew("ImportError", "attempted relative import with no known parent package");
  // An empty name imports the package itself; otherwise "a.b" and "x" become "a.b.x".
  std::string full = package.empty() ? name : name.empty() ? package : package + "." + name;
  return importName(out, full);
}

Result<Value> importFromFn(OutputSink& out, Args args) {
  if (args.size() != 2) return typeError("__importfrom__() takes 2 arguments");
  const Value& from = args[0];
  auto* name = args[1].dyn<Str>();
  if (name == nullptr) return typeError("__importfrom__() argument 2 must be str");
  // The attribute comes first, so a name the package already binds wins over a submodule of the
  // same name.
  auto got = readAttr(from, name->view());
  if (got.ok() && got.value()) return *got.value();
  auto* m = from.dyn<Module>();
  if (m && m->isPkg && hooks().import) {
    auto sub = hooks().import(m->name + "." + std::string(name->view()), &out);
    if (sub.ok()) return sub;
    const Error& err = sub.error();
    // Only an unraised "No module named" error falls through to the "cannot import name" message
    // below. Any other failure, such as an exception raised while the submodule ran, is passed on
    // so its cause isn't hidden.
    if (err.is_raised() || err.text().find("No module named") == std::string::npos) return sub.take_error();
  }
  return RaiseNew("ImportError", "cannot import name '" + std::string(name->view()) + "' from " +
                                     (m ? "'" + m->name + "'" : std::string("module")));
}

Result<Value> withLookupFn(OutputSink&, Args args) {
  if (args.size() < 2) return typeError("__with_lookup__ takes 2 arguments");
  // The optional third argument affects only the wording of the error, not the lookup.
  bool async = args.size() >= 3 && Truthy(args[2]);
  auto* name = args[1].dyn<Str>();
  if (name == nullptr) return typeError("__with_lookup__() argument 2 must be str");
  auto got = GetAttr(args[0], InternRuntime(name).get());
  if (got.ok()) return got;
  // Only an AttributeError means that the protocol is unsupported; an error of another kind from
  // the lookup reaches the script unchanged.
  if (!isAttributeErr(got.error())) return got.take_error();
  return typeError(withProtocolError(args[0], name->view(), async));
}

Result<Value> egSplitFn(OutputSink&, Args args) {
  if (args.size() != 2) return typeError("__eg_split__() takes 2 arguments");
  // The lowered code gets both halves as one tuple, the matching part first and the remainder
  // second.
  auto [match, rest] = TRY(EGSplitOne(args[0], args[1]));
  return Value(NewTuple({match, rest}));
}

Result<Value> egReraiseFn(OutputSink&, Args args) {
  if (args.size() != 3) return typeError("__eg_reraise__() takes 3 arguments");
  // An empty result means nothing is left to raise, and the helper returns None; otherwise the
  // exception becomes this call's error.
  if (auto err = EGReraise(args[0], args[1], args[2])) return std::move(*err);
  return Value();
}

}  // namespace builtins
