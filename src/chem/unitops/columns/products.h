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

// One stream "side-draw-%d" per entry of spec.SideDraws, into
// res.SideDrawStreams (an empty slot where a stream cannot be built); nothing
// when there are no draws or no stages.
void colExtractSideDraws(ColumnResult& res, const ColumnSpec& spec);

}  // namespace chem::unitops
