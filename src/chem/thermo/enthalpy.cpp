/*
 * Computes ideal-gas heat capacities and enthalpies, and adds the Peng-Robinson departure to give
 * the enthalpy of a real mixture. An id is first resolved to four polynomial coefficients and an
 * upper temperature. Above that limit, or above the point where the polynomial starts to fall if
 * that comes first, a straight line replaces it; heat capacity and enthalpy apply the same rule,
 * so one stays the integral of the other. Enthalpies are in J/mol, with the ideal gas at 298.15 K
 * as zero. The caller must supply a mixture record and a root Z that belong to the same
 * composition, temperature and pressure.
 */
#include "chem/thermo/enthalpy.h"

#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

namespace chem::thermo {
namespace {

// Coefficients of Cp = A + B T + C T^2 + D T^3 in J/(mol K) with T in kelvin. The Ar row is the
// constant 20.786, which is 2.5 R, as for any monatomic ideal gas.
constexpr struct {
  const char* id;
  CpCoeffs c;
} kCp[] = {
    {"C1", {19.89, 0.05024, 1.269e-05, -1.101e-08}},
    {"C2", {6.9, 0.1727, -6.406e-05, 7.285e-09}},
    {"C3", {-4.224, 0.306, -0.0001587, 3.2e-08}},
    {"iC4", {-7.913, 0.416, -0.0002301, 4.991e-08}},
    {"nC4", {9.487, 0.3314, -0.0001192, -1.14e-09}},
    {"iC5", {-0.1, 0.45, -0.00028, 6e-08}},
    {"nC5", {-3.626, 0.4871, -0.0002588, 5.299e-08}},
    {"iC6", {-4.8, 0.585, -0.00032, 6.9e-08}},
    {"nC6", {-4.413, 0.5769, -0.0003207, 6.939e-08}},
    {"nC7", {-5.146, 0.6796, -0.0003778, 7.733e-08}},
    {"nC8", {-6.096, 0.7537, -0.0004186, 8.52e-08}},
    {"nC9", {-7.424, 0.8552, -0.0004711, 9.639e-08}},
    {"nC10", {-7.913, 0.9486, -0.0005252, 1.0771e-07}},
    {"nC11", {-7.7, 0.98, -0.00054, 1.07e-07}},
    {"nC12", {-8.2, 1.055, -0.00058, 1.14e-07}},
    {"nC13", {-8.7, 1.13, -0.00062, 1.21e-07}},
    {"nC14", {-9.2, 1.205, -0.00066, 1.28e-07}},
    {"nC15", {-9.7, 1.28, -0.0007, 1.35e-07}},
    {"C2=", {3.806, 0.1565, -8.348e-05, 1.755e-08}},
    {"C3=", {3.71, 0.2348, -0.0001161, 2.264e-08}},
    {"1C4=", {-2.994, 0.3561, -0.0001924, 4.182e-08}},
    {"iC4=", {-0.94, 0.3561, -0.0001924, 4.182e-08}},
    {"c2C4=", {-11.74, 0.3561, -0.0001924, 4.182e-08}},
    {"t2C4=", {-2.74, 0.3561, -0.0001924, 4.182e-08}},
    {"1C5=", {-3.8, 0.4479, -0.0002506, 5.499e-08}},
    {"1C6=", {-3.33, 0.5363, -0.0002996, 6.29e-08}},
    {"1C7=", {-3.05, 0.6247, -0.0003486, 7.081e-08}},
    {"2M2B", {-8.3, 0.4479, -0.0002506, 5.499e-08}},
    {"neC5", {2.356, 0.4486, -0.0002333, 4.954e-08}},
    {"cyC5", {-24.0, 0.41, -0.00021, 4.4e-08}},
    {"MCH", {-30.0, 0.63, -0.0003, 5.6e-08}},
    {"BEN", {-33.92, 0.4741, -0.0003099, 7.757e-08}},
    {"TOL", {-24.35, 0.51, -0.000304, 7.196e-08}},
    {"cyC6", {-27.12, 0.5034, -0.0001903, 0.0}},
    {"oXYL", {-15.0, 0.6, -0.00037, 9e-08}},
    {"mXYL", {-29.0, 0.63, -0.000375, 8.5e-08}},
    {"pXYL", {-29.0, 0.63, -0.000375, 8.5e-08}},
    {"EB", {-43.0, 0.68, -0.00039, 8.7e-08}},
    {"CUM", {-40.17, 0.7684, -0.000439, 9.491e-08}},
    {"N2", {28.5195, -0.00081298, 7.89004e-06, -2.999222e-09}},
    {"CO2", {22.6653, 0.05952061, -3.565882e-05, 7.874374e-09}},
    {"CO", {27.7336, 0.00231774, 5.44379e-06, -2.424441e-09}},
    {"H2S", {28.8077, 0.01565467, 4.42919e-06, -3.078842e-09}},
    {"H2O", {31.9088, 0.00231929, 1.060106e-05, -3.588742e-09}},
    {"H2", {29.455, -0.00221498, 3.60343e-06, -5.82902e-10}},
    {"Ar", {20.786, 0.0, 0.0, 0.0}},
    {"NH3", {27.31, 0.02383, 1.707e-05, -1.185e-08}},
    {"ETOH", {9.014, 0.2137, -1.278e-05, 3.434e-09}},
    {"MeOH", {21.15, 0.07092, 2.587e-05, -2.852e-09}},
    {"ACE", {6.301, 0.2609, -0.0001278, 3.071e-08}},
    {"MEG", {11.4, 0.241, -0.000135, 2.8e-08}},
    {"DEG", {18.0, 0.35, -0.00018, 3.6e-08}},
    {"TEG", {30.0, 0.5, -0.00026, 5.2e-08}},
    {"MDEA", {25.0, 0.48, -0.00025, 5e-08}},
    {"MEA", {5.0, 0.27, -9.5e-05, 1.5e-08}},
    {"DEA", {65.0, 0.38, -0.00016, 3.2e-08}},
    {"O2", {24.8324, 0.01623509, -7.51707e-06, 1.2806e-09}},
    {"SO2", {25.4952, 0.05951426, -3.981865e-05, 9.411408e-09}},
    {"EtAc", {2.0, 0.24, -0.00014, 3.4e-08}},
    {"THF", {-24.0, 0.42, -0.00022, 4.6e-08}},
    {"C2H2", {26.82, 0.07578, -5.007e-05, 1.315e-08}},
    {"iC7", {-5.0, 0.67, -0.00037, 7.8e-08}},
    {"iC8", {-6.0, 0.74, -0.00041, 8.8e-08}},
    {"DME", {5.5, 0.235, -9e-05, 1.4e-08}},
    {"DEE", {1.0, 0.405, -0.000225, 5.1e-08}},
    {"MeSH", {24.85, 0.09, -3e-05, 4e-09}},
    {"COS", {28.1534, 0.05782224, -3.849326e-05, 9.156361e-09}},
    {"S2", {28.2367, 0.01904106, -1.390224e-05, 3.845061e-09}},
    {"S8", {105.0, 0.205, -0.000108, 0.0}},
    {"AcOH", {2.0, 0.24, -0.00014, 3.4e-08}},
    {"STY", {-25.0, 0.58, -0.00033, 7.7e-08}},
    {"BD", {9.975, 0.2677, -0.0001403, 2.811e-08}},
    {"SO3", {41.93, 0.03342, -1.334e-05, 0.0}},
    {"CS2", {32.7125, 0.05603026, -3.974757e-05, 9.796369e-09}},
    {"HCN", {28.35, 0.02691, -5.254e-06, 0.0}},
    {"N2O", {21.67, 0.07578, -5.809e-05, 1.694e-08}},
    {"NO", {29.1, 0.0013, 0.0, 0.0}},
    {"NO2", {28.85, 0.02912, -3.667e-06, 0.0}},
    {"nC16", {-10.2, 1.355, -0.00074, 1.42e-07}},
    {"nC17", {-10.7, 1.43, -0.00078, 1.49e-07}},
    {"nC18", {-11.2, 1.505, -0.00082, 1.56e-07}},
    {"nC19", {-11.7, 1.58, -0.00086, 1.63e-07}},
    {"nC20", {-12.2, 1.655, -0.0009, 1.7e-07}},
    {"NAPH", {48.59, 0.12072, -6.305e-06, 0.0}},
    {"MTBE", {51.1, 0.3047, -0.0001138, 0.0}},
    {"THIO", {-28.07, 0.42818, -0.00033232, 9.0675e-08}},
    {"EtSH", {20.84, 0.19724, -7.1487e-05, -5.75e-10}},
    {"PrSH", {18.72, 0.29436, -0.0001308, 1.9418e-08}},
    {"DMS", {23.27, 0.19326, -7.8871e-05, 8.9825e-09}},
    {"DMDS", {38.22, 0.21665, -9.5516e-05, 1.376e-08}},
    {"MEK", {31.08, 0.2605, -5.2226e-05, -2.591e-08}},
    {"MIBK", {10.05, 0.54195, -0.00029513, 6.1306e-08}},
    {"IPA", {5.358, 0.33033, -0.00016626, 2.017e-08}},
    {"nPrOH", {10.9, 0.27409, -6.8764e-05, -2.5035e-08}},
    {"nBuOH", {3.163, 0.40006, -0.00015691, -2.495e-09}},
    {"TBA", {4.588, 0.43264, -0.00023312, 4.219e-08}},
    {"PHEN", {-34.08, 0.57669, -0.00042612, 1.1288e-07}},
    {"nPB", {-22.55, 0.68134, -0.00031742, 2.2225e-08}},
    {"135TMB", {-13.08, 0.61048, -0.00023494, -4.975e-09}},
    {"124TMB", {-14.58, 0.62333, -0.00023328, -1.2925e-08}},
    {"IND", {-47.84, 0.71544, -0.00041555, 8.89e-08}},
    {"BPH", {-61.26, 0.93151, -0.00061015, 1.387e-07}},
    {"ECH", {-60.08, 0.86467, -0.00046405, 8.3098e-08}},
    {"PCH", {-62.03, 0.98203, -0.00056003, 1.1424e-07}},
    {"1C8=", {-0.856, 0.68111, -0.00028848, 1.675e-09}},
    {"ISOP", {5.017, 0.39461, -0.00022753, 5.0803e-08}},
    {"PYR", {-38.79, 0.48552, -0.00034759, 9.5405e-08}},
    {"DES", {10.54, 0.4148, -0.00020593, 3.068e-08}},
    {"DPS", {0.5411, 0.64844, -0.00038084, 8.351e-08}},
    {"DEDS", {35.23, 0.42466, -0.00023005, 4.6108e-08}},
    {"EO", {-7.52, 0.22206, -0.0001256, 2.5918e-08}},
    {"PO", {8.475, 0.24813, -9.863e-05, 9.6523e-09}},
    {"ACAL", {7.716, 0.1823, -0.0001007, 2.38e-08}},
    {"FALD", {26.39, 0.018476, 4.7898e-05, -3.0852e-08}},
    {"2BuOH", {13.48, 0.38197, -0.00016381, 1.269e-08}},
    {"iBuOH", {-7.708, 0.4689, -0.0002884, 7.231e-08}},
    {"DMSO", {22.6, 0.26986, -0.00015903, 3.6573e-08}},
    {"123TMB", {-27.26, 0.73148, -0.00043041, 8.6725e-08}},
    {"pDIPB", {-44.52, 1.0718, -0.00066372, 1.5645e-07}},
    {"11DMCH", {-48.68, 0.7998, -0.00038203, 5.9621e-08}},
    {"DIPA", {-15.77, 0.84972, -0.00060159, 1.7226e-07}},
    {"SULF", {-16.51, 0.53508, -0.00032273, 6.8445e-08}},
    {"SALT", {50.0, 0.0, 0.0, 0.0}},
};

// Built on the first call and never freed, so references into it stay valid until the program
// ends. Keys are case-sensitive, and emplace would keep the first of two rows with the same id.
const std::unordered_map<std::string, CpCoeffs>& cpTable() {
  static const auto* t = [] {
    auto* m = new std::unordered_map<std::string, CpCoeffs>();
    for (const auto& r : kCp) m->emplace(r.id, r.c);
    return m;
  }();
  return *t;
}

// Highest temperature at which the polynomial is used as it stands. The match is case-sensitive
// and an unlisted id gets 1000 K, so a caller holding an id in another letter case must pass the
// bank's spelling to get the higher limits.
double cpLimit(std::string_view id) {
  static const auto* t = [] {
    auto* m = new std::unordered_map<std::string, double>();
    for (const char* id : {"N2", "O2", "H2", "CO", "CO2", "H2O", "H2S", "SO2", "S2", "COS", "CS2"})
      m->emplace(id, 1700.0);
    m->emplace("Ar", 6000.0);
    return m;
  }();
  auto it = t->find(std::string(id));
  return it == t->end() ? 1000.0 : it->second;
}

double poly(const CpCoeffs& c, double T) { return c.A + c.B * T + c.C * T * T + c.D * T * T * T; }
// Derivative of poly. The coefficients inside cpTurnover and the integral in HidealPure are
// written out from the same cubic, so a change of its form has to reach all four places.
double slope(const CpCoeffs& c, double T) { return c.B + 2 * c.C * T + 3 * c.D * T * T; }

// Zero point of the ideal-gas enthalpy. HidealPure also holds its square, cube and fourth power as
// literals, which must change together with it.
constexpr double T0 = 298.15;

}  // namespace

// Tries the table with the id as given, then the table with the bank's spelling, then an estimate
// from the molar mass. Callers must test `found` before they use the coefficients.
CpLookup cpCoeffsFor(std::string_view id) {
  const auto& t = cpTable();
  if (auto it = t.find(std::string(id)); it != t.end()) return {it->second, cpLimit(id), true};
  auto c = Get(id);
  if (!c.ok()) return {};
  // An id in another letter case names the bank's component: its row serves.
  if (auto it = t.find(c->ID); it != t.end()) return {it->second, cpLimit(c->ID), true};
  // A rough line in the molar mass for bank components without a row: Mw = 100 gives 80 + 0.24 T,
  // or 152 J/(mol K) at 300 K. The result is marked found just like a table row, so callers cannot
  // tell the two apart.
  if (c->Mw > 0) return {{0.8 * c->Mw, 0.0024 * c->Mw, 0, 0}, cpLimit(c->ID), true};
  return {};
}

// Lowest temperature above 300 K at which Cp stops rising and begins to fall, or infinity if there
// is none. It solves slope = 0, that is 3D T^2 + 2C T + B = 0.
double cpTurnover(const CpCoeffs& c) {
  const double inf = std::numeric_limits<double>::infinity();
  double a = 3 * c.D, b = 2 * c.C;
  // With D = 0 the slope is linear and the quadratic formula would divide by zero. For S8 the
  // turning point is 0.205 / 0.000216 = 949 K. A constant Cp has no turning point and gives
  // infinity.
  if (a == 0) {
    if (b < 0) {
      double t = -c.B / b;
      return t > 300 ? t : inf;
    }
    return inf;
  }
  double disc = b * b - 4 * a * c.B;
  // No real root means the slope never changes sign. CO2 is such a case: its Cp rises at every
  // temperature.
  if (disc < 0) return inf;
  double best = inf;
  // One root of the slope may be a minimum of Cp, so the sign is checked just below and just above
  // each. For C1 the roots are about 1676 K and -908 K, and only the first passes.
  for (double r : {(-b - std::sqrt(disc)) / (2 * a), (-b + std::sqrt(disc)) / (2 * a)})
    if (r > 300 && r < best && slope(c, 0.999 * r) > 0 && slope(c, 1.001 * r) < 0) best = r;
  return best;
}

namespace {
// Where the polynomial hands over to the straight line. S8 has a limit of 1000 K but turns at 949
// K, so 949 K is used; C1 turns at 1676 K, so its limit of 1000 K stands.
double capOf(const CpCoeffs& c, double Tmax) {
  double turn = cpTurnover(c);
  return Tmax > turn ? turn : Tmax;
}
}  // namespace

// Continues along the tangent at the cap, so neither the value nor a rising slope jumps there. S8
// reaches about 202.3 J/(mol K) at 949 K and keeps that value above it. There is no lower limit:
// the polynomial serves however small T is.
double cpAt(const CpCoeffs& c, double Tmax, double T) {
  double cap = capOf(c, Tmax);
  if (T <= cap) return poly(c, T);
  // A negative slope at the cap counts as zero, which keeps Cp from falling, and in the end going
  // below zero, at high temperature.
  return poly(c, cap) + (T - cap) * std::max(slope(c, cap), 0.0);
}

Result<double> Cp(std::string_view id, double T) {
  CpLookup l = cpCoeffsFor(id);
  if (!l.found) return Error{Fmt("enthalpy: no Cp data for %s", Quote(id).c_str())};
  return cpAt(l.coeffs, l.Tmax, T);
}

// Integral of cpAt from 298.15 K to T, hence negative below that temperature. For Ar at 398.15 K
// it is 20.786 * 100 = 2078.6 J/mol.
Result<double> HidealPure(std::string_view id, double T) {
  CpLookup l = cpCoeffsFor(id);
  if (!l.found) return Error{Fmt("enthalpy: no Cp data for %s", Quote(id).c_str())};
  const CpCoeffs& c = l.coeffs;
  double cap = capOf(c, l.Tmax);
  auto integral = [&](double t) {
    return c.A * (t - T0) + (c.B / 2) * (t * t - 88893.42249999999) + (c.C / 3) * (t * t * t - 26503573.918374993) +
           (c.D / 4) * (t * t * t * t - 7902040563.763503);
  };
  if (T <= cap) return integral(T);
  double dT = T - cap;
  // Area up to the cap plus the area under the straight line: a rectangle of the Cp at the cap and
  // a triangle for its slope. The slope must be floored at zero exactly as in cpAt, or enthalpy
  // and heat capacity would disagree above the cap.
  return integral(cap) + poly(c, cap) * dT + 0.5 * std::max(slope(c, cap), 0.0) * dT * dT;
}

// Mole-fraction average, without normalising: fractions that sum to 0.5 give half the enthalpy.
// Entries of z beyond the last component are ignored, and an empty mixture gives 0.
Result<double> HidealMix(const Components& comps, const std::vector<double>& z, double T) {
  if (z.size() < comps.size())
    return Error{Fmt("enthalpy: %zu mole fractions for %zu components", z.size(), comps.size())};
  double h = 0;
  for (size_t i = 0; i < comps.size(); ++i) {
    auto hi = HidealPure(comps[i].ID, T);
    // One component without data fails the whole mixture, even if its fraction is 0.
    if (!hi.ok()) return Error{hi.error()};
    h += z[i] * hi.value();
  }
  return h;
}

// Enthalpy of the real phase minus that of the ideal gas at the same temperature. The literals are
// 1 + sqrt 2, 1 - sqrt 2 and 2 sqrt 2 from the Peng-Robinson equation, so a record built for
// another cubic does not fit here. The choice of Z selects the phase.
double HdepMix(const CubicMix& mix, double Z, double T) {
  double u = Z + 2.414213562373095 * mix.B, w = Z + -0.41421356237309515 * mix.B;
  // The logarithm needs both terms positive; otherwise it is taken as 0 and only R T (Z - 1)
  // remains.
  double L = (u > 0 && w > 0) ? std::log(u / w) : 0;
  return R * T * (Z - 1) + L * (T * mix.DAmixDT - mix.Amix) / (2.8284271247461903 * mix.Bmix);
}

// Pressure acts only through Z and mix.B, so both must have been computed at the pressure wanted.
// T must equal the temperature the record was built for, because Amix and DAmixDT are fixed at
// that value.
Result<double> Hmix(const Components& comps, const std::vector<double>& z, const CubicMix& mix, double Z, double T,
                    double) {
  auto hid = HidealMix(comps, z, T);
  if (!hid.ok()) return Error{hid.error()};
  return hid.value() + HdepMix(mix, Z, T);
}

}  // namespace chem::thermo
