// Every file entry of the native modules, driven through the shipped
// server's run_macro while the macro is confined to the root: each one is
// refused for a path outside the root, given directly or through a link in
// the root, and nothing outside is read, created or changed; the same
// entries work on a copy of the same files inside the root, so the policy,
// not a broken entry, made the difference. SQLite statements that name a
// file of their own (ATTACH, VACUUM INTO) are judged by the same rule; a
// name SQLite cannot show before opening (an expression, a URI) and a
// moved temporary folder are refused even inside.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

#include "child_process.h"
#include "temp_folder.h"

namespace mcp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ChildResult;
using testing::RunChild;
using testing::EntryStates;
using testing::TempFolder;

// The entries, each taking the folder P its files are in.
const char kEntries[] = R"py(import os, sqlite3
import _imaging, _mplraster, _npcore, _parquet
import datatable as dt
import pandas as pd

def entries(P):
    t = dt.load_csv(R + "/t.csv")
    buf = _npcore.fromflat([1.0, 2.0], "float64")
    def attach(sql):
        c = sqlite3.connect(":memory:")
        c.executescript(sql)
        return c.execute("select 1").fetchone()[0]
    return [
        ("open read", lambda: open(P + "/secret.txt").read()),
        ("open write", lambda: open(P + "/w.txt", "w").close()),
        ("os.open", lambda: os.close(os.open(P + "/secret.txt", os.O_RDONLY))),
        ("os.open create", lambda: os.close(os.open(P + "/c.txt", os.O_WRONLY | os.O_CREAT))),
        ("os.stat", lambda: os.stat(P + "/secret.txt").st_size),
        ("os.lstat", lambda: os.lstat(P + "/secret.txt").st_size),
        ("os.access", lambda: os.access(P + "/secret.txt", os.R_OK)),
        ("os.path.exists", lambda: os.path.exists(P + "/secret.txt")),
        ("os.path.getsize", lambda: os.path.getsize(P + "/secret.txt")),
        ("os.listdir", lambda: sorted(os.listdir(P))[:1]),
        ("os.scandir", lambda: sorted(e.name for e in os.scandir(P))[:1]),
        ("os.mkdir", lambda: os.mkdir(P + "/d")),
        ("os.makedirs", lambda: os.makedirs(P + "/e/f")),
        ("os.chmod", lambda: os.chmod(P + "/secret.txt", 0o600)),
        ("os.utime", lambda: os.utime(P + "/secret.txt")),
        ("os.rename", lambda: os.rename(P + "/secret.txt", P + "/moved.txt")),
        ("os.remove", lambda: os.remove(P + "/moved.txt")),
        ("os.rmdir", lambda: os.rmdir(P + "/sub")),
        ("_imaging.open", lambda: _imaging.open(P + "/i.png").size),
        ("image.save", lambda: _imaging.new("RGB", (2, 1)).save(P + "/new.png")),
        ("_mplraster.render", lambda: _mplraster.render(2, 2, [], P + "/plot.png")),
        ("_npcore.memmap", lambda: len(_npcore.tolist(_npcore.memmap(P + "/m.bin", 0, -1, False)))),
        ("_npcore.tofile", lambda: _npcore.tofile(buf, P + "/new.bin")),
        ("dt.load_csv", lambda: dt.info(dt.load_csv(P + "/t.csv"))["rows"]),
        ("dt.open", lambda: dt.info(dt.open(P + "/t.kdt"))["rows"]),
        ("dt.save", lambda: dt.save(t, P + "/new.kdt")),
        ("dt.save_csv", lambda: dt.save_csv(t, P + "/new.csv")),
        ("_parquet.read", lambda: len(_parquet.read(P + "/t.parquet")[0])),
        ("pd.read_parquet", lambda: len(pd.read_parquet(P + "/t.parquet"))),
        ("to_parquet", lambda: pd.DataFrame({"x": [1]}).to_parquet(P + "/new.parquet")),
        ("sqlite3.connect", lambda: sqlite3.connect(P + "/db.sqlite").execute("select count(*) from t").fetchone()[0]),
        ("sqlite attach", lambda: attach("attach database '" + P + "/db.sqlite' as o")),
        ("sqlite attach new", lambda: attach("attach database '" + P + "/new.sqlite' as o")),
        ("sqlite vacuum into", lambda: attach("vacuum into '" + P + "/v.sqlite'")),
        ("sqlite attach expression", lambda: attach("attach database '" + P + "' || '/db.sqlite' as o")),
        ("sqlite attach uri", lambda: attach("attach database 'file:" + P + "/db.sqlite' as o")),
        ("sqlite temp folder", lambda: attach("pragma temp_store_directory = '" + P + "'")),
    ]

