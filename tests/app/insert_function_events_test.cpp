// The Insert Function window, the fx list beside the formula bar and the
// formula bar's live result, driven as the desktop drives them: events fired
// at the headless preview of the shipped document, fields given as control
// values.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "editing_fixture.h"

namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

const char* kLater = "… (computed when the cell is entered)";

class InsertFunction : public app_test::EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    ASSERT_FALSE(p_->engine().Run("def _t_get(expr):\n    McpOut.text = json.dumps(eval(expr))\n").is_error());
  }
  json Get(const std::string& expr) {
    return json::parse(Fire("_t_get", json::object(), {expr})["vals"]["McpOut"].get<std::string>());
  }
  void Write(const json& cells) { ASSERT_EQ(Tool("write", {{"cells", cells}})["ok"], true); }
  std::string Raw(const std::string& key) { return Get("_raw.get(" + json(key).dump() + ", '')"); }
  // The window's name list after a search in a category.
  Strings Search(const std::string& query, const std::string& cat = "All") {
    Fire("ifSearch_Change", {{"ifSearch", query}, {"ifCat", cat}});
    return Get("_if_names").get<Strings>();
  }
  // The window with one function chosen: its controls' values.
  json Choose(const std::string& name) {
    Fire("mInsertFunction_Click");
    return Fire("ifList_Change", {{"ifList", name}});
  }
};

TEST_F(InsertFunction, SearchRanksExactThenPrefixThenContainedThenWords) {
  Fire("mInsertFunction_Click");
  Strings sum = Search("sum");
  // Exact, then the names that start with it, then those that contain it,
  // each group by name; every name containing SUM is listed before the
  // names found through their description alone.
  ASSERT_GE(sum.size(), 10u);
  EXPECT_EQ(Strings(sum.begin(), sum.begin() + 8),
            (Strings{"SUM", "SUMIF", "SUMIFS", "SUMPRODUCT", "SUMSQ", "SUMX2MY2", "SUMX2PY2", "SUMXMY2"}));
  size_t last_named = 0;
  for (size_t i = 0; i < sum.size(); i++)
    if (sum[i].find("SUM") != std::string::npos) last_named = i;
  Strings contained(sum.begin() + 8, sum.begin() + last_named + 1);
  for (const std::string& n : contained) EXPECT_NE(n.find("SUM"), std::string::npos) << n;
  EXPECT_TRUE(std::is_sorted(contained.begin(), contained.end()));
  EXPECT_NE(std::find(contained.begin(), contained.end(), "DSUM"), contained.end());

  // Formula text typed as the query: "=" and everything from "(" on go.
  EXPECT_EQ(Search("=vlookup(A1, B:C").front(), "VLOOKUP");
  // Every word somewhere in name, syntax, description or category.
  Strings words = Search("adds numbers");
  EXPECT_NE(std::find(words.begin(), words.end(), "SUM"), words.end());
  EXPECT_TRUE(Search("zzqx nothing").empty());
}

TEST_F(InsertFunction, CategoriesFollowTheHelpCategory) {
  Fire("mInsertFunction_Click");
  Strings math = Search("sum", "Math & Trig");
  EXPECT_EQ(math.front(), "SUM");
  EXPECT_EQ(std::find(math.begin(), math.end(), "DSUM"), math.end());  // a Database function
  Strings db = Search("sum", "Database");
  EXPECT_NE(std::find(db.begin(), db.end(), "DSUM"), db.end());
  // CEILING's help category is "Compatibility": listed under All alone.
  EXPECT_EQ(Search("ceiling", "All").front(), "CEILING");
  Strings m = Search("ceiling", "Math & Trig");
  EXPECT_EQ(std::find(m.begin(), m.end(), "CEILING"), m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), "CEILINGMATH"), m.end());
  // An empty query lists the whole category by name.
  Strings logical = Search("", "Logical");
  EXPECT_TRUE(std::is_sorted(logical.begin(), logical.end()));
  EXPECT_NE(std::find(logical.begin(), logical.end(), "IF"), logical.end());
}

