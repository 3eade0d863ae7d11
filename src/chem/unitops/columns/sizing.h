// Sizing of a solved column: the diameter (Souders-Brown at the stage with
// the largest vapour flow, or the packed design at a fraction of flood), the
// sump, the section heights, packed beds, manholes and tray spacing; and the
// fixed table of commercial packings it draws on.
#pragma once

#include <map>
#include <string>

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

struct Packing {
  std::string Name;
  double Fp_m = 0;   // packing factor, 1/m
  double Fpd_m = 0;  // dry packing factor, 1/m
  double Area_m2m3 = 0;
  bool Structured = false;
  double Eps = 0;
  double CFl = 0;
};

// The 16 packings by name, built once and only read.
const std::map<std::string, Packing>& packingTable();
// The row of that name, or "50mm Metal Pall".
const Packing& PackingByName(const std::string& name);

// Souders-Brown diameter (m) at capacity factor Cs; 0 when it cannot be had.
double sbDiameter(const std::vector<TrayState>& stages, const Components& comps, double Cs);
// Writes the sizing fields of res; writes nothing when no diameter results.
void sizeColumn(ColumnResult& res, const Components& comps, bool packed, long n, double S, double hold,
                const std::string& packing, double flood);

// Densities of one stage's vapour and liquid on the Peng-Robinson roots.
struct TrayDensities {
  double rhoV = 0, rhoVm = 0;  // mol/m3, kg/m3
  double rhoL = 0, rhoLm = 0;
  double MWv = 0, MWl = 0;  // g/mol
  bool ok = false;
};
TrayDensities trayDensities(const Components& comps, const TrayState& st);
// Robbins generalized pressure drop, inches of water per foot of packing.
double robbinsDP(double uG, double rhoG, double Fpd, double Lf);
struct PackedDesign {
  double D = 0;   // m
  double Cs = 0;  // m/s
  bool ok = false;
};
// The packed diameter at which the stage with the largest vapour volume flow
// runs at `flood` of flooding (0.7 outside (0, 1)); muL in cP (0.5 when 0 or
// less). Every search in it is bounded.
PackedDesign PackedDesignDiameter(const ColumnResult* res, const Components& comps, const Packing& packing, double muL,
                                  double flood);

}  // namespace chem::unitops
