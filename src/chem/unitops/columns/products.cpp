/*
 * Turns solved stages into product streams and closes the energy balance over the column. A stream
 * takes its temperature and pressure from the stage it leaves, and its phase label is set after
 * the flash. Enthalpies are evaluated on the cubic equation's liquid or vapour root, and endDuties
 * combines those of the two ends with the feed and draw flows into the heat duties. No state is
 * kept between calls.
 */
#include "chem/unitops/columns/products.h"

#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"

namespace chem::unitops {

using thermo::PhaseState;

Result<StreamRef> newOutletStream(const std::string& name, const Components& comps, const Vec& z, double T, double P,
                                  double F, PhaseState state) {
  auto s = thermo::New(name, comps, z, T, P, F);
  if (!s.ok()) return Error{s.error()};
  StreamRef st = s.value();
  if (st->Flash().ok()) st->SetPhase(state);
  return st;
}

// SideDrawStage counts from 1 and a number past the end takes the last stage, so 12 on a column of
// 10 gives index 9. SideDrawFrac is a share of the flow leaving that stage in the chosen phase; a
// phase other than "vapor" means liquid.
void colExtractSideDraw(ColumnResult& res, const ColumnSpec& spec) {
  if (spec.SideDrawStage <= 0 || spec.SideDrawFrac <= 0 || res.Stages.empty()) return;
  long j = std::min(spec.SideDrawStage - 1, long(res.Stages.size()) - 1);
  const TrayState& st = res.Stages[j];
  bool vapour = spec.SideDrawPhase == "vapor";
  double flow = (vapour ? st.V : st.L) * spec.SideDrawFrac;
  const Vec& z = vapour ? st.Y : st.X;
  // The negated test refuses a NaN flow as well as zero.
  if (!(flow > 0) || z.empty()) return;
  auto s = thermo::New("side-draw", spec.Comps, z, st.T, st.P, flow);
  if (!s.ok()) return;
  StreamRef sd = s.value();
  if (sd->Flash().ok()) sd->SetPhase(vapour ? PhaseState::Vapour : PhaseState::Liquid);
  res.SideDraw = sd;
}

// Both roots come from one set of mixture parameters, which depend on composition, temperature and
// pressure but not on the phase.
EndEnthalpy liquidVapourH(const Components& comps, const Vec& z, double T, double P) {
  auto mix = thermo::MixAB(comps, z, T, P);
  if (!mix.ok()) return {};
  auto zl = thermo::ZPhase(mix.value(), "liquid");
  auto zv = thermo::ZPhase(mix.value(), "vapor");
  if (!zl.ok() || !zv.ok()) return {};
  return {thermo::Hmix(comps, z, mix.value(), zl.value(), T, P).value(),
          thermo::Hmix(comps, z, mix.value(), zv.value(), T, P).value(), true};
}

PhaseH liquidH(const Components& comps, const Vec& z, double T, double P) {
  auto mix = thermo::MixAB(comps, z, T, P);
  if (!mix.ok()) return {};
  auto zl = thermo::ZPhase(mix.value(), "liquid");
  if (!zl.ok()) return {};
  return {thermo::Hmix(comps, z, mix.value(), zl.value(), T, P).value(), true};
}

Duties endDuties(const Components& comps, const Vec& yD, double Ttop, const Vec& xB, double Tbot, double P, double V0,
                 double D, double B, double Hf, bool vapourProduct, double extra) {
  Duties d;
  EndEnthalpy top = liquidVapourH(comps, yD, Ttop, P);
  if (!top.ok) return d;
  d.Qc = vapourProduct ? 0 : V0 * (top.hL - top.hV);
  double hD = vapourProduct ? top.hV : top.hL;
  PhaseH hB = liquidH(comps, xB, Tbot, P);
  // Heat entering counts as positive, so a condensing Qc is negative and raises Qr. With D * hD =
  // 40, B * hB.h = 90, no extra, Hf = 100 and Qc = -200, Qr is 40 + 90 - 100 + 200 = 230.
  if (hB.ok) d.Qr = D * hD + B * hB.h + extra - Hf - d.Qc;
  return d;
}

double drawEnthalpyFlow(const Components& comps, const std::vector<ColumnSideDraw>& draws,
                        const std::vector<TrayState>& stages) {
  double total = 0;
  for (const ColumnSideDraw& d : draws) {
    const TrayState& st = stages[stageIndex(d.Stage, long(stages.size()))];
    bool vapour = d.Phase == "vapor";
    const Vec& z = vapour ? st.Y : st.X;
    auto mix = thermo::MixAB(comps, z, st.T, st.P);
    if (!mix.ok()) continue;
    auto Z = thermo::ZPhase(mix.value(), vapour ? "vapor" : "liquid");
    if (!Z.ok() || Z.value() <= 0) continue;
    auto h = thermo::Hmix(comps, z, mix.value(), Z.value(), st.T, st.P);
    if (h.ok()) total += d.Flow * h.value();
  }
  return total;
}

void colExtractSideDraws(ColumnResult& res, const ColumnSpec& spec) {
  const auto& draws = *spec.SideDraws;
  if (draws.empty() || res.Stages.empty()) return;
  // Null slots come first so that slot i belongs to draw i even when another stream could not be
  // built.
  res.SideDrawStreams.assign(draws.size(), nullptr);
  const long nt = long(res.Stages.size());
  for (size_t i = 0; i < draws.size(); ++i) {
    const TrayState& st = res.Stages[stageIndex(draws[i].Stage, nt)];
    bool vapour = draws[i].Phase == "vapor";
    auto s = thermo::New(thermo::Fmt("side-draw-%zu", i + 1), spec.Comps, vapour ? st.Y : st.X, st.T, st.P,
                         draws[i].Flow);
    if (!s.ok()) continue;
    StreamRef sd = s.value();
    if (sd->Flash().ok()) sd->SetPhase(vapour ? PhaseState::Vapour : PhaseState::Liquid);
    res.SideDrawStreams[i] = sd;
  }
}

}  // namespace chem::unitops