TEST_F(InsertFunction, ChosenNameShowsSyntaxHintAndArgumentFields) {
  struct Case {
    const char* name;
    const char* hint;
    Strings labels;
  };
  const Case cases[] = {
      {"SUM", "1+ arguments (add more as needed)", {"number1", "[number2]"}},
      {"PI", "No arguments", {}},
      {"ABS", "1 argument required", {"number"}},
      {"RANDBETWEEN", "2 arguments required", {"low", "high"}},
      {"ROUND", "1 required, 1 optional", {"number", "[num_digits]"}},
      {"PMT", "3 required, 2 optional", {"rate", "nper", "pv", "[fv]", "[type]"}},
      // Seven arguments: fields for the first five.
      {"PRICE", "6 required, 1 optional", {"settlement", "maturity", "rate", "yld", "redemption"}},
  };
  for (const Case& c : cases) {
    json d = Choose(c.name);
    const json& v = d["vals"];
    EXPECT_EQ(v["ifHint"], c.hint) << c.name;
    EXPECT_EQ(v["ifSyntax"].get<std::string>().rfind(std::string(c.name) + "(", 0), 0u) << c.name;
    for (size_t i = 0; i < 5; i++) {
      const std::string n = std::to_string(i);
      const bool shown = i < c.labels.size();
      EXPECT_EQ(d["props"]["ifArg" + n]["vi"], shown) << c.name << " field " << i;
      if (shown) {
        EXPECT_EQ(v["ifArgLbl" + n], c.labels[i]) << c.name;
      }
    }
  }
  EXPECT_EQ(Choose("SUM")["vals"]["ifDesc"], "Adds all the numbers in a range of cells.");
}

TEST_F(InsertFunction, ArgumentsPreviewAndTheCallIsCommitted) {
  Write({{"A1", "2"}, {"A2", "3"}});
  Click(2, 1);  // C1
  Choose("SUM");
  json v = Fire("ifArg0_Change", {{"ifArg0", "A1"}})["vals"];
  EXPECT_EQ(v["ifArgVal0"], "= 2");
  EXPECT_EQ(v["ifResult"], "Formula result = 2");
  v = Fire("ifArg1_Change", {{"ifArg0", "A1:A2"}, {"ifArg1", "10"}})["vals"];
  EXPECT_EQ(v["ifArgVal1"], "= 10");
  EXPECT_EQ(v["ifResult"], "Formula result = 15");
  // A failing argument shows the engine's explanation, the one a cell
  // holding it keeps; the window stays open.
  Write({{"E1", "=RANDBETWEEN(1)"}});
  const std::string why = Get("_errdet['Sheet1!E1']");
  ASSERT_FALSE(why.empty());
  v = Fire("ifArg1_Change", {{"ifArg1", "RANDBETWEEN(1)"}})["vals"];
  EXPECT_EQ(v["ifArgVal1"], "= #ERR — " + why);
  json d = Fire("ifOK_Click", {{"ifArg1", "10"}});
  EXPECT_EQ(d["props"]["ifPanel"]["vi"], false);
  EXPECT_EQ(Raw("C1"), "=SUM(A1:A2, 10)");
  EXPECT_EQ(Cells("C1")[0][0], 15);
  // Trailing empty arguments are left out of the call.
  Click(2, 2);
  Choose("ROUND");
  Fire("ifOK_Click", {{"ifArg0", "A2/4"}, {"ifArg1", ""}});
  EXPECT_EQ(Raw("C2"), "=ROUND(A2/4)");
}

TEST_F(InsertFunction, PreviewsNeverRunAiOrDatabaseFunctions) {
  auto requests = Host("http_stream");
  Click(0, 1);
  Choose("AI");
  json v = Fire("ifArg0_Change", {{"ifArg0", "\"say hi\""}})["vals"];
  EXPECT_EQ(v["ifArgVal0"], "= say hi");
  EXPECT_EQ(v["ifResult"], std::string("Formula result = ") + kLater);
  Choose("ABS");
  v = Fire("ifArg0_Change", {{"ifArg0", "DBSUM(\"sales\", \"amount\")"}})["vals"];
  EXPECT_EQ(v["ifArgVal0"], "= …");
  EXPECT_EQ(v["ifResult"], std::string("Formula result = ") + kLater);
  // The name inside a text is not a call.
  v = Fire("ifArg0_Change", {{"ifArg0", "LEN(\"AI(x)\")"}})["vals"];
  EXPECT_EQ(v["ifResult"], "Formula result = 5");
  EXPECT_EQ(Status("FormulaBar_Change", json::array(), {{"FormulaBar", "=LEN(AI(\"x\"))"}}),
            std::string("Formula result = ") + kLater);
  EXPECT_TRUE(requests->empty());
}

