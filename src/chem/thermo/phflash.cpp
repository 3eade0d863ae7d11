/*
 * Finds the temperature at which a feed at fixed pressure has a given molar enthalpy. PHFlash
 * tries the inside-out method first, whose cheap inner model proposes temperatures that a full
 * flash then checks. If that gives up, a secant search takes over, followed by a stepwise bracket
 * search if no sign change was seen, and then bisection. Those stages share the Tunder and Tover
 * pair, which holds temperatures with enthalpy below and above the target.
 */
#include "chem/thermo/phflash.h"

#include <cmath>
#include <limits>

#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"
#include "chem/thermo/flash_enthalpy.h"
#include "chem/thermo/validate.h"

namespace chem::thermo {
namespace {

double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

Result<HEval> evalH(const Components& comps, const std::vector<double>& z, double T, double P) {
  auto fr = PTFlash(comps, z, T, P);
  if (!fr.ok()) return Error{fr.error()};
  auto h = enthalpyFromFlash(comps, z, T, P, fr.value());
  if (!h.ok()) return Error{h.error()};
  return HEval{h.value(), std::move(fr).value()};
}

}  // namespace

// Gives the K-values that pin the inner model at T. For a single phase they come from the fugacity
// ratio of the feed's vapour and liquid roots; when the roots coincide that ratio is one for every
// component and says nothing about volatility, so Wilson's estimate is used.
std::vector<double> anchorK(const Components& comps, const std::vector<double>& z, double T, double P,
                            const FlashResult& fr) {
  if (fr.TwoPhase && !fr.K.empty()) return fr.K;
  auto mix = MixAB(comps, z, T, P);
  if (!mix.ok()) return wilsonK(comps, T, P);
  auto zv = ZPhase(mix.value(), "vapor"), zl = ZPhase(mix.value(), "liquid");
  if (!zv.ok() || !zl.ok() || std::fabs(zv.value() - zl.value()) < 1e-6) return wilsonK(comps, T, P);
  std::vector<double> K(comps.size());
  for (size_t i = 0; i < comps.size(); ++i)
    K[i] = std::exp(FugacityCoeff(i, z, zl.value(), mix.value()) - FugacityCoeff(i, z, zv.value(), mix.value()));
  return K;
}

// A one-phase feed still gets two enthalpies, from the vapour and liquid roots at its own
// composition. If both are the same root, the enthalpies are equal, a case phInsideOut tests for.
Result<PhaseEnthalpies> phPhaseEnthalpies(const Components& comps, const std::vector<double>& z, double T, double P,
                                          const FlashResult& fr) {
  if (fr.TwoPhase) {
    auto mv = MixAB(comps, fr.Y, T, P);
    auto ml = MixAB(comps, fr.X, T, P);
    if (!mv.ok() || !ml.ok())
      return Error{Fmt("phPhaseEnthalpies MixAB: %s %s", ErrText(mv).c_str(), ErrText(ml).c_str())};
    auto hv = Hmix(comps, fr.Y, mv.value(), fr.ZV, T, P);
    if (!hv.ok()) return Error{hv.error()};
    auto hl = Hmix(comps, fr.X, ml.value(), fr.ZL, T, P);
    if (!hl.ok()) return Error{hl.error()};
    return PhaseEnthalpies{hv.value(), hl.value()};
  }
  auto mix = MixAB(comps, z, T, P);
  if (!mix.ok()) return Error{mix.error()};
  auto zv = ZPhase(mix.value(), "vapor"), zl = ZPhase(mix.value(), "liquid");
  if (!zv.ok() || !zl.ok())
    return Error{Fmt("phPhaseEnthalpies ZPhase: %s %s", ErrText(zv).c_str(), ErrText(zl).c_str())};
  auto hv = Hmix(comps, z, mix.value(), zv.value(), T, P);
  if (!hv.ok()) return Error{hv.error()};
  auto hl = Hmix(comps, z, mix.value(), zl.value(), T, P);
  if (!hl.ok()) return Error{hl.error()};
  return PhaseEnthalpies{hv.value(), hl.value()};
}

// Ideal-gas Cp of the feed; 0 signals a failed lookup, which phInsideOut turns into giving up.
double phMixCp(const Components& comps, const std::vector<double>& z, double T) {
  double cp = 0;
  for (size_t i = 0; i < comps.size(); ++i) {
    auto c = Cp(comps[i].ID, T);
    if (!c.ok()) return 0;
    cp += z[i] * c.value();
  }
  return cp;
}

// Solves the energy balance with ln K = a + B/T and with the phase enthalpies and Cp frozen at T0,
// so no flash is needed per trial temperature.
InnerT phInnerSolveT(const std::vector<double>& a, const std::vector<double>& B, const std::vector<double>& z,
                     double hV, double hL, double Cp, double T0, double H) {
  size_t n = z.size();
  std::vector<double> K(n);
  auto g = [&](double T, double& out) {
    bool allAbove = true, allBelow = true;
    for (size_t i = 0; i < n; ++i) {
      K[i] = std::exp(a[i] + B[i] / T);
      allAbove = allAbove && K[i] >= 1;
      allBelow = allBelow && K[i] <= 1;
    }
    double beta = allAbove ? 1 : (allBelow ? 0 : rachfordRice(K, z));
    // With hL = 1000, hV = 21000, Cp = 100, T 10 K above T0 and beta = 0.25, the model enthalpy is
    // 1000 + 1000 + 5000 = 7000 J/mol.
    out = hL + Cp * (T - T0) + beta * (hV - hL) - H;
    return true;
  };
  double d = 10, lo = 0, hi = 0, glo = 0, ghi = 0;
  bool bracketed = false;
  for (int k = 0; k < 40; ++k) {
    // The window doubles around T0 until the residual changes sign, and the search fails once it
    // fills 50 to 2000 K.
    lo = std::max(T0 - d, 50.0);
    hi = std::min(T0 + d, 2000.0);
    if (g(lo, glo) && g(hi, ghi) && glo * ghi <= 0) {
      bracketed = true;
      break;
    }
    if (lo <= 50 && hi >= 2000) return {};
    d *= 2;
  }
  if (!bracketed) return {};
  for (int k = 0; k < 80; ++k) {
    double mid = (lo + hi) / 2, gm;
    if (!g(mid, gm)) return {};
    if (std::fabs(gm) < 0.001) return {mid, true};
    // mid replaces the end whose residual has the same sign, so the root stays enclosed.
    if ((gm < 0) == (glo < 0)) lo = mid, glo = gm;
    else hi = mid;
  }
  return {(lo + hi) / 2, true};
}

PHInsideOut phInsideOut(const Components& comps, const std::vector<double>& z, double P, double H_spec,
                        double T_guess, const HFunc& h) {
  size_t n = comps.size();
  std::vector<double> B(n), a(n);
  // This is the slope of Wilson's ln K against 1/T; Omega = 0 and Tc = 200 K give -1074.6 K.
  for (size_t i = 0; i < n; ++i) B[i] = -5.373 * (1 + comps[i].Omega) * comps[i].Tc;
  double T = T_guess, prevRes = std::numeric_limits<double>::infinity(), Tprev = 0, hprev = 0;
  int stall = 0;
  for (int pass = 1; pass <= 15; ++pass) {
    auto e = h(T);
    if (!e.ok()) return {};
    double r = std::fabs(e->h - H_spec);
    if (r < 0.01) return {{e->fr, T, pass}, true};
    // Three passes in a row without a 0.1% gain hand the problem to the secant search. The
    // infinite start value keeps the first pass from counting.
    if (r >= 0.999 * prevRes) {
      if (++stall >= 3) return {};
    } else {
      stall = 0;
    }
    std::vector<double> K = anchorK(comps, z, T, P, e->fr);
    // Choosing the intercept this way makes the model reproduce K exactly at the current T.
    for (size_t i = 0; i < n; ++i) a[i] = std::log(K[i]) - B[i] / T;
    auto ph = phPhaseEnthalpies(comps, z, T, P, e->fr);
    if (!ph.ok()) return {};
    double cp = phMixCp(comps, z, T);
    // Without a latent heat the model depends on Cp alone, and the ideal-gas value leaves out the
    // departure. The slope between the last two flashed enthalpies includes it, but is taken only
    // if it lies between 10 and 10000 J/mol/K.
    if (std::fabs(ph->hV - ph->hL) < 1e-6 && pass > 1 && std::fabs(T - Tprev) > 0.001) {
      double s = (e->h - hprev) / (T - Tprev);
      if (s > 10 && s < 10000) cp = s;
    }
    if (cp <= 0) return {};
    InnerT in = phInnerSolveT(a, B, z, ph->hV, ph->hL, cp, T, H_spec);
    if (!in.ok) return {};
    // A pass moves at most 100 K: from 400 K, an inner answer of 900 K becomes 500 K.
    double Tn = clamp(clamp(in.T, T - 100, T + 100), 50, 2000);
    Tprev = T;
    hprev = e->h;
    prevRes = r;
    T = Tn;
  }
  return {};
}

Result<PHFlashResult> PHFlash(const Components& comps, const std::vector<double>& z, double P, double H_spec,
                              double T_guess) {
  if (auto e = checkFeed("phflash", comps, z)) return *e;
  if (auto e = checkPressure("phflash", P)) return *e;
  if (auto e = checkTemperature("phflash", T_guess)) return *e;
  if (!std::isfinite(H_spec)) return Error{Fmt("phflash: target enthalpy must be finite (H_spec=%g)", H_spec)};
  HFunc h = [&](double T) { return evalH(comps, z, T, P); };
  if (PHInsideOut io = phInsideOut(comps, z, P, H_spec, T_guess, h); io.ok) return io.result;

  struct Pt {
    double T, h;
  };
  auto f = [&](const Pt& p) { return p.h - H_spec; };
  int passes = 0;
  double Tunder = 0, Tover = 0;
  bool bracket = false;
  // Callers pass two points on opposite sides of the target. The pair is ordered by enthalpy, not
  // by temperature.
  auto setBracket = [&](const Pt& a, const Pt& b) {
    if (f(a) < 0) Tunder = a.T, Tover = b.T;
    else Tunder = b.T, Tover = a.T;
    bracket = true;
  };
  auto h0 = h(T_guess);
  if (!h0.ok()) return Wrap("phflash: initial h0", h0.error());
  auto h1 = h(T_guess + 5);
  if (!h1.ok()) return Wrap("phflash: initial h1", h1.error());
  Pt prev{T_guess, h0->h}, cur{T_guess + 5, h1->h};
  if (f(prev) * f(cur) < 0) setBracket(prev, cur);

  // Secant.
  for (int pass = 1; pass <= 20; ++pass) {
    ++passes;
    if (std::fabs(f(cur)) < 0.01) {
      auto e = h(cur.T);
      if (e.ok()) return PHFlashResult{std::move(e).value().fr, cur.T, passes};
      break;
    }
    double d = f(cur) - f(prev);
    // Two equal enthalpies leave the secant without a slope, so the current point is nudged by 0.5
    // K while prev stays.
    if (std::fabs(d) < 1e-12) {
      double Tn = cur.T + 0.5;
      auto e = h(Tn);
      if (!e.ok()) break;
      Pt np{Tn, e->h};
      if (f(np) * f(prev) < 0) setBracket(np, prev);
      cur = np;
      continue;
    }
    double Tn = cur.T - (cur.T - prev.T) * f(cur) / d;
    Tn = clamp(clamp(Tn, cur.T - 50, cur.T + 50), 50, 2000);
    auto e = h(Tn);
    if (!e.ok()) {
      // A failed flash gets one retry at half the step before the secant search is abandoned.
      Tn = (Tn + cur.T) / 2;
      e = h(Tn);
      if (!e.ok()) break;
    }
    Pt np{Tn, e->h};
    // A later sign change overwrites an earlier one, so bisection starts from the most recent
    // bracket.
    if (f(np) * f(cur) < 0) setBracket(np, cur);
    prev = cur;
    cur = np;
  }

  // Bracket search, 5 K steps down then up.
  if (!bracket) {
    for (double s : {-5.0, 5.0}) {
      Pt last{T_guess, h0->h};  // h is deterministic: the start point's value stands
      double T = T_guess + s;
      // The 400 steps of 5 K cover more than the 50 to 2000 K range, so the temperature limits end
      // a fruitless walk.
      for (int k = 0; k < 400 && !bracket; ++k) {
        ++passes;
        if (T < 50 || T > 2000) break;
        auto e = h(T);
        if (!e.ok()) {
          T += s;
          continue;
        }
        Pt p{T, e->h};
        if (f(p) * f(last) < 0) {
          Pt back{T - s, last.h};
          setBracket(back, p);
          break;
        }
        last = p;
        T += s;
      }
      if (bracket) break;
    }
    if (!bracket) {
      auto top = h(2000);
      // A target above the enthalpy at 2000 K returns the 2000 K state as a success, so its
      // enthalpy does not match H_spec.
      if (top.ok() && H_spec > top->h) return PHFlashResult{std::move(top).value().fr, 2000, passes};
      return Error{Fmt("phflash: could not bracket solution (H_spec=%.2f J/mol, T_guess=%.2f K)", H_spec, T_guess)};
    }
  }

  // Bisection.
  for (int k = 0; k < 120; ++k) {
    // A 5 K bracket falls below this width after 16 halvings.
    if (std::fabs(Tover - Tunder) < 1e-4) break;
    ++passes;
    double Tm = (Tunder + Tover) / 2;
    auto e = h(Tm);
    if (!e.ok()) return Error{Fmt("phflash bisect iter %d: %s", passes, e.error().c_str())};
    if (std::fabs(e->h - H_spec) < 0.01) return PHFlashResult{std::move(e).value().fr, Tm, passes};
    if (e->h < H_spec) Tunder = Tm;
    else Tover = Tm;
  }
  double Tm = (Tunder + Tover) / 2;
  // Here the temperature decides, not the enthalpy. A pure component's enthalpy jumps at its
  // boiling point, so a target inside the jump is met by no temperature, and the bracket closes on
  // the jump instead.
  if (std::fabs(Tover - Tunder) / 2 < 0.01) {
    auto e = h(Tm);
    if (!e.ok()) return Error{Fmt("phflash: final state at T=%.2f K: %s", Tm, e.error().c_str())};
    return PHFlashResult{std::move(e).value().fr, Tm, passes};
  }
  return Error{Fmt("phflash: did not converge after %d iterations (bracket [%.2f,%.2f] K)", passes, Tunder, Tover)};
}

}  // namespace chem::thermo
