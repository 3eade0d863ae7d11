/*
 * Writes the text of parameterised types and unions, and flattens unions as they are made. Both
 * AppendRepr methods pass their parts through AppendAliasName and append to the caller's string,
 * so an error leaves the text written so far in place.
 */
#include "object/classes/genericalias.h"

#include "object/classes/class.h"
#include "object/core/hooks.h"
#include "object/text/repr.h"
#include "object/containers/tuple.h"

namespace object {

Status AppendAliasName(std::string& out, const Value& v) {
  if (auto* c = v.dyn<Class>()) {
    out += c->name;
    return Ok();
  }
  if (v.IsEllipsis()) {
    out += "...";
    return Ok();
  }
  if (hooks().builtin_name) {
    // The hook may have no name for v; that case falls through to the representation, as a missing
    // hook does.
    if (std::optional<std::string> name = hooks().builtin_name(v)) {
      out += *name;
      return Ok();
    }
  }
  // An alias shows as its own text, so aliases nest; anything else (None,
  // a union inside an alias) as its own representation.
  return AppendPartRepr(out, v);
}

Status AppendAliasArgs(std::string& out, const Value& v) {
  // A one-item tuple gives the same text as the bare argument, and an empty tuple appends nothing.
  auto* t = v.dyn<Tuple>();
  if (!t) return AppendAliasName(out, v);
  for (size_t i = 0; i < t->size(); ++i) {
    if (i) out += ", ";
    TRY(AppendAliasName(out, (*t)[i]));
  }
  return Ok();
}

Status GenericAlias::AppendRepr(std::string& out) const {
  TRY(AppendAliasName(out, origin));
  out += '[';
  TRY(AppendAliasArgs(out, args));
  out += ']';
  return Ok();
}

Status UnionType::AppendRepr(std::string& out) const {
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += " | ";
    TRY(AppendAliasName(out, args[i]));
  }
  return Ok();
}
Ref<UnionType> MakeUnion(const Value& x, const Value& y) {
  std::vector<Value> members;
  for (const Value* v : {&x, &y}) {
    // One level of flattening is enough, since an existing union's args hold no union. (int | str)
    // | int gives the three members int, str, int.
    if (auto* u = v->dyn<UnionType>()) members.insert(members.end(), u->args.begin(), u->args.end());
    else members.push_back(*v);
  }
  return New<UnionType>(std::move(members));
}

}  // namespace object
