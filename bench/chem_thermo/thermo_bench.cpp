// Throughput of the thermodynamics engine: PT flashes of a five-component
// gas condensate over a grid of states (single-phase and two-phase), and the
// phase envelope of a ten-component natural gas. Both wall and process CPU
// time are printed: on a shared machine the CPU time is the steadier figure.
#include <chrono>
#include <cstdio>
#include <ctime>

#include "chem/thermo/envelope.h"
#include "chem/thermo/flash.h"

using namespace chem::thermo;

static Components comps(std::initializer_list<const char*> ids) {
  Components out;
  for (const char* id : ids) out.push_back(Get(id).value());
  return out;
}

int main() {
  using clock = std::chrono::steady_clock;
  Components five = comps({"C1", "C2", "C3", "nC4", "nC5"});
  std::vector<double> z5{0.5, 0.2, 0.15, 0.1, 0.05};
  const int n = 100000;
  int twoPhase = 0, failed = 0;
  double betaSum = 0;
  auto t0 = clock::now();
  std::clock_t c0 = std::clock();
  for (int k = 0; k < n; ++k) {
    double T = 200 + (k % 400) * 0.5;           // 200 to 400 K
    double P = 5e5 + ((k / 400) % 250) * 2.5e4;  // 0.5 to 6.7 MPa
    auto r = PTFlash(five, z5, T, P);
    if (!r.ok()) {
      ++failed;
      continue;
    }
    twoPhase += r->TwoPhase;
    betaSum += r->Beta;
  }
  double secs = std::chrono::duration<double>(clock::now() - t0).count();
  double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
  std::printf("PT flash, 5 components: %d flashes in %.3f s wall, %.3f s CPU: %.2f us CPU per flash (%d two-phase, "
              "%d failed, mean beta %.4f)\n",
              n, secs, cpu, cpu / n * 1e6, twoPhase, failed, betaSum / n);

  Components ten = comps({"N2", "CO2", "C1", "C2", "C3", "iC4", "nC4", "iC5", "nC5", "nC6"});
  std::vector<double> z10{0.01, 0.02, 0.80, 0.07, 0.04, 0.015, 0.015, 0.008, 0.007, 0.015};
  t0 = clock::now();
  c0 = std::clock();
  auto env = PTEnvelope(ten, z10, 120, 400, 40);
  secs = std::chrono::duration<double>(clock::now() - t0).count();
  cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
  if (!env.ok()) {
    std::printf("envelope failed: %s\n", env.error().c_str());
    return 1;
  }
  std::printf("Phase envelope, 10 components, 40 temperatures: %.3f s wall, %.3f s CPU (%zu bubble, %zu dew points; "
              "critical estimate %.1f K, %.2f MPa)\n",
              secs, cpu, env->bubble.size(), env->dew.size(), env->Tc, env->Pc / 1e6);
  return 0;
}
