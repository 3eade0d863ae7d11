// The stage set-up every column solver starts from: the feeds with their
// thermal condition, the constant-molar-overflow flow profile, the component
// feed table; and what solvers use after their iteration: the Murphree
// correction of the vapour compositions and the feed enthalpy.
//
// Stage numbers count from 1 at the top and are clamped into the column,
// never rejected; nothing here fails or tests signs: each solver checks the
// profile with its own messages.
#pragma once

#include <optional>

#include "chem/thermo/flash.h"
#include "chem/unitops/columns/records.h"

namespace chem::unitops {

// The liquid fraction of a feed at the column pressure, in [0, 1]; never fails.
double feedQValue(const Components& comps, const Vec& z, double T, double P);

struct FeedSet {
  std::vector<colFeed> feeds;  // ordered by stage index
  double F = 0;                // total flow, mol/s
};
// A feed given without a temperature (0 or less) enters at its bubble
// temperature at P: the saturated liquid that such a feed means.
FeedSet colMakeFeeds(const ColumnSpec& spec, long nt);

struct FlowProfile {
  Vec L, V;    // leaving each stage, mol/s
  Vec SL, SV;  // liquid and vapour side-draw totals per stage
};
FlowProfile colBuildFlowProfile(const std::vector<colFeed>& feeds, const std::vector<ColumnSideDraw>& draws, long nt,
                                double D, double R, double Ftot);
// Component feed flows per stage, nt rows of nc.
Mat colFeedContrib(const std::vector<colFeed>& feeds, long nt, size_t nc);
void colApplyMurphree(Mat& Y, const Mat& K, const Mat& X, double E, size_t nc, long nt);
// Sum of F h over the feeds, W; a feed without a flash result is flashed here.
double colTotalFeedEnthalpy(const Components& comps, const std::vector<colFeed>& feeds,
                            const std::vector<std::optional<thermo::FlashResult>>& flashes, double P);
// The feed flashes at their own temperature and the column pressure.
std::vector<std::optional<thermo::FlashResult>> colFlashFeeds(const Components& comps,
                                                              const std::vector<colFeed>& feeds, double P);

}  // namespace chem::unitops
