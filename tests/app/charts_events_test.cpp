// Chart objects as the desktop drives them: menu commands, chart-control
// events and the Select Data panel fired at the headless preview of the
// shipped application document. The specs handed to the three chart
// controls are what the tests read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app_fixture.h"

namespace {

using nlohmann::json;

const char* const kViews[] = {"ChartView", "ChartView2", "ChartView3"};

class AppCharts : public app_test::AppEvents {
 protected:
  void Write(const json& cells) { ASSERT_EQ(Tool("write", {{"cells", cells}})["ok"], true); }
  void ClearCells() {
    json cells = json::object();
    for (char c = 'A'; c <= 'F'; ++c)
      for (int r = 1; r <= 12; ++r) cells[std::string(1, c) + std::to_string(r)] = "";
    Write(cells);
  }
  void Macro(const std::string& code) {
    json r = Tool("run_macro", {{"code", code}});
    ASSERT_EQ(r["ok"], true) << r.dump();
  }
  // Selects a block by 1-based rows and 0-based columns, as the grid does.
  void Select(int r0, int c0, int r1, int c1) { Fire("Sheet_RangeSelect", {}, {r0 - 1, c0, r1 - 1, c1}); }
  // The spec chart control i shows (null when it shows none).
  json Spec(int i) {
    std::string t = Fire("McpCall", {}, {"sheets", "{}"})["vals"].value(kViews[i], "");
    return t.empty() ? json() : json::parse(t);
  }
  std::string Val(const std::string& name) { return last_["vals"].value(name, ""); }
  bool Visible(const std::string& name) { return last_["props"][name].value("vi", false); }

};

TEST_F(AppCharts, XYPlotFromTheSelectionPairsValuesAndKeepsGaps) {
  // x 1..5 with a blank at A4; y with a blank at B3
  Write({{"A2", "1"}, {"A3", "2"}, {"A5", "4"}, {"A6", "5"}, {"B2", "10"}, {"B4", "30"}, {"B5", "40"}, {"B6", "50"},
         {"C2", "=B2*2"}, {"C3", "7"}, {"C4", "8"}, {"C5", "9"}, {"C6", "10"}});
  Select(2, 0, 6, 2);
  Fire("mXYPlot_Click");
  json s = Spec(0);
  ASSERT_TRUE(s.is_object());
  ASSERT_EQ(s["series"].size(), 2u);
  EXPECT_EQ(s["series"][0]["x"], json::parse("[1, 2, 4, 5]"));
  EXPECT_EQ(s["series"][0]["y"], json::parse("[10, null, 40, 50]"));
  EXPECT_EQ(s["series"][1]["y"], json::parse("[20, 7, 9, 10]"));
  EXPECT_EQ(s["series"][0]["label"], "Series 1");
  EXPECT_EQ(s["series"][1]["dash"], json::parse("[6, 4]"));
  EXPECT_EQ(s["legend"], true);
  EXPECT_EQ(s["xlim"], json::parse("[1, 5]"));
  EXPECT_EQ(s["overlayText"], true);
  EXPECT_TRUE(Visible("ChartView"));
  EXPECT_TRUE(Visible("plXmin"));
  // the y axis fits the data with 5% on each side
  EXPECT_EQ(Val("plYmin"), "4.85");
  EXPECT_EQ(Val("plYmax"), "52.15");

  // a shorter y range through a macro: plotted to the shorter length, noted
  Macro("Plot(\"A2:A6\", \"C2:C4\")");
  s = Spec(0);
  ASSERT_EQ(s["series"].size(), 1u);
  EXPECT_EQ(s["series"][0]["x"], json::parse("[1, 2]"));
  EXPECT_EQ(Spec(1), json());  // Plot replaced the active chart
  EXPECT_EQ(Val("statusBar"), "Note - length mismatch, plotted the shorter: C2:C4 has 3 values vs 5 x");
}

TEST_F(AppCharts, XYPlotRefusals) {
  Write({{"A1", "1"}, {"B1", "x"}});
  Fire("mXYPlot_Click");  // no selection
  Select(1, 0, 3, 0);
  Fire("mXYPlot_Click");  // one column
  EXPECT_EQ(Spec(0), json());
  Select(1, 1, 1, 2);  // no numbers
  Fire("mXYPlot_Click");
  EXPECT_EQ(Val("statusBar"), "Plot: no numeric x/y pairs in those ranges.");
  EXPECT_EQ(Spec(0), json());
}

TEST_F(AppCharts, FunctionPlots) {
  struct Case {
    const char* expr;
    size_t traces;
    size_t points;  // of the first trace
    const char* status;
  } cases[] = {
      {"sin(x), cos(x/2)", 2, 241, ""},
      {"1/x", 1, 240, ""},  // the point at 0 is left out
      {"SQRT(x)+pi", 1, 121, ""},
      {"foo(x)", 0, 0, "Plot: could not evaluate foo(x): foo is not a function of x"},
      {"x +* 2", 0, 0, "Plot: could not evaluate x +* 2 (use x, e.g. sin(x)/x)"},
  };
  for (const Case& c : cases) {
    Fire("mQuickPlot_Click", {{"FormulaBar", c.expr}});
    EXPECT_EQ(Val("statusBar"), c.status) << c.expr;
    json s = Spec(0);
    if (c.traces == 0) {
      EXPECT_EQ(s, json()) << c.expr;
      continue;
    }
    ASSERT_TRUE(s.is_object()) << c.expr;
    ASSERT_EQ(s["series"].size(), c.traces) << c.expr;
    EXPECT_EQ(s["series"][0]["x"].size(), c.points) << c.expr;
    EXPECT_EQ(s["xlim"], json::parse("[-10, 10]")) << c.expr;
    Fire("mChartDelete_Click");
    EXPECT_FALSE(Visible("ChartView"));
  }
  // corner limits 5 and 1 do not increase: the plot keeps -10 to 10
  Fire("mQuickPlot_Click", {{"FormulaBar", "x*x"}});
  Fire("plXmin_KeyDown", {{"plXmin", "5"}, {"plXmax", "1"}}, {"Return"});
  EXPECT_EQ(Spec(0)["xlim"], json::parse("[-10, 10]"));
  Fire("plXmin_KeyDown", {{"plXmin", "0"}, {"plXmax", "2"}, {"plYmin", ""}}, {"Return"});
  json s = Spec(0);
  EXPECT_EQ(s["xlim"], json::parse("[0, 2]"));
  EXPECT_EQ(s["series"][0]["y"].back(), 4);
}

TEST_F(AppCharts, ThreeChartsPerSheetAndDeleteFreesASlot) {
  for (const char* e : {"x", "2*x", "3*x"}) Fire("mQuickPlot_Click", {{"FormulaBar", e}});
  Fire("mQuickPlot_Click", {{"FormulaBar", "4*x"}});  // refused
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Spec(i)["series"][0]["label"], std::string(i == 0 ? "x" : i == 1 ? "2*x" : "3*x"));
  // the active chart is the last one; deleting it frees its slot
  Fire("mChartDelete_Click");
  EXPECT_EQ(Spec(2), json());
  Fire("mQuickPlot_Click", {{"FormulaBar", "5*x"}});
  EXPECT_EQ(Spec(2)["series"][0]["label"], "5*x");
  EXPECT_EQ(Spec(0)["series"][0]["label"], "x");
  // a macro's 3-D chart finds no free slot either: nothing changes
  Write({{"A1", "1"}, {"B1", "2"}, {"A2", "3"}, {"B2", "4"}});
  Macro("PlotSurface(\"A1:B2\")");
  EXPECT_EQ(Spec(2)["series"][0]["label"], "5*x");
}

