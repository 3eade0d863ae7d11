// The _chem module: the chemistry engine for scripts. Each member converts
// its positional arguments, asks the engine once and answers new lists,
// dicts and numbers; nothing is kept between calls. The conversions are in
// chem_values, the reactor members in chem_reactors, the column in
// chem_column.
//
// `src/modules/chem/` is the `_chem` native module: `chem_values` converts
// arguments and builds results (every check answers a TypeError, ValueError
// or KeyError text before any value reaches the engine), `chem_streams` turns
// a reactor configuration dict into the feed stream and reaction records,
// `chem_reactors` holds the reactor members, `chem_column` the column member
// (the basic column only: every other field of the column's design stays
// zero; N is capped at 10000 stages so that a script cannot ask for arrays
// that cannot be allocated) and `mod_chem.cpp` the rest. Engine failures
// become "ValueError: <function>: <engine text>". The script module `chem`
// (`src/stdlib/src/chem.krv`) wraps the members in classes and holds no
// numerical code. `bench/chem_reactors/run.sh` times the reactors.
#include <cmath>

#include "builtins/modulebuilder.h"
#include "builtins/ospathtext.h"
#include "chem/thermo/component.h"
#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"
#include "chem/thermo/envelope.h"
#include "chem/thermo/flash.h"
#include "chem/thermo/mixture.h"
#include "chem/thermo/result.h"
#include "chem/thermo/saturation.h"
#include "modules/chem/chem_column.h"
#include "modules/chem/chem_reactors.h"
#include "modules/chem/chem_values.h"
#include "modules/nativemodules.h"
#include "object/text/str.h"