TEST_F(InsertFunction, FormulaBarShowsTheLiveResult) {
  Write({{"A1", "2"}});
  Click(1, 1);  // B1
  auto rows = Host("setDataRows");
  EXPECT_EQ(Status("FormulaBar_Change", json::array(), {{"FormulaBar", "=A1*21"}}), "Formula result = 42");
  // The typed text is echoed into the cell's row, not stored.
  ASSERT_FALSE(rows->empty());
  EXPECT_NE(rows->back()[1].find("=A1*21"), std::string::npos);
  EXPECT_EQ(Raw("B1"), "");
  // A failure: the explanation a cell holding the formula keeps.
  Write({{"E1", "=1/0"}});
  const std::string why = Get("_errdet['Sheet1!E1']");
  ASSERT_FALSE(why.empty());
  EXPECT_EQ(Status("FormulaBar_Change", json::array(), {{"FormulaBar", "=1/0"}}), "#ERR — " + why);
  // Nothing with a range selected, or with the preview setting off: the
  // status line stays as it was.
  Drag(0, 1, 1, 2);
  const std::string before = last_["vals"]["statusBar"];
  EXPECT_EQ(Status("FormulaBar_Change", json::array(), {{"FormulaBar", "=A1*3"}}), before);
  Click(1, 1);
  const std::string off = Fire("stPreview_Change", {{"stPreview", "false"}})["vals"]["statusBar"];
  EXPECT_EQ(Status("FormulaBar_Change", json::array(), {{"FormulaBar", "=A1*3"}}), off);
}

TEST_F(InsertFunction, FxListOffersLinkedDatabasesThenTheFunctions) {
  auto lists = Host("setData");
  auto edits = Host("editCell");
  ASSERT_FALSE(p_->engine().Run("_db_autolink('/tmp/sales 2024.csv')\n").is_error());
  Strings items;
  for (const auto& call : *lists)
    if (call[0] == "fxList") items = {call[1]};
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].rfind("['fx ▾', 'DBSUM(\"sales_2024\", )', '── functions ──', 'ABS', ", 0), 0u) << items[0];

  Click(2, 4);  // C4
  json d = Fire("fxList_Change", {{"fxList", "DBSUM(\"sales_2024\", )"}});
  ASSERT_EQ(edits->size(), 1u);
  // "=" and the entry, the caret before the closing bracket.
  EXPECT_EQ(edits->back(), (Strings{"Sheet", "3", "2", "=DBSUM(\"sales_2024\", )", "21"}));
  EXPECT_EQ(d["vals"]["fxList"], "fx ▾");
  Fire("fxList_Change", {{"fxList", "ROUND"}});
  EXPECT_EQ(edits->back(), (Strings{"Sheet", "3", "2", "=ROUND()", "7"}));
  Fire("fxList_Change", {{"fxList", "── functions ──"}});
  EXPECT_EQ(edits->size(), 2u);
  EXPECT_EQ(Raw("C4"), "");  // only opened for editing
}

TEST_F(InsertFunction, AutocompleteFollowsItsSetting) {
  auto offered = Host("setAutocomplete");
  Fire("stAC_Change", {{"stAC", "false"}});
  std::map<std::string, std::string> last;
  for (const auto& call : *offered) last[call[0]] = call[1];
  EXPECT_EQ(last["Sheet"], "[]");
  // The window's search field keeps every name.
  EXPECT_EQ(last["ifSearch"].rfind("['ABS', ", 0), 0u);
  Fire("stAC_Change", {{"stAC", "true"}});
  for (const auto& call : *offered) last[call[0]] = call[1];
  EXPECT_EQ(last["Sheet"].rfind("['ABS', ", 0), 0u);
  EXPECT_EQ(last["Sheet"].find("'TRUE'"), std::string::npos);
  EXPECT_EQ(last["Sheet"].find("'_CELL'"), std::string::npos);
}

}  // namespace
