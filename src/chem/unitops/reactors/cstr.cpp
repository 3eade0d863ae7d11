/*
 * Solves a stirred tank for the extents at which each one equals volume times rate at the outlet's
 * own concentrations. CSTR checks the request, fixes temperature, pressure and volume, and hands
 * the working species list to a CstrSolver, which holds the feed flows, coefficients and scratch
 * vectors of the call. The references must be chosen before the first extent solve, because they
 * bound its search. In adiabatic mode a secant loop runs a full extent solve for each trial
 * temperature. In both modes a last solve at the accepted temperature supplies the outlet, the
 * conversions and the extents.
 */
#include "chem/unitops/reactors/cstr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chem/thermo/flash.h"
#include "chem/unitops/reactors/species.h"

namespace chem::unitops {

using thermo::Error;
using thermo::Fmt;
using thermo::Quote;

namespace {

constexpr double kCstrFallbackCp = 35.0;  // J/(mol K), when the outlet's Cp cannot be had
constexpr int kCstrMaxSweeps = 60;
constexpr int kCstrMaxBisections = 80;
constexpr int kCstrMaxSecantSteps = 60;

// The working data of one call, shared by the extent solve and the energy
// balance. Vectors are sized once, so a residual evaluation allocates nothing.
class CstrSolver {
 public:
  CstrSolver(const CSTRSpec& spec, WorkingList w, double P, double V)
      : spec_(spec), w_(std::move(w)), P_(P), V_(V) {
    const size_t nc = w_.comps.size(), nr = spec.Reactions.size();
    F0_ = spec.Feed->F;
    nf_.resize(nc);
    for (size_t i = 0; i < nc; ++i) nf_[i] = F0_ * w_.z[i];
    nu_.assign(nr, std::vector<double>(nc, 0.0));
    for (size_t j = 0; j < nr; ++j)
      for (const auto& [id, v] : spec.Reactions[j].Stoich) {
        auto at = w_.index.find(id);
        if (at != w_.index.end()) nu_[j][at->second] = v;
      }
    n_.resize(nc);
    C_.resize(nc);
  }

  const WorkingList& working() const { return w_; }
  const std::vector<double>& feedFlows() const { return nf_; }

  // Reference reactant of each reaction and its feed flow.
  void chooseReferences() {
    // Both lists get one entry per reaction, in order, and solveExtentsAt indexes them by j, so
    // this must run exactly once and before it. An empty RefComp selects the reactant with the
    // smallest feed flow per unit of coefficient; on a tie the first one met stays.
    for (const auto& rx : spec_.Reactions) {
      std::string ref = rx.RefComp;
      if (ref.empty()) {
        double best = 0;
        bool have = false;
        for (const auto& [id, v] : rx.Stoich) {
          if (!(v < 0)) continue;
          auto at = w_.index.find(id);
          if (at == w_.index.end()) continue;
          double ratio = nf_[at->second] / std::fabs(v);
          if (!have || ratio < best) best = ratio, ref = id, have = true;
        }
      }
      auto at = w_.index.find(ref);
      cin_.push_back(at == w_.index.end() ? 0.0 : nf_[at->second]);
      ref_.push_back(std::move(ref));
    }
  }
  const std::vector<std::string>& refs() const { return ref_; }
  const std::vector<double>& refFeeds() const { return cin_; }

  // The caller sizes n to the component count, since the loop runs over its size. Flows below zero
  // are cut to zero because the search may try extents that overdraw a co-reactant; the returned
  // total is the sum of the cut values, so it agrees with n.
  double molesFromExtents(const std::vector<double>& xi, std::vector<double>& n) const {
    double sum = 0;
    for (size_t i = 0; i < n.size(); ++i) {
      double v = nf_[i];
      for (size_t j = 0; j < xi.size(); ++j) v += nu_[j][i] * xi[j];
      if (v < 0) v = 0;
      n[i] = v;
      sum += v;
    }
    return sum;
  }

  struct Extents {
    std::vector<double> xi, n;
    int sweeps = 0;
    bool converged = false;
  };