TEST_F(AppCharts, XYChartsFollowEditsOfTheirCells) {
  Write({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"B1", "5"}, {"B2", "=A2*10"}, {"B3", "7"}});
  Macro("Plot(\"A1:A3\", \"B1:B3\")");
  EXPECT_EQ(Spec(0)["series"][0]["y"], json::parse("[5, 20, 7]"));
  Write({{"A2", "4"}});  // a dependent cell of the y range changes
  EXPECT_EQ(Spec(0)["series"][0]["y"], json::parse("[5, 40, 7]"));
  // a macro's writes are followed too
  Macro("Cell(\"B3\").value = 9");
  EXPECT_EQ(Spec(0)["series"][0]["y"], json::parse("[5, 40, 9]"));
}

TEST_F(AppCharts, TraceEditingAndSelectData) {
  Write({{"A1", "1"}, {"A2", "2"}, {"B1", "3"}, {"B2", "4"}, {"C1", "5"}, {"C2", "6"}, {"D1", "7"}, {"D2", "8"}});
  Select(1, 0, 2, 2);
  Fire("mXYPlot_Click");
  Fire("ChartView_SeriesClick", {}, {1});
  EXPECT_EQ(Val("FormulaBar"), "C1:C2");
  EXPECT_EQ(Val("statusBar"),
            "Series 2: edit the range in the formula bar, drag on the sheet to replace it, or Enter to apply.");
  EXPECT_FALSE(Visible("plTitle"));  // the edited chart shows a clean face
  // committing the bar replaces the trace's source
  Fire("_pl_commit_series_bar", {{"FormulaBar", " D1:D2 "}});
  EXPECT_EQ(Spec(0)["series"][1]["y"], json::parse("[7, 8]"));
  // a drag while armed replaces it with the dragged block
  Select(1, 1, 2, 1);
  EXPECT_EQ(Val("FormulaBar"), "Sheet1!B1:B2");
  EXPECT_EQ(Spec(0)["series"][1]["y"], json::parse("[3, 4]"));
  // a cell click ends the editing
  Fire("Sheet_CellSelect", {}, {0, 0});
  EXPECT_EQ(Val("FormulaBar"), "1");

  Fire("mChartRanges_Click");
  EXPECT_TRUE(Visible("sdPanel"));
  EXPECT_EQ(Val("sdX"), "A1:A2");
  EXPECT_EQ(Val("sdY"), "B1:B2, Sheet1!B1:B2");
  Fire("sdY_KeyDown", {{"sdY", "C1:C2, D1:D2, B1:B2"}}, {"Return"});
  EXPECT_FALSE(Visible("sdPanel"));
  json s = Spec(0);
  ASSERT_EQ(s["series"].size(), 3u);
  EXPECT_EQ(s["series"][2]["y"], json::parse("[3, 4]"));
  // while an entry of the panel has the focus a drag fills it
  Fire("mChartRanges_Click");
  Fire("sdX_GotFocus");
  Select(1, 3, 2, 3);
  EXPECT_EQ(Val("sdX"), "Sheet1!D1:D2");
  Fire("sdCancel_Click");
  EXPECT_EQ(Spec(0)["series"][0]["x"], json::parse("[1, 2]"));
  // a function plot has no Select Data
  Fire("mQuickPlot_Click", {{"FormulaBar", "x"}});
  Fire("mChartRanges_Click");
  EXPECT_FALSE(Visible("sdPanel"));
}

