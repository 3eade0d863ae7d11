// The column solvers' analytic derivatives against central finite
// differences of what they differentiate: Wilson dK/dT, the stage
// equations' Jacobian blocks, and the flow sensitivities to the distillate
// rate and to a liquid side draw.
#include <cmath>
#include <functional>

#include "chem/unitops/columns/kvalues.h"
#include "chem/unitops/columns/mesh.h"
#include "chem/unitops/columns/stage_model.h"
#include "chem/unitops/columns/stage_setup.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::Comps;

double Central(const std::function<double(double)>& f, double t, double h) {
  return (f(t + h) - f(t - h)) / (2 * h);
}

void ExpectClose(double analytic, double numeric, double rel, double abs, const std::string& what) {
  EXPECT_NEAR(analytic, numeric, rel * std::fabs(numeric) + abs) << what;
}

TEST(ColumnDerivatives, WilsonKSlope) {
  auto comps = Comps({"C1", "C3", "nC5", "BEN", "H2O"});
  for (double T : {200.0, 350.0, 600.0}) {
    Vec K = colWilsonK(comps, T, 2e5);
    Vec dK = colWilsonDKdT(comps, K, T);
    for (size_t i = 0; i < comps.size(); ++i) {
      double fd = Central([&](double t) { return colWilsonK(comps, t, 2e5)[i]; }, T, 1e-3);
      ExpectClose(dK[i], fd, 1e-6, 0, comps[i].ID + " at " + std::to_string(T));
    }
  }
}

TEST(ColumnDerivatives, StageJacobianBlocks) {
  // Four stages of three components with Wilson K-values (no composition
  // dependence, so the blocks are the whole derivative).
  auto comps = Comps({"C3", "nC4", "nC5"});
  const size_t nt = 4, nc = 3;
  const double P = 8e5;
  StageFlows fl{{2.0, 2.1, 2.3, 0.6}, {0.0, 2.6, 2.7, 2.8}, {0.0, 0.2, 0.0, 0.0}, {0.4, 2.6, 2.7, 2.8}, 2.6};
  Vec T{300, 315, 330, 345};
  Mat X{{0.5, 0.3, 0.2}, {0.35, 0.35, 0.3}, {0.2, 0.4, 0.4}, {0.1, 0.3, 0.6}};
  Mat f(nt, Vec(nc, 0.0));
  f[1] = {0.3, 0.3, 0.4};
  auto residual = [&](const Vec& Ts, const Mat& Xs) {
    Mat K(nt);
    for (size_t s = 0; s < nt; ++s) K[s] = colWilsonK(comps, Ts[s], P);
    return stageResiduals(fl, K, Xs, f).blocks;
  };
  Mat K(nt), dK(nt);
  for (size_t s = 0; s < nt; ++s) {
    K[s] = colWilsonK(comps, T[s], P);
    dK[s] = colWilsonDKdT(comps, K[s], T[s]);
  }
  Blocks b = stageJacobian(fl, K, dK, X);
  // Unknown v of stage t: a liquid fraction (v < nc) or the temperature.
  for (size_t t = 0; t < nt; ++t)
    for (size_t v = 0; v <= nc; ++v) {
      const double h = v < nc ? 1e-6 : 1e-3;
      auto moved = [&](double d) {
        Vec Ts = T;
        Mat Xs = X;
        (v < nc ? Xs[t][v] : Ts[t]) += d;
        return residual(Ts, Xs);
      };
      Mat up = moved(h), down = moved(-h);
      for (size_t s = 0; s < nt; ++s)
        for (size_t e = 0; e <= nc; ++e) {
          double fd = (up[s][e] - down[s][e]) / (2 * h);
          double an = t == s ? b.B[s][e][v] : t + 1 == s ? b.A[s][e][v] : s + 1 == t ? b.C[s][e][v] : 0;
          ExpectClose(an, fd, 1e-6, 1e-9,
                      "equation " + std::to_string(e) + " of stage " + std::to_string(s) + " by unknown " +
                          std::to_string(v) + " of stage " + std::to_string(t));
        }
    }
}

TEST(ColumnDerivatives, FlowSensitivities) {
  const long nt = 6;
  const double R = 1.8, Ftot = 3, D = 1.1;
  std::vector<colFeed> feeds{{2, 2.0, 1.0, {}, 0}, {3, 1.0, 0.4, {}, 0}};
  std::vector<ColumnSideDraw> draws{{4, 0.3, "liquid", "", "", 0}};
  // The stage flows as the MESH solver builds them: W is V but the
  // distillate on the top stage.
  auto flows = [&](double d, double draw) {
    auto ds = draws;
    ds[0].Flow = draw;
    FlowProfile p = colBuildFlowProfile(feeds, ds, nt, d, R, Ftot);
    Vec W = p.V;
    W[0] = d;
    return std::vector<Vec>{p.L, p.V, p.SL, W};
  };
  const char* names[] = {"L", "V", "SL", "W"};
  auto check = [&](const FlowSens& s, const std::function<std::vector<Vec>(double)>& along, double at,
                   const char* by) {
    const Vec* an[] = {&s.dLflow, &s.dVflow, &s.dLdraw, &s.dVeff};
    auto up = along(at + 1e-4), down = along(at - 1e-4);
    for (int k = 0; k < 4; ++k)
      for (long st = 0; st < nt; ++st)
        ExpectClose((*an[k])[st], (up[k][st] - down[k][st]) / 2e-4, 1e-6, 1e-9,
                    std::string("d") + names[k] + "[" + std::to_string(st) + "]/d" + by);
  };
  check(colFlowSensD(nt, R), [&](double d) { return flows(d, 0.3); }, D, "D");
  check(colFlowSensDraw(nt, 4), [&](double w) { return flows(D, w); }, 0.3, "draw");
}

}  // namespace
}  // namespace chem::unitops
