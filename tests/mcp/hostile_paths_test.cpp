// The shipped server against paths an attacker would try: each is refused
// or kept inside the root, nothing outside the root is read or written, and
// the server answers the next call. Every child runs under timeout(1), so
// a call that blocks (a pipe, a device) fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "child_process.h"
#include "temp_folder.h"

namespace mcp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ChildResult;
using testing::RunChild;
using testing::TempFolder;

std::string Call(const std::string& tool, const json& args) {
  return json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "tools/call"}, {"params", {{"name", tool}, {"arguments", args}}}}
             .dump() +
         "\n";
}

struct Answer {
  std::string text;
  bool is_error = true;
};

std::vector<Answer> Answers(const std::string& out) {
  std::vector<Answer> r;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    json j = json::parse(line);
    r.push_back({j["result"]["content"][0]["text"].get<std::string>(), j["result"]["isError"].get<bool>()});
  }
  return r;
}

std::string Book(const std::string& a1) {
  return json{{"sheets", {{"Sheet1", {{"raw", {{"A1", a1}}}}}}}, {"cur", "Sheet1"}}.dump();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class HostilePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"tmp", "root", "root/in", "outside"}) fs::create_directory(tmp_ / d);
    tmp_.Write("root/in/book.sarnet", Book("inside"));
    tmp_.Write("outside/book.sarnet", Book("SECRET"));
    tmp_.Write("root/data.json", "{\"keep\": true}");
  }
  ChildResult Run(const std::string& input) {
    return RunChild({"/usr/bin/timeout", "-s", "KILL", "120", SARNET_MCP}, input,
                    {{"TMPDIR", tmp_ / "tmp"}, {"SARNET_MCP_ROOT", tmp_ / "root"}, {"HOME", tmp_ / "root"}});
  }
  // Every file under `dir` with its content, to compare before and after.
  static std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      files[e.path().string()] = e.is_symlink() ? "link" : e.is_regular_file() ? ReadFile(e.path()) : "other";
    return files;
  }
  TempFolder tmp_;
};

TEST_F(HostilePaths, RefusedOrConfined) {
  const std::string root = tmp_ / "root", outside = tmp_ / "outside";
  fs::create_symlink(outside + "/book.sarnet", root + "/out.sarnet");
  fs::create_symlink(outside, root + "/outdir");
  fs::create_symlink("/dev/zero", root + "/zero.sarnet");
  fs::create_symlink("/dev/urandom", root + "/random.xlsx");
  ASSERT_EQ(::mkfifo((root + "/fifo.sarnet").c_str(), 0600), 0);
  fs::create_symlink("fifo.sarnet", root + "/fifo_link.xlsx");
  // A device node inside the root; made only where mknod is allowed.
  bool have_device = ::mknod((root + "/dev.sarnet").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
  // Sparse: six gigabytes that take no room.
  { std::ofstream(root + "/big.sarnet"); }
  fs::resize_file(root + "/big.sarnet", uint64_t{6} << 30);
  auto before = Snapshot(outside);

  const std::string out_msg = " is outside the folder Sarnet may use (" + root + "; SARNET_MCP_ROOT sets it)";
  auto cannot_open = [](const std::string& p) { return "Could not open " + p + " (a .sarnet or .xlsx file)"; };
  struct Case {
    const char* tool;
    std::string path;
    std::string text;  // the refusal
  };
  std::vector<Case> cases = {
      {"save_workbook", root + "/data.json" + std::string(1, '\0') + ".sarnet", ""},
      {"save_workbook", root + "/fresh.txt" + std::string(1, '\0') + ".xlsx", ""},
      {"open_workbook", root + "/data.json" + std::string(1, '\0') + ".sarnet", ""},
      {"save_workbook", root + "/line\nfeed.sarnet", ""},
      {"open_workbook", root + "/bell\a.xlsx", ""},
      {"open_workbook", root + "/../outside/book.sarnet", ""},
      {"save_workbook", root + "/../outside/new.sarnet", ""},
      {"open_workbook", outside + "/book.sarnet", ""},
      {"save_workbook", outside + "/new.xlsx", ""},
      {"open_workbook", root + "/out.sarnet", ""},
      {"save_workbook", root + "/out.sarnet", ""},
      {"open_workbook", root + "/outdir/book.sarnet", ""},
      {"save_workbook", root + "/outdir/new.sarnet", ""},
      {"open_workbook", root + "/zero.sarnet", ""},
      {"open_workbook", root + "/random.xlsx", ""},
      {"open_workbook", root + "/fifo.sarnet", cannot_open(root + "/fifo.sarnet")},
      {"open_workbook", root + "/fifo_link.xlsx", cannot_open(root + "/fifo_link.xlsx")},
      {"open_workbook", root + "/big.sarnet", cannot_open(root + "/big.sarnet")},
  };
  if (have_device) cases.push_back({"open_workbook", root + "/dev.sarnet", cannot_open(root + "/dev.sarnet")});
  std::string input;
  for (Case& c : cases) {
    if (c.text.empty()) c.text = c.path + out_msg;
    input += Call(c.tool, {{"path", c.path}});
  }
  input += Call("write_cells", {{"cells", {{"A1", "still here"}}}});
  ChildResult r = Run(input);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<Answer> answers = Answers(r.out);
  ASSERT_EQ(answers.size(), cases.size() + 1) << r.out;
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_TRUE(answers[i].is_error) << cases[i].path;
    EXPECT_EQ(answers[i].text, cases[i].text) << cases[i].path;
  }
  EXPECT_FALSE(answers.back().is_error) << answers.back().text;
  EXPECT_EQ(Snapshot(outside), before);
  EXPECT_EQ(ReadFile(root + "/data.json"), "{\"keep\": true}");
  EXPECT_FALSE(fs::exists(root + "/fresh.txt"));
}