  // Every call starts from zero extents, so the result does not depend on the temperatures tried
  // before. Within a sweep each reaction is solved with the newest extents of the others.
  Extents solveExtentsAt(double Ts) {
    const size_t nr = spec_.Reactions.size();
    Extents out;
    out.xi.assign(nr, 0.0);
    std::vector<double> lo(nr), hi(nr);
    for (size_t j = 0; j < nr; ++j) {
      const auto& st = spec_.Reactions[j].Stoich;
      auto rv = st.find(ref_[j]);
      double nuRef = rv == st.end() ? 0.0 : std::fabs(rv->second);
      // At this extent the reference's feed is used up: 10 mol/s at a coefficient of -2 gives 5.
      hi[j] = nuRef == 0 ? std::numeric_limits<double>::max() : cin_[j] / nuRef;
      double l = 0;
      for (const auto& [id, v] : st) {
        if (!(v > 0)) continue;
        auto at = w_.index.find(id);
        if (at != w_.index.end()) l = std::min(l, -nf_[at->second] / v);
      }
      lo[j] = l;
    }
    std::vector<double>& xi = out.xi;
    for (int sweep = 1; sweep <= kCstrMaxSweeps; ++sweep) {
      double d = 0;
      for (size_t j = 0; j < nr; ++j) {
        double old = xi[j];
        // The residual reads its trial from xi[j], so each bound has to be written there before it
        // is evaluated. If the residual is already non-negative at the lower bound, or still
        // non-positive at the upper one, the extent stays on that bound; otherwise the interval is
        // bisected.
        xi[j] = lo[j];
        if (!(residual(j, xi, Ts) >= 0)) {
          xi[j] = hi[j];
          if (!(residual(j, xi, Ts) <= 0)) {
            double a = lo[j], b = hi[j];
            for (int k = 0; k < kCstrMaxBisections; ++k) {
              double m = (a + b) * 0.5;
              xi[j] = m;
              // A positive residual means that the trial extent exceeds what the rate delivers in
              // this volume, so the root lies below m.
              if (residual(j, xi, Ts) > 0)
                b = m;
              else
                a = m;
              if (b - a < 1e-12 * std::max(1.0, std::fabs(b))) break;
            }
            xi[j] = (a + b) * 0.5;
          }
        }
        d = std::max(d, std::fabs(xi[j] - old));
      }
      // The largest change in a sweep is measured against the feed flow: 10 mol/s gives a limit of
      // 1e-8 mol/s. The inner floor keeps the limit above zero when the feed flow is zero.
      if (d < 1e-9 * std::max(F0_, 1e-12)) {
        out.n.resize(nf_.size());
        molesFromExtents(xi, out.n);
        out.sweeps = sweep;
        out.converged = true;
        return out;
      }
    }
    out.n.resize(nf_.size());
    molesFromExtents(xi, out.n);
    out.sweeps = kCstrMaxSweeps;
    return out;
  }

  // Heat released by the reactions minus the heat that takes the outlet from Tfeed to Ts, so its
  // root is the adiabatic temperature. A release of 100000 W into 100 mol/s with a Cp of 50 J/(mol
  // K) balances at a rise of 20 K. Cp is evaluated at Ts and applied to the whole rise.
  double energyResidual(double Ts, double Tfeed) {
    Extents e = solveExtentsAt(Ts);
    double q = 0;
    for (size_t j = 0; j < e.xi.size(); ++j) q += -spec_.Reactions[j].DeltaH * e.xi[j];
    double F = 0;
    for (double v : e.n) F += v;
    if (!(F > 0)) return q;
    std::vector<double> z(e.n.size());
    for (size_t i = 0; i < z.size(); ++i) z[i] = e.n[i] / F;
    double cp = kCstrFallbackCp;
    // A failed flash, a failed Cp or one not above zero leaves the fallback in place, so a
    // difficult trial temperature does not end the secant search.
    if (thermo::PTFlash(w_.comps, z, Ts, P_).ok()) {
      auto c = streamCpRaw(w_.comps, z, Ts, P_);
      if (c.ok() && c.value() > 0) cp = c.value();
    }
    return q - F * cp * (Ts - Tfeed);
  }

 private:
  // g_j = xi_j - V r_j at the outlet the extents give.
  double residual(size_t j, const std::vector<double>& xi, double Ts) {
    double F = molesFromExtents(xi, n_);
    if (!(F > 0)) return xi[j];
    // Ideal-gas volumetric flow of the outlet, not of the feed: a reaction that makes moles, or a
    // hotter tank, enlarges Q and dilutes every species.
    double Q = kRateGasConstant * F * Ts / P_;
    for (size_t i = 0; i < n_.size(); ++i) C_[i] = n_[i] / Q;
    return xi[j] - V_ * rxnRate(spec_.Reactions[j], ref_[j], w_.index, C_, Ts);
  }

