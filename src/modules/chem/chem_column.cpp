#include "modules/chem/chem_column.h"

#include "chem/unitops/columns/column.h"
#include "object/core/bound.h"
#include "modules/chem/chem_streams.h"

namespace builtins::chem {

using object::Err;
namespace unitops = ::chem::unitops;

namespace {

// Far beyond any real column; keeps a script from asking the solver for
// stage arrays that cannot be allocated.
constexpr int64_t kMaxStages = 10000;


}  // namespace

Result<Value> columnBinding(const Value&, Args args) {
  Dict* cfg = argAt(args, 0).dyn<Dict>();
  if (!cfg) return Err("TypeError", "column(cfg) argument 1 must be a dict");
  auto feed = chemCfgFeed(cfg, "column");
  if (!feed.ok()) return feed.take_error();
  // Only the basic column is reachable from a script: every other field of
  // the specification stays at its zero value.
  unitops::ColumnSpec spec;
  spec.Comps = std::move(feed.value().comps);
  spec.Z = std::move(feed.value().z);
  spec.F = dictFloat(cfg, "F", 1.0);
  spec.T = dictFloat(cfg, "T", 0);
  spec.P = dictFloat(cfg, "P", 0);
  const int64_t N = dictInt(cfg, "N", 0);
  const int64_t feedStage = dictInt(cfg, "feed_stage", 0);
  spec.R = dictFloat(cfg, "R", 0);
  spec.D = dictFloat(cfg, "D", 0);
  const int64_t maxIter = dictInt(cfg, "max_iter", 0);
  spec.Tol = dictFloat(cfg, "tol", 0);
  spec.KModel = dictStr(cfg, "kmodel", "");
  spec.Solver = dictStr(cfg, "solver", "nr");
  if (!(spec.P > 0) || N <= 0) return Err("ValueError", "column needs P (Pa) > 0 and N (stages) > 0");
  if (N > kMaxStages)
    return Err("ValueError", "column: N must be at most " + std::to_string(kMaxStages) + " stages");
  spec.N = long(N);
  spec.FeedStage = long(feedStage);
  spec.MaxIter = long(maxIter);

  auto r = unitops::Column(std::move(spec));
  // The solvers stop at the run bound's deadline; a fallback after the stop
  // must not pass for a solved column.
  TRY(object::BoundAfterKernel());
  if (!r.ok()) return engineError("column solve failed", r.error());
  const unitops::ColumnResult& res = r.value();

  const size_t n = res.Stages.size();
  std::vector<double> t, p, l, v;
  std::vector<Value> x, y;
  for (auto* list : {&t, &p, &l, &v}) list->reserve(n);
  x.reserve(n);
  y.reserve(n);
  for (const auto& st : res.Stages) {
    t.push_back(st.T);
    p.push_back(st.P);
    l.push_back(st.L);
    v.push_back(st.V);
    x.push_back(floatList(st.X));
    y.push_back(floatList(st.Y));
  }
  auto d = object::NewDict();
  dsetB(d.get(), "converged", res.Converged);
  dsetI(d.get(), "iterations", res.Iterations);
  dsetS(d.get(), "note", res.Note);
  dsetI(d.get(), "n_stages", int64_t(n));
  dsetF(d.get(), "condenser_q", res.CondenserQ);
  dsetF(d.get(), "reboiler_q", res.ReboilerQ);
  dsetL(d.get(), "t", floatList(t));
  dsetL(d.get(), "p", floatList(p));
  dsetL(d.get(), "l", floatList(l));
  dsetL(d.get(), "v", floatList(v));
  dsetL(d.get(), "x", Value(object::NewList(std::move(x))));
  dsetL(d.get(), "y", Value(object::NewList(std::move(y))));
  dsetL(d.get(), "distillate", streamDict(res.Distillate.get()));
  dsetL(d.get(), "bottoms", streamDict(res.Bottoms.get()));
  return Value(std::move(d));
}

}  // namespace builtins::chem