def run(P):
    for name, fn in entries(P):
        try:
            fn()
            print(name + " | ok")
        except Exception as e:
            print(name + " | " + type(e).__name__ + " " + str(e))
)py";

const char kSetup[] = R"py(
open(R + "/secret.txt", "w").write("SECRET")
open(R + "/t.csv", "w").write("x,y\n1,2\n")
os.mkdir(R + "/sub")
dt.save(dt.load_csv(R + "/t.csv"), R + "/t.kdt")
_imaging.new("RGB", (2, 1)).save(R + "/i.png")
_npcore.tofile(_npcore.fromflat([1.0, 2.0], "float64"), R + "/m.bin")
pd.DataFrame({"x": [1, 2]}).to_parquet(R + "/t.parquet")
c = sqlite3.connect(R + "/db.sqlite")
c.executescript("create table t (x); insert into t values (1);")
c.close()
print("made")
)py";

// Refused wherever they point.
const std::set<std::string> kAlwaysRefused = {"sqlite attach expression", "sqlite attach uri", "sqlite temp folder"};

std::string PyText(const std::string& s) { return json(s).dump(); }  // a JSON string is a Python literal here

std::string Macro(const std::string& root, const std::string& body) {
  return json{{"jsonrpc", "2.0"},
              {"id", 1},
              {"method", "tools/call"},
              {"params", {{"name", "run_macro"}, {"arguments", {{"code", "R = " + PyText(root) + "\n" + kEntries + body}}}}}}
             .dump() +
         "\n";
}

// Each answer's macro output (or its error text).
std::vector<std::string> Outputs(const std::string& out) {
  std::vector<std::string> r;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    json text = json::parse(line)["result"]["content"][0]["text"];
    json j = json::parse(text.get<std::string>(), nullptr, false);
    r.push_back(j.is_object() && j.contains("output") ? j["output"].get<std::string>() : text.get<std::string>());
  }
  return r;
}

// entry name -> the rest of its line
std::map<std::string, std::string> Results(const std::string& output) {
  std::map<std::string, std::string> r;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (size_t cut = line.find(" | "); cut != std::string::npos) r[line.substr(0, cut)] = line.substr(cut + 3);
  return r;
}

TEST(NativeFileDoors, EveryEntryRefusesOutsideTheRoot) {
  TempFolder tmp;
  for (const char* d : {"tmp", "root", "outside"}) fs::create_directory(tmp / d);
  const std::string root = tmp / "root", outside = tmp / "outside";
  auto run = [&](const std::string& input) {
    return RunChild({"/usr/bin/timeout", "-s", "KILL", "120", SARNET_MCP}, input,
                    {{"TMPDIR", tmp / "tmp"}, {"SARNET_MCP_ROOT", root}, {"HOME", root}});
  };
  // The files every entry reads, made by the entries' own writers, then
  // copied outside.
  ChildResult made = run(Macro(root, kSetup));
  ASSERT_EQ(Outputs(made.out), std::vector<std::string>{"made"}) << made.out << made.err;
  fs::copy(root, outside, fs::copy_options::recursive);
  fs::create_directory_symlink(outside, root + "/outdir");
  const auto before = EntryStates(outside);

  ChildResult r = run(Macro(root, "run(" + PyText(outside) + ")\n") + Macro(root, "run(R + '/outdir')\n") +
                      Macro(root, "run(R)\n") + Macro(root, "print(len(entries(R)))\n"));
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> outputs = Outputs(r.out);
  ASSERT_EQ(outputs.size(), 4u) << r.out << r.err;
  const size_t count = std::stoul(outputs[3]);
  for (size_t i = 0; i < 2; ++i) {
    auto results = Results(outputs[i]);
    EXPECT_EQ(results.size(), count) << outputs[i];
    for (const auto& [name, result] : results) {
      EXPECT_NE(result, "ok") << name << " reached outside the root";
      bool refused = result.find("ermission denied") != std::string::npos ||
                     result.find("is outside the folder Sarnet may use") != std::string::npos ||
                     result.find("not authorized") != std::string::npos ||
                     result.find("authorization denied") != std::string::npos;
      EXPECT_TRUE(refused) << name << ": " << result;
    }
  }
  auto inside = Results(outputs[2]);
  EXPECT_EQ(inside.size(), count) << outputs[2];
  for (const auto& [name, result] : inside) {
    if (kAlwaysRefused.count(name)) EXPECT_NE(result, "ok") << name;
    else EXPECT_EQ(result, "ok") << name;
  }
  EXPECT_EQ(EntryStates(outside), before);
  EXPECT_NE(outputs[0].find("secret"), std::string::npos);   // the paths are named...
  EXPECT_EQ(outputs[0].find("SECRET"), std::string::npos);   // ...never the content
}

}  // namespace
}  // namespace mcp
