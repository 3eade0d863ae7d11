// Liquid activity-coefficient models: NRTL, UNIFAC and UNIQUAC.
//
// Each model is built once for a component list and a temperature (the
// exponentials and pure-component terms are taken there) and then evaluated
// for any number of liquid compositions. Pair tables are keyed by the two
// ids in ascending byte order joined by "-"; a pair not tabulated is ideal.
#pragma once

#include <string_view>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

using Matrix = std::vector<std::vector<double>>;

// NRTL: tau_ij = A_ij / T from a table of 11 pairs.
struct NRTLPair {
  double Aij = 0, Aji = 0, Alpha = 0;
};
struct NRTLPairLookup {
  NRTLPair pair;
  bool found = false;
};
NRTLPairLookup GetNRTLPair(std::string_view a, std::string_view b);
struct NRTLParams {
  Matrix Tau;
  Matrix G;
  int N = 0;
};
NRTLParams BuildNRTLParams(const Components& comps, double T);
double LnGammaNRTL(const NRTLParams& p, int i, const std::vector<double>& x);

// UNIFAC: group contributions over 11 subgroups in 6 main groups.
struct UNIFACParams {
  int N = 0;
  std::vector<int> Subgroups;
  std::vector<double> Qk;
  Matrix Nu;
  std::vector<double> R;
  std::vector<double> Q;
  Matrix Psi;
  Matrix LnGammaPure;
};
Result<UNIFACParams> BuildUNIFACParams(const Components& comps, double T);
std::vector<double> LnGammaUNIFACAll(const UNIFACParams& p, const std::vector<double>& x);
std::vector<double> lnGroupGamma(const std::vector<double>& theta, const Matrix& psi, const std::vector<double>& Qk);

// UNIQUAC: r and q from the Bondi table or the UNIFAC groups.
struct UNIQUACPair {
  double Aij = 0, Aji = 0;
};
struct UNIQUACPairLookup {
  UNIQUACPair pair;
  bool found = false;
};
UNIQUACPairLookup GetUNIQUACPair(std::string_view a, std::string_view b);
struct RQ {
  std::vector<double> r, q;
};
Result<RQ> uniquacRQ(const Components& comps);
struct UNIQUACParams {
  int N = 0;
  std::vector<double> R;
  std::vector<double> Q;
  Matrix Tau;
};
Result<UNIQUACParams> BuildUNIQUACParams(const Components& comps, double T);
std::vector<double> LnGammaUNIQUACAll(const UNIQUACParams& p, const std::vector<double>& x);

}  // namespace chem::thermo
