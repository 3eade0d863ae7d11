// The application's dialogs that no tool reaches (Goal Seek), driven as the
// desktop drives them: events fired at the headless preview of the shipped
// application document, with the dialog's fields given as control values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "preview_fixture.h"

namespace {

using nlohmann::json;

// Both helpers rest on what PreviewTest supplies: Tool for edits, reads and file work, Fire for
// dialog events, Cells for values, and dir_ for a place to put files. Goal Seek takes its inputs
// as control values sent with the event. A Solver model has no such helper and must travel through
// a saved workbook.
class AppEvents : public PreviewTest {
 protected:
  // Goal Seek on the current sheet: the dialog's message and status line.
  json Seek(const std::string& set, const std::string& to, const std::string& by) {
    // The menu event goes first and its reply is dropped; only the reply to OK carries the outcome
    // the tests look at.
    Fire("mGoalSeek_Click");
    // Callers read gsMsg for a refusal or a failed search and statusBar for a success, so the
    // whole vals object is returned.
    return Fire("gsOK_Click", {{"gsSet", set}, {"gsTo", to}, {"gsBy", by}})["vals"];
  }
  // The workbook saved, given a Solver model for Sheet1 in its file, and
  // opened again: how a model reaches a book without the window's fields.
  void OpenWithModel(const json& model) {
    // Each call reuses this one path, so a later model overwrites the file of the one before.
    const std::string book = dir_ + "/model.sarnet";
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller runs on
    // with whatever book is open. ASSERT macros also require the function to return void.
    ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);
    json doc;
    {
      std::ifstream in(book);
      in >> doc;
    }
    // The whole solver entry is replaced, so nothing of a model already in the file survives. The
    // nested braces build an object with the single key Sheet1.
    doc["solver"] = {{"Sheet1", model}};
    {
      // The inner scope matters: the stream's destructor flushes and closes the file before the
      // open tool reads it. Opening it for output also truncates the old text.
      std::ofstream out(book);
      out << doc.dump();
    }
    ASSERT_EQ(Tool("open", {{"path", book}})["ok"], true);
  }
};

TEST_F(AppEvents, GoalSeekFindsRootsAndWritesTidyValues) {
  // Two independent pairs share the sheet: A1 drives B1 and A3 drives B3, so the second search
  // cannot disturb the first.
  Tool("write", {{"cells", {{"A1", "1"}, {"B1", "=A1^2+1"}, {"A3", "1"}, {"B3", "=1/A3"}}}});
  json v = Seek("B1", "10", "A1");
  // 3^2+1 = 10. From the start value 1 the search is expected to land on 3, though -3 would
  // satisfy the formula too.
  EXPECT_EQ(v["statusBar"], "Goal Seek: A1 = 3 makes B1 = 10");
  // The comparison is exact, so a root left at something like 2.9999999 would fail here.
  EXPECT_EQ(Cells("A1:B1"), json::parse("[[3, 10]]"));
  // references are trimmed and upper-cased
  v = Seek(" b3 ", "0.5", "$a$3");
  EXPECT_EQ(v["statusBar"], "Goal Seek: A3 = 2 makes B3 = 0.5");
  EXPECT_EQ(Cells("A3"), json::parse("[[2]]"));
  // a target far from the start, reached through the growing bracket
  Tool("write", {{"cells", {{"C1", "0"}, {"D1", "=C1*C1*C1-8000"}}}});
  // 20^3 = 8000. The slope of the cube at the start value 0 is zero, so the formula gives no hint
  // there of which way to go or how far.
  v = Seek("D1", "0", "C1");
  EXPECT_EQ(v["statusBar"], "Goal Seek: C1 = 20 makes D1 = 0");
}

