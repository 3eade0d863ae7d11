// Every analytic derivative of the thermodynamics against a central finite
// difference of the function it differentiates: the temperature slopes of
// the cubics' attraction parameters (pure and mixed), the real-fluid heat
// capacity as the slope of the enthalpy, and the fugacity coefficients as
// the mole-number derivatives of the residual Gibbs energy. A wrong
// constant in a derivative shows here, where the values it feeds only
// drift.
#include <cmath>
#include <functional>

#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"
#include "chem/thermo/mixture.h"
#include "chem/thermo/srk.h"
#include "support.h"

namespace chem::thermo {
namespace {

using testing::Comps;

// d f / d t at t by the central difference with step h (error O(h^2)).
double Central(const std::function<double(double)>& f, double t, double h) {
  return (f(t + h) - f(t - h)) / (2 * h);
}

void ExpectClose(double analytic, double numeric, double rel, const std::string& what) {
  EXPECT_NEAR(analytic, numeric, rel * std::max(std::fabs(numeric), 1e-12)) << what;
}

const char* const kIds[] = {"C1", "CO2", "H2O", "nC4", "BEN", "H2"};
const double kTemps[] = {120, 300, 650, 1100};  // below and above each Tc

TEST(Derivatives, PureAttractionSlopes) {
  struct Eos {
    const char* name;
    PureAB (*pure)(const Component&, double);
    double (*dadt)(const Component&, double);
  } eoses[] = {{"PR", pureAB, dAdT_pure}, {"SRK", pureABsrk, dAdT_pureSRK}};
  for (const auto& e : eoses)
    for (const char* id : kIds) {
      Component c = Get(id).value();
      for (double T : kTemps) {
        double fd = Central([&](double t) { return e.pure(c, t).a; }, T, 1e-3 * T);
        ExpectClose(e.dadt(c, T), fd, 1e-6, std::string(e.name) + " " + id + " at " + std::to_string(T));
      }
    }
}

TEST(Derivatives, MixtureAttractionSlope) {
  // kij pairs (C1-CO2, CO2-H2O) included.
  auto comps = Comps({"C1", "CO2", "H2O", "nC4"});
  std::vector<double> z{0.4, 0.3, 0.1, 0.2};
  using MixFn = Result<CubicMix> (*)(const Components&, const std::vector<double>&, double, double);
  const std::pair<const char*, MixFn> eoses[] = {{"PR", MixAB}, {"SRK", MixABSRK}};
  for (const auto& [name, mix] : eoses)
    for (double T : kTemps) {
      double fd = Central([&](double t) { return mix(comps, z, t, 1e6).value().Amix; }, T, 1e-3 * T);
      ExpectClose(mix(comps, z, T, 1e6).value().DAmixDT, fd, 1e-6, std::string(name) + " at " + std::to_string(T));
    }
}

TEST(Derivatives, RealHeatCapacityIsTheEnthalpySlope) {
  // States well inside one phase, where the phase's root moves smoothly.
  struct Case {
    std::vector<const char*> ids;
    std::vector<double> z;
    double T, P;
    const char* phase;
  } cases[] = {
      {{"C1", "C2"}, {0.7, 0.3}, 300, 5e6, "vapor"},
      {{"C1", "CO2"}, {0.5, 0.5}, 450, 2e7, "vapor"},
      {{"nC6", "nC7"}, {0.5, 0.5}, 300, 1e5, "liquid"},
      {{"BEN"}, {1.0}, 350, 5e5, "liquid"},
  };
  for (const auto& c : cases) {
    auto comps = Comps(c.ids);
    auto H = [&](double t) {
      CubicMix m = MixAB(comps, c.z, t, c.P).value();
      return Hmix(comps, c.z, m, ZPhase(m, c.phase).value(), t, c.P).value();
    };
    auto cp = CpMixReal(comps, c.z, c.T, c.P, c.phase);
    ASSERT_TRUE(cp.ok()) << cp.error();
    ExpectClose(cp.value(), Central(H, c.T, 1e-2), 1e-5, std::string(c.ids[0]) + " " + c.phase);
  }
}

// The residual Gibbs energy of the phase over R T, per mole, at the root Z.
double GresPR(const CubicMix& m, double Z) {
  double A = m.A, B = m.B, s2 = std::sqrt(2.0);
  return Z - 1 - std::log(Z - B) - A / (2 * s2 * B) * std::log((Z + (1 + s2) * B) / (Z + (1 - s2) * B));
}
double GresSRK(const CubicMix& m, double Z) {
  return Z - 1 - std::log(Z - m.B) - m.A / m.B * std::log(1 + m.B / Z);
}

TEST(Derivatives, FugacityCoefficientsAreMoleNumberSlopes) {
  struct Eos {
    const char* name;
    Result<CubicMix> (*mix)(const Components&, const std::vector<double>&, double, double);
    Result<double> (*z)(const CubicMix&, std::string_view);
    double (*lnphi)(size_t, const std::vector<double>&, double, const CubicMix&);
    double (*gres)(const CubicMix&, double);
  } eoses[] = {{"PR", MixAB, ZPhase, FugacityCoeff, GresPR}, {"SRK", MixABSRK, ZPhaseSRK, FugacityCoeffSRK, GresSRK}};
  struct Case {
    std::vector<const char*> ids;
    std::vector<double> n;
    double T, P;
    const char* phase;
  } cases[] = {
      {{"C1", "CO2", "nC4"}, {0.5, 0.2, 0.3}, 320, 4e6, "vapor"},
      {{"C1", "CO2", "nC4"}, {0.05, 0.05, 0.9}, 300, 4e6, "liquid"},
      {{"CO2", "H2O"}, {0.3, 0.7}, 350, 1e7, "liquid"},
  };
  for (const auto& e : eoses)
    for (const auto& c : cases) {
      auto comps = Comps(c.ids);
      // n G_res / R T of the mole numbers n.
      auto nG = [&](const std::vector<double>& n) {
        double tot = 0;
        for (double v : n) tot += v;
        std::vector<double> x(n.size());
        for (size_t k = 0; k < n.size(); ++k) x[k] = n[k] / tot;
        CubicMix m = e.mix(comps, x, c.T, c.P).value();
        return tot * e.gres(m, e.z(m, c.phase).value());
      };
      CubicMix m = e.mix(comps, c.n, c.T, c.P).value();
      double Z = e.z(m, c.phase).value();
      for (size_t i = 0; i < c.n.size(); ++i) {
        auto along = [&](double ni) {
          std::vector<double> n = c.n;
          n[i] = ni;
          return nG(n);
        };
        ExpectClose(e.lnphi(i, c.n, Z, m), Central(along, c.n[i], 1e-6), 1e-5,
                    std::string(e.name) + " " + c.ids[i] + " " + c.phase);
      }
    }
}

}  // namespace
}  // namespace chem::thermo
