// The Solver window's fields and constraint editor, the Answer Report, and
// the ends of a solve that does not finish by itself (time limit, Stop),
// driven through the preview's events (app_fixture.h).
#include <atomic>
#include <cmath>

#include "app_fixture.h"

namespace {

using app_test::AppEvents;
using nlohmann::json;

// The helpers type into the window through events and read results back three ways: the message
// line, the model in a saved book and the cells of a sheet. A test can so compare what the window
// says with what the workbook keeps.
class SolverWindow : public AppEvents {
 protected:
  // A small product mix with labels, so the report can name its cells.
  void ProductMix() {
    // The optimum is easy to check by hand. With B2 <= 4, B5 <= 12 and B6 <= 18, wood allows B3 =
    // 6, labour then leaves 3*B2 <= 6, so B2 = 2 and the profit is 3*2 + 5*6 = 36.
    Tool("write", {{"cells", {{"A1", "Product"}, {"B1", "Qty"}, {"A2", "Chairs"}, {"B2", "0"}, {"A3", "Tables"},
                              {"B3", "0"}, {"A4", "Profit"}, {"B4", "=3*B2+5*B3"}, {"A5", "Wood"}, {"B5", "=2*B3"},
                              {"A6", "Labour"}, {"B6", "=3*B2+2*B3"}}}});
  }
  // The reply must carry slvMsg as text, because the implicit conversion to std::string throws for
  // other JSON types.
  std::string Msg(const std::string& handler, const json& vals = json::object()) {
    return Fire(handler, vals)["vals"]["slvMsg"];
  }
  // Reads the model from a freshly saved book, not from the window, so it proves that a change
  // reached the stored document. Models are kept per sheet name; this returns the one of the
  // current sheet.
  json Model() {
    const std::string book = dir_ + "/m.sarnet";
    EXPECT_EQ(Tool("save", {{"path", book}})["ok"], true);
    json doc;
    std::ifstream in(book);
    in >> doc;
    return doc["solver"][Tool("sheets", json::object())["current"].get<std::string>()];
  }
  json Sheet(const std::string& sheet, const std::string& range) {
    return Tool("read", {{"sheet", sheet}, {"range", range}})["values"];
  }
  // The window set up for the product mix, as a user types it.
  void TypeProductMixModel() {
    Fire("mSolver_Click");
    Fire("slvObj_Change", {{"slvObj", "B4"}});
    Fire("slvVars_Change", {{"slvVars", "B2:B3"}});
    // An added constraint stays selected, and a selected constraint follows its fields. The
    // selection is therefore emptied before each add, so that typing the next one cannot alter the
    // last one.
    for (const char* lhs : {"B2", "B5", "B6"}) {
      Fire("slvCons_Change", {{"slvCons", ""}});
      // The row digit of the left side picks the limit: B2 <= 4, B5 <= 12, B6 <= 18.
      Fire("slvAdd_Click", {{"slvLhs", lhs}, {"slvRel", "<="}, {"slvRhs", lhs[1] == '2' ? "4" : lhs[1] == '5' ? "12" : "18"}});
    }
  }
};

// The steps build on each other: each acts on the selection and the model that the steps before it
// left.
TEST_F(SolverWindow, FieldsAndTheConstraintEditorChangeTheModelAtOnce) {
  ProductMix();
  EXPECT_EQ(Msg("mSolver_Click"),
            "Set the objective, the variable cells and the constraints; each change applies at once. ▶ Solve, then "
            "Keep or Restore.");
  Fire("slvObj_Change", {{"slvObj", "B4"}});
  Fire("slvVars_Change", {{"slvVars", "B2:B3"}});
  Fire("slvTime_Change", {{"slvTime", "30"}});
  Fire("slvMulti_Change", {{"slvMulti", "true"}});
  EXPECT_EQ(Msg("slvAdd_Click", {{"slvLhs", ""}, {"slvRel", ""}, {"slvRhs", ""}}),
            "Give the cell reference of the constraint (or push ⊞ and click it).");
  // An empty right side is taken as 0, while an empty left side is refused.
  EXPECT_EQ(Msg("slvAdd_Click", {{"slvLhs", "B2"}, {"slvRel", "<="}, {"slvRhs", ""}}),
            "Added B2 <= 0. Change it in the fields; it is selected.");
  // the selected constraint follows its fields
  json v = Fire("slvRhs_Change", {{"slvRhs", "4"}})["vals"];
  EXPECT_EQ(v["slvCons"], "B2 <= 4");
  // The int relation replaces the 4 on the right with the word integer. Going back to >= gives 0,
  // so the earlier number is not remembered.
  v = Fire("slvRel_Change", {{"slvRel", "int"}})["vals"];
  EXPECT_EQ(v["slvRhs"], "integer");
  EXPECT_EQ(v["slvCons"], "B2 = integer");
  v = Fire("slvRel_Change", {{"slvRel", ">="}})["vals"];
  EXPECT_EQ(v["slvRhs"], "0");
  EXPECT_EQ(v["slvCons"], "B2 >= 0");
  EXPECT_EQ(Msg("slvDel_Click"), "Deleted B2 >= 0.");
  // Deleting also drops the selection, so a second push has nothing to delete.
  EXPECT_EQ(Msg("slvDel_Click"), "Click the constraint to delete in the list first.");
  Fire("slvAdd_Click", {{"slvLhs", "B5"}, {"slvRel", "<="}, {"slvRhs", "12"}});
  Fire("slvCons_Change", {{"slvCons", ""}});
  Fire("slvAdd_Click", {{"slvLhs", "B6"}, {"slvRel", "<="}, {"slvRhs", "18"}});
  Fire("slvCons_Change", {{"slvCons", "B5 <= 12"}});  // choosing an entry loads it
  // The left side is sent unchanged just to get the fields back. A right side of 18 would mean
  // that they still held the B6 entry added last.
  v = Fire("slvLhs_Change", {{"slvLhs", "B5"}})["vals"];
  EXPECT_EQ(v["slvRhs"], "12");
  EXPECT_EQ(Msg("slvMethod_Change", {{"slvMethod", "Simplex LP"}}),
            "Simplex LP: exact for linear models; shadow prices in the report.");
  // The time is stored as the text typed, but the check box becomes a JSON boolean although the
  // event sent text.
  json m = Model();
  EXPECT_EQ(m["obj"], "B4");
  EXPECT_EQ(m["time"], "30");
  EXPECT_EQ(m["multi"], true);
  EXPECT_EQ(m["method"], "Simplex LP");
  EXPECT_EQ(m["cons"], json::parse(R"([{"lhs":"B5","rel":"<=","rhs":"12"},{"lhs":"B6","rel":"<=","rhs":"18"}])"));
  // rfind with position 0 is a prefix test; whatever follows the sentence is left open.
  EXPECT_EQ(Msg("slvSolve_Click").rfind("Solver found a solution.", 0), 0u);
  // The deleted B2 constraint does not matter here: B5 and B6 alone already lead to 2, 6 and 36.
  EXPECT_EQ(Cells("B2:B4"), json::parse("[[2], [6], [36]]"));
  // the window shows the model of the sheet it is on; Reset empties it
  Tool("read", {{"sheet", "Sheet2"}, {"range", "A1"}});
  Fire("mSolver_Click");
  // Fired without a value, the event changes nothing and returns the field as the window holds it,
  // empty for Sheet2.
  EXPECT_EQ(Fire("slvObj_Change")["vals"]["slvObj"], "");
  Tool("read", {{"sheet", "Sheet1"}, {"range", "A1"}});
  Fire("mSolver_Click");
  EXPECT_EQ(Msg("slvReset_Click"), "The Solver model of Sheet1 is empty.");
  EXPECT_EQ(Model()["cons"], json::array());
}

TEST_F(SolverWindow, SolveRefusesAModelWithTheFieldsMessage) {
  ProductMix();
  struct Case {
    const char *field, *text, *msg;
  } cases[] = {
      {"slvObj", "", "Set Objective must be one cell, e.g. B10."},
      {"slvObj", "B2:B3", "Set Objective must be one cell, e.g. B10."},
      {"slvObj", "A4", "Set Objective A4 must contain a formula."},
      {"slvObj", "Sheet2!B4", "Set Objective: The Solver works on the cells of this sheet (Sheet1), not Sheet2."},
      {"slvObj", "B4 x", "Set Objective: \"B4 x\" is not a cell or a range."},
      {"slvVars", "", "By Changing: give the variable cells, e.g. B2:B4."},
      {"slvVars", "B2, B4", "By Changing: B4 holds a formula; variable cells hold numbers."},
      {"slvVars", "A2:B2", "By Changing: A2 holds text, not a number."},
      {"slvVars", "A10:AZ40", "By Changing: at most 1000 variable cells."},
      {"slvVal", "seven", "To Value Of: give a number."},
  };
  // Each row starts from a reset and a valid model and then spoils one field, so the message must
  // come from that field. Value Of is chosen so that slvVal counts. A10:AZ40 is 52 columns by 31
  // rows, 1612 cells, which is over the limit of 1000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + std::string("=") + c.text);
    Fire("mSolver_Click");
    Fire("slvReset_Click");
    Fire("slvObj_Change", {{"slvObj", "B4"}});
    Fire("slvVars_Change", {{"slvVars", "B2:B3"}});
    Fire("slvSense_Change", {{"slvSense", "Value Of"}});
    Fire(std::string(c.field) + "_Change", {{c.field, c.text}});
    EXPECT_EQ(Msg("slvSolve_Click"), c.msg);
  }
  // a constraint's own messages name it by position and text
  Fire("slvVal_Change", {{"slvVal", "10"}});
  Fire("slvAdd_Click", {{"slvLhs", "B5:B6"}, {"slvRel", "<="}, {"slvRhs", "C1:C3"}});
  EXPECT_EQ(Msg("slvSolve_Click"),
            "Constraint 1 (B5:B6 <= C1:C3): the right side must be one cell or a range of the same size.");
  // The refused solves wrote nothing to the variable cells.
  EXPECT_EQ(Cells("B2:B3"), json::parse("[[0], [0]]"));
}

