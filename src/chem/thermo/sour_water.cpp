/*
 * Turns the partial pressures of three gases into dissolved totals and a pH. The molecular amounts
 * follow from Henry's law alone, then bisection finds the pH at which the ionic charges cancel,
 * and the ions are added to the totals. Molalities stand in for activities throughout.
 */
#include "chem/thermo/sour_water.h"

#include <cmath>

namespace chem::thermo {

double edwardsK(double A, double B, double C, double T) { return std::exp(A + B / T + C * std::log(T)); }

double keK4(double A, double B, double C, double D, double T) {
  return std::exp(A + B / T + C * std::log(T) + D * T);
}

HenryAcid HenryAcidGas(double T) {
  // Dividing by 55.508, the moles of water in a kilogram, moves the constants from mole fraction
  // to molality.
  return {keK4(110.03, -6789.04, -11.452, -0.0105, T) / 55.508, keK4(358.138, -13236.8, -55.0551, 0.059565, T) / 55.508};
}

// The subtracted constant is 1 / 298.15, so the value is 1700 there and about 4900 at 323.15 K.
double HenryNH3(double T) { return 1700 * std::exp(-4089.2600715280523 * (1 / T - 0.00335401643468053)); }

SourWater SourWaterSpeciation(double T, double pNH3, double pH2S, double pCO2) {
  double K1c = edwardsK(235.482, -12092.1, -36.7816, T);
  double K2c = edwardsK(220.067, -12431.7, -35.4819, T);
  double Kw = edwardsK(140.932, -13445.9, -22.4773, T);
  double K1s = keK4(218.59851, -12995.4, -33.5471, 0, T);
  double K2s = 1e-17;  // its van 't Hoff enthalpy is 0: the same at every T
  double Ka = std::pow(10.0, -9.25) * std::exp(-6278.21693334601 * (1 / T - 0.00335401643468053));
  HenryAcid ha = HenryAcidGas(T);
  double mNH3 = pNH3 / HenryNH3(T), mH2S = pH2S / ha.H2S, mCO2 = pCO2 / ha.CO2;
  // Positive minus negative charge, doubly charged ions counted twice. It rises with h, so it has
  // a single root.
  auto f = [&](double h) {
    return h * mNH3 / Ka + h - Kw / h - K1s * mH2S / h - 2 * K1s * K2s * mH2S / (h * h) - K1c * mCO2 / h -
           2 * K1c * K2c * mCO2 / (h * h);
  };
  double lo = 0, hi = 14;
  for (int k = 0; k < 200; ++k) {
    double mid = (lo + hi) / 2;
    // A positive balance means too much acid, so the pH must go up. The width falls from 14 to
    // below 1e-10 after 38 halvings.
    if (f(std::pow(10.0, -mid)) > 0) lo = mid;
    else hi = mid;
    if (hi - lo < 1e-10) break;
  }
  double pH = (lo + hi) / 2, h = std::pow(10.0, -pH);
  return {mNH3 + h * mNH3 / Ka, mH2S + K1s * mH2S / h + K1s * K2s * mH2S / (h * h),
          mCO2 + K1c * mCO2 / h + K1c * K2c * mCO2 / (h * h), pH};
}

}  // namespace chem::thermo
