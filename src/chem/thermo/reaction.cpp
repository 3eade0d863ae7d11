/*
 * Computes how far a gas reaction can go at T by carrying tabulated 298.15 K formation data to
 * that temperature. LnKeq rests on DeltaGrxn, which takes the enthalpy from DeltaHrxn and builds
 * the entropy itself from the table and SidealPure. The first failure stops the chain and is
 * passed up as text.
 */
#include "chem/thermo/reaction.h"

#include <cmath>
#include <unordered_map>

#include "chem/thermo/enthalpy.h"

namespace chem::thermo {
namespace {

// Formation enthalpy and Gibbs energy in the gas state. The zero rows of H2, O2 and N2 are real
// data, unlike an absent id, which is an error. S2 and S8 are not zero because the reference state
// of sulfur is the solid.
const std::unordered_map<std::string, GibbsData>& gibbsDB() {
  static const auto* db = new std::unordered_map<std::string, GibbsData>{
      {"H2", {0, 0}},
      {"O2", {0, 0}},
      {"N2", {0, 0}},
      {"CO", {-110530, -137168}},
      {"CO2", {-393510, -394359}},
      {"H2O", {-241826, -228572}},
      {"H2S", {-20630, -33560}},
      {"SO2", {-296830, -300194}},
      {"SO3", {-395720, -371060}},
      {"NH3", {-46110, -16450}},
      {"NO", {90250, 86570}},
      {"NO2", {33180, 51310}},
      {"N2O", {82050, 104200}},
      {"COS", {-138400, -165300}},
      {"CS2", {117200, 67100}},
      {"S2", {128600, 79687}},
      {"S8", {101800, 49190}},
      {"C1", {-74850, -50720}},
      {"C2", {-83820, -31920}},
      {"C3", {-103850, -23490}},
      {"nC4", {-126150, -16580}},
      {"iC4", {-134990, -20880}},
      {"nC5", {-146440, -8200}},
      {"nC6", {-166920, -270}},
      {"nC7", {-187780, 8000}},
      {"C2=", {52510, 68460}},
      {"C3=", {20000, 62760}},
      {"1C4=", {-540, 71200}},
      {"BD", {109000, 149800}},
      {"BEN", {82930, 129730}},
      {"TOL", {50000, 122000}},
      {"EB", {29920, 130700}},
      {"oXYL", {19000, 122100}},
      {"mXYL", {17240, 118900}},
      {"pXYL", {17950, 121100}},
      {"MeOH", {-200700, -161960}},
      {"ETOH", {-235100, -168500}},
      {"C2H2", {226730, 209200}},
  };
  return *db;
}

}  // namespace

Result<GibbsData> GibbsFormation(std::string_view id) {
  const auto& db = gibbsDB();
  auto it = db.find(std::string(id));
  if (it == db.end()) return Error{Fmt("gibbs: no formation data for %s (add to gibbsDB)", Quote(id).c_str())};
  return it->second;
}

// Entropy gained from 298.15 K to T: the integral of Cp/T for Cp = A + B T + C T^2 + D T^3. The
// long constants are 298.15 squared and cubed, so the result is 0 at 298.15 K. T must be positive
// for the logarithm.
Result<double> SidealPure(std::string_view id, double T) {
  CpLookup l = cpCoeffsFor(id);
  if (!l.found) return Error{Fmt("entropy: no Cp data for %s", Quote(id).c_str())};
  const CpCoeffs& c = l.coeffs;
  return c.A * std::log(T / 298.15) + c.B * (T - 298.15) + (c.C / 2) * (T * T - 88893.4225) +
         (c.D / 3) * (T * T * T - 26503573.918375);
}

Result<double> DeltaHrxn(const Stoichiometry& nu, double T) {
  double s1 = 0, s2 = 0;
  for (const auto& [id, v] : nu) {
    auto g = GibbsFormation(id);
    if (!g.ok()) return Wrap("DeltaHrxn", g.error());
    auto h = HidealPure(id, T);
    if (!h.ok()) return Error{Fmt("DeltaHrxn: Cp for %s: %s", Quote(id).c_str(), h.error().c_str())};
    // Formation enthalpies and heating terms are summed apart and joined at the end; reactants
    // enter with negative v.
    s1 += v * g->DHf298;
    s2 += v * h.value();
  }
  return s1 + s2;
}

Result<double> DeltaGrxn(const Stoichiometry& nu, double T) {
  double dH298 = 0, dG298 = 0;
  for (const auto& [id, v] : nu) {
    auto g = GibbsFormation(id);
    if (!g.ok()) return Wrap("DeltaGrxn", g.error());
    dH298 += v * g->DHf298;
    dG298 += v * g->DGf298;
  }
  auto dHT = DeltaHrxn(nu, T);
  if (!dHT.ok()) return dHT;
  // The table holds no entropies, so the one at 298.15 K comes from G = H - T S. For CO + H2O ->
  // CO2 + H2, dH is -41154 and dG is -28619, which gives -12535 / 298.15 = -42.04 J/(mol K).
  double dS = (dH298 - dG298) / 298.15;
  for (const auto& [id, v] : nu) {
    auto s = SidealPure(id, T);
    if (!s.ok()) return Error{Fmt("DeltaGrxn: SidealPure for %s: %s", Quote(id).c_str(), s.error().c_str())};
    dS += v * s.value();
  }
  return dHT.value() - T * dS;
}

Result<double> LnKeq(const Stoichiometry& nu, double T) {
  auto g = DeltaGrxn(nu, T);
  if (!g.ok()) return g;
  // With dG = -28619 J/mol at 298.15 K this is 28619 / 2478.8, or ln K = 11.5. Staying in
  // logarithms avoids overflow for strongly favoured reactions.
  return -g.value() / (8.314 * T);
}

}  // namespace chem::thermo