TEST_F(SolverWindow, AnswerReportOfALinearSolveKeepsTheFinalValues) {
  ProductMix();
  EXPECT_EQ(Msg("slvReport_Click"), "Solve first: the report describes the last solve of this sheet.");
  TypeProductMixModel();
  Fire("slvSolve_Click");
  Fire("slvRestore_Click");  // the report still shows the solve's values
  json v = Fire("slvReport_Click")["vals"];
  EXPECT_EQ(v["slvMsg"], "Added the sheet Answer1 (left of Sheet1). Click its tab to read it.");
  EXPECT_EQ(v["statusBar"], "Solver: the Answer Report is on the sheet Answer1.");
  EXPECT_EQ(Tool("sheets", json::object())["sheets"][0]["name"], "Answer1");
  json head = Sheet("Answer1", "A1:A5");
  EXPECT_EQ(head[0][0], "Sarnet Solver Answer Report");
  // The date and the solution time differ in each run, so these lines are compared only up to the
  // part that varies.
  EXPECT_EQ(head[1][0].get<std::string>().rfind("Worksheet: Sheet1   ·   Report created: 20", 0), 0u);
  EXPECT_EQ(head[2][0], "Result: Solver found a solution. All constraints and optimality conditions are satisfied.");
  EXPECT_EQ(head[3][0].get<std::string>().rfind("Engine: Simplex LP   ·   Solution time: ", 0), 0u);
  EXPECT_NE(head[3][0].get<std::string>().find("   ·   Simplex pivots: "), std::string::npos);
  EXPECT_EQ(head[4][0], "Options: tolerance 1e-06, iterations 1000, max time 100 s, seed 1");
  // The shadow prices follow from 2*wood + 2*labour = 5 and 3*labour = 3, which gives 1.5 and 1;
  // as a check, 12*1.5 + 18*1 = 36. B2 has slack 4 - 2 = 2 and so no price. The raw string needs
  // its own delimiter because the text after Max contains the characters that would end a plain
  // one.
  EXPECT_EQ(Sheet("Answer1", "A7:G20"), json::parse(R"j([
    ["Objective Cell (Max)", "", "", "", "", "", ""],
    ["Cell", "Name", "Original Value", "Final Value", "", "", ""],
    ["B4", "Profit Qty", 0, 36, "", "", ""],
    ["", "", "", "", "", "", ""],
    ["Variable Cells", "", "", "", "", "", ""],
    ["Cell", "Name", "Original Value", "Final Value", "Integer", "Reduced Cost", ""],
    ["B2", "Chairs Qty", 0, 2, "Contin", 0, ""],
    ["B3", "Tables Qty", 0, 6, "Contin", 0, ""],
    ["", "", "", "", "", "", ""],
    ["Constraints", "", "", "", "", "", ""],
    ["Cell", "Name", "Cell Value", "Formula", "Status", "Slack", "Shadow Price"],
    ["B2", "Chairs Qty", 2, "B2<=4", "Not Binding", 2, ""],
    ["B5", "Wood Qty", 12, "B5<=12", "Binding", 0, 1.5],
    ["B6", "Labour Qty", 18, "B6<=18", "Binding", 0, 1]])j"));
  // Restore put the start values back, although the report shows 2 and 6.
  EXPECT_EQ(Sheet("Sheet1", "B2:B3"), json::parse("[[0], [0]]"));
  // a second report takes the next free number, also left of the sheet
  Fire("slvReport_Click");
  json names = json::array();
  const json sheets = Tool("sheets", json::object())["sheets"];
  for (const json& s : sheets) names.push_back(s["name"]);
  EXPECT_EQ(names, json::parse(R"(["Answer1", "Answer2", "Sheet1", "Sheet2", "Sheet3"])"));
}

