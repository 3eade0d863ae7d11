// Throughput of the thermodynamics engine: PT flashes of a five-component
// gas condensate over a grid of states (single-phase and two-phase), and the
// phase envelope of a ten-component natural gas.
#include <chrono>
#include <cstdio>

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
  std::printf("PT flash, 5 components: %d flashes in %.3f s, %.2f us per flash (%d two-phase, %d failed, mean beta %.4f)\n",
              n, secs, secs / n * 1e6, twoPhase, failed, betaSum / n);

  Components ten = comps({"N2", "CO2", "C1", "C2", "C3", "iC4", "nC4", "iC5", "nC5", "nC6"});
  std::vector<double> z10{0.01, 0.02, 0.80, 0.07, 0.04, 0.015, 0.015, 0.008, 0.007, 0.015};
  t0 = clock::now();
  auto env = PTEnvelope(ten, z10, 120, 400, 40);
  secs = std::chrono::duration<double>(clock::now() - t0).count();
  if (!env.ok()) {
    std::printf("envelope failed: %s\n", env.error().c_str());
    return 1;
  }
  std::printf("Phase envelope, 10 components, 40 temperatures: %.3f s (%zu bubble, %zu dew points; critical estimate %.1f K, %.2f MPa)\n",
              secs, env->bubble.size(), env->dew.size(), env->Tc, env->Pc / 1e6);
  return 0;
}