TEST_F(AppCharts, CaptionsLegendAndOptions) {
  Fire("mChartTitle_Click");  // no chart: nothing happens
  EXPECT_EQ(Spec(0), json());
  Fire("mQuickPlot_Click", {{"FormulaBar", "x"}});
  Fire("plTitle_KeyDown", {{"plTitle", " Growth "}}, {"Return"});
  EXPECT_EQ(Spec(0)["title"], "Growth");
  Fire("mChartLegend_Click");
  EXPECT_EQ(Spec(0)["legend"], true);
  Macro("PlotXLabel(\"time\")\nPlotTitle(\"\")");
  json s = Spec(0);
  EXPECT_EQ(s["xlabel"], "time");
  EXPECT_EQ(s["title"], nullptr);
  EXPECT_EQ(Val("plXlab"), "time");
  // captions survive a redraw: they come from the user, never from the data
  Fire("plXmax_KeyDown", {{"plXmax", "20"}}, {"Return"});
  EXPECT_EQ(Spec(0)["xlabel"], "time");
  EXPECT_EQ(Spec(0)["xlim"], json::parse("[-10, 20]"));
}

TEST_F(AppCharts, ChartsStayWithTheirSheetAndTheirFile) {
  Fire("mQuickPlot_Click", {{"FormulaBar", "x"}});
  Fire("plXmin_KeyDown", {{"plXmin", "0"}, {"plXmax", "5"}}, {"Return"});
  Fire("ChartView_Moved", {}, {"{\"x\": 40, \"y\": 90}"});
  Fire("mSheet2_Click");
  EXPECT_EQ(Spec(0), json());
  EXPECT_FALSE(Visible("ChartView"));
  Fire("mSheet1_Click");
  EXPECT_EQ(Spec(0)["xlim"], json::parse("[0, 5]"));
  EXPECT_EQ(Val("plXmax"), "5");
  EXPECT_TRUE(Visible("ChartView"));

  const std::string book = dir_ + "/charts.sarnet";
  ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);
  json doc;
  {
    std::ifstream in(book);
    in >> doc;
  }
  json rec = doc["charts"]["Sheet1"][0];
  EXPECT_EQ(rec["layout"], "{\"x\": 40, \"y\": 90}");
  EXPECT_EQ(rec["fxexpr"], "x");
  EXPECT_EQ(doc["charts"]["Sheet1"][1], nullptr);
  // an older book keeps one record instead of a list: it is the first slot
  rec["spec"]["title"] = "old";
  doc["charts"] = {{"Sheet2", rec}};
  {
    std::ofstream out(book);
    out << doc.dump();
  }
  ASSERT_EQ(Tool("open", {{"path", book}})["ok"], true);
  EXPECT_EQ(Spec(0), json());
  Fire("mSheet2_Click");
  EXPECT_EQ(Spec(0)["title"], "old");
}

