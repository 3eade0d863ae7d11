/*
 * Turns a column specification into one solver run, or into a series of runs that bisects on D or
 * R. Named entries are first folded into the specification; a target among them leads to the
 * bisection, whose trials go through the same solver choice as a plain solve. That choice also
 * writes the note saying which solver produced the result and, after a fallback, what came before
 * it.
 */
#include "chem/unitops/columns/dispatch.h"

#include <cmath>
#include <optional>

#include "chem/unitops/columns/bubble_point.h"
#include "chem/unitops/columns/energy.h"
#include "chem/unitops/columns/mesh.h"
#include "chem/unitops/columns/newton.h"

namespace chem::unitops {

using thermo::Fmt;

ColumnOutcome colDispatch(ColumnSpec spec) {
  if (spec.KModel.empty() || spec.KModel == "cpa") spec.KModel = "pr";
  if (spec.NamedSpecs[0].Name.empty() && spec.NamedSpecs[1].Name.empty()) return colSolve(spec);
  // D is the searched variable unless D_mols fixes it, in which case R is. The whole list is read
  // before the search starts, so D_mols counts even when it follows the target; if both entries
  // are targets, the second is used.
  bool dFree = true;
  const ColumnNamedSpec* target = nullptr;
  for (const ColumnNamedSpec& ns : spec.NamedSpecs) {
    if (ns.Name == "R") spec.R = ns.Value;
    if (ns.Name == "D_mols") {
      spec.D = ns.Value;
      dFree = false;
    }
    if (ns.Name == "xD" || ns.Name == "xB" || ns.Name == "T_top" || ns.Name == "T_bot") target = &ns;
  }
  if (target) {
    ColumnNamedSpec t = *target;
    return colBisect(spec, t, dFree);
  }
  return colSolve(spec);
}

ColumnOutcome colSolve(const ColumnSpec& spec) {
  // The order of these tests matters. MESH and the energy balance take side draws themselves, so
  // they come first; after them, a design with side draws goes to Newton even when "wh" was asked
  // for, and has no fallback.
  if (spec.Solver == "mesh") {
    auto r = columnMESH(spec);
    if (r.ok()) r.value().Note = Fmt("MESH %ld iter", r->Iterations);
    return r;
  }
  if (spec.Solver == "energy") {
    auto r = columnEnergy(spec);
    if (r.ok()) r.value().Note = Fmt("energy %ld iter", r->Iterations);
    return r;
  }
  if (!spec.SideDraws->empty()) {
    for (const ColumnSideDraw& d : *spec.SideDraws)
      if (!d.Phase.empty() && d.Phase != "liquid" && d.Phase != "vapor")
        return Error{Fmt("column: side-draw phase %s not recognised (use \"liquid\" or \"vapor\")",
                         thermo::Quote(d.Phase).c_str())};
    auto r = columnNR(spec);
    if (r.ok() && r->Converged) r.value().Note = Fmt("NR %ld iter", r->Iterations);
    return r;
  }
  if (spec.Solver == "wh") {
    auto r = columnWH(spec);
    if (r.ok()) r.value().Note = Fmt("WH %ld iter", r->Iterations);
    return r;
  }
  auto nr = columnNR(spec);
  if (nr.ok() && nr->Converged) {
    nr.value().Note = Fmt("NR %ld iter", nr->Iterations);
    return nr;
  }
  // An explicit "nr" gets the Newton outcome back as it is, converged or not. Only an open choice
  // goes on to the bubble-point solver, and if that fails too, an unconverged Newton result is
  // preferred to an error.
  if (spec.Solver == "nr") return nr;
  std::string lead = nr.ok() ? nr->Note : "NR error";
  auto wh = columnWH(spec);
  if (wh.ok()) {
    wh.value().Note = Fmt("%s → WH %ld iter", lead.c_str(), wh->Iterations);
    return wh;
  }
  if (!nr.ok()) return nr;
  nr.value().Note += " → WH error";
  return nr;
}

double colTargetValue(const ColumnResult& res, const ColumnSpec& spec, const ColumnNamedSpec& target) {
  if (target.Name == "xD" || target.Name == "xB") {
    long c = compIndex(spec.Comps, target.Comp);
    const StreamRef& s = target.Name == "xD" ? res.Distillate : res.Bottoms;
    if (c < 0 || !s || size_t(c) >= s->Z.size()) return 0;
    return s->Z[c];
  }
  if (res.Stages.empty()) return 0;
  if (target.Name == "T_top") return res.Stages.front().T;
  if (target.Name == "T_bot") return res.Stages.back().T;
  return 0;
}

namespace {
// `res` is empty when the solve failed or did not converge, because an unconverged value could
// steer the bisection the wrong way.
struct Trial {
  std::optional<ColumnResult> res;
  double value = 0;
};
}  // namespace

ColumnOutcome colBisect(const ColumnSpec& spec, const ColumnNamedSpec& target, bool dFree) {
  const double t = target.Value;
  auto withFree = [&](double v) {
    ColumnSpec s = spec;
    (dFree ? s.D : s.R) = v;
    return s;
  };
  auto trial = [&](double v) {
    auto r = colSolve(withFree(v));
    if (!r.ok() || !r->Converged) return Trial{};
    double val = colTargetValue(r.value(), spec, target);
    return Trial{std::move(r).value(), val};
  };
  // With F = 100, D is searched from 0.1 to 99.9. For R the upper end is at least 200: R = 2 gives
  // 200, R = 5 gives 250.
  double lo = dFree ? 0.001 * spec.F : 0.01;
  double hi = dFree ? 0.999 * spec.F : std::max(50 * spec.R, 200.0);
  Trial tlo = trial(lo), thi = trial(hi);
  if (!tlo.res && !thi.res) return Error{"column spec bisection: both bounds failed"};
  // Both ends lie on the same side of the target, so there is no bracket to halve. The end that
  // comes nearer is solved again and returned instead of an error.
  if (tlo.res && thi.res && (tlo.value - t) * (thi.value - t) > 0)
    return colSolve(withFree(std::fabs(tlo.value - t) < std::fabs(thi.value - t) ? lo : hi));
  double vlo = tlo.value;
  const bool loFailed = !tlo.res;
  ColumnResult best;
  for (int i = 0; i < 35; ++i) {
    double mid = (lo + hi) / 2;
    Trial tm = trial(mid);
    if (!tm.res) {
      (loFailed ? lo : hi) = mid;
      continue;
    }
    best = std::move(*tm.res);
    if ((vlo - t) * (tm.value - t) > 0) {
      lo = mid;
      vlo = tm.value;
    } else {
      hi = mid;
    }
    // The width is relative to the midpoint, with a floor of 0.01 for very small values. With F =
    // 100 and an answer near D = 50, the eighteenth midpoint meets it.
    if ((hi - lo) / std::max(std::fabs(mid), 0.01) < 1e-5) break;
  }
  return best;
}

}  // namespace chem::unitops
