// The module loader: caching against sys.modules, the search order, failing
// bodies, packages and the not-found errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "eval/import.h"
#include "modpath/modpath.h"
#include "object/exceptions/exc.h"
#include "object/namespaces/module.h"
#include "object/namespaces/moduletable.h"
#include "object/text/str.h"

namespace {

using namespace object;
namespace fs = std::filesystem;

// Writes small Python files into a temporary folder, loads them by dotted name through
// eval::LoadModule, and checks the returned value, the module's namespace and the text its body
// printed. The fixture makes that folder the sole sys.path entry, while `out` collects what module
// bodies print. The sys.modules table outlives a single test and the fixture does not clear it, so
// the tests use different module names or delete their entries. The last two tests need no files
// and check the path and package-name helpers directly.
class Captured final : public OutputSink {
 public:
  void Write(std::string_view t) override { text += t; }
  std::string text;
};

// A fresh folder on sys.path for each test; sys.path is restored after.
class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running side by side out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("korvo_import_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run with the same process id and test name may have left if it ended before
    // TearDown.
    fs::remove_all(dir);
    fs::create_directories(dir);
    SysPath().items = {Value(NewStr(dir.string()))};
  }
  void TearDown() override {
    SysPath().items.clear();
    fs::remove_all(dir);
  }
  void write(const std::string& rel, const std::string& text) {
    // Makes the folders inside `rel` first, since ofstream creates none: "pkg/sub.py" needs `pkg`.
    fs::create_directories((dir / rel).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test loads the file.
    std::ofstream(dir / rel) << text;
  }
  fs::path dir;
  Captured out;
};

std::string errorText(const Error& e) { return ErrorText(e); }

TEST_F(ImportTest, SecondImportReturnsTheSameModuleAndRunsTheBodyOnce) {
  write("once_mod.py", "print('body ran')\nx = 1\n");
  auto a = eval::LoadModule("once_mod", &out);
  ASSERT_TRUE(a.ok()) << errorText(a.error());
  auto b = eval::LoadModule("once_mod", &out);
  ASSERT_TRUE(b.ok());
  // Compares object identity; an equal but separate module would not do.
  EXPECT_EQ(a.value().obj(), b.value().obj());
  EXPECT_EQ(out.text, "body ran\n");
  Module* m = a.value().dyn<Module>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->file, (dir / "once_mod.py").string());
  EXPECT_EQ(m->Ns().at("__name__").as<Str>()->view(), "once_mod");
  EXPECT_EQ(m->Ns().at("__package__").as<Str>()->view(), "");
}

TEST_F(ImportTest, LeavingSysModulesBuildsTheModuleAnew) {
  write("evict_mod.py", "print('run')\n");
  auto a = eval::LoadModule("evict_mod", &out);
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(SysModules().Delete(Value(NewStr("evict_mod"))).value());
  auto b = eval::LoadModule("evict_mod", &out);
  ASSERT_TRUE(b.ok());
  EXPECT_NE(a.value().obj(), b.value().obj());
  EXPECT_EQ(out.text, "run\nrun\n");
}

TEST_F(ImportTest, ForeignSysModulesEntriesAreNotImportableExceptMain) {
  // The entry is an int, not a module, so it does not count as a cached import; the search then
  // finds no file of that name either.
  ASSERT_TRUE(SysModules().Set(Value(NewStr("planted_name")), Value::Int(7)).ok());
  auto r = eval::LoadModule("planted_name", &out);
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(errorText(r.error()), "ModuleNotFoundError: No module named 'planted_name'");

  // Under `__main__` the stored value comes back as it is, even an int.
  ASSERT_TRUE(SysModules().Set(Value(NewStr("__main__")), Value::Int(42)).ok());
  auto m = eval::LoadModule("__main__", &out);
  ASSERT_TRUE(m.ok());
  EXPECT_EQ(m.value().AsSmallInt(), 42);
  ASSERT_TRUE(SysModules().Delete(Value(NewStr("__main__"))).value());
  (void)SysModules().Delete(Value(NewStr("planted_name")));
}

TEST_F(ImportTest, AFailingBodyLeavesNothingBehindAndRunsAgainNextTime) {
  write("bad_mod.py", "print('start')\nraise ValueError('boom')\n");
  // The second round shows that the failure was not cached: the body prints "start" again.
  for (int i = 0; i < 2; i++) {
    auto r = eval::LoadModule("bad_mod", &out);
    ASSERT_TRUE(r.is_error());
    EXPECT_EQ(errorText(r.error()), "ValueError: boom (line 2)");
    EXPECT_FALSE(SysModules().Contains(Value(NewStr("bad_mod"))).value());
  }
  EXPECT_EQ(out.text, "start\nstart\n");
}

