// Format commands on a book, fired at the application document's headless
// preview as the desktop fires them: the book is opened through McpCall,
// one full repaint is made, then each round selects a cell and toggles
// Bold on it. Prints JSON: the CPU seconds of the full repaint and of each
// round (the command, its undo step and its repaint, with the runtime's
// state dump after each event), and the floor: two events that do
// nothing.
// Usage: format_bench DOC.krf BOOK ROUNDS
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "velmar/document.h"
#include "velmar/preview.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Fire(velmar::Preview& p, const std::string& handler, const nlohmann::json& args) {
  nlohmann::json d = nlohmann::json::parse(p.Fire(handler, R"({"vals": {}})", args.dump()), nullptr, false);
  if (d.is_discarded() || d.value("error", "") != "") {
    std::fprintf(stderr, "%s: %s\n", handler.c_str(), d.is_discarded() ? "no state" : d["error"].dump().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: format_bench DOC.krf BOOK ROUNDS\n");
    return 2;
  }
  auto app = velmar::Load(argv[1]);
  if (!app.ok()) {
    std::fprintf(stderr, "%s\n", app.error().text().c_str());
    return 1;
  }
  auto p = velmar::Preview::New(app.value(), 0);
  if (!p.ok()) {
    std::fprintf(stderr, "%s\n", p.error().text().c_str());
    return 1;
  }
  auto preview = p.take_value();
  const int rounds = std::atoi(argv[3]);
  if (!Fire(*preview, "McpCall", {"open", nlohmann::json{{"path", argv[2]}}.dump()})) return 1;
  double t = CpuSeconds();
  if (!Fire(*preview, "mRecalc_Click", nlohmann::json::array())) return 1;
  const double full = CpuSeconds() - t;
  nlohmann::json times = nlohmann::json::array();
  for (int i = 0; i < rounds; ++i) {
    t = CpuSeconds();
    if (!Fire(*preview, "Sheet_CellSelect", {20 + i % 30, 1})) return 1;
    if (!Fire(*preview, "mBold_Click", nlohmann::json::array())) return 1;
    times.push_back(CpuSeconds() - t);
  }
  // What two events cost the runtime by themselves (a click that does
  // nothing, and its state dump): the floor under each round.
  t = CpuSeconds();
  for (int i = 0; i < rounds; ++i)
    for (int k = 0; k < 2; ++k)
      if (!Fire(*preview, "Sheet_MouseDown", {0, 0, 0})) return 1;
  const double floor = (CpuSeconds() - t) / rounds;
  std::printf("%s\n", nlohmann::json{{"full", full}, {"rounds", times}, {"floor", floor}}.dump().c_str());
  return 0;
}
