// The two scalar kernels the cubic equations of state share with the numeric
// array library: the Wilson K-value estimate and the Peng-Robinson a(T).
#pragma once

#include <cmath>

namespace chem::thermo {

// K = (Pc/P) exp(5.373 (1 + w)(1 - Tc/T)); a zero P or T gives infinities.
inline double wilson_k(double Pc, double Tc, double omega, double T, double P) {
  return (Pc / P) * std::exp(5.373 * (1 + omega) * (1 - Tc / T));
}

// Peng-Robinson a(T) in Pa m6/mol2; 31.60913317140684 is 0.45724 R^2.
inline double pr_pure_a(double Tc, double Pc, double omega, double T) {
  double kappa = 0.37464 + 1.54226 * omega - 0.26992 * omega * omega;
  double f = 1 + kappa * (1 - std::sqrt(T / Tc));
  return 31.60913317140684 * Tc * Tc / Pc * f * f;
}

}  // namespace chem::thermo
