// The column entry: the one operation through which the rest of the system
// solves a distillation column. It checks the stage count, optionally takes
// the free water out of the feed, runs the cut-specification search (which
// dispatches to the solvers), turns the water into a product stream (or a
// sour-water stream split off the distillate), and sizes the column.
//
// `src/chem/unitops/columns/` (namespace `chem::unitops`, library
// `korvo_chem_columns`, depending only on the thermodynamics engine) solves
// multistage columns. `Column` (column.h) is the one entry: it checks the
// stage count, strips free water, runs the search for the cut targets
// (cut_specs.h: recovery draws by a damped Newton on their flows, purity and
// boiling-point draws by trying every inner stage), which runs `colDispatch`
// (dispatch.h: the K-model rule, fixed named targets, bisection on a
// named target, then the choice of solver with the fallback from Newton to
// bubble point), then turns the water into a free-water or sour-water stream
// and sizes the column (sizing.h, with the packing table). The four solvers
// share one stage set-up (stage_setup.h: feeds with their thermal condition,
// the constant-molar-overflow profile, the feed table, the Murphree
// correction, feed enthalpies) and one product and duty step (products.h):
// bubble point (bubble_point.h, Wang-Henke, with the Thomas algorithm and the
// stage bubble step), energy balance (energy.h), Newton-Raphson (newton.h)
// and MESH with recovery targets (mesh.h). The two Newton-type solvers
// share the stage equations, K-values in Wilson or model mode and the
// Jacobian blocks (stage_model.h) and the dense LU, block-tridiagonal and
// bordered solvers (linalg.h). The column's design and its result are plain
// records (records.h); only the side-draw list is shared between copies of a
// design, because the cut search writes its stages and flows in place
// for the caller to read. Every solver, search and inner loop has a fixed
// bound; not converging is reported in `Converged` and `Note`, never as an
// error. Three choices differ from the textbook method on purpose: the
// condenser duty is that of the vapour leaving the top stage, (1 + R)D; a
// feed given without a temperature enters at its bubble point; and a vapour
// distillate (and every side draw) leaves with its own enthalpy in the
// reboiler's balance. `bench/chem_column/run.sh` times a 30-stage column by
// each solver.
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
