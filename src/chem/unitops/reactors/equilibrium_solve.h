// Extents of simultaneous ideal-gas reactions at chemical equilibrium at a
// fixed T and P (Newton on the ln K residuals with a step kept from driving
// any species negative), and the species-map helpers the equilibrium reactor
// shares with it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chem/thermo/result.h"
#include "chem/unitops/reactors/equilibrium.h"

namespace chem::unitops {

// Species id -> moles (mol/s). std::map iterates in byte-wise ascending key
// order, so every sum over a map is formed in one fixed order.
using SpeciesMoles = std::map<std::string, double>;

std::vector<std::string> sortedKeys(const SpeciesMoles& m);
double sumMapVals(const SpeciesMoles& m);
SpeciesMoles applyExtents(const SpeciesMoles& nIn, const std::vector<EquilRxn>& reactions,
                          const std::vector<double>& xi);
// Gaussian elimination with partial pivoting on A x = b of order n.
thermo::Result<std::vector<double>> equilGaussian(const std::vector<std::vector<double>>& A,
                                                  const std::vector<double>& b, int n);

struct EquilSolve {
  std::vector<double> extents;
  int iterations = 0;
  bool converged = false;
};
// Every ln K is taken at T; at most 300 Newton steps.
thermo::Result<EquilSolve> equilIsothermalSolve(const SpeciesMoles& nIn, const std::vector<EquilRxn>& reactions,
                                                double T, double P);

}  // namespace chem::unitops