TEST_F(AppEvents, GoalSeekWithoutARootKeepsTheOldText) {
  Tool("write", {{"cells", {{"A5", "5"}, {"B5", "=IF(A5<0,-1,1)"}, {"A6", "3"}, {"B6", "=NA()+A6"},
                            {"B7", "=A7^2+1"}}}});
  const char* none = "Goal Seek could not find a solution for that target value.";
  // B5 jumps from -1 to 1 as A5 reaches 0 and never takes the value 0. A sign change alone must
  // therefore not count as a solution.
  EXPECT_EQ(Seek("B5", "0", "A5")["gsMsg"], none);  // a step, not a root
  EXPECT_EQ(Seek("B6", "1", "A6")["gsMsg"], none);  // an error everywhere
  // A7^2+1 is never below 1, so 0 is out of reach for real inputs.
  EXPECT_EQ(Seek("B7", "0", "A7")["gsMsg"], none);  // no real root; A7 was empty
  json r = Tool("read", {{"range", "A5:A7"}});
  // A7 must read back as empty text, not as 0 or the last value tried.
  EXPECT_EQ(r["values"], json::parse(R"([[5], [3], [""]])"));
  // The five are A5, B5, A6, B6 and B7. A7 must not linger as a stored blank cell after the failed
  // search, which reading its value alone would not reveal.
  EXPECT_EQ(Tool("sheets", json::object())["sheets"][0]["cells"], 5);
}

TEST_F(AppEvents, GoalSeekRefusesWhatItCannotSearch) {
  // C1 holds a constant and D1 a formula, so each can stand in the wrong role in the cases below.
  Tool("write", {{"cells", {{"A1", "1"}, {"B1", "=A1*2"}, {"C1", "7"}, {"D1", "=1"}}}});
  // The first three members follow the argument order of Seek.
  struct Case {
    const char *set, *to, *by, *msg;
  } cases[] = {
      {"B1", "x", "A1", "To value must be a number."},
      {"B1:B2", "1", "A1", "Set cell: one cell reference like B1 (or click ⊞)."},
      {"B1", "1", "", "By changing cell: one cell reference like A1 (or click ⊞)."},
      {"B1", "1", "B1", "Set cell and By changing cell must be different cells."},
      {"C1", "1", "A1", "Set cell C1 must contain a formula."},
      {"B1", "1", "D1", "By changing cell D1 contains a formula — Goal Seek can only change a cell holding a value."},
  };
  // The row with B1 in both roles also names a formula cell to change, so its expected message
  // fixes the order: the same-cell check comes before the formula check.
  for (const Case& c : cases) EXPECT_EQ(Seek(c.set, c.to, c.by)["gsMsg"], c.msg) << c.set << " " << c.to << " " << c.by;
  // A refusal must leave the sheet as written: B1 is still 1*2 = 2.
  EXPECT_EQ(Cells("A1:D1"), json::parse("[[1, 2, 7, 1]]"));
}

// A Solver model given to the sheet the way a saved workbook carries it.
struct SolveCase {
  // Shown by SCOPED_TRACE beside a failure, since all the cases run in one test.
  const char* name;
  json cells;
  // Stored as the Sheet1 entry of the book's solver object. Several cases leave out keys such as
  // sense, method or cons, so they also exercise the defaults.
  json model;
  const char* message;  // the start of the window's message
  json b1_b3;           // B1:B3 after the solve, numbers to 1e-3; null: not checked
};

// Nonlinear answers are exact only to the solver's tolerance.
bool Near(const json& got, const json& want) {
  // The allowance grows with the expected value: about 0.037 around 36, but 0.001 around 0.
  if (want.is_number() && got.is_number())
    return std::abs(got.get<double>() - want.get<double>()) <= 1e-3 * (1 + std::abs(want.get<double>()));
  // The sizes are compared before any element is indexed; arrays of unequal length fall through to
  // the plain comparison and fail.
  if (want.is_array() && got.is_array() && want.size() == got.size()) {
    for (size_t i = 0; i < want.size(); ++i)
      if (!Near(got[i], want[i])) return false;
    return true;
  }
  // Text must match exactly, so an expected empty cell "" does not accept 0.
  return got == want;
}

