// The column entry: the one operation through which the rest of the system
// solves a distillation column. It checks the stage count, optionally takes
// the free water out of the feed, runs the cut-specification search (which
// dispatches to the solvers), turns the water into a product stream (or a
// sour-water stream split off the distillate), and sizes the column.
#pragma once

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

ColumnOutcome Column(ColumnSpec spec);

struct StrippedFeed {
  ColumnSpec spec;
  double water = 0;  // mol/s removed
};
// The specification without the water of its feed(s); the caller's arrays
// are never written.
StrippedFeed colStripFeedWater(ColumnSpec spec);

struct SourWaterSplit {
  StreamRef sourWater;  // absent when nothing dissolves
  StreamRef distillate;
};
// Brings the free water W (mol/s) to equilibrium with the distillate at
// waterT (the distillate's T when 0 or less): NH3, H2S and CO2 dissolve, at
// most 0.95 of each gas's flow. Never fails.
SourWaterSplit colSourWater(const Components& comps, const StreamRef& distillate, double W, double waterT);

}  // namespace chem::unitops