  // Held by reference, so the spec has to outlive the solver.
  const CSTRSpec& spec_;
  WorkingList w_;
  double P_, V_, F0_ = 0;
  std::vector<double> nf_;
  std::vector<std::vector<double>> nu_;  // [reaction][component]
  std::vector<std::string> ref_;
  std::vector<double> cin_;
  // Each residual call overwrites these, so one solver cannot serve two threads at once.
  std::vector<double> n_, C_;  // scratch of `residual`
};

}  // namespace

thermo::Result<CSTRSolution> CSTR(const CSTRSpec& spec) {
  if (!spec.Feed) return Error{"cstr: nil feed stream"};
  thermo::Stream& feed = *spec.Feed;
  auto fl = feed.Flash();
  if (!fl.ok()) return thermo::Wrap("cstr: feed flash", fl.error());
  if (spec.Reactions.empty()) return Error{"cstr: at least one reaction is required"};
  if (!(spec.Tau_s > 0) && !(spec.V_m3 > 0)) return Error{"cstr: Tau_s or V_m3 must be > 0"};
  std::string mode = spec.Mode.empty() ? "isothermal" : spec.Mode;
  double T = spec.T > 0 ? spec.T : feed.T;
  double P = spec.P > 0 ? spec.P : feed.P;

  std::vector<const Stoichiometry*> stoichs;
  for (const auto& r : spec.Reactions) stoichs.push_back(&r.Stoich);
  UnknownSpecies unknown;
  WorkingList w = extendComponents(feed.Comps, feed.Z, stoichs, &unknown);
  if (!unknown.id.empty()) return Error{Fmt("cstr: component %s not in DB", Quote(unknown.id).c_str())};
  // A reference that is no species of its reaction leaves the extent without
  // an upper bound, which no bisection can close.
  for (size_t j = 0; j < spec.Reactions.size(); ++j) {
    const auto& rx = spec.Reactions[j];
    if (!rx.RefComp.empty() && !rx.Stoich.count(rx.RefComp))
      return Error{Fmt("cstr: reaction %zu: RefComp %s is not a species of the reaction", j,
                       Quote(rx.RefComp).c_str())};
  }

  // The residence time is turned into a volume through the ideal-gas feed flow at T and P. With a
  // gas constant of 8.314, 1 mol/s at 500 K and 100000 Pa is 0.0416 m3/s, so 10 s needs about
  // 0.416 m3.
  double V = spec.V_m3 > 0 ? spec.V_m3 : spec.Tau_s * feed.F * kRateGasConstant * T / P;
  CstrSolver solver(spec, std::move(w), P, V);
  solver.chooseReferences();

  double Tout = T;
  if (mode == "adiabatic") {
    const double Tfeed = feed.T;
    double Ta = Tfeed, Tb = Tfeed + 1;
    double fa = solver.energyResidual(Ta, Tfeed), fb = solver.energyResidual(Tb, Tfeed);
    for (int step = 0; step < kCstrMaxSecantSteps && std::fabs(Tb - Ta) > 0.01; ++step) {
      // Equal residuals would make the secant slope zero and the next line a division by zero.
      if (fb == fa) break;
      // Residuals of 1000 at 300 K and 990 at 301 K give 301 + 990 / 10 = 400 K. The clamp keeps a
      // nearly flat secant from throwing the trial to an unusable temperature.
      double Tn = std::clamp(Tb - fb * (Tb - Ta) / (fb - fa), 200.0, 2000.0);
      Ta = Tb, fa = fb;
      Tb = Tn;
      fb = solver.energyResidual(Tb, Tfeed);
    }
    Tout = Tb;
  }
  auto ext = solver.solveExtentsAt(Tout);

  double Fout = 0;
  for (double v : ext.n) Fout += v;
  if (!(Fout > 0)) return Error{"cstr: all moles consumed — check stoichiometry"};
  std::vector<double> zout(ext.n.size());
  for (size_t i = 0; i < zout.size(); ++i) zout[i] = ext.n[i] / Fout;
  // The list was moved into the solver above, so components and index must be read from there and
  // no longer from w.
  const WorkingList& wl = solver.working();
  auto out = thermo::New(feed.Name + "-cstr-out", wl.comps, zout, Tout, P, Fout);
  if (!out.ok()) return thermo::Wrap("cstr: outlet stream", out.error());

  CSTRSolution sol;
  sol.Outlet = std::move(out).value();
  sol.T = Tout;
  for (size_t j = 0; j < spec.Reactions.size(); ++j) {
    auto at = wl.index.find(solver.refs()[j]);
    double cin = solver.refFeeds()[j];
    // Uses the net outlet flow, so other reactions that make or consume the reference count too:
    // 10 mol/s in and 4 out is 0.6. A reference with no feed reports 0 and avoids the division.
    sol.Conversion.push_back(at != wl.index.end() && cin > 0 ? (cin - ext.n[at->second]) / cin : 0.0);
  }
  if (mode == "isothermal")
    for (size_t j = 0; j < spec.Reactions.size(); ++j) sol.Duty += spec.Reactions[j].DeltaH * ext.xi[j];
  sol.Extents = std::move(ext.xi);
  sol.DeltaT = Tout - feed.T;
  sol.Iterations = ext.sweeps;
  sol.Converged = ext.converged;
  return sol;
}

}  // namespace chem::unitops
