// The Peng-Robinson equation of state, and what the Soave-Redlich-Kwong twin
// shares with it: the kij table, the mixture record and the cubic's roots.
//
// Mixing is van der Waals one-fluid with binary interaction parameters kij.
// The record `CubicMix` owns its arrays; it is built for one composition at
// one T and P and then read by the root finders, the fugacity coefficients
// and the enthalpy departure.
#pragma once

#include <string_view>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

inline constexpr double R = 8.314462618;      // J/(mol K)
inline constexpr double R2 = 69.13028862611941;  // R*R as rounded once

struct CubicMix {
  double A = 0;        // a_mix P / (R T)^2
  double B = 0;        // b_mix P / (R T)
  double Amix = 0;     // Pa m6/mol2
  double Bmix = 0;     // m3/mol
  double DAmixDT = 0;  // d a_mix / dT at constant composition
  std::vector<double> Ai;
  std::vector<double> Bi;
  std::vector<std::vector<double>> Kij;
};

// kij of two ids (0 for the same id and for pairs not tabulated).
double GetKij(std::string_view a, std::string_view b);

struct PureAB {
  double a = 0;
  double b = 0;
};
PureAB pureAB(const Component& c, double T);
double dAdT_pure(const Component& c, double T);

Result<CubicMix> MixAB(const Components& comps, const std::vector<double>& z, double T, double P);
Result<std::vector<double>> SolveCubic(const CubicMix& mix);
// "vapor" (exactly) takes the largest root, any other text the smallest.
Result<double> ZPhase(const CubicMix& mix, std::string_view phase);
// ln phi_i of component i in a phase of composition x with root Z.
double FugacityCoeff(size_t i, const std::vector<double>& x, double Z, const CubicMix& mix);

// Real roots of Z^3 + a2 Z^2 + a1 Z + a0 = 0, ascending (one to three).
std::vector<double> cubicRealRoots(double a2, double a1, double a0);

// Shared by both equations of state: the mixing rule over the pure
// parameters of `pure` and `dadt` ("%s: comps/z length mismatch" with the
// prefix for arrays of different lengths), and the root filter Z > B.
Result<CubicMix> mixRecord(const Components& comps, const std::vector<double>& z, double T, double P,
                           PureAB (*pure)(const Component&, double), double (*dadt)(const Component&, double),
                           const char* prefix);
std::vector<double> rootsAboveB(const std::vector<double>& roots, double B);
// The root of a phase among valid roots (ascending): "vapor" takes the
// largest, any other text the smallest; a failure passes through unchanged.
Result<double> phaseRoot(const Result<std::vector<double>>& roots, std::string_view phase);

}  // namespace chem::thermo
