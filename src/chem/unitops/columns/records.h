// The column's specification and result records, and the records the solvers
// pass between them.
//
// Both top-level records are plain values: every solver receives its own copy
// of the specification and returns a fresh result. The arrays and the map of
// The side-draw list of a ColumnSpec is shared by all its copies (held by
// shared pointer), because the cut-specification search writes the stages and
// flows of `SideDraws` in place and the caller reads the final values from its
// own list. Every other array is only read by the solvers, or replaced on a
// copy (the free-water step), so plain values serve.
#pragma once

#include "deadline/deadline.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/result.h"
#include "chem/thermo/stream.h"

namespace chem::unitops {

using thermo::Components;
using thermo::Error;
using thermo::Result;
using StreamRef = std::shared_ptr<thermo::Stream>;
using Vec = std::vector<double>;
using Mat = std::vector<std::vector<double>>;

// A named specification of the whole column: "R" or "D_mols" fix a variable;
// "xD", "xB", "T_top" and "T_bot" are targets; the empty name takes no part.
struct ColumnNamedSpec {
  std::string Name;
  std::string Comp;
  double Value = 0;
};

// A side draw with an optional product specification.
struct ColumnSideDraw {
  long Stage = 0;      // from 1 at the top
  double Flow = 0;     // mol/s
  std::string Phase;   // "liquid", "vapor" or empty (liquid)
  std::string Spec;    // "", "flow", "recovery", "purity", "d86_5", "d86_50", "d86_95"
  std::string SpecComp;
  double SpecValue = 0;
};

// One of several feeds.
struct FeedStream {
  double F = 0;  // mol/s
  Vec Z;
  double T = 0;  // K
  long Stage = 0;
};

// A feed prepared for a solver.
struct colFeed {
  long stage = 0;  // index from 0, clamped to the stages
  double F = 0;
  double q = 1;  // liquid fraction
  Vec Z;
  double T = 0;
};

struct TrayState {
  double T = 0;
  double P = 0;
  double L = 0;  // liquid leaving downwards, mol/s
  double V = 0;  // vapour leaving upwards, mol/s
  Vec X;
  Vec Y;
  Vec K;
  double PH = 0;
};

struct CutSpecResult {
  std::string Spec;
  std::string Comp;
  double Target = 0;
  double Realized = 0;
  long Stage = 0;
  double Flow = 0;
};

struct ColumnSpec {
  Components Comps;
  Vec Z;
  double F = 0;
  double T = 0;
  double P = 0;
  long N = 0;
  long FeedStage = 0;
  double R = 0;
  double D = 0;
  long MaxIter = 0;
  double Tol = 0;
  std::string KModel;
  std::string Solver;
  std::string MeshSpecComp;
  double MeshSpecValue = 0;
  double StagePressureDrop = 0;  // Pa per stage down the column
  double HoldupTime = 0;
  std::string Internals;
  std::string PackingName;
  double FloodFraction = 0;
  std::array<ColumnNamedSpec, 2> NamedSpecs;
  long SideDrawStage = 0;
  double SideDrawFrac = 0;
  std::string SideDrawPhase;
  // Shared by every copy of the specification (see the note at the top).
  std::shared_ptr<std::vector<ColumnSideDraw>> SideDraws = std::make_shared<std::vector<ColumnSideDraw>>();
  std::vector<FeedStream> Feeds;
  double Murphree = 0;
  bool VaporDistillate = false;
  std::map<std::string, double> KOverride;
  bool StripWater = false;
  bool SourWater = false;
  double WaterT = 0;

  // Stage index j's pressure.
  double stageP(long j) const { return P + double(j) * StagePressureDrop; }
};

struct ColumnResult {
  StreamRef Distillate;
  StreamRef Bottoms;
  StreamRef SideDraw;
  std::vector<StreamRef> SideDrawStreams;
  StreamRef FreeWater;
  std::vector<TrayState> Stages;
  double CondenserQ = 0;
  double ReboilerQ = 0;
  bool Converged = false;
  long Iterations = 0;
  std::string Note;
  double Diameter = 0;
  double SumpDiameter = 0;
  double SwageHeight = 0;
  double TotalHeight = 0;
  double PackedHeight = 0;
  double SumpHeight = 0;
  double BottomSpace = 0;
  double DistributorHeight = 0;
  double TopSpace = 0;
  double RedistributorHeight = 0;
  double SumpVolume = 0;
  std::string PackingName;
  long Beds = 0;
  long Manholes = 0;
  double TraySpacing = 0;
  double CapacityFactor = 0;
  std::vector<CutSpecResult> CutSpecs;
};

using ColumnOutcome = Result<ColumnResult>;

// A solver's outer iteration asks deadline::Passed() and ends with this
// failure once the run's time bound has passed (a script can ask for any
// number of iterations); the binding reports the bound's own error.
inline Error ColumnStopped() { return Error{"column: stopped at the run's time bound"}; }

// Stage number (from 1) to an index clamped to 0 .. nt - 1.
inline long stageIndex(long stage, long nt) {
  long s = stage - 1;
  if (s < 0) s = 0;
  if (s > nt - 1) s = nt - 1;
  return s;
}

// Index of the first component whose id is exactly `id`, or -1.
inline long compIndex(const Components& comps, const std::string& id) {
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].ID == id) return long(i);
  return -1;
}

}  // namespace chem::unitops
