// Time per solve of one column by each solver: a light-ends splitter of 30
// stages (29 trays and the reboiler) taking propane to n-pentane at 8 bar,
// feed on stage 15 at its bubble point, Peng-Robinson K-values. The MESH
// solver is asked for the propane recovery that the Newton solver reaches at
// the fixed distillate rate, so all four solve the same column. Wall and
// process CPU time are printed: on a shared machine CPU time is steadier.
#include <chrono>
#include <cstdio>
#include <ctime>

#include "chem/unitops/columns/bubble_point.h"
#include "chem/unitops/columns/energy.h"
#include "chem/unitops/columns/mesh.h"
#include "chem/unitops/columns/newton.h"

using namespace chem::unitops;

static ColumnSpec splitter() {
  ColumnSpec s;
  for (const char* id : {"C3", "iC4", "nC4", "iC5", "nC5"}) s.Comps.push_back(chem::thermo::Get(id).value());
  s.Z = {0.2, 0.15, 0.25, 0.2, 0.2};
  s.F = 1;
  s.P = 8e5;
  s.N = 29;
  s.FeedStage = 15;
  s.R = 2.5;
  s.D = 0.4;
  s.KModel = "pr";
  return s;
}

static void time(const char* name, ColumnOutcome (*solve)(const ColumnSpec&), const ColumnSpec& s, int n) {
  using clock = std::chrono::steady_clock;
  auto t0 = clock::now();
  std::clock_t c0 = std::clock();
  ColumnOutcome last = solve(s);
  for (int k = 1; k < n; ++k) last = solve(s);
  double wall = std::chrono::duration<double>(clock::now() - t0).count();
  double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
  if (!last.ok()) {
    std::printf("%-26s failed: %s\n", name, last.error().c_str());
    return;
  }
  std::printf("%-26s %3d solves: %8.2f ms CPU per solve (%.2f ms wall), %ld iterations, %s, xD(C3) %.5f\n", name, n,
              cpu / n * 1e3, wall / n * 1e3, last->Iterations, last->Converged ? "converged" : "NOT converged",
              last->Distillate->Z[0]);
}

int main() {
  ColumnSpec s = splitter();
  time("bubble-point (Wang-Henke)", columnWH, s, 20);
  time("Newton-Raphson", columnNR, s, 20);
  time("energy balance", columnEnergy, s, 20);
  auto nr = columnNR(s);
  ColumnSpec m = s;
  m.MeshSpecComp = "C3";
  m.MeshSpecValue = nr->Distillate->F * nr->Distillate->Z[0] / s.Z[0];
  time("MESH (C3 recovery)", columnMESH, m, 20);
  return 0;
}
