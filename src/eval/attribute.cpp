// Attribute expressions, attribute targets of assignments and del, and
// method calls.
//
// `obj.m(args)` does not evaluate `obj.m` into a bound method: the receiver
// is looked up with LookupMethod, and a plain function found on the
// instance's class is called with the receiver put in front of the
// arguments, on the C++ stack for short calls, so an ordinary method call
// allocates nothing here. Attribute and keyword names are interned once per
// syntax-tree node and kept on the node.
#include "eval/interp.h"
#include "object/attr.h"
#include "object/builtinmethod.h"
#include "object/create.h"
#include "object/descriptor.h"
#include "object/dict.h"
#include "object/instance.h"
#include "object/intern.h"
#include "object/iter.h"
#include "object/methodobj.h"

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
  for (const ast::Expr* a : c->Args) {
    if (auto* st = ast::Dyn<const ast::Starred>(a)) {
      Value it = TRY(in.eval(st->Value, f));
      NextFn next = TRY(Iter(it));
      for (;;) {
        IterStep step = TRY(next());
        if (!step.more) break;
        args.push_back(std::move(step.value));
      }
    } else {
      args.push_back(TRY(in.eval(a, f)));
    }
  }
  for (const ast::Keyword& k : c->Keywords) {
    Value v = TRY(in.eval(k.Value, f));
    if (k.Name.empty()) {
      auto* d = v.dyn<Dict>();
      if (d == nullptr) return Err("TypeError", "argument after ** must be a mapping, not " + std::string(TypeName(v)));
      for (int64_t j = 0; j < d->size(); j++) {
        auto* ks = d->KeyAt(j).dyn<Str>();
        if (ks == nullptr) return Err("TypeError", "keywords must be strings");
        kwargs.push_back(Kwarg{Intern(ks), d->ValueAt(j)});
      }
    } else {
      kwargs.push_back(Kwarg{Ref<Str>(internedName(k.Interned, k.Name)), std::move(v)});
    }
  }
  return Ok();
}

Result<Value> Interp::evalAttribute(const ast::Attribute* a, Frame& f) {
  Value obj = TRY(eval(a->Value, f));
  return GetAttr(obj, internedName(a->Interned, a->Name));
}

Status Interp::assignAttribute(const ast::Attribute* a, Value v, Frame& f) {
  Value obj = TRY(eval(a->Value, f));
  return SetAttr(obj, internedName(a->Interned, a->Name), std::move(v));
}

Status Interp::deleteAttribute(const ast::Attribute* a, Frame& f) {
  Value obj = TRY(eval(a->Value, f));
  return DelAttr(obj, internedName(a->Interned, a->Name));
}

Result<Value> Interp::evalMethodCall(const ast::Call* c, const ast::Attribute* a, Frame& f) {
  Value obj = TRY(eval(a->Value, f));
  MethodRef m = TRY(LookupMethod(obj, internedName(a->Interned, a->Name)));
  size_t lead = m.self_first ? 1 : 0;
  constexpr size_t kInline = 8;
  if (plainArgs(c) && c->Args.size + lead <= kInline) {
    Value buf[kInline];
    size_t n = 0;
    if (m.self_first) buf[n++] = obj;
    for (const ast::Expr* x : c->Args) buf[n++] = TRY(eval(x, f));
    std::vector<Kwarg> kwargs;
    if (c->Keywords.size) {
      kwargs.reserve(c->Keywords.size);
      for (const ast::Keyword& k : c->Keywords)
        kwargs.push_back(Kwarg{Ref<Str>(internedName(k.Interned, k.Name)), TRY(eval(k.Value, f))});
    }
    if (auto* fn = m.callable.dyn<Function>()) return callFunction(fn, Args(buf, n), kwargs);
    return Call(m.callable, Args(buf, n), kwargs);
  }
  std::vector<Value> args;
  std::vector<Kwarg> kwargs;
  if (m.self_first) args.push_back(obj);
  TRY(collectCallArgs(*this, c, f, args, kwargs));
  return Call(m.callable, args, kwargs);
}

}  // namespace eval
