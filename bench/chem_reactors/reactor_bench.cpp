// Solve times of the reactors on small process cases: propane cracking in a
// conversion reactor and in a kinetic stirred tank, and steam reforming with
// the water-gas shift in an equilibrium reactor; each isothermal and
// adiabatic. Every solve gets a fresh feed (the reactors flash it in place).
// Wall and process CPU time are printed: on a shared machine the CPU time is
// the steadier figure.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "chem/unitops/reactors/conversion.h"
#include "chem/unitops/reactors/cstr.h"
#include "chem/unitops/reactors/equilibrium.h"

using namespace chem;

static std::shared_ptr<thermo::Stream> feed(std::initializer_list<std::pair<const char*, double>> zs, double T,
                                            double P) {
  thermo::Components comps;
  std::vector<double> z;
  for (const auto& [id, v] : zs) {
    comps.push_back(thermo::Get(id).value());
    z.push_back(v);
  }
  return thermo::New("feed", comps, z, T, P, 1.0).value();
}

static void timeIt(const char* what, int n, const std::function<std::string()>& solve) {
  using clock = std::chrono::steady_clock;
  std::string last;
  auto t0 = clock::now();
  std::clock_t c0 = std::clock();
  for (int k = 0; k < n; ++k) last = solve();
  double secs = std::chrono::duration<double>(clock::now() - t0).count();
  double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
  std::printf("%-40s %6d solves: %8.3f s wall, %8.3f s CPU, %10.1f us CPU per solve  [%s]\n", what, n, secs, cpu,
              cpu / n * 1e6, last.c_str());
}

int main() {
  char buf[160];
  std::vector<unitops::Reaction> crack = {{{{"C3", -1}, {"C1", 1}, {"C2=", 1}}, "C3", 0.6, 80000}};
  for (const char* mode : {"isothermal", "adiabatic"}) {
    timeIt((std::string("conversion, ") + mode).c_str(), 2000, [&] {
      auto f = feed({{"C3", 0.8}, {"N2", 0.2}}, 900, 2e5);
      auto r = unitops::Reactor(*f, crack, mode, 0, 0);
      std::snprintf(buf, sizeof buf, "T %.2f K, duty %.1f W", r->Outlet->T, r->Duty);
      return std::string(r.ok() ? buf : r.error().c_str());
    });
  }

  unitops::PFRReaction kin;
  kin.Stoich = {{"C3", -1}, {"C1", 1}, {"C2=", 1}};
  kin.RefComp = "C3";
  kin.A_s = 5e10;
  kin.Ea_J_mol = 2.1e5;
  kin.DeltaH = 80000;
  for (const char* mode : {"isothermal", "adiabatic"}) {
    timeIt((std::string("stirred tank, ") + mode).c_str(), mode[0] == 'i' ? 20000 : 500, [&] {
      unitops::CSTRSpec s;
      s.Feed = feed({{"C3", 0.8}, {"N2", 0.2}}, 1000, 2e5);
      s.Reactions = {kin};
      s.Mode = mode;
      s.Tau_s = 2;
      auto r = unitops::CSTR(s);
      std::snprintf(buf, sizeof buf, "X %.4f, T %.2f K", r->Conversion[0], r->T);
      return std::string(r.ok() ? buf : r.error().c_str());
    });
  }

  std::vector<unitops::EquilRxn> smr = {{"smr", {{"C1", -1}, {"H2O", -1}, {"CO", 1}, {"H2", 3}}, 0, 0, nullptr},
                                        {"shift", {{"CO", -1}, {"H2O", -1}, {"CO2", 1}, {"H2", 1}}, 0, 0, nullptr}};
  timeIt("equilibrium, isothermal reforming", 5000, [&] {
    unitops::EquilReactorSpec s;
    s.Feed = feed({{"C1", 0.25}, {"H2O", 0.75}}, 1100, 3e5);
    s.Reactions = smr;
    auto r = unitops::EquilReactor(s);
    std::snprintf(buf, sizeof buf, "extents %.5f %.5f, %lld Newton steps", r.ok() ? r->Extents[0] : 0.0,
                  r.ok() ? r->Extents[1] : 0.0, r->Iterations);
    return std::string(r.ok() ? buf : r.error().c_str());
  });
  // An ammonia converter bed: every energy-balance point is a full Newton
  // solve (about 20 bisection points).
  std::vector<unitops::EquilRxn> nh3 = {{"nh3", {{"N2", -1}, {"H2", -3}, {"NH3", 2}}, 0, 0, nullptr}};
  timeIt("equilibrium, adiabatic ammonia", 200, [&] {
    unitops::EquilReactorSpec s;
    s.Feed = feed({{"N2", 0.24}, {"H2", 0.72}, {"NH3", 0.04}}, 700, 1.5e7);
    s.Reactions = nh3;
    s.Adiabatic = true;
    auto r = unitops::EquilReactor(s);
    std::snprintf(buf, sizeof buf, "T %.2f K, extent %.5f, %lld Newton steps", r->T, r.ok() ? r->Extents[0] : 0.0,
                  r->Iterations);
    return std::string(r.ok() ? buf : r.error().c_str());
  });
  return 0;
}