TEST_F(AppEvents, SolverSolvesModelsFromTheBook) {
  // In the knapsack, 5*B1+7*B2 <= 14 without whole numbers gives B1 = 2.8 and 22.4; rounding down
  // to 2 yields only 16, while B2 = 2 yields 22, so branching is really needed. Cases whose
  // variables start or end below zero set nonneg to false. Where a case is refused, unbounded or
  // has contradictory rows, the expected cells are the starting ones.
  const SolveCase cases[] = {
      {"linear program",
       {{"B1", "0"}, {"B2", "0"}, {"B3", "=3*B1+5*B2"}, {"B4", "=2*B2"}, {"B5", "=3*B1+2*B2"}},
       {{"obj", "B3"}, {"sense", "Max"}, {"vars", "$B$1:$B$2"},
        {"cons", json::parse(R"([{"lhs":"B1","rel":"<=","rhs":"4"},{"lhs":"B4","rel":"<=","rhs":"12"},
                                 {"lhs":"B5","rel":"<=","rhs":"18"}])")}},
       "Solver found a solution. All constraints and optimality conditions are satisfied.  B3 = 36 · Simplex LP",
       json::parse("[[2], [6], [36]]")},
      {"equality and a lower bound: both phases",
       {{"B1", "5"}, {"B2", "5"}, {"B3", "=B1+B2"}, {"B4", "=B1+2*B2"}},
       {{"obj", "B3"}, {"sense", "Min"}, {"vars", "B1, B2"},
        {"cons", json::parse(R"([{"lhs":"B4","rel":"=","rhs":"4"},{"lhs":"B1","rel":">=","rhs":"1"}])")}},
       "Solver found a solution.", json::parse("[[1], [1.5], [2.5]]")},
      {"integer knapsack",
       {{"B1", "0"}, {"B2", "0"}, {"B3", "=8*B1+11*B2"}, {"B4", "=5*B1+7*B2"}},
       {{"obj", "B3"}, {"sense", "Max"}, {"vars", "B1:B2"},
        {"cons", json::parse(R"([{"lhs":"B4","rel":"<=","rhs":"14"},{"lhs":"B1:B2","rel":"int","rhs":""}])")}},
       "Solver found an integer solution within tolerance. All constraints are satisfied.  B3 = 22 · Simplex LP + "
       "branch and bound",
       json::parse("[[0], [2], [22]]")},
      {"a degenerate program that cycles under Dantzig's rule alone",
       {{"B1", "0"}, {"B2", "0"}, {"B3", "0"}, {"B4", "0"}, {"B5", "=-0.75*B1+20*B2-0.5*B3+6*B4"},
        {"B6", "=0.25*B1-8*B2-B3+9*B4"}, {"B7", "=0.5*B1-12*B2-0.5*B3+3*B4"}},
       {{"obj", "B5"}, {"sense", "Min"}, {"vars", "B1:B4"},
        {"cons", json::parse(R"([{"lhs":"B6","rel":"<=","rhs":"0"},{"lhs":"B7","rel":"<=","rhs":"0"},
                                 {"lhs":"B3","rel":"<=","rhs":"1"}])")}},
       "Solver found a solution. All constraints and optimality conditions are satisfied.  B5 = -1.25",
       json::parse("[[1], [0], [1]]")},
      {"value of",
       {{"B1", "0"}, {"B3", "=2*B1+1"}},
       {{"obj", "B3"}, {"sense", "Value Of"}, {"val", "7"}, {"vars", "B1"}},
       "Solver found a solution.", json::parse(R"([[3], [""], [7]])")},
      {"contradictory rows",
       {{"B1", "1"}, {"B2", "1"}, {"B3", "=3*B1+5*B2"}, {"B5", "=B1+B2"}},
       {{"obj", "B3"}, {"sense", "Max"}, {"vars", "B1:B2"},
        {"cons", json::parse(R"([{"lhs":"B1:B2","rel":"<=","rhs":"3"},{"lhs":"B5","rel":">=","rhs":"100"}])")}},
       "Solver could not find a feasible solution.", json::parse("[[1], [1], [8]]")},
      {"unbounded",
       {{"B1", "0"}, {"B2", "0"}, {"B3", "=3*B1+5*B2"}},
       {{"obj", "B3"}, {"sense", "Max"}, {"vars", "B1:B2"}},
       "The Objective Cell values do not converge (the model is unbounded).", json::parse("[[0], [0], [0]]")},
      {"a product under Simplex LP",
       {{"B1", "1"}, {"B2", "2"}, {"B3", "=B1*B2"}},
       {{"obj", "B3"}, {"sense", "Max"}, {"vars", "B1:B2"}, {"method", "Simplex LP"},
        {"cons", json::parse(R"([{"lhs":"B1:B2","rel":"<=","rhs":"3"}])")}},
       "The linearity conditions required by Simplex LP are not satisfied. Choose GRG Nonlinear.",
       json::parse("[[1], [2], [2]]")},
      {"objective without a formula",
       {{"B1", "1"}, {"B3", "5"}},
       {{"obj", "B3"}, {"vars", "B1"}},
       "Set Objective B3 must contain a formula.", json::parse(R"([[1], [""], [5]])")},
      {"no whole number within the bounds",
       {{"B1", "0"}, {"B3", "=2*B1+1"}},
       {{"obj", "B3"}, {"vars", "B1"},
        {"cons", json::parse(R"([{"lhs":"B1","rel":"int","rhs":""},{"lhs":"B1","rel":">=","rhs":"0.5"},
                                 {"lhs":"B1","rel":"<=","rhs":"0.7"}])")}},
       "No whole number lies within the bounds of B1.", json::parse(R"([[0], [""], [1]])")},
      {"int on a cell that is no variable",
       {{"B1", "0"}, {"B3", "=2*B1+1"}},
       {{"obj", "B3"}, {"vars", "B1"}, {"cons", json::parse(R"([{"lhs":"B3","rel":"int","rhs":""}])")}},
       "Constraint 1 (B3 = integer): B3 is not a variable cell; int and bin apply to variable cells.",
       json::parse(R"([[0], [""], [1]])")},
      {"Rosenbrock's valley",
       {{"B1", "-1.2"}, {"B2", "1"}, {"B3", "=100*(B2-B1^2)^2+(1-B1)^2"}},
       {{"obj", "B3"}, {"sense", "Min"}, {"vars", "B1:B2"}, {"nonneg", false}},
       "Solver found a solution. All constraints and optimality conditions are satisfied.  B3 = ",
       json::parse("[[1], [1], [0]]")},
      {"a quadratic held by a constraint",
       {{"B1", "0"}, {"B2", "0"}, {"B3", "=(B1-3)^2+(B2-2)^2"}, {"B4", "=B1+B2"}},
       {{"obj", "B3"}, {"sense", "Min"}, {"vars", "B1:B2"}, {"method", "GRG Nonlinear"},
        {"cons", json::parse(R"([{"lhs":"B4","rel":"<=","rhs":"3"}])")}},
       "Solver found a solution.", json::parse("[[2], [1], [2]]")},
      {"value of a square",
       {{"B1", "1"}, {"B3", "=B1^2"}},
       {{"obj", "B3"}, {"sense", "Value Of"}, {"val", "9"}, {"vars", "B1"}},
       "Solver found a solution.", json::parse(R"([[3], [""], [9]])")},
      {"a kinked objective under Nelder-Mead",
       {{"B1", "0"}, {"B2", "0"}, {"B3", "=ABS(B1-2)+ABS(B2+1)+1"}},
       {{"obj", "B3"}, {"sense", "Min"}, {"vars", "B1:B2"}, {"nonneg", false}, {"method", "Nelder-Mead"}},
       "Solver has converged to the current solution.", json::parse("[[2], [-1], [1]]")},
      {"integers in a nonlinear model",
       {{"B1", "0"}, {"B2", "0"}, {"B3", "=(B1-2.6)^2+(B2-1.3)^2"}, {"B4", "=B1+B2"}},
       {{"obj", "B3"}, {"sense", "Min"}, {"vars", "B1:B2"},
        {"cons", json::parse(R"([{"lhs":"B4","rel":"<=","rhs":"3.5"},{"lhs":"B1:B2","rel":"int","rhs":""}])")}},
       "Solver found an integer solution within tolerance. All constraints are satisfied.  B3 = 0.45 · GRG "
       "Nonlinear (BFGS + augmented Lagrangian) + branch and bound",
       json::parse("[[2], [1], [0.45]]")},
      {"differential evolution polished",
       {{"B1", "4"}, {"B2", "-4"}, {"B3", "=(B1-2.6)^2+(B2-1.3)^2+1-COS(B1-2.6)"}},
       {{"obj", "B3"}, {"sense", "Min"}, {"vars", "B1:B2"}, {"nonneg", false}, {"method", "Evolutionary"},
        {"cons", json::parse(R"([{"lhs":"B1:B2","rel":"<=","rhs":"5"},{"lhs":"B1:B2","rel":">=","rhs":"-5"}])")}},
       "Solver cannot improve the current solution. All constraints are satisfied.", json::parse("[[2.6], [1.3], [0]]")},
      {"an infeasible nonlinear model",
       {{"B1", "0.5"}, {"B2", "0.5"}, {"B3", "=B1^2+B2^2"}, {"B4", "=B1*B2"}},
       {{"obj", "B3"}, {"sense", "Min"}, {"vars", "B1:B2"},
        {"cons", json::parse(R"([{"lhs":"B1:B2","rel":"<=","rhs":"1"},{"lhs":"B4","rel":">=","rhs":"5"}])")}},
       "Solver could not find a feasible solution.", nullptr},
      {"the iteration limit",
       {{"B1", "-1.2"}, {"B2", "1"}, {"B3", "=100*(B2-B1^2)^2+(1-B1)^2"}},
       {{"obj", "B3"}, {"sense", "Min"}, {"vars", "B1:B2"}, {"nonneg", false}, {"iter", "3"}},
       "Solver stopped at the iteration limit. The values are the best found so far.", nullptr},
  };
  for (const SolveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one sheet. Without this blanking, a formula left in B4 to B7, or an old B2
    // where a case expects "", would leak into the next case.
    Tool("write", {{"cells", {{"B1", ""}, {"B2", ""}, {"B3", ""}, {"B4", ""}, {"B5", ""}, {"B6", ""}, {"B7", ""}}}});
    Tool("write", {{"cells", c.cells}});
    // This must follow the writes, because the saved file carries the cells along with the model.
    OpenWithModel(c.model);
    Fire("mSolver_Click");
    std::string msg = Fire("slvSolve_Click")["vals"]["slvMsg"];
    // rfind with position 0 tests only for a prefix, so a case may leave out the objective value
    // or method name that follows.
    EXPECT_EQ(msg.rfind(c.message, 0), 0u) << msg;
    if (!c.b1_b3.is_null()) {
      EXPECT_TRUE(Near(Cells("B1:B3"), c.b1_b3)) << Cells("B1:B3");
    }
  }
  // Restore puts the typed texts back, an empty cell included.
  Tool("write", {{"cells", {{"B1", ""}, {"B2", "0"}, {"B3", "=2*B1+B2"}, {"B4", "=B1+B2"}}}});
  // No sense is given, yet the expected answer is the maximum: all 5 units go to B1, which counts
  // double, giving 2*5+0 = 10.
  OpenWithModel({{"obj", "B3"}, {"vars", "B1:B2"}, {"cons", json::parse(R"([{"lhs":"B4","rel":"<=","rhs":"5"}])")}});
  Fire("slvSolve_Click");
  EXPECT_EQ(Cells("B1:B3"), json::parse("[[5], [0], [10]]"));
  EXPECT_EQ(Fire("slvRestore_Click")["vals"]["slvMsg"], "Restored the original values of the variable cells.");
  // B1 must come back as empty text, not 0. B3 recalculates to 0 because a blank counts as zero in
  // its formula.
  EXPECT_EQ(Cells("B1:B3"), json::parse(R"([[""], [0], [0]])"));
}

}  // namespace