namespace builtins {

namespace chem {
namespace {

using object::Err;
namespace thermo = ::chem::thermo;

Result<Value> componentsBinding(const Value&, Args) {
  std::vector<std::string> ids;
  for (const auto& kv : thermo::componentDB()) ids.push_back(kv.first);
  return strList(ids);
}

Result<Value> componentBinding(const Value&, Args args) {
  auto id = ArgStr(args, 0);
  if (!id) return Err("TypeError", "component(id) argument 1 must be str");
  auto c = thermo::Get(*id);
  if (!c.ok()) return Err("KeyError", "unknown component " + thermo::Quote(*id) + " (see chem.components())");
  auto d = object::NewDict();
  dsetS(d.get(), "id", c->ID);
  dsetS(d.get(), "name", c->Name);
  dsetS(d.get(), "cas", c->CAS);
  dsetF(d.get(), "mw", c->Mw);
  dsetF(d.get(), "tc", c->Tc);
  dsetF(d.get(), "pc", c->Pc);
  dsetF(d.get(), "omega", c->Omega);
  dsetF(d.get(), "tb", c->Tb);
  dsetF(d.get(), "vc", c->Vc);
  return Value(std::move(d));
}

Result<Value> flashBinding(const Value&, Args args) {
  auto feed = chemFeed(args, "flash");
  if (!feed.ok()) return feed.take_error();
  auto T = chemFloat(args, 2, "flash");
  if (!T.ok()) return T.take_error();
  auto P = chemFloat(args, 3, "flash");
  if (!P.ok()) return P.take_error();
  auto r = thermo::PTFlash(feed.value().comps, feed.value().z, T.value(), P.value());
  if (!r.ok()) return engineError("flash failed", r.error());
  auto d = object::NewDict();
  dsetF(d.get(), "beta", r->Beta);
  dsetL(d.get(), "x", floatList(r->X));
  dsetL(d.get(), "y", floatList(r->Y));
  dsetL(d.get(), "k", floatList(r->K));
  dsetF(d.get(), "zl", r->ZL);
  dsetF(d.get(), "zv", r->ZV);
  dsetI(d.get(), "iter", r->Iter);
  dsetB(d.get(), "two_phase", r->TwoPhase);
  return Value(std::move(d));
}

// The four saturation members: one binding, parametrised by its row.
struct SatRow {
  const char* name;
  thermo::Result<thermo::SatResult> (*solve)(const thermo::Components&, const std::vector<double>&, double);
  const char* valueKey;  // "p" or "t"
  const char* compKey;   // "y" (incipient vapour) or "x" (incipient liquid)
};
constexpr SatRow kSatRows[] = {
    {"bubble_p", thermo::BubbleP, "p", "y"},
    {"dew_p", thermo::DewP, "p", "x"},
    {"bubble_t", thermo::BubbleT, "t", "y"},
    {"dew_t", thermo::DewT, "t", "x"},
};

template <size_t Row>
Result<Value> satBinding(const Value&, Args args) {
  const SatRow& row = kSatRows[Row];
  auto feed = chemFeed(args, row.name);
  if (!feed.ok()) return feed.take_error();
  auto x = chemFloat(args, 2, row.name);
  if (!x.ok()) return x.take_error();
  auto r = row.solve(feed.value().comps, feed.value().z, x.value());
  if (!r.ok()) return engineError(std::string(row.name) + " failed", r.error());
  auto d = object::NewDict();
  dsetF(d.get(), row.valueKey, row.valueKey[0] == 'p' ? r->P : r->T);
  dsetL(d.get(), "k", floatList(r->K));
  dsetL(d.get(), row.compKey, floatList(row.compKey[0] == 'y' ? r->Y : r->X));
  dsetL(d.get(), "warnings", strList(r->Warnings));
  return Value(std::move(d));
}

// Beyond this many points an envelope is a request for hours of work, not a
// finer curve.
constexpr double kEnvelopeMaxPoints = 100000;

Result<Value> envelopeBinding(const Value&, Args args) {
  auto feed = chemFeed(args, "envelope");
  if (!feed.ok()) return feed.take_error();
  auto tmin = chemFloat(args, 2, "envelope");
  if (!tmin.ok()) return tmin.take_error();
  auto tmax = chemFloat(args, 3, "envelope");
  if (!tmax.ok()) return tmax.take_error();
  auto n = chemFloat(args, 4, "envelope");
  if (!n.ok()) return n.take_error();
  double count = std::trunc(n.value());
  if (!(count <= kEnvelopeMaxPoints))
    return Err("ValueError", thermo::Fmt("envelope: at most 100000 points (got %g)", n.value()));
  // Counts below 4 (negative ones too) take the engine's default.
  int points = count < 0 ? 0 : static_cast<int>(count);
  auto r = thermo::PTEnvelope(feed.value().comps, feed.value().z, tmin.value(), tmax.value(), points);
  if (!r.ok()) return engineError("envelope failed", r.error());
  auto split = [](const std::vector<thermo::EnvelopePoint>& pts, bool temps) {
    std::vector<double> v;
    for (const auto& p : pts) v.push_back(temps ? p.T_K : p.P_Pa);
    return floatList(v);
  };
  auto d = object::NewDict();
  dsetL(d.get(), "bubble_t", split(r->bubble, true));
  dsetL(d.get(), "bubble_p", split(r->bubble, false));
  dsetL(d.get(), "dew_t", split(r->dew, true));
  dsetL(d.get(), "dew_p", split(r->dew, false));
  dsetF(d.get(), "crit_t", r->Tc);
  dsetF(d.get(), "crit_p", r->Pc);
  dsetB(d.get(), "crit_found", r->critical);
  return Value(std::move(d));
}

Result<Value> cpIdealBinding(const Value&, Args args) {
  auto id = ArgStr(args, 0);
  if (!id) return Err("TypeError", "cp_ideal(id, T) argument 1 must be str");
  auto T = chemFloat(args, 1, "cp_ideal");
  if (!T.ok()) return T.take_error();
  auto r = thermo::Cp(*id, T.value());
  if (!r.ok()) return engineError("cp_ideal failed", r.error());
  return Value::Float(r.value());
}

// The state arguments of cp and density: the feed, T, P and the phase text.
struct PhaseState {
  Feed feed;
  double T = 0, P = 0;
  std::string phase;
};

Result<PhaseState> phaseArgs(Args args, const char* fname, const char* signature) {
  auto feed = chemFeed(args, fname);
  if (!feed.ok()) return feed.take_error();
  auto T = chemFloat(args, 2, fname);
  if (!T.ok()) return T.take_error();
  auto P = chemFloat(args, 3, fname);
  if (!P.ok()) return P.take_error();
  auto phase = ArgStr(args, 4);
  if (!phase || (*phase != "vapor" && *phase != "liquid"))
    return Err("TypeError", std::string(signature) + " argument 5 must be \"vapor\" or \"liquid\"");
  return PhaseState{std::move(feed).value(), T.value(), P.value(), *phase};
}

Result<Value> cpBinding(const Value&, Args args) {
  auto s = phaseArgs(args, "cp", "cp(ids, z, T, P, phase)");
  if (!s.ok()) return s.take_error();
  const PhaseState& st = s.value();
  auto r = thermo::CpMixReal(st.feed.comps, st.feed.z, st.T, st.P, st.phase);
  if (!r.ok()) return engineError("cp failed", r.error());
  return Value::Float(r.value());
}

Result<Value> densityBinding(const Value&, Args args) {
  auto s = phaseArgs(args, "density", "density(ids, z, T, P, phase)");
  if (!s.ok()) return s.take_error();
  const PhaseState& st = s.value();
  auto mix = thermo::MixAB(st.feed.comps, st.feed.z, st.T, st.P);
  if (!mix.ok()) return engineError("density failed", mix.error());
  auto Z = thermo::ZPhase(mix.value(), st.phase);
  if (!Z.ok()) return engineError("density failed", Z.error());
  double molar = st.P / ((thermo::R * Z.value()) * st.T);
  double M = 0;
  for (size_t i = 0; i < st.feed.comps.size(); ++i) M += st.feed.z[i] * st.feed.comps[i].Mw / 1000;
  auto d = object::NewDict();
  dsetF(d.get(), "z_factor", Z.value());
  dsetF(d.get(), "molar_density", molar);
  dsetF(d.get(), "mass_density", M * molar);
  return Value(std::move(d));
}

Result<Value> surfaceTensionBinding(const Value&, Args args) {
  auto feed = chemFeed(args, "surface_tension");
  if (!feed.ok()) return feed.take_error();
  auto T = chemFloat(args, 2, "surface_tension");
  if (!T.ok()) return T.take_error();
  auto r = thermo::SurfaceTensionMix(feed.value().comps, feed.value().z, T.value());
  if (!r.ok()) return engineError("surface_tension failed", r.error());
  return Value::Float(r.value());
}

}  // namespace
}  // namespace chem

object::Ref<object::Module> ChemModule() {
  using namespace chem;
  ModuleBuilder b("_chem");
  b.fn("components", componentsBinding)
      .fn("component", componentBinding)
      .fn("flash", flashBinding)
      .fn(kSatRows[0].name, satBinding<0>)
      .fn(kSatRows[1].name, satBinding<1>)
      .fn(kSatRows[2].name, satBinding<2>)
      .fn(kSatRows[3].name, satBinding<3>)
      .fn("envelope", envelopeBinding)
      .fn("cp_ideal", cpIdealBinding)
      .fn("cp", cpBinding)
      .fn("density", densityBinding)
      .fn("surface_tension", surfaceTensionBinding)
      .fn("reactor", reactorBinding)
      .fn("equil_reactor", equilReactorBinding)
      .fn("cstr", cstrBinding)
      .fn("column", columnBinding);
  return b.build();
}

}  // namespace builtins