// A link inside the root flips between a folder inside and one outside as
// fast as a thread can while the server opens and saves through it: no
// open reads the outside book, no save writes outside.
TEST_F(HostilePaths, LinkSwappedBetweenCheckAndUse) {
  const std::string root = tmp_ / "root", outside = tmp_ / "outside";
  const int rounds = 150;
  std::string input;
  for (int i = 0; i < rounds; ++i) {
    input += Call("open_workbook", {{"path", root + "/flip/book.sarnet"}});
    input += Call("read_range", {{"range", "A1"}});
    input += Call("save_workbook", {{"path", root + "/flip/saved.sarnet"}});
  }
  // Safety is checked on every attempt. Whether an attempt really raced
  // (the flipper kept pace and some opens landed inside) depends on the
  // scheduler, so a starved attempt is run again rather than failed.
  bool raced = false;
  for (int attempt = 0; attempt < 5 && !raced; ++attempt) {
    std::atomic<bool> stop{false};
    std::atomic<long> flips{0};
    std::thread flipper([&] {
      std::string link = root + "/flip", next = root + "/flip.next";
      for (bool out = false; !stop; out = !out) {
        ::unlink(next.c_str());
        if (::symlink(out ? outside.c_str() : "in", next.c_str()) == 0 && ::rename(next.c_str(), link.c_str()) == 0)
          ++flips;
      }
    });
    while (flips.load() < 2) std::this_thread::yield();
    ChildResult r = Run(input);
    stop = true;
    flipper.join();
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<Answer> answers = Answers(r.out);
    ASSERT_EQ(answers.size(), static_cast<size_t>(3 * rounds));
    int opened = 0;
    for (const Answer& a : answers) {
      EXPECT_EQ(a.text.find("SECRET"), std::string::npos) << a.text;
      opened += a.text.find("inside") != std::string::npos;
    }
    EXPECT_FALSE(fs::exists(outside + "/saved.sarnet"));
    EXPECT_FALSE(fs::exists(outside + "/saved.sarnet.tmp"));
    EXPECT_EQ(ReadFile(outside + "/book.sarnet"), Book("SECRET"));
    raced = flips.load() > rounds && opened > 0;
  }
  EXPECT_TRUE(raced) << "the link never flipped often enough while opens got through";
}

// Saves killed at any moment leave at most the one temporary file named
// after the target, and the next save replaces it.
TEST_F(HostilePaths, KilledSavesDoNotPileUp) {
  const std::string root = tmp_ / "root";
  std::string big;
  for (int i = 1; i <= 3000; ++i) big += "\"A" + std::to_string(i) + "\":\"" + std::string(40, 'x') + "\",";
  big.pop_back();
  std::string write = R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"write_cells","arguments":{"cells":{)" +
                      big + "}}}}\n";
  std::string save = Call("save_workbook", {{"path", root + "/k.sarnet"}});
  for (int round = 0; round < 8; ++round) {
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
      ::setenv("TMPDIR", (tmp_ / "tmp").c_str(), 1);
      ::setenv("SARNET_MCP_ROOT", root.c_str(), 1);
      ::execl(SARNET_MCP, SARNET_MCP, nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    std::string all = write + save + save + save + save;
    ASSERT_EQ(::write(in[1], all.data(), all.size()), static_cast<ssize_t>(all.size()));
    // Once the cells are written the saves follow at once: kill it a
    // little later each round, somewhere among them.
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * round));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(in[1]);
    ::close(out[0]);
  }
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(root)) names.insert(e.path().filename().string());
  names.erase("in");
  names.erase("data.json");
  for (const std::string& n : names) EXPECT_TRUE(n == "k.sarnet" || n == "k.sarnet.tmp") << n;
  // A clean save clears what the killed ones left.
  ChildResult r = Run(save);
  ASSERT_EQ(Answers(r.out).size(), 1u);
  EXPECT_FALSE(Answers(r.out)[0].is_error) << r.out;
  EXPECT_FALSE(fs::exists(root + "/k.sarnet.tmp"));
  EXPECT_TRUE(fs::exists(root + "/k.sarnet"));
}

}  // namespace
}  // namespace mcp
