// The simultaneous MESH column solver with recovery specifications.
//
// Like the Newton solver it corrects the stage liquid compositions and
// temperatures together at constant-molal-overflow flows, but the product
// rates named by recovery specifications (the distillate, liquid side draws)
// are unknowns too. Phase one holds the rates and settles the stage
// equations (switching an equation-of-state model from Wilson K-values on
// the way); phase two adds the recovery equations as a border of the
// block-tridiagonal system. Every phase, line search and inner loop is
// bounded; non-convergence is reported in the result, not as an error.
#pragma once

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

ColumnOutcome columnMESH(const ColumnSpec& spec);

// Wilson bubble temperature of z at P by Newton's method from 350 K, kept
// within [150, 750] K; at most 30 steps.
double bubbleGuess(const Components& comps, const Vec& z, double P);

// Derivatives of the stage flows by a manipulated product rate.
struct FlowSens {
  Vec dLflow, dVflow, dLdraw, dVeff;
};
FlowSens colFlowSensD(long nt, double R);
FlowSens colFlowSensDraw(long nt, long stage);

// The result of a MESH solve from its final state: products by the overall
// component balance, side-draw streams, duties, flags and note.
ColumnOutcome assembleMESH(const ColumnSpec& spec, const Vec& Fc, const Vec& T, const Mat& X, double D, double Ftot,
                           double Qc, double Qr, const std::vector<ColumnSideDraw>& draws,
                           std::vector<TrayState> stages, bool converged, long iterations);

}  // namespace chem::unitops
