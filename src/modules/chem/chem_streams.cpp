/*
 * Reads a reactor's configuration dictionary into the records the engine takes, and writes an
 * engine stream back as a dictionary. chemStream builds on chemCfgFeed, which resolves the ids
 * before it looks at the fractions, because their number sets the length "z" must have.
 * chemReactions takes the dictionaries from chemRxnDicts and passes them one by one to chemStoich,
 * with the position that the messages quote. A failure at any step is returned at once, so the
 * caller gets either a complete record or one error.
 */
#include "modules/chem/chem_streams.h"

#include "chem/thermo/result.h"
#include "object/text/str.h"

namespace builtins::chem {

using object::Err;
namespace thermo = ::chem::thermo;

Result<Feed> chemCfgFeed(Dict* cfg, std::string_view name) {
  const std::string fname(name);
  auto comps = chemResolve(dictEntry(cfg, "ids").value_or(Value()), name);
  if (!comps.ok()) return comps.take_error();
  const size_t nc = comps.value().size();
  auto zv = dictEntry(cfg, "z");
  // A missing "z", a "z" that is no list and one holding a non-number all end as an empty
  // optional, so the single length message below answers for them too.
  auto z = zv ? chemFloatSlice(*zv) : std::nullopt;
  if (!z || z->size() != nc)
    return Err("ValueError", fname + ": z must be a list of " + std::to_string(nc) + " mole fractions");
  double sum = 0;
  for (double x : *z) sum += x;
  // Written as a negated comparison so that a NaN sum is refused as well; sum <= 0 would let it
  // pass.
  if (!(sum > 0)) return Err("ValueError", fname + ": composition must sum to a positive number");
  // The sum is positive here, so the division is defined: [2, 6] becomes [0.25, 0.75].
  for (double& x : *z) x /= sum;
  return Feed{std::move(comps).value(), std::move(*z)};
}

Result<std::shared_ptr<thermo::Stream>> chemStream(Dict* cfg, std::string_view name) {
  auto feed = chemCfgFeed(cfg, name);
  if (!feed.ok()) return feed.take_error();
  double T = dictFloat(cfg, "T", 298.15), P = dictFloat(cfg, "P", 101325.0), F = dictFloat(cfg, "F", 1.0);
  auto s = thermo::New(std::string(name), feed.value().comps, feed.value().z, T, P, F);
  if (!s.ok()) return Err("ValueError", s.error());
  return std::move(s).value();
}

Result<std::vector<object::Ref<Dict>>> chemRxnDicts(Dict* cfg, std::string_view name) {
  const std::string fname(name);
  auto v = dictEntry(cfg, "reactions");
  if (!v) return Err("ValueError", fname + ": cfg needs a \"reactions\" list");
  auto items = seqItems(*v);
  if (!items || items->empty()) return Err("ValueError", fname + ": \"reactions\" must be a non-empty list");
  std::vector<object::Ref<Dict>> out;
  for (size_t i = 0; i < items->size(); ++i) {
    // The pointer is borrowed from items, which ends with this function; the Ref made by
    // emplace_back is what keeps the dictionary alive for the caller.
    Dict* d = (*items)[i].dyn<Dict>();
    if (!d) return Err("TypeError", fname + ": reaction " + std::to_string(i) + " must be a dict");
    out.emplace_back(d);
  }
  return out;
}

Result<thermo::Stoichiometry> chemStoich(Dict* rd, size_t index, std::string_view name) {
  const std::string fname(name), at = std::to_string(index);
  auto v = dictEntry(rd, "stoich");
  if (!v) return Err("ValueError", fname + ": reaction " + at + " needs \"stoich\"");
  Dict* sd = v->dyn<Dict>();
  if (!sd) return Err("TypeError", fname + ": reaction " + at + " \"stoich\" must be a dict");
  thermo::Stoichiometry nu;
  std::optional<Error> bad;
  // The callback has no way to end the walk, so the first error is kept in bad and the remaining
  // entries are passed over. It is returned after the walk, ahead of the check for an empty
  // result.
  sd->ForEach([&](const Value& k, const Value& c) {
    if (bad) return;
    const auto* id = k.dyn<object::Str>();
    if (!id) {
      bad = Err("TypeError", fname + ": stoich keys must be component ids");
      return;
    }
    double x;
    if (!object::AsFloat(c, x)) {
      bad = Err("TypeError", fname + ": stoich[" + thermo::Quote(id->value()) + "] must be a number");
      return;
    }
    nu[std::string(id->view())] = x;
  });
  if (bad) return std::move(*bad);
  if (nu.empty()) return Err("ValueError", fname + ": reaction " + at + " has an empty stoich");
  return nu;
}

Result<std::vector<::chem::unitops::Reaction>> chemReactions(Dict* cfg, std::string_view name) {
  auto dicts = chemRxnDicts(cfg, name);
  if (!dicts.ok()) return dicts.take_error();
  std::vector<::chem::unitops::Reaction> out;
  for (size_t i = 0; i < dicts.value().size(); ++i) {
    Dict* rd = dicts.value()[i].get();
    auto nu = chemStoich(rd, i, name);
    if (!nu.ok()) return nu.take_error();
    // The braces fill the record by position, so these values must stay in the order of its
    // fields. Without the optional entries a reaction gets an empty "ref", a conversion of 1.0 and
    // a "dh" of 0.0.
    out.push_back({std::move(nu).value(), dictStr(rd, "ref", ""), dictFloat(rd, "conversion", 1.0),
                   dictFloat(rd, "dh", 0.0)});
  }
  return out;
}

Value streamDict(const thermo::Stream* s) {
  if (!s) return Value();
  auto d = object::NewDict();
  dsetL(d.get(), "z", floatList(s->Z));
  dsetF(d.get(), "f", s->F);
  dsetF(d.get(), "t", s->T);
  dsetF(d.get(), "p", s->P);
  return Value(std::move(d));
}

}  // namespace builtins::chem