TEST_F(ImportTest, SyntaxErrorsAreReturnedUnchangedAndNothingIsCached) {
  write("syntax_mod.py", "x = (\n");
  auto r = eval::LoadModule("syntax_mod", &out);
  ASSERT_TRUE(r.is_error());
  // rfind with position 0 can match only at the very start, so this is a prefix test; the rest of
  // the message is left open.
  EXPECT_EQ(errorText(r.error()).rfind("SyntaxError: ", 0), 0u) << errorText(r.error());
  EXPECT_FALSE(SysModules().Contains(Value(NewStr("syntax_mod"))).value());
}

TEST_F(ImportTest, UnsafeNamesFailWithoutLookingAnywhere) {
  // A file that would match if the name were used as a path.
  write("a-b.py", "x = 1\n");
  // Covers an empty part, a part starting with a digit, a hyphen, a non-ASCII letter, the empty
  // name, and a leading and a trailing dot.
  for (const char* name : {"a..b", "a.1b", "a-b", "caf\xc3\xa9", "", ".a", "a."}) {
    auto r = eval::LoadModule(name, &out);
    ASSERT_TRUE(r.is_error()) << name;
    EXPECT_EQ(errorText(r.error()), std::string("ModuleNotFoundError: No module named '") + name + "'");
  }
}

TEST_F(ImportTest, APackageFolderWinsOverAModuleFileAndSetsPackage) {
  write("tools.py", "kind = 'file'\n");
  write("tools/__init__.py", "kind = 'package'\n");
  auto r = eval::LoadModule("tools", &out);
  ASSERT_TRUE(r.ok()) << errorText(r.error());
  Module* m = r.value().dyn<Module>();
  EXPECT_TRUE(m->isPkg);
  EXPECT_EQ(m->Ns().at("kind").as<Str>()->view(), "package");
  EXPECT_EQ(m->Ns().at("__package__").as<Str>()->view(), "tools");
}

TEST_F(ImportTest, ASubmoduleImportsItsPackageFirstAndIsBoundInIt) {
  write("pkg/__init__.py", "print('pkg')\n");
  write("pkg/sub.py", "print('sub', __package__)\n");
  auto r = eval::LoadModule("pkg.sub", &out);
  ASSERT_TRUE(r.ok()) << errorText(r.error());
  // The order of the output proves that the package body ran before the submodule's, and that the
  // submodule's `__package__` is its parent.
  EXPECT_EQ(out.text, "pkg\nsub pkg\n");
  auto pkg = eval::LoadModule("pkg", &out);
  ASSERT_TRUE(pkg.ok());
  const auto& ns = pkg.value().as<Module>()->Ns();
  ASSERT_TRUE(ns.count("sub"));
  EXPECT_EQ(ns.at("sub").obj(), r.value().obj());
}

TEST_F(ImportTest, MissingModulesNameTheFullDottedName) {
  write("plain.py", "x = 1\n");
  // The three cases are no such file, a parent that is a plain module, and a missing parent. The
  // last still reports "nowhere.deeper", not just "nowhere".
  for (const char* name : {"nowhere_at_all", "plain.missing", "nowhere.deeper"}) {
    auto r = eval::LoadModule(name, &out);
    ASSERT_TRUE(r.is_error()) << name;
    EXPECT_EQ(errorText(r.error()), std::string("ModuleNotFoundError: No module named '") + name + "'");
  }
}

TEST(ModPath, JoinCleanDropsDotsAndDoubleSlashes) {
  // A ".." removes the part before it, so "/usr//lib" with "../x.py" gives "/usr/x.py". With
  // nothing before it to remove, it stays, as in "../m.py".
  struct Case { const char* dir; const char* rel; const char* want; } cases[] = {
      {".", "tools.py", "tools.py"},
      {"./lib/", "a/b.py", "lib/a/b.py"},
      {"/usr//lib", "../x.py", "/usr/x.py"},
      {"..", "m.py", "../m.py"},
      {"", "m.py", "m.py"},
  };
  for (const auto& c : cases) EXPECT_EQ(modpath::JoinClean(c.dir, c.rel), c.want) << c.dir << " " << c.rel;
}

TEST(ModPath, PackageOf) {
  // A plain module drops its last part, a package is its own package, and a top-level module
  // yields the empty string.
  EXPECT_EQ(modpath::PackageOf("a.b.c", false), "a.b");
  EXPECT_EQ(modpath::PackageOf("a.b", true), "a.b");
  EXPECT_EQ(modpath::PackageOf("a", false), "");
}

}  // namespace