TEST_F(SolverWindow, AnswerReportMarksViolatedRowsAndNonlinearSensitivities) {
  // infeasible: the start point stays and breaks the second row
  Tool("write", {{"cells", {{"B1", "1"}, {"B2", "1"}, {"B3", "=3*B1+5*B2"}, {"B5", "=B1+B2"}}}});
  OpenWithModel({{"obj", "B3"}, {"vars", "B1:B2"},
                 {"cons", json::parse(R"([{"lhs":"B5","rel":">=","rhs":"100"},{"lhs":"B1","rel":"int","rhs":""}])")}});
  Fire("slvSolve_Click");
  Fire("slvReport_Click");
  // B5 is still 1 + 1 = 2, so the slack column gives the missing 100 - 2 = 98. B1 is 1, a whole
  // number, so its row holds.
  EXPECT_EQ(Sheet("Answer1", "A18:F19"),
            json::parse(R"([["B5", "", 2, "B5>=100", "Violated", 98], ["B1", "", 1, "B1 = integer", "Binding", 0]])"));
  // nonlinear: the objective's gradient and the constraint's multiplier
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"C1", "0"}, {"C2", "0"}, {"C3", "=(C1-3)^2+(C2-2)^2"}, {"C4", "=C1+C2"}}}});
  OpenWithModel({{"obj", "C3"}, {"sense", "Min"}, {"vars", "C1:C2"},
                 {"cons", json::parse(R"([{"lhs":"C4","rel":"<=","rhs":"3"}])")}});
  // The free minimum (3, 2) has the sum 5. The limit of 3 moves both cells down by 1, to (2, 1),
  // where the gradient is 2*(2-3) = -2 and 2*(1-2) = -2. Raising the limit lowers the minimum at
  // the same rate, hence the multiplier -2.
  Fire("slvSolve_Click");
  Fire("slvReport_Click");
  // the reopened book kept the first report: this one is the second
  EXPECT_EQ(Sheet("Answer2", "F12:G12"), json::parse(R"([["Objective Gradient", ""]])"));
  EXPECT_EQ(Sheet("Answer2", "G17"), json::parse(R"([["Lagrange Multiplier"]])"));
  json grad = Sheet("Answer2", "F13:F14");
  EXPECT_NEAR(grad[0][0].get<double>(), -2, 1e-3);
  EXPECT_NEAR(grad[1][0].get<double>(), -2, 1e-3);
  // Index 4 is the Status column and index 6 the multiplier; the results are iterative, so numbers
  // are compared with a tolerance.
  json row = Sheet("Answer2", "A18:G18")[0];
  EXPECT_EQ(row[4], "Binding");
  EXPECT_NEAR(row[6].get<double>(), -2, 1e-3);
}

