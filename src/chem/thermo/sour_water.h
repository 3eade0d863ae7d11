// Sour-water speciation: NH3, H2S and CO2 dissolved in water by Henry's law,
// with the pH that satisfies the charge balance of their ionic equilibria.
#pragma once

namespace chem::thermo {

double edwardsK(double A, double B, double C, double T);
double keK4(double A, double B, double C, double D, double T);
struct HenryAcid {
  double CO2 = 0, H2S = 0;  // Pa kg/mol
};
HenryAcid HenryAcidGas(double T);
double HenryNH3(double T);

struct SourWater {
  double N = 0, S = 0, C = 0;  // total dissolved ammonia, sulfide, carbonate, mol/kg
  double pH = 0;
};
SourWater SourWaterSpeciation(double T, double pNH3, double pH2S, double pCO2);

}  // namespace chem::thermo
