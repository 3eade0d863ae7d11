// The arguments of a call with `*iterable` or `**mapping` among them,
// gathered by one rule for the tree walker and compiled bodies: starred
// items expanded in order, ** dicts spread after the named keywords before
// them. The caller says how an argument's expression is evaluated
// (value(expr, i): the i-th positional, or keyword i - Args.size; a starred
// item's operand in its place).
#pragma once

#include <string>
#include <vector>

#include "ast/ast.h"
#include "object/containers/dict.h"
#include "object/core/result.h"
#include "object/iteration/iter.h"
#include "object/namespaces/intern.h"

namespace eval {

// A starred argument's items, appended in order.
inline object::Status AppendStarred(const object::Value& it, std::vector<object::Value>& args) {
  using namespace object;
  Stepper next = TRY(Stepper::Open(it));
  for (;;) {
    IterStep step = TRY(next.Next());
    if (!step.more) return Ok();
    args.push_back(std::move(step.value));
  }
}

template <class ValueOf>
object::Status CollectCallArgs(const ast::Call* c, ValueOf&& value, std::vector<object::Value>& args,
                               std::vector<object::Kwarg>& kwargs) {
  using namespace object;
  uint32_t i = 0;
  for (const ast::Expr* a : c->Args) {
    if (auto* st = ast::Dyn<const ast::Starred>(a)) {
      Value it = TRY(value(st->Value, i));
      TRY(AppendStarred(it, args));
    } else {
      args.push_back(TRY(value(a, i)));
    }
    i++;
  }
  for (const ast::Keyword& k : c->Keywords) {
    Value v = TRY(value(k.Value, i));
    i++;
    if (k.Name.empty()) {
      auto* d = v.dyn<Dict>();
      if (d == nullptr) return Err("TypeError", "argument after ** must be a mapping, not " + std::string(TypeName(v)));
      for (int64_t j = 0; j < d->size(); j++) {
        auto* ks = d->KeyAt(j).dyn<Str>();
        if (ks == nullptr) return Err("TypeError", "keywords must be strings");
        kwargs.push_back(Kwarg{Intern(ks), d->ValueAt(j)});
      }
    } else {
      if (k.Interned.str == nullptr) [[unlikely]]
        k.Interned.str = Intern(k.Name).get();  // interned names live for the process
      kwargs.push_back(Kwarg{Ref<Str>(static_cast<Str*>(k.Interned.str)), std::move(v)});
    }
  }
  return Ok();
}

}  // namespace eval