TEST_F(AppCharts, DeletingASheetTakesItsChartsAlong) {
  Fire("mQuickPlot_Click", {{"FormulaBar", "x"}});
  Fire("mSheet2_Click");
  Fire("mQuickPlot_Click", {{"FormulaBar", "2*x"}});
  Fire("mQuickPlot_Click", {{"FormulaBar", "3*x"}});
  Fire("mDeleteSheet_Click");  // Sheet2, the current one
  EXPECT_EQ(Spec(0)["series"][0]["label"], "x");
  EXPECT_EQ(Spec(1), json());
  const std::string book = dir_ + "/left.sarnet";
  ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);
  json doc;
  std::ifstream in(book);
  in >> doc;
  EXPECT_EQ(doc["charts"].size(), 1u);
  EXPECT_EQ(doc["charts"]["Sheet1"][0]["spec"]["series"][0]["label"], "x");
  EXPECT_EQ(doc["charts"]["Sheet1"][1], nullptr);
}

// A small table on Sheet1 and the spec a category chart makes of it.
struct TableCase {
  const char* name;
  json cells;
  int r0, c0, r1, c1;
  const char* handler;
  json expect;  // members of the spec, "series" compared member by member
};

TEST_F(AppCharts, CategoryChartsFromATable) {
  const json sales = {{"A1", "Region"}, {"B1", "Q1"},   {"C1", "Q2"}, {"A2", "North"}, {"B2", "10"},
                      {"C2", "20"},     {"A3", "South"}, {"B3", ""},   {"C3", "5"}};
  const TableCase cases[] = {
      {"column with header",
       sales,
       1,
       0,
       3,
       2,
       "mChartCol_Click",
       json::parse(R"({"xcats": ["North", "South"], "legend": true, "title": null,
         "series": [{"type": "bar", "label": "Q1", "h": [10, 0], "w": 0.368, "color": "#4472c4"},
                    {"type": "bar", "label": "Q2", "h": [20, 5], "color": "#ed7d31"}]})")},
      {"no header row",
       sales,
       2,
       0,
       3,
       2,
       "mChartLines_Click",
       json::parse(R"({"xcats": ["North", "South"],
         "series": [{"type": "line", "label": "Series 1", "y": [10, null]}, {"type": "scatter", "size": 14},
                    {"type": "line", "label": "Series 2", "y": [20, 5]}, {"type": "scatter", "y": [20, 5]}]})")},
      {"one column, empty first cell",
       {{"E2", "3"}, {"E3", "4"}},
       1,
       4,
       3,
       4,
       "mChartPie_Click",
       json::parse(R"({"xcats": ["1", "2"], "title": null, "series": [{"type": "pie", "values": [3, 4], "hole": 0}]})")},
      {"waterfall",
       {{"A1", "Start"}, {"B1", "10"}, {"A2", "Up"}, {"B2", "5"}, {"A3", "Down"}, {"B3", "-3"}, {"A4", "Total"},
        {"B4", "12"}},
       1,
       0,
       4,
       1,
       "mChartWaterfall_Click",
       json::parse(R"({"legend": true, "series": [
         {"label": "Increase", "x": [0, 1], "h": [10, 5], "b": [0, 10]},
         {"label": "Decrease", "x": [2], "h": [-3], "b": [15]},
         {"label": "Total", "x": [3], "h": [12], "b": [0]},
         {"type": "line", "x": [0.3, 0.7], "y": [10, 10]}, {"x": [1.3, 1.7], "y": [15, 15]},
         {"x": [2.3, 2.7], "y": [12, 12]}]})")},
      {"histogram",
       {{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"A4", "4"}},
       1,
       0,
       4,
       0,
       "mChartHisto_Click",
       json::parse(R"({"xcats": ["[1, 2.5]", "(2.5, 4]"], "series": [{"type": "bar", "h": [2, 2], "w": 0.98}]})")},
      {"box and whisker",
       {{"A1", "v"}, {"A2", "1"}, {"A3", "2"}, {"A4", "3"}, {"A5", "4"}, {"A6", "5"}, {"A7", "6"}, {"A8", "7"},
        {"A9", "100"}},
       1,
       0,
       9,
       0,
       "mChartBox_Click",
       json::parse(R"({"title": "v", "xcats": ["v"], "series": [
         {"type": "box", "q1": [2.5], "med": [4.5], "q3": [6.5], "lo": [1], "hi": [7]},
         {"type": "scatter", "y": [100]}]})")},
      {"stock, open-high-low-close",
       {{"A1", "Day"}, {"B1", "O"}, {"C1", "H"}, {"D1", "L"}, {"E1", "C"}, {"A2", "mon"}, {"B2", "2"}, {"C2", "4"},
        {"D2", "1"}, {"E2", "3"}},
       1,
       0,
       2,
       4,
       "mChartStock_Click",
       json::parse(R"({"xcats": ["mon"], "series": [{"type": "ohlc", "o": [2], "h": [4], "l": [1], "c": [3]}]})")},
      {"pareto",
       {{"A1", "a"}, {"B1", "1"}, {"A2", "b"}, {"B2", "3"}},
       1,
       0,
       2,
       1,
       "mChartPareto_Click",
       json::parse(R"({"xcats": ["b", "a"], "y2lim": [0, 100], "series": [{"h": [3, 1]}, {"y": [75, 100], "y2": true}, {"type": "scatter"}]})")},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fire("mChartDelete_Click");
    ClearCells();
    Write(c.cells);
    Select(c.r0, c.c0, c.r1, c.c1);
    Fire(c.handler);
    json s = Spec(0);
    ASSERT_TRUE(s.is_object());
    for (auto& [key, want] : c.expect.items()) {
      if (key != "series") {
        EXPECT_EQ(s[key], want) << key;
        continue;
      }
      ASSERT_EQ(s["series"].size(), want.size());
      for (size_t i = 0; i < want.size(); ++i)
        for (auto& [k, v] : want[i].items()) {
          if (v.is_number_float())
            EXPECT_NEAR(s["series"][i][k].get<double>(), v.get<double>(), 1e-9) << i << " " << k;
          else
            EXPECT_EQ(s["series"][i][k], v) << i << " " << k;
        }
    }
  }
}

