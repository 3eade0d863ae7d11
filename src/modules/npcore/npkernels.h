// The entries of the _npkernels module kept in files of their own by
// concept, registered by NpkernelsModule beside the others.
#pragma once

#include "object/core/result.h"
#include "object/core/value.h"
#include "object/functions/native.h"

namespace builtins::npkernels {

// Point distances (mod_npkernels_spatial.cpp).
object::Result<object::Value> Cdist(const object::Value&, object::Args args);
object::Result<object::Value> Nearest(const object::Value&, object::Args args);
// LU factorisation (mod_npkernels_linalg.cpp).
object::Result<object::Value> Lu(const object::Value&, object::Args args);
// Direct convolution, the linear filter and local maxima
// (mod_npkernels_signal.cpp).
object::Result<object::Value> ConvolveFull(const object::Value&, object::Args args);
object::Result<object::Value> LinearFilter(const object::Value&, object::Args args);
object::Result<object::Value> LocalMaxima(const object::Value&, object::Args args);
// One-dimensional interpolation (mod_npkernels_interp.cpp).
object::Result<object::Value> InterpLinear(const object::Value&, object::Args args);
object::Result<object::Value> SplineEval(const object::Value&, object::Args args);
// Rank statistics (mod_npkernels_stats.cpp).
object::Result<object::Value> KendallCounts(const object::Value&, object::Args args);
// Date texts of to_datetime (mod_npkernels_frame.cpp).
object::Result<object::Value> ParseDatetimes(const object::Value&, object::Args args);

}  // namespace builtins::npkernels