TEST_F(SolverWindow, ASolveThatCannotFinishEndsAtTheTimeLimitOrOnStop) {
  // Nelder-Mead in 40 variables with the finest tolerance and a huge
  // iteration budget: only the clock or the Stop button ends it.
  json cells = {{"C1", "=SUMSQ(B1:B40)"}};
  for (int i = 1; i <= 40; ++i) cells["B" + std::to_string(i)] = std::to_string(i);
  Tool("write", {{"cells", cells}});
  json model = {{"obj", "C1"}, {"sense", "Min"}, {"vars", "B1:B40"}, {"nonneg", false}, {"method", "Nelder-Mead"},
                {"iter", "100000000"}, {"time", "0.5"}, {"tol", "1e-14"}};
  OpenWithModel(model);
  EXPECT_EQ(Msg("slvSolve_Click").rfind("Solver stopped at the time limit. The values are the best found so far.", 0), 0u);
  const double start = 22140;  // the sum of the squares of 1..40
  // Strictly less than the start shows that the best point found was written to the cells.
  EXPECT_LT(Cells("C1")[0][0].get<double>(), start);
  // The Stop click waits behind the solve's handler; the engines see it
  // through the pending-event query, here pending from its 20th look.
  model["time"] = "100";
  // With 100 s allowed, the clock would end this solve only if the Stop went unseen.
  OpenWithModel(model);
  // The replaced function shares ownership of the counter, so the count stays valid for as long as
  // the engine keeps that function.
  auto looks = std::make_shared<std::atomic<int>>(0);
  p_->engine().SetFuncRaw("event_pending", [looks](object::Args a) -> object::Result<object::Value> {
    // Calls with another number of arguments are answered false and not counted. From the 20th
    // look on the answer stays true, as for a click that keeps waiting.
    bool stop = a.size() == 1 && ++*looks >= 20;
    return object::Value::Bool(stop);
  });
  EXPECT_EQ(Msg("slvSolve_Click").rfind("Solver stopped: you pushed Stop. The values are the best found so far.", 0),
            0u);
  // Proves that the solve kept asking while it ran.
  EXPECT_GE(looks->load(), 20);
  EXPECT_LT(Cells("C1")[0][0].get<double>(), start);
  EXPECT_EQ(Msg("slvStop_Click"), "No solve runs now. Stop ends a solve while it runs.");
}

}  // namespace