TEST_F(AppCharts, CategoryChartRefusalsLeaveNoChart) {
  struct Case {
    json cells;
    int c1;
    const char* handler;
  } cases[] = {
      {{{"A1", "d"}, {"B1", "1"}, {"C1", "2"}, {"D1", "3"}, {"E1", "4"}, {"F1", "5"}}, 5, "mChartStock_Click"},
      {{{"A1", "a"}, {"B1", "0"}, {"A2", "b"}, {"B2", "-2"}}, 1, "mChartTreemap_Click"},
      {{{"A1", "a"}, {"B1", "1"}}, 1, "mChartBubble_Click"},
      {{{"A1", "1"}}, 0, "mChartHisto_Click"},
      {{{"A1", "a"}, {"B1", "b"}}, 1, "mChartCol_Click"},
  };
  for (const Case& c : cases) {
    ClearCells();
    Write(c.cells);
    Select(1, 0, 2, c.c1);
    Fire(c.handler);
    EXPECT_EQ(Spec(0), json()) << c.handler;
    EXPECT_FALSE(Visible("ChartView")) << c.handler;
  }
  // a single row is too small for a surface; the slot it took stays empty
  ClearCells();
  Write({{"A1", "1"}, {"B1", "2"}});
  Select(1, 0, 1, 1);
  Fire("m3DSurface_Click");
  EXPECT_EQ(Spec(0), json());
}

