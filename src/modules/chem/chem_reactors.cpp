/*
 * Lets scripts run three reactor models: each binding reads a configuration dictionary, calls the
 * engine in ::chem::unitops and copies the outcome into a new dictionary. Two of them share
 * reactorInput and then build a specification reaction by reaction; the third passes its feed and
 * reactions to the engine directly. A bad argument returns an error before the engine runs, and an
 * engine failure comes back through engineError under the binding's name.
 */
#include "modules/chem/chem_reactors.h"

#include "chem/unitops/reactors/conversion.h"
#include "chem/unitops/reactors/cstr.h"
#include "chem/unitops/reactors/equilibrium.h"
#include "modules/chem/chem_streams.h"
#include "object/text/str.h"

namespace builtins::chem {

using object::Err;
namespace unitops = ::chem::unitops;

namespace {

// Null when the first argument is not a dict; callers test for that before they read any key.
Dict* cfgArg(Args args) { return argAt(args, 0).dyn<Dict>(); }

// The configuration, its feed and its reaction dictionaries, checked in this
// order; each reactor reads its own keys of the dictionaries.
struct ReactorInput {
  // Borrowed from the call's arguments, so it must not be used after the binding returns; the feed
  // and the reaction dictionaries are held by counted references.
  Dict* cfg = nullptr;
  std::shared_ptr<::chem::thermo::Stream> feed;
  std::vector<object::Ref<Dict>> reactions;
};

// Stops at the first problem, so a script with several mistakes hears of the dict first, then the
// feed, then the reactions. The name given goes into the messages.
Result<ReactorInput> reactorInput(Args args, const std::string& name) {
  ReactorInput in;
  in.cfg = cfgArg(args);
  if (!in.cfg) return Err("TypeError", name + "(cfg) argument 1 must be a dict");
  auto feed = chemStream(in.cfg, name);
  if (!feed.ok()) return feed.take_error();
  in.feed = std::move(feed).value();
  auto dicts = chemRxnDicts(in.cfg, name);
  if (!dicts.ok()) return dicts.take_error();
  in.reactions = std::move(dicts).value();
  return in;
}

}  // namespace

// Takes its reactions ready-made from chemReactions, so it has no loop over dictionaries as the
// other two bindings do. The mode goes to the engine as text, and T and P default to 0.
Result<Value> reactorBinding(const Value&, Args args) {
  Dict* cfg = cfgArg(args);
  if (!cfg) return Err("TypeError", "reactor(cfg) argument 1 must be a dict");
  auto feed = chemStream(cfg, "reactor");
  if (!feed.ok()) return feed.take_error();
  auto rx = chemReactions(cfg, "reactor");
  if (!rx.ok()) return rx.take_error();
  std::string mode = dictStr(cfg, "mode", "isothermal");
  double T = dictFloat(cfg, "T", 0), P = dictFloat(cfg, "P", 0);
  auto r = unitops::Reactor(*feed.value(), rx.value(), mode, T, P);
  if (!r.ok()) return engineError("reactor", r.error());
  auto d = object::NewDict();
  dsetL(d.get(), "outlet", streamDict(r->Outlet.get()));
  dsetF(d.get(), "delta_t", r->DeltaT);
  dsetF(d.get(), "duty", r->Duty);
  dsetL(d.get(), "extents", floatList(r->Extents));
  return Value(std::move(d));
}

Result<Value> equilReactorBinding(const Value&, Args args) {
  auto in = reactorInput(args, "equil_reactor");
  if (!in.ok()) return in.take_error();
  Dict* cfg = in.value().cfg;
  unitops::EquilReactorSpec spec;
  // A reaction whose stoichiometry cannot be read ends the call here, so the engine never sees a
  // partial list.
  for (size_t i = 0; i < in.value().reactions.size(); ++i) {
    Dict* rd = in.value().reactions[i].get();
    auto nu = chemStoich(rd, i, "equil_reactor");
    if (!nu.ok()) return nu.take_error();
    unitops::EquilRxn rxn;
    rxn.Stoich = std::move(nu).value();
    rxn.Name = dictStr(rd, "name", "");
    rxn.K_eq_a = dictFloat(rd, "lnk_a", 0);
    rxn.K_eq_b = dictFloat(rd, "lnk_b", 0);
    spec.Reactions.push_back(std::move(rxn));
  }
  // The pointer is shared, not moved out: the feed's components are read again after the solve.
  spec.Feed = in.value().feed;
  spec.T = dictFloat(cfg, "T", 0);
  spec.P = dictFloat(cfg, "P", 0);
  // Only the exact word "adiabatic" sets the flag; every other mode leaves it false.
  spec.Adiabatic = dictStr(cfg, "mode", "isothermal") == "adiabatic";
  spec.ApproachT = dictFloat(cfg, "approach_t", 0);
  auto r = unitops::EquilReactor(spec);
  if (!r.ok()) return engineError("equil_reactor", r.error());
  // The feed's own components only, in the order of "ids".
  auto moles = object::NewDict();
  for (const auto& c : spec.Feed->Comps) {
    // A feed component the engine left out of its outlet map is reported as 0.0, so a script can
    // look up each feed ID without testing for the key.
    auto at = r->OutletMoles.find(c.ID);
    dsetF(moles.get(), c.ID, at == r->OutletMoles.end() ? 0.0 : at->second);
  }
  auto d = object::NewDict();
  dsetF(d.get(), "t", r->T);
  dsetF(d.get(), "p", r->P);
  dsetL(d.get(), "extents", floatList(r->Extents));
  dsetL(d.get(), "keq", floatList(r->Keq));
  dsetL(d.get(), "dhr", floatList(r->DHr));
  dsetL(d.get(), "dgr", floatList(r->DGr));
  dsetL(d.get(), "outlet_moles", Value(std::move(moles)));
  return Value(std::move(d));
}

// Follows the same path as equilReactorBinding, but each reaction carries a reference component
// and the numbers under "a", "ea" and "dh" in place of the lnk pair. Each of those numbers
// defaults to 0.
Result<Value> cstrBinding(const Value&, Args args) {
  auto in = reactorInput(args, "cstr");
  if (!in.ok()) return in.take_error();
  Dict* cfg = in.value().cfg;
  unitops::CSTRSpec spec;
  for (size_t i = 0; i < in.value().reactions.size(); ++i) {
    Dict* rd = in.value().reactions[i].get();
    auto nu = chemStoich(rd, i, "cstr");
    if (!nu.ok()) return nu.take_error();
    unitops::PFRReaction rxn;
    rxn.Stoich = std::move(nu).value();
    rxn.RefComp = dictStr(rd, "ref", "");
    rxn.A_s = dictFloat(rd, "a", 0);
    rxn.Ea_J_mol = dictFloat(rd, "ea", 0);
    rxn.DeltaH = dictFloat(rd, "dh", 0);
    spec.Reactions.push_back(std::move(rxn));
  }
  spec.Feed = in.value().feed;
  // Here the mode stays text and the engine interprets it, unlike the flag in equilReactorBinding.
  spec.Mode = dictStr(cfg, "mode", "isothermal");
  spec.T = dictFloat(cfg, "T", 0);
  spec.P = dictFloat(cfg, "P", 0);
  spec.Tau_s = dictFloat(cfg, "tau", 0);
  auto r = unitops::CSTR(spec);
  if (!r.ok()) return engineError("cstr", r.error());
  auto d = object::NewDict();
  dsetL(d.get(), "outlet", streamDict(r->Outlet.get()));
  dsetF(d.get(), "t", r->T);
  dsetL(d.get(), "conversion", floatList(r->Conversion));
  dsetL(d.get(), "extents", floatList(r->Extents));
  dsetF(d.get(), "delta_t", r->DeltaT);
  dsetF(d.get(), "duty", r->Duty);
  // The flag is passed on and not turned into an error, so a script has to look at "converged"
  // before it relies on the other values.
  dsetB(d.get(), "converged", r->Converged);
  dsetI(d.get(), "iterations", r->Iterations);
  return Value(std::move(d));
}

}  // namespace builtins::chem
