// Product streams of a solved column and the enthalpies of its ends.
//
// Every product is built from the solved stages, flashed, and labelled with
// the phase it leaves in when the flash succeeds; a stream whose flash fails
// is kept as built. None of these operations fails the solve except the two
// main products, whose constructor error the solvers pass on.
#pragma once

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

// A product stream, flashed and, when the flash succeeds, labelled `state`.
Result<StreamRef> newOutletStream(const std::string& name, const Components& comps, const Vec& z, double T, double P,
                                  double F, thermo::PhaseState state);

// The stream of the specification's single fractional side draw, into
// res.SideDraw; nothing when there is no draw to make.
void colExtractSideDraw(ColumnResult& res, const ColumnSpec& spec);

// Molar enthalpy of liquid and vapour of composition z at T and P on the
// Peng-Robinson roots; ok false when the roots cannot be found. An enthalpy
// whose calculation fails counts as 0.
struct EndEnthalpy {
  double hL = 0, hV = 0;
  bool ok = false;
};
EndEnthalpy liquidVapourH(const Components& comps, const Vec& z, double T, double P);
// Liquid enthalpy of z at T and P; ok false when the liquid root fails.
struct PhaseH {
  double h = 0;
  bool ok = false;
};
PhaseH liquidH(const Components& comps, const Vec& z, double T, double P);

// Condenser and reboiler duties of a column with a total condenser (none
// with a vapour product), by the overall energy balance: Hf is the feed
// enthalpy flow, extra the enthalpy flow of further products (side draws).
// The condenser condenses the vapour leaving the top stage, V0 = (1+R)D; a
// vapour product leaves with the vapour's enthalpy. Both are 0 when the top
// roots fail, the reboiler's also when the bottoms' liquid root fails.
struct Duties {
  double Qc = 0, Qr = 0;
};
Duties endDuties(const Components& comps, const Vec& yD, double Ttop, const Vec& xB, double Tbot, double P, double V0,
                 double D, double B, double Hf, bool vapourProduct, double extra = 0);

// Enthalpy flow (W) leaving with the listed side draws, each at its stage's
// temperature and pressure in its own phase; a draw whose enthalpy cannot be
// evaluated adds nothing.
double drawEnthalpyFlow(const Components& comps, const std::vector<ColumnSideDraw>& draws,
                        const std::vector<TrayState>& stages);

// One stream "side-draw-%d" per entry of spec.SideDraws, into
// res.SideDrawStreams (an empty slot where a stream cannot be built); nothing
// when there are no draws or no stages.
void colExtractSideDraws(ColumnResult& res, const ColumnSpec& spec);

}  // namespace chem::unitops