TEST_F(AppCharts, SurfaceOfTheSmallestGrid) {
  // a 2 x 2 grid is one quad: columns are x, rows are y, the values z
  Write({{"A1", "1"}, {"B1", "2"}, {"A2", "3"}, {"B2", "4"}});
  Select(1, 0, 2, 1);
  Fire("m3DSurface_Click");
  json s = Spec(0);
  EXPECT_EQ(s["proj3d"], true);
  ASSERT_EQ(s["quads"].size(), 1u);
  EXPECT_EQ(s["quads"][0]["v"], json::parse("[[0, 0, 1], [1, 0, 2], [1, 1, 4], [0, 1, 3]]"));
  EXPECT_EQ(s["bounds"], json::parse("[0, 1, 0, 1, 1, 4]"));
}

TEST_F(AppCharts, MacroPieAndPlotly) {
  Write({{"A1", "Rent"}, {"B1", "900"}, {"A2", "Food"}, {"B2", "300"}});
  Macro("PlotPie(\"Sheet1!A1:B2\")\nPlotlyPlot([{\"type\": \"bar\", \"y\": [1, 2]}], {\"title\": \"p\"})");
  json pie = Spec(0);
  EXPECT_EQ(pie["series"][0]["labels"], json::parse(R"(["Rent", "Food"])"));
  EXPECT_EQ(pie["series"][0]["values"], json::parse("[900, 300]"));
  json pl = Spec(1);
  EXPECT_EQ(pl["plotly"], true);
  EXPECT_EQ(pl["layout"]["title"], "p");
  Macro("PlotDelete()");
  EXPECT_EQ(Spec(1), json());
  EXPECT_TRUE(Spec(0).is_object());
}

}  // namespace
