/*
 * Computes the dimensions of a solved column from its stage flows and densities. In sizeColumn a
 * Souders-Brown diameter comes first and decides whether anything is written; for a packed column
 * the packed design may then replace it, and the sump, spacing and heights follow from the final
 * diameter. The packed design nests two bisections, one for the flooding velocity at a given
 * diameter and one for the diameter itself. Densities are taken at each stage's own temperature
 * and pressure.
 */
#include "chem/unitops/columns/sizing.h"

#include <cmath>

#include "chem/thermo/cubic.h"

namespace chem::unitops {

namespace {
constexpr double kPi = 3.14159265358979323846;

std::map<std::string, Packing> buildPackings() {
  // Each row fills Packing by position, so these values and the struct's fields must change order
  // together.
  const Packing rows[] = {
      {"25mm Metal Pall", 183, 174, 205, false, 0.94, 0.5},
      {"38mm Metal Pall", 131, 91, 130, false, 0.95, 0.5},
      {"50mm Metal Pall", 89, 79, 105, false, 0.96, 0.5},
      {"25mm Metal IMTP", 134, 141, 207, false, 0.97, 0.55},
      {"40mm Metal IMTP", 79, 85, 151, false, 0.97, 0.55},
      {"50mm Metal IMTP", 59, 56, 98, false, 0.98, 0.55},
      {"25mm Ceramic Intalox", 302, 308, 256, false, 0.73, 0.5},
      {"50mm Ceramic Intalox", 131, 121, 118, false, 0.76, 0.5},
      {"25mm Plastic Pall", 180, 180, 206, false, 0.9, 0.5},
      {"50mm Plastic Pall", 85, 82, 102, false, 0.92, 0.5},
      {"Mellapak 250Y", 66, 66, 250, true, 0.98, 0.615},
      {"Mellapak 350Y", 75, 75, 350, true, 0.965, 0.615},
      {"Mellapak 500Y", 112, 112, 500, true, 0.98, 0.615},
      {"Mellapak 250X", 26, 26, 250, true, 0.98, 0.693},
      {"Flexipac 2Y", 49, 36, 220, true, 0.99, 0.615},
      {"Sulzer BX gauze", 69, 69, 492, true, 0.9, 0.615},
  };
  std::map<std::string, Packing> t;
  for (const Packing& p : rows) t.emplace(p.Name, p);
  return t;
}

// Molar density of a phase of composition z on its Peng-Robinson root, 0
// when the root cannot be had.
double molarDensity(const Components& comps, const Vec& z, double T, double P, const char* phase) {
  auto mix = thermo::MixAB(comps, z, T, P);
  if (!mix.ok()) return 0;
  auto Z = thermo::ZPhase(mix.value(), phase);
  if (!Z.ok() || Z.value() <= 0) return 0;
  // Real-gas law solved for density, in mol/m3.
  return P / (thermo::R * Z.value() * T);
}

double molarMass(const Components& comps, const Vec& z) {
  double m = 0;
  for (size_t i = 0; i < comps.size() && i < z.size(); ++i) m += z[i] * comps[i].Mw;
  return m;
}
}  // namespace

const std::map<std::string, Packing>& packingTable() {
  static const std::map<std::string, Packing> table = buildPackings();
  return table;
}

// The reference points into the static table and stays valid after the call. The fallback row must
// keep its name, because at() throws when the key is absent.
const Packing& PackingByName(const std::string& name) {
  const auto& t = packingTable();
  auto it = t.find(name);
  return it != t.end() ? it->second : t.at("50mm Metal Pall");
}

// Molar masses are in g/mol, hence the division by 1000: 30 g/mol at 40 mol/m3 is 1.2 kg/m3. A
// missing density returns the all-zero record, while ok also demands a liquid heavier than the
// vapour, as later square roots divide by or subtract these densities.
TrayDensities trayDensities(const Components& comps, const TrayState& st) {
  TrayDensities d;
  d.rhoV = molarDensity(comps, st.Y, st.T, st.P, "vapor");
  d.rhoL = molarDensity(comps, st.X, st.T, st.P, "liquid");
  if (d.rhoV <= 0 || d.rhoL <= 0) return TrayDensities{};
  d.MWv = molarMass(comps, st.Y);
  d.MWl = molarMass(comps, st.X);
  d.rhoVm = d.MWv * d.rhoV / 1000;
  d.rhoLm = d.MWl * d.rhoL / 1000;
  d.ok = d.rhoLm > d.rhoVm && d.rhoVm > 0;
  return d;
}

double sbDiameter(const std::vector<TrayState>& stages, const Components& comps, double Cs) {
  if (stages.empty()) return 0;
  size_t j = 0;
  // The stage is chosen by molar vapour flow, and the strict comparison keeps the uppermost stage
  // on a tie.
  for (size_t k = 1; k < stages.size(); ++k)
    if (stages[k].V > stages[j].V) j = k;
  const TrayState& st = stages[j];
  if (!(st.V > 0)) return 0;
  TrayDensities d = trayDensities(comps, st);
  if (!(d.rhoV > 0) || !(d.rhoVm > 0) || d.rhoVm >= d.rhoLm) return 0;
  // Highest allowed vapour velocity. With Cs 0.08, liquid 802 and vapour 2 kg/m3, the root is 20
  // and u is 1.6 m/s.
  double u = Cs * std::sqrt((d.rhoLm - d.rhoVm) / d.rhoVm);
  double Qv = st.V / d.rhoV;
  return std::sqrt(4 * Qv / (kPi * u));
}

// Takes SI gas velocity and density and converts them to feet and pounds inside; Lf must already
// be in the correlation's units. At a fixed Lf the result rises with uG, which the bisection on
// velocity relies on.
double robbinsDP(double uG, double rhoG, double Fpd, double Lf) {
  double Gf = 986 * (3.28084 * uG) * std::sqrt(0.06242796 * rhoG) * std::sqrt(Fpd / 20);
  double C = 7.4e-08 * Gf * Gf * std::pow(10.0, 2.7e-05 * Lf);
  return C + 0.4 * std::pow(Lf / 20000, 0.1) * std::pow(C, 4);
}

PackedDesign PackedDesignDiameter(const ColumnResult* res, const Components& comps, const Packing& packing, double muL,
                                  double flood) {
  if (!res || res->Stages.empty()) return {};
  const Packing& pk = packing.Fp_m > 0 ? packing : PackingByName("");
  if (muL <= 0) muL = 0.5;
  if (flood <= 0 || flood >= 1) flood = 0.7;
  // Packing factors go from 1/m to 1/ft here. For "50mm Metal Pall", 89 becomes about 27.1, and
  // dPflood below comes to about 1.21 inches of water per foot.
  const double Fp = pk.Fp_m * 0.3048;
  double Fpd = pk.Fpd_m * 0.3048;
  if (Fpd <= 0) Fpd = Fp;
  const double dPflood = 0.12 * std::pow(Fp, 0.7);
  const TrayState* design = nullptr;
  TrayDensities dd;
  double bestQ = 0;
  for (const TrayState& st : res->Stages) {
    if (!(st.V > 0)) continue;
    TrayDensities d = trayDensities(comps, st);
    if (!d.ok) continue;
    // Volume flow decides here, not molar flow, so a low-density stage can win with fewer moles.
    double q = st.V / d.rhoV;
    if (!design || q > bestQ) {
      design = &st;
      dd = d;
      bestQ = q;
    }
  }
  if (!design) return {};
  const double Qv = bestQ, QL = design->L * dd.MWl / 1000;
  // Ratio of the actual gas velocity at diameter D to the flooding velocity, with the liquid load
  // held at its value for that D.
  auto fraction = [&](double D) {
    double A = kPi * D * D / 4, uG = Qv / A, GL = QL / A;
    double Lf = 737.338 * GL * (62.4 / (0.06242796 * dd.rhoLm)) * std::sqrt(Fpd / 20) * std::pow(muL, 0.1);
    auto dp = [&](double u) { return robbinsDP(u, dd.rhoVm, Fpd, Lf); };
    // Both bounds start at the actual velocity and one is moved until they enclose the flooding
    // point: upwards when the bed is below flood, downwards otherwise.
    double lo = uG, hi = uG;
    if (dp(uG) < dPflood) {
      for (int i = 0; i < 80 && dp(hi) < dPflood; ++i) hi *= 1.25;
    } else {
      for (int i = 0; i < 80 && dp(lo) >= dPflood; ++i) lo *= 0.8;
    }
    for (int i = 0; i < 80; ++i) {
      double mid = (lo + hi) / 2;
      (dp(mid) < dPflood ? lo : hi) = mid;
    }
    return uG / ((lo + hi) / 2);
  };
  double hiD = 0.05;
  // A wider column runs further from flood, so hiD grows until it meets the target. If 0.05 m
  // already does, both bounds coincide and 0.05 m is the result.
  for (int i = 0; i < 60 && fraction(hiD) > flood; ++i) hiD *= 1.3;
  double loD = 0.05;
  for (int i = 0; i < 80; ++i) {
    double mid = (loD + hiD) / 2;
    (fraction(mid) > flood ? loD : hiD) = mid;
  }
  double D = (loD + hiD) / 2;
  if (!(D > 0) || !std::isfinite(D)) return {};
  // Capacity factor worked back from the chosen diameter, so it can be compared with the
  // Souders-Brown one.
  double Cs = (Qv / (kPi * D * D / 4)) * std::sqrt(dd.rhoVm / (dd.rhoLm - dd.rhoVm));
  return {D, Cs, true};
}

namespace {
// Zero, for diameters below 0.75 m, makes sizeColumn use the shorter distributor allowance and add
// no manhole height.
double traySpacingFor(double d) {
  if (d >= 1.2) return 0.61;
  if (d >= 0.9) return 0.508;
  if (d >= 0.75) return 0.457;
  return 0;
}
}  // namespace

void sizeColumn(ColumnResult& res, const Components& comps, bool packed, long n, double S, double hold,
                const std::string& packing, double flood) {
  const double Cs = packed ? 0.1 : 0.08;
  const double Ds = sbDiameter(res.Stages, comps, Cs);
  if (!(Ds > 0)) return;
  double D = Ds, cap = Cs;
  if (packed) {
    const Packing& pk = PackingByName(packing);
    res.PackingName = pk.Name;
    // A viscosity of 0 selects the default of 0.5 cP. If the packed design fails, the
    // Souders-Brown diameter and factor stand.
    PackedDesign pd = PackedDesignDiameter(&res, comps, pk, 0, flood);
    if (pd.ok && pd.D > 0) {
      D = pd.D;
      cap = pd.Cs;
    }
  }
  if (n <= 0) n = 1;
  if (S <= 0) S = packed ? 0.5 : 0.6;
  res.Diameter = D;
  res.CapacityFactor = cap;
  const double A = kPi * D * D / 4;
  double Qb = 0;
  if (res.Bottoms && !res.Stages.empty()) {
    const TrayState& last = res.Stages.back();
    double rho = molarDensity(comps, last.X, last.T, last.P, "liquid");
    if (rho > 0) Qb = res.Bottoms->F / rho;
  }
  // The holdup is in seconds, 300 by default. At 0.01 m3/s the sump holds 3 m3; under a 1 m column
  // that is 3.82 m deep, so the sump is widened to 1.60 m at 1.5 m height, with a swage of 0.30 m.
  const double Vs = Qb * (hold > 0 ? hold : 300), hs = Vs / A;
  if (hs > 3.0) {
    res.SumpDiameter = std::sqrt(4 * Vs / (1.5 * kPi));
    res.SumpHeight = 1.5;
    res.SwageHeight = (res.SumpDiameter - D) / 2;
  } else {
    res.SumpHeight = std::max(0.6, hs);
    res.SumpDiameter = D;
    res.SwageHeight = 0;
  }
  res.SumpVolume = kPi * res.SumpDiameter * res.SumpDiameter / 4 * res.SumpHeight;
  res.BottomSpace = std::max(0.5 * res.SumpDiameter, 0.6);
  res.TraySpacing = traySpacingFor(D);
  if (traySpacingFor(res.SumpDiameter) > 0) res.BottomSpace = std::max(res.BottomSpace, 0.9);
  double H = double(n) * S;
  const double distributor = res.TraySpacing > 0 ? 0.9 : 0.45;
  if (packed) {
    res.PackedHeight = H;
    // A bed is at most 6 m high: 14 m of packing gives three beds and two redistributors.
    res.Beds = std::max(1L, long(std::ceil(H / 6.0)));
    res.DistributorHeight = distributor;
    res.RedistributorHeight = double(res.Beds - 1) * distributor;
    res.TopSpace = 0.6;
    res.Manholes = res.Beds + 2;
    res.TotalHeight = res.TopSpace + res.DistributorHeight + res.PackedHeight + res.RedistributorHeight +
                      res.BottomSpace + res.SumpHeight + res.SwageHeight;
    return;
  }
  res.Beds = 1;
  // One manhole per ten trays, rounded up, plus two: 25 trays give 3 + 2. With a spacing S of 0.6
  // m, the three among the trays add 0.3 m each.
  const long m = std::max(1L, (n + 9) / 10);
  res.Manholes = m + 2;
  if (res.TraySpacing > 0) H += double(m) * std::max(0.0, 0.9 - S);
  double top = std::max(0.5 * D, 0.6);
  if (res.TraySpacing > 0) top = std::max(top, 0.9);
  res.TotalHeight = top + H + res.BottomSpace + res.SumpHeight + res.SwageHeight;
}

}  // namespace chem::unitops
