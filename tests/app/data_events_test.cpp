// The data commands (sorting, filters, pivots, fill and clipboard, subtotals,
// linked databases and Data Table mode) driven as the desktop drives them:
// grid and menu events fired at the headless preview of the shipped
// application document. Dialogs take their default answers, as headless.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app_fixture.h"

namespace {

using nlohmann::json;

class DataEvents : public app_test::AppEvents {
 protected:
  // A grid or menu event with its arguments; the state dump.
  json Event(const std::string& handler, const json& args = json::array()) {
    return Fire(handler, json::object(), args);
  }
  std::string Status(const std::string& handler, const json& args = json::array()) {
    return Event(handler, args)["vals"]["statusBar"].get<std::string>();
  }
  json Write(const json& cells) { return Tool("write", {{"cells", cells}}); }
  json Formulas(const std::string& range) { return Tool("read", {{"range", range}})["formulas"]; }
  void Macro(const std::string& code) { ASSERT_EQ(Tool("run_macro", {{"code", code}})["ok"], true) << code; }
  // A click on a cell given as column index and 1-based row.
  void Click(int col, int row) { Event("Sheet_CellSelect", {row - 1, col}); }
  void Drag(int c0, int r0, int c1, int r1) { Event("Sheet_RangeSelect", {r0 - 1, c0, r1 - 1, c1}); }
  // A value computed now, by a formula written into a spare cell.
  json Eval(const std::string& formula) {
    json r = Write({{"AZ999", formula}});
    return r["values"]["AZ999"];
  }
  std::string File(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(DataEvents, SortOrdersNumbersTextsLogicalsAndKeepsEmptiesLast) {
  Write({{"A1", "Key"}, {"B1", "Tag"}, {"A2", "3"}, {"A3", "apple"}, {"A4", "TRUE"}, {"B5", "e"},
         {"A6", "Banana"}, {"A7", "1"}, {"B2", "r2"}, {"B3", "r3"}, {"B4", "r4"}, {"B6", "r6"}, {"B7", "r7"}});
  Click(0, 2);
  Event("mSortAZ_Click");
  EXPECT_EQ(Cells("A2:B7"), json::parse(R"([[1,"r7"],[3,"r2"],["apple","r3"],["Banana","r6"],[true,"r4"],["","e"]])"));
  Event("Sheet_HeaderSort", {0, -1});
  EXPECT_EQ(Cells("A2:A7"), json::parse(R"([[true],["Banana"],["apple"],[3],[1],[""]])"));
}

TEST_F(DataEvents, SortIsStableAndMovesEverythingOfARow) {
  // Equal keys keep their order; a formula follows its row; a note and a
  // fill travel with the cell; the totals row below the gap stays put.
  Write({{"A1", "Grp"}, {"B1", "N"}, {"C1", "Ten"}, {"A2", "b"}, {"B2", "1"}, {"A3", "a"}, {"B3", "2"},
         {"A4", "b"}, {"B4", "3"}, {"A5", "a"}, {"B5", "4"}, {"C2", "=B2*10"}, {"A7", "zzz"}, {"B7", "=SUM(B2:B5)"}});
  Macro("Cell('B2').note('first b')\nCell('B2').fill('#ffff00')");
  Click(0, 3);
  Event("mSortAZ_Click");
  EXPECT_EQ(Cells("A2:C5"), json::parse(R"([["a",2,""],["a",4,""],["b",1,10],["b",3,""]])"));
  EXPECT_EQ(Formulas("C2:C5"), json::parse(R"({"C4":"=B4*10"})"));
  EXPECT_EQ(Cells("A7:B7"), json::parse(R"([["zzz",10]])"));
  // the note and fill went to row 4 with the value 1: sorting by colour
  // brings the filled row first
  Event("Sheet_HeaderSortColor", {1});
  EXPECT_EQ(Cells("A2:B2"), json::parse(R"([["b",1]])"));
}

TEST_F(DataEvents, SortRefusalsAndTheCustomList) {
  EXPECT_EQ(Status("mSortAZ_Click"), "Click a cell in the column to sort by first.");
  Write({{"A1", "Day"}, {"A2", "Wed"}, {"A3", "zeta"}, {"A4", "Mon"}, {"A5", "Fri"}, {"A6", "alpha"}});
  Click(0, 2);
  Event("mSortCustom_Click");
  EXPECT_EQ(Cells("A1:A6"), json::parse(R"([["Day"],["Mon"],["Wed"],["Fri"],["alpha"],["zeta"]])"));
}

TEST_F(DataEvents, FiltersHideRowsByDisplayedText) {
  // A priced table, a totals row after a gap, and the rows' sum seen by
  // SUBTOTAL, which leaves out filtered rows.
  Write({{"A1", "Item"}, {"B1", "Price"}, {"A2", "tea"}, {"B2", "9.99"}, {"A3", "cake"}, {"B3", "5"},
         {"A4", "milk"}, {"B4", "9.99"}, {"A6", "Total"}, {"B6", "=SUM(B2:B4)"}});
  Macro("Range('B2:B4').number('cur')");
  Click(0, 2);
  Event("mFilter_Click");
  struct Case {
    int col;
    json allowed;
    json visible_sum;
  } cases[] = {
      {1, json::array({"$9.99"}), 19.98},  // what the user sees, not 9.99
      {1, json::array({"9.99"}), 0},       // the raw number is not a shown text
      {1, json::array(), 0},               // nothing ticked hides every data row
      {1, json::array({"$9.99", "$5.00"}), 24.98},
      {0, json::array({"cake", "tea"}), 14.99},  // together with the price filter
  };
  for (const Case& c : cases) {
    Event("Sheet_HeaderFilter", {c.col, c.allowed});
    EXPECT_EQ(Eval("=SUBTOTAL(9,B2:B4)"), c.visible_sum) << c.allowed;
  }
  Event("Sheet_HeaderFilter", {1, json::array()});
  EXPECT_EQ(Eval("=SUBTOTAL(9,B6)"), 24.98);  // the totals row after the gap is never hidden
  EXPECT_EQ(Eval("=SUBTOTAL(9,A1:B1)"), 0);   // nor is the header (a text row)
  EXPECT_EQ(Eval("=SUBTOTAL(3,A1:A4)"), 1);
  Event("mClearFilter_Click");
  EXPECT_EQ(Eval("=SUBTOTAL(9,B2:B4)"), 24.98);
}

TEST_F(DataEvents, AFilterSavedWithTheBookHidesRowsWhenItOpens) {
  // The book's own calculation on opening already sees the filter.
  Write({{"A1", "Item"}, {"B1", "Qty"}, {"A2", "tea"}, {"B2", "1"}, {"A3", "cake"}, {"B3", "2"},
         {"A4", "tea"}, {"B4", "4"}, {"D1", "=SUBTOTAL(9,B2:B4)"}});
  const std::string book = dir_ + "/filtered.sarnet";
  ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);
  json doc;
  {
    std::ifstream in(book);
    in >> doc;
  }
  doc["sheets"]["Sheet1"]["filters"] = {{"0", {"tea"}}};
  doc["sheets"]["Sheet1"]["filteron"] = true;
  doc["sheets"]["Sheet1"]["filterbox"] = {0, 1, 1};
  std::ofstream(book) << doc.dump();
  Write({{"A2", ""}, {"A3", ""}, {"A4", ""}});  // what the sheet showed before is no guide
  ASSERT_EQ(Tool("open", {{"path", book}})["ok"], true);
  EXPECT_EQ(Cells("D1"), json::parse("[[5]]"));
}

TEST_F(DataEvents, RemoveDuplicatesKeepsFirstRows) {
  Write({{"A1", "x"}, {"B1", "y"}, {"A2", "a"}, {"B2", "b"}, {"A3", "a"}, {"B3", "b"}, {"A4", "a"}, {"B4", "c"}});
  EXPECT_EQ(Status("mRemoveDup_Click"), "Select the table (or a cell in it), then Data ▸ Remove Duplicates.");
  Click(0, 2);
  EXPECT_EQ(Status("mRemoveDup_Click"), "Removed 1 duplicate row(s).");
  EXPECT_EQ(Cells("A2:B4"), json::parse(R"([["a","b"],["a","c"],["",""]])"));
  EXPECT_EQ(Status("mRemoveDup_Click"), "No duplicate rows found.");
}

// A source table for the pivots: blanks and texts among the numbers.
const json kSales = {{"A1", "Region"}, {"B1", "Qty"}, {"C1", "Kind"}, {"A2", "East"}, {"B2", "5"}, {"C2", "a"},
                     {"A3", "West"},   {"B3", "7"},   {"C3", "b"},    {"A4", "East"}, {"B4", "n/a"}, {"C4", "a"},
                     {"A5", "East"},   {"C5", "b"},   {"A6", "North"}, {"B6", "x"},   {"C6", "a"}};

TEST_F(DataEvents, PivotTableFromTheMenuAndGetPivotData) {
  Write(kSales);
  Event("mPivotTable_Click");  // no source chosen: nothing
  EXPECT_EQ(Cells("E1:F1"), json::parse(R"([["",""]])"));
  Click(0, 2);
  EXPECT_EQ(Status("mPivotTable_Click"), "PivotTable at E1 — drag fields to Filters/Columns/Rows/Values, then Apply.");
  EXPECT_EQ(Cells("E1:F5"),
            json::parse(R"([["Region","Sum of Qty"],["East",5],["North",0],["West",7],["Grand Total",12]])"));
  struct Case {
    const char* formula;
    json want;
  } cases[] = {
      {R"(=GETPIVOTDATA("Sum of Qty","E1","Region","West"))", 7},
      {R"(=GETPIVOTDATA("Qty","$e$3","Region","East"))", 5},
      {R"(=GETPIVOTDATA("Sum of Qty","E1"))", "#REF!"},                  // the row item is missing
      {R"(=GETPIVOTDATA("Sum of Qty","E1","Region","South"))", "#REF!"},  // no such item
      {R"(=GETPIVOTDATA("Count of Qty","E1","Region","East"))", "#REF!"},
      {R"(=GETPIVOTDATA("Sum of Qty","A1","Region","East"))", "#REF!"},  // not a pivot cell
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.formula), c.want) << c.formula;
  // the pivot follows its source at the next calculation
  Write({{"B3", "10"}});
  EXPECT_EQ(Cells("F4:F5"), json::parse("[[10],[15]]"));
  EXPECT_EQ(Eval(R"(=GETPIVOTDATA("Sum of Qty","E1","Region","West"))"), 10);
}

TEST_F(DataEvents, PivotRefusesToCoverItsSourceOrOverwriteUnasked) {
  Write(kSales);
  Write({{"F3", "keep"}});
  Click(0, 2);
  Event("mPivotTable_Click");  // the headless answer to "write over them?" cancels
  EXPECT_EQ(Cells("E1:F3"), json::parse(R"([["",""],["",""],["","keep"]])"));
}

TEST_F(DataEvents, PivotCommandsChangeTheStoredPivot) {
  Write(kSales);
  Click(0, 2);
  Event("mPivotTable_Click");
  Event("mPivotSort_Click");  // the active cell is not a pivot cell: nothing
  EXPECT_EQ(Cells("E2:E4"), json::parse(R"([["East"],["North"],["West"]])"));
  Click(4, 2);
  EXPECT_EQ(Status("mPivotSort_Click"), "PivotTable rows sorted: desc");
  EXPECT_EQ(Cells("E2:F4"), json::parse(R"([["West",7],["East",5],["North",0]])"));
  EXPECT_EQ(Status("Sheet_PivotFilterOk", {0, 4, "Region", json::array({"West", "East"})}),
            "PivotTable filter: Region (2 selected)");
  EXPECT_EQ(Cells("E2:F4"), json::parse(R"([["West",7],["East",5],["Grand Total",12]])"));
  EXPECT_EQ(Status("Sheet_PivotFilterOk", {0, 4, "Region", "['East']"}), "PivotTable filter: Region (East)");
  EXPECT_EQ(Status("Sheet_PivotFilterOk", {0, 4, "Region", "[]"}), "PivotTable filter: Region ((None))");
  EXPECT_EQ(Cells("E2:F2"), json::parse(R"([["Grand Total",0]])"));
  Event("Sheet_PivotFilterOk", {0, 4, "Region", json::array({"East", "West", "North"})});
  EXPECT_EQ(Status("mPivotValueFilter_Click"), "PivotTable value filter: Top 10");
  EXPECT_EQ(Status("Sheet_CellDblClick", {1, 5}), "Show Details: 5 source row(s) below the pivot.");
  EXPECT_EQ(Cells("E7:G8"), json::parse(R"([["Region","Qty","Kind"],["East",5,"a"]])"));
  Event("mUndo_Click");
  EXPECT_EQ(Cells("E7:E8"), json::parse(R"([[""],[""]])"));
  EXPECT_EQ(Status("mPivotDelete_Click"), "PivotTable at E1 deleted.");
  EXPECT_EQ(Cells("E1:F2"), json::parse(R"([["",""],["",""]])"));
}

TEST_F(DataEvents, PivotFieldsPanelEditsTheZonesAsUndoSteps) {
  Write(kSales);
  Calls data = Host("setData");
  Calls boxes = Host("msgbox");
  // The items last handed to a list of the panel, as shown.
  auto items = [&](const std::string& list) {
    std::string got;
    for (const auto& call : *data)
      if (call.size() == 2 && call[0] == list) got = call[1];
    return got;
  };
  auto shown = [&](const json& d) { return d["props"]["ptPanel"].value("vi", false); };
  Click(0, 2);
  json d = Event("mPivotTable_Click");
  EXPECT_TRUE(shown(d));
  EXPECT_EQ(d["vals"]["ptSource"], "Source: A1:C6   Output: E1");
  EXPECT_EQ(items("ptFields"), "['☑ Region', '☑ Qty', '☐ Kind']");
  EXPECT_EQ(items("ptRows"), "['☑ Region', '☐ Qty', '☐ Kind']");
  EXPECT_EQ(items("ptValues"), "['☐ Region', '☑ Sum of Qty', '☐ Kind']");
  // a text field ticked in the field list goes to Rows, and renders at once
  Fire("ptFields_Change", {{"ptFields", "☐ Kind"}});
  EXPECT_EQ(Cells("E1:G2"), json::parse(R"([["Region","Kind","Sum of Qty"],["East","",5]])"));
  EXPECT_EQ(items("ptRows"), "['☑ Region', '☐ Qty', '☑ Kind']");
  Event("mUndo_Click");  // one step
  EXPECT_EQ(Cells("E1:G1"), json::parse(R"([["Region","Sum of Qty",""]])"));
  Event("mRedo_Click");
  // putting it under Columns takes it out of Rows
  Fire("ptCols_Change", {{"ptCols", "☐ Kind"}});
  EXPECT_EQ(Cells("E1:H3"), json::parse(R"([["Kind","a","b",""],["Region","a","b","Grand Total"],["East",5,0,5]])"));
  // without a value field nothing renders until one is back
  Fire("ptValues_Change", {{"ptValues", "☑ Sum of Qty"}});
  EXPECT_EQ(Cells("E3:H3"), json::parse(R"([["East",5,0,5]])"));
  Event("ptApply_Click");
  ASSERT_FALSE(boxes->empty());
  EXPECT_EQ(boxes->back()[0], "Values zone needs at least one field — click a field under Values.");
  struct Case {
    json vals;
    std::string values_list;
  } cases[] = {
      {{{"ptValues", "☐ Qty"}, {"ptAgg", "Average"}}, "['☐ Region', '☑ Average of Qty', '☐ Kind']"},
      // Sum over a field without numbers counts instead
      {{{"ptValues", "☐ Kind"}, {"ptAgg", "Sum"}}, "['☐ Region', '☑ Average of Qty', '☑ Count of Kind']"},
  };
  for (const Case& c : cases) {
    Fire("ptValues_Change", c.vals);
    EXPECT_EQ(items("ptValues"), c.values_list) << c.vals;
  }
  EXPECT_EQ(Eval(R"(=GETPIVOTDATA("Count of Kind","E1","Region","East"))"), 3);  // Kind left Columns
  // the picker changes the selected value row, or every one without a selection
  Fire("ptAgg_Change", {{"ptValues", "☑ Average of Qty"}, {"ptAgg", "Max"}});
  EXPECT_EQ(items("ptValues"), "['☐ Region', '☑ Max of Qty', '☑ Count of Kind']");
  Fire("ptAgg_Change", {{"ptValues", ""}, {"ptAgg", "Min"}});
  EXPECT_EQ(items("ptValues"), "['☐ Region', '☑ Min of Qty', '☑ Min of Kind']");
  EXPECT_EQ(Status("ptApply_Click"), "PivotTable updated — zones are built from the source headers automatically.");
  // a closed panel stays closed when its pivot's cells are clicked
  EXPECT_FALSE(shown(Event("ptClose_Click")));
  EXPECT_FALSE(shown(Event("Sheet_CellSelect", {2, 4})));
  EXPECT_TRUE(shown(Event("mPivotFields_Click")));
  // resized by its grip inside the window, never below 380 x 582; the
  // lists share what the fixed 370 px leave
  struct Size {
    json drag;
    json panel, fields, rows;  // x, y, w, h
  } sizes[] = {
      {{5000, 5000}, {0, 0, 1200, 800}, {12, 56, 1176, 127}, {12, 479, 1176, 75}},
      {{-5000, -5000}, {0, 0, 380, 582}, {12, 56, 356, 62}, {12, 340, 356, 38}},
  };
  for (const Size& z : sizes) {
    json p = Event("PtResize", z.drag)["props"];
    for (auto [name, want] : {std::pair{"ptPanel", z.panel}, {"ptFields", z.fields}, {"ptRows", z.rows}})
      EXPECT_EQ(json({p[name]["x"], p[name]["y"], p[name]["w"], p[name]["h"]}), want) << name << z.drag;
  }
  // typing into a pivot cell is refused
  EXPECT_EQ(Status("Sheet_CellEdit", {2, 5, "99"}),
            "PivotTable cells refresh from the source — use the Fields panel or edit the table.");
  Click(0, 9);
  boxes->clear();
  Event("mPivotFields_Click");
  ASSERT_EQ(boxes->size(), 1u);
  EXPECT_EQ((*boxes)[0][0], "Click a PivotTable cell first, or create one with Data ▸ PivotTable…");
}

TEST_F(DataEvents, CopyPasteAndTranspose) {
  Write({{"A1", "1"}, {"B1", "=A1*2"}, {"A2", "x"}});
  Drag(0, 1, 1, 2);
  Event("mCopy_Click");
  Click(3, 5);
  Event("mPaste_Click");  // the internal block: formulas follow
  EXPECT_EQ(Cells("D5:E6"), json::parse(R"([[1,2],["x",""]])"));
  EXPECT_EQ(Formulas("E5"), json::parse(R"({"E5":"=D5*2"})"));
  // text from another program is pasted as typed, tabs to the right
  Click(0, 8);
  Event("Sheet_PasteFromClipboard", {"7\t\u201cq\u201d\n8\n"});
  EXPECT_EQ(Cells("A8:B9"), json::parse(R"([[7,"\"q\""],[8,""]])"));
  Drag(0, 1, 1, 2);
  Event("mTranspose_Click");  // values, mirrored
  EXPECT_EQ(Cells("A1:B2"), json::parse(R"([[1,"x"],[2,""]])"));
  EXPECT_EQ(Formulas("A1:B2"), json::object());
}

// A pivot given to the sheet the way a saved workbook carries it.
class PivotSpecs : public DataEvents {
 protected:
  json Render(const json& spec) {
    const std::string book = dir_ + "/pivot.sarnet";
    EXPECT_EQ(Tool("save", {{"path", book}})["ok"], true);
    json doc;
    {
      std::ifstream in(book);
      in >> doc;
    }
    // The previous output goes: a spec given this way has no extent for
    // the next render to clear.
    for (char c = 'H'; c <= 'M'; ++c)
      for (int r = 1; r <= 9; ++r) doc["sheets"]["Sheet1"]["raw"].erase(std::string(1, c) + std::to_string(r));
    doc["sheets"]["Sheet1"]["pivots"] = {{"H1", spec}};
    std::ofstream(book) << doc.dump();
    EXPECT_EQ(Tool("open", {{"path", book}})["ok"], true);
    return Cells("H1:M9");
  }
};

TEST_F(PivotSpecs, AggregationsOverBlanksAndTexts) {
  Write(kSales);
  struct Case {
    const char* agg;
    json east_north_west_total;  // column I, rows 2 to 5
  } cases[] = {
      {"sum", json::parse("[[5],[0],[7],[12]]")},
      {"count", json::parse("[[3],[1],[1],[5]]")},  // blanks and texts are records too
      {"countnums", json::parse("[[1],[0],[1],[2]]")},
      {"average", json::parse(R"([[5],["#DIV/0!"],[7],[6]])")},
      {"max", json::parse("[[5],[0],[7],[7]]")},
      {"distinct", json::parse("[[2],[1],[1],[4]]")},
      {"pct", json::parse("[[41.67],[0],[58.33],[100]]")},
  };
  for (const Case& c : cases) {
    json got = Render({{"src", {0, 1, 2, 6}}, {"rows", {"Region"}}, {"values", {{{"f", "Qty"}, {"agg", c.agg}}}}});
    json col = json::array();
    for (int r = 1; r <= 4; ++r) col.push_back(json::array({got[r][1]}));
    EXPECT_EQ(col, c.east_north_west_total) << c.agg;
  }
}

TEST_F(PivotSpecs, NestedRowsColumnsFiltersAndRanks) {
  Write(kSales);
  json got = Render({{"src", {0, 1, 2, 6}}, {"rows", {"Kind", "Region"}}, {"values", {{{"f", "Qty"}, {"agg", "sum"}}}}});
  // a subtotal row for each outer item before its children
  EXPECT_EQ(got[0], json::parse(R"(["Kind","Region","Sum of Qty","","",""])"));
  EXPECT_EQ(got[1], json::parse(R"(["a","",5,"","",""])"));
  EXPECT_EQ(got[2], json::parse(R"(["a","East",5,"","",""])"));
  EXPECT_EQ(got[3], json::parse(R"(["a","North",0,"","",""])"));
  EXPECT_EQ(got[4], json::parse(R"(["b","",7,"","",""])"));
  EXPECT_EQ(got[7], json::parse(R"(["Grand Total","",12,"","",""])"));
  // collapsing an outer item hides its children
  Event("Sheet_PivotExpandClick", {1, 7, "a"});
  EXPECT_EQ(Cells("H3:J4"), json::parse(R"([["b","",7],["b","East",0]])"));
  // a column field with a Grand Total column
  got = Render({{"src", {0, 1, 2, 6}}, {"rows", {"Region"}}, {"cols", {"Kind"}},
                {"values", {{{"f", "Qty"}, {"agg", "sum"}}}}});
  EXPECT_EQ(got[0], json::parse(R"(["Kind","a","b","","",""])"));
  EXPECT_EQ(got[1], json::parse(R"(["Region","a","b","Grand Total","",""])"));
  EXPECT_EQ(got[2], json::parse(R"(["East",5,0,5,"",""])"));
  EXPECT_EQ(got[5], json::parse(R"(["Grand Total",5,7,12,"",""])"));
  // Top 2 by row total keeps East and West; ranks share the first place
  Write({{"B5", "7"}});
  got = Render({{"src", {0, 1, 2, 6}}, {"rows", {"Region"}}, {"vfilt", {{"op", "top"}, {"n", 2}}},
                {"values", {{{"f", "Qty"}, {"agg", "sum"}}, {{"f", "Qty"}, {"agg", "rankd"}}}}});
  EXPECT_EQ(got[0], json::parse(R"(["Region","Sum of Qty","Rank of Qty","","",""])"));
  EXPECT_EQ(got[1], json::parse(R"(["East",12,1,"","",""])"));
  EXPECT_EQ(got[2], json::parse(R"(["West",7,2,"","",""])"));
  EXPECT_EQ(got[3], json::parse(R"(["Grand Total",19,"","","",""])"));
}

TEST_F(PivotSpecs, DateFieldsAndItemOrder) {
  Write({{"A1", "Date"}, {"B1", "Qty"}, {"A2", "3/02/2024"}, {"B2", "1"}, {"A3", "2024-01-15"}, {"B3", "2"},
         {"A4", "12/31/2023"}, {"B4", "4"}});
  json got = Render({{"src", {0, 1, 1, 4}}, {"rows", {"Quarters (Date)"}}, {"values", {{{"f", "Qty"}, {"agg", "sum"}}}}});
  EXPECT_EQ(Cells("H1:I4"), json::parse(R"j([["Quarters (Date)","Sum of Qty"],["Qtr1",3],["Qtr4",4],["Grand Total",7]])j"));
  got = Render({{"src", {0, 1, 1, 4}}, {"rows", {"Date"}}, {"values", {{{"f", "Qty"}, {"agg", "sum"}}}}});
  EXPECT_EQ(Cells("H2:H4"), json::parse(R"([["12/31/2023"],["1/15/2024"],["3/2/2024"]])"));
}

TEST_F(PivotSpecs, PivotChartReadsTheRenderedCells) {
  Write(kSales);
  Calls boxes = Host("msgbox");
  struct Case {
    json spec;
    json cats;
    json labels, x, h;  // per series
  } cases[] = {
      {{{"src", {0, 1, 2, 6}}, {"rows", {"Region"}}, {"values", {{{"f", "Qty"}, {"agg", "sum"}}}}},
       {"East", "North", "West"}, {"Sum of Qty"}, {{0, 1, 2}}, {{5, 0, 7}}},
      // column items are the series, up to the Grand Total column
      {{{"src", {0, 1, 2, 6}}, {"rows", {"Region"}}, {"cols", {"Kind"}}, {"values", {{{"f", "Qty"}, {"agg", "sum"}}}}},
       {"East", "North", "West"}, {"a", "b"}, {{-0.2, 0.8, 1.8}, {0.2, 1.2, 2.2}}, {{5, 0, 0}, {0, 0, 7}}},
      // a value that is not a number (an average over no numbers) counts 0
      {{{"src", {0, 1, 2, 6}}, {"rows", {"Region"}}, {"values", {{{"f", "Qty"}, {"agg", "average"}}}}},
       {"East", "North", "West"}, {"Average of Qty"}, {{0, 1, 2}}, {{5, 0, 7}}},
  };
  for (const Case& c : cases) {
    Render(c.spec);
    Click(7, 3);
    EXPECT_EQ(Status("mPivotChart_Click"), "PivotChart: row items on the axis, columns as series.") << c.spec;
    json got = json::parse(Event("McpCall", {"sheets", "{}"})["vals"]["ChartView"].get<std::string>());
    EXPECT_EQ(got["title"], "PivotChart");
    EXPECT_EQ(got["xcats"], c.cats);
    EXPECT_EQ(got["legend"], c.labels.size() > 1);
    ASSERT_EQ(got["series"].size(), c.labels.size());
    for (size_t i = 0; i < c.labels.size(); ++i) {
      const json& s = got["series"][i];
      EXPECT_EQ(s["label"], c.labels[i]);
      EXPECT_EQ(s["h"], c.h[i]);
      for (size_t j = 0; j < c.x[i].size(); ++j) EXPECT_NEAR(s["x"][j].get<double>(), c.x[i][j].get<double>(), 1e-9);
      EXPECT_NEAR(s["w"].get<double>(), 0.8 / c.labels.size(), 1e-9);
    }
    Event("mChartDelete_Click");
  }
  // a pivot whose values are all 0 has nothing to chart
  Render({{"src", {0, 1, 2, 6}}, {"rows", {"Kind"}}, {"values", {{{"f", "Region"}, {"agg", "sum"}}}}});
  Click(7, 2);
  boxes->clear();
  Event("mPivotChart_Click");
  ASSERT_EQ(boxes->size(), 1u);
  EXPECT_EQ((*boxes)[0][0], "No numeric pivot values to chart — add a value field first.");
  Click(0, 1);
  boxes->clear();
  Event("mPivotChart_Click");
  ASSERT_EQ(boxes->size(), 1u);
  EXPECT_EQ((*boxes)[0][0], "Click a PivotTable cell first.");
}

TEST_F(DataEvents, AutoFillSeries) {
  struct Case {
    json seeds;
    json want;
  } cases[] = {
      {{"1", "3"}, {5, 7, 9, 11}},
      {{"1", "2", "4"}, {1, 2, 4, 1}},
      {{"5"}, {5, 5, 5, 5}},
      {{"Mon"}, {"Tue", "Wed", "Thu", "Fri"}},
      {{"MON"}, {"TUE", "WED", "THU", "FRI"}},
      {{"Jan", "Mar"}, {"May", "Jul", "Sep", "Nov"}},
      {{"Q3"}, {"Q4", "Q1", "Q2", "Q3"}},
      {{"Item 9"}, {"Item 10", "Item 11", "Item 12", "Item 13"}},
      {{"A007"}, {"A008", "A009", "A010", "A011"}},
      {{"1st"}, {"2st", "3st", "4st", "5st"}},
      {{"=A1"}, {"", "", "", ""}},  // formulas are copied (checked below)
  };
  int col = 1;
  for (const Case& c : cases) {
    json cells = json::object();
    for (size_t i = 0; i < c.seeds.size(); ++i)
      cells[std::string(1, static_cast<char>('A' + col)) + std::to_string(i + 1)] = c.seeds[i];
    Write(cells);
    int n = static_cast<int>(c.seeds.size());
    EXPECT_EQ(Status("Sheet_FillTo", {0, col, n - 1, col, n + 3, col}),
              "Filled — series continue (numbers, dates, days, months, Item 1); formulas re-offset.");
    json got = json::array();
    std::string letter(1, static_cast<char>('A' + col));
    for (const json& row : Cells(letter + std::to_string(n + 1) + ":" + letter + std::to_string(n + 4))) got.push_back(row[0]);
    if (c.seeds[0] != "=A1") {
      EXPECT_EQ(got, c.want) << c.seeds;
    }
    ++col;
  }
  EXPECT_EQ(Formulas("L2:L3"), json::parse(R"({"L2":"=A2","L3":"=A3"})"));
  // a date-formatted serial steps one day; a "$" reference stays
  Write({{"Z1", "45000"}, {"Y1", "=$A$1"}});
  Macro("Cell('Z1').number('date')");
  Event("Sheet_FillTo", {0, 25, 0, 25, 2, 25});
  Event("Sheet_FillTo", {0, 24, 0, 24, 1, 24});
  EXPECT_EQ(Cells("Z2:Z3"), json::parse("[[45001],[45002]]"));
  EXPECT_EQ(Formulas("Y2"), json::parse(R"({"Y2":"=$A$1"})"));
}

TEST_F(DataEvents, FillDownFillSeriesAndAutoSum) {
  Write({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"B1", "=A1*2"}});
  Click(1, 1);
  Event("mFillDown_Click");  // as far as the data beside it reaches
  EXPECT_EQ(Cells("B1:B4"), json::parse(R"([[2],[4],[6],[""]])"));
  Click(0, 4);
  Event("mAutoSum_Click");
  EXPECT_EQ(Formulas("A4"), json::parse(R"j({"A4":"=SUM(A1:A3)"})j"));
  Write({{"D1", "2"}, {"D2", "2.5"}});
  Drag(3, 1, 3, 5);
  Event("mFillSeries_Click");
  EXPECT_EQ(Cells("D1:D5"), json::parse("[[2],[2.5],[3],[3.5],[4]]"));
  Write({{"F1", "x"}, {"F2", "1"}, {"F3", "2"}});
  Click(5, 4);
  Event("mAutoSum_Click");
  EXPECT_EQ(Formulas("F4"), json::parse(R"j({"F4":"=SUM(F2:F3)"})j"));  // stops at the text
}

TEST_F(DataEvents, PasteSpecialOperations) {
  Write({{"A1", "3"}, {"C1", "5"}, {"C2", "=B9"}, {"C3", "7"}, {"A4", "word"}, {"C4", "2"}, {"C5", "8"}});
  struct Case {
    int src_row;
    int dst_row;
    const char* op;
    json raw;  // the target's raw text afterwards
  } cases[] = {
      {1, 1, "add", "8"},
      {1, 2, "add", "=(B9)+(3)"},
      {4, 4, "add", "word"},          // text onto a number pastes the text
      {6, 5, "divide", "#DIV/0!"},    // dividing by an empty source cell
      {1, 3, "multiply", "21"},
  };
  for (const Case& c : cases) {
    Click(0, c.src_row);
    Event("mCopy_Click");
    Click(2, c.dst_row);
    Event("_paste_special", {"values", c.op, false, false});
    std::string key = "C" + std::to_string(c.dst_row);
    json f = Formulas(key);
    json got = f.contains(key) ? f[key] : Cells(key)[0][0];
    if (got.is_number()) got = got.dump();
    EXPECT_EQ(got, c.raw) << c.op << " onto " << key;
  }
}

TEST_F(DataEvents, PasteSpecialDialogTakesTheBlockOrAnotherProgramsText) {
  // The system clipboard, as the host keeps it.
  auto clip = std::make_shared<std::string>();
  Host("getClipboardText", [clip](const std::vector<std::string>&) { return Text(*clip); });
  Host("setClipboardText", [clip](const std::vector<std::string>& a) {
    *clip = a.empty() ? "" : a[0];
    return object::Value();
  });
  Write({{"A1", "3"}, {"B1", "4"}, {"C5", "5"}});
  struct Case {
    std::string copy;     // the block copied in the book ("" for none)
    std::string outside;  // text another program copied after it ("" for none)
    std::string msg;
    bool ok, link;
  } cases[] = {
      {"", "", "Nothing is copied yet. Select cells, push ⌘C, then open Paste Special again.", false, false},
      {"A1:B1", "", "2 cells copied in Sarnet. They go to C5 and to its right and below.", true, true},
      {"B1", "", "1 cell copied in Sarnet. They go to C5 and to its right and below.", true, true},
      {"A1:B1", "x\t=1+1\n", "2 cells copied from another app (values only). They go to C5 and to its right and below.",
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    if (!c.copy.empty()) {
      if (c.copy.size() > 2) Drag(0, 1, 1, 1); else Click(1, 1);
      Event("mCopy_Click");
    }
    if (!c.outside.empty()) *clip = c.outside;
    Click(2, 5);
    json d = Event("mPasteSpecial_Click");
    EXPECT_EQ(d["vals"]["pzMsg"], c.msg);
    EXPECT_TRUE(d["props"]["pzPanel"]["vi"]);
    EXPECT_EQ(d["props"]["pzOK"]["en"], c.ok);
    EXPECT_EQ(d["props"]["pzLink"]["en"], c.link);
    Event("pzCancel_Click");
  }
  // values of A1:B1 added, transposed: down from C5
  *clip = "";
  Drag(0, 1, 1, 1);
  Event("mCopy_Click");
  Click(2, 5);
  Event("mPasteSpecial_Click");
  json d = Fire("pzOK_Click", {{"pzWhat", "Values"}, {"pzOp", "Add"}, {"pzSkip", "false"}, {"pzTranspose", "true"}});
  EXPECT_FALSE(d["props"]["pzPanel"]["vi"]);
  EXPECT_EQ(Cells("C5:D6"), json::parse("[[8,\"\"],[4,\"\"]]"));
  // Paste Link refers to the copied cell
  Click(1, 1);
  Event("mCopy_Click");
  Click(2, 9);
  Event("mPasteSpecial_Click");
  Event("pzLink_Click");
  EXPECT_EQ(Formulas("C9"), json::parse(R"({"C9":"=B1"})"));
  EXPECT_EQ(Cells("C9"), json::parse("[[4]]"));
}

TEST_F(DataEvents, HistogramAndDescriptiveStatistics) {
  json cells = {{"A1", "v"}};
  for (int i = 1; i <= 10; ++i) cells["A" + std::to_string(i + 1)] = std::to_string(i);
  Write(cells);
  Drag(0, 1, 0, 11);
  EXPECT_EQ(Status("mHistogram_Click"),
            "Histogram of A2:A11 in C1:D6 — select it and Insert ▸ Chart for a bar chart.");
  EXPECT_EQ(Cells("C1:D6"),
            json::parse(R"j([["Bin (up to)","Frequency"],[2.8,2],[4.6,2],[6.4,2],[8.2,2],[10,2]])j"));
  EXPECT_EQ(Status("mDescStats_Click"), "Descriptive statistics in F1:G14 — live formulas over the selection.");
  EXPECT_EQ(Cells("F1:G2"), json::parse(R"([["v",""],["Mean",5.5]])"));
  EXPECT_EQ(Cells("F14:G14"), json::parse(R"([["Count",10]])"));
}

TEST_F(DataEvents, SubtotalRowsAndCellCommands) {
  Write({{"A1", "Key"}, {"B1", "N"}, {"A2", "A"}, {"B2", "1"}, {"A3", "A"}, {"B3", "2"}, {"A4", "B"}, {"B4", "5"}});
  Click(0, 2);
  Event("mSubtotal_Click");
  EXPECT_EQ(Cells("A2:B6"), json::parse(R"([["A",1],["A",2],["A Total",3],["B",5],["B Total",5]])"));
  Write({{"D1", "=2.5"}, {"D2", "=\"007\""}, {"E1", "  big   tea "}, {"E2", "=LOWER(\"X\")"}});
  Drag(3, 1, 4, 2);
  Event("mFormulasToValues_Click");
  Event("mTrimSpaces_Click");
  Event("mUpper_Click");
  EXPECT_EQ(Cells("D1:E2"), json::parse(R"([[2.5,"BIG TEA"],["007","X"]])"));
  EXPECT_EQ(Formulas("D1:E2"), json::object());  // the formulas became values; 007 stays a text
}

TEST_F(DataEvents, LinkedDatabaseFunctions) {
  std::string path = File("sales.csv", "sku,price,country,amount\n5,9.5,Romania,10\n6,3,Spain,20\n7,4,Romania,5\n");
  // before linking, an unknown alias is #N/A
  EXPECT_EQ(Eval(R"(=DBROWS("sales"))"), "#N/A");
  EXPECT_EQ(Status("_db_link_named", {path, "sales"}).rfind("Linked \"sales\" → sales.csv (3 rows).", 0), 0u);
  struct Case {
    const char* formula;
    json want;
  } cases[] = {
      {R"(=DBROWS("sales"))", 3},
      {R"(=DBLOOKUP("sales","sku",5,"price"))", 9.5},
      {R"(=DBLOOKUP("sales","sku",5.0,"country"))", "Romania"},
      {R"(=DBLOOKUP("sales","sku",99,"price"))", ""},
      {R"(=DBSUM("sales","amount"))", 35},
      {R"(=DBSUM("sales","amount","country","Romania"))", 15},
      {R"(=DBSUM("sales","amount","country","Romania","x"))", 15},  // a lone last argument is ignored
      {R"(=DBCOUNT("sales","amount","country","Spain"))", 1},
      {R"(=DBMAX("sales","amount","country","Romania"))", 10},
      {R"(=DBSUM("sales","amount","country","x' OR '1'='1"))", 0},  // a value, never query text
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.formula), c.want) << c.formula;
}

TEST_F(DataEvents, BadDatabaseFilesLeaveTheWorkbookUnchanged) {
  std::string corrupt = File("broken.kdt", "this is not a saved table");
  struct Case {
    std::string path;
  } cases[] = {{dir_ + "/missing.csv"}, {corrupt}};
  for (const Case& c : cases) {
    Event("_db_link_named", {c.path, "bad"});
    EXPECT_EQ(Eval(R"(=DBROWS("bad"))"), "#N/A") << c.path;
  }
  Event("_db_link_named", {dir_ + "/x.csv", "no good"});  // not a simple name
  EXPECT_EQ(Eval(R"(=DBROWS("no good"))"), "#N/A");
}

TEST_F(DataEvents, LargeCsvOpensAsADataTable) {
  std::string text = "id,city,day\n";
  const char* cities[] = {"Oslo", "Rome", "Lima"};
  for (int i = 0; i < 200000; ++i)
    text += std::to_string(i) + "," + cities[i % 3] + ",2024-12-" + std::to_string(28 + i % 4) + "\n";
  std::string path = File("big.csv", text);
  EXPECT_EQ(Status("_csv_import", {path}),
            "Big CSV — opened as a READ-ONLY Data Table instead of the sheet.  Data Table: 200,000 of 200,000 rows"
            " · click a header to sort · Data ▸ Filter for filters");
  EXPECT_EQ(Tool("sheets", json::object())["sheets"][0]["cells"], 0);  // the sheet is untouched
  EXPECT_EQ(Status("Sheet_CellSelect", {0, 1}),
            "Data Table: 200,000 of 200,000 rows · sorted by city ↑ · click a header to sort · Data ▸ Filter for filters");
  EXPECT_EQ(Status("_dt_list_filter", {"city", json::array({"Rome"})}).rfind("Data Table: 66,667 of 200,000 rows", 0), 0u);
  Event("mClearFilter_Click");
  // the ISO week 2025-W01 runs from 30 December 2024 to 5 January 2025
  EXPECT_EQ(Status("_dt_cond_apply", {"day", "2025-W01"}).rfind("Data Table: 100,000 of 200,000 rows", 0), 0u);
  // conditions add up: ids 199990 to 199999 of that week
  EXPECT_EQ(Status("_dt_cond_apply", {"id", ">= 199990"}),
            "Data Table: 6 of 200,000 rows · sorted by city ↑ · filtered · click a header to sort · Data ▸ Filter for filters");
  EXPECT_EQ(Status("Sheet_FillTo", {0, 0, 0, 0, 3, 0}).rfind("Data Table: ", 0), 0u);  // nothing in the mode
  EXPECT_EQ(Status("mDtClose_Click"), "Data table closed — back to the sheet.");
  // the table was linked under its base name
  EXPECT_EQ(Eval(R"(=DBROWS("big"))"), 200000);
}

TEST_F(DataEvents, TypingIntoADataTableEditsTheTableWithItsOwnUndo) {
  std::string path = File("cities.csv", "id,city\n1,Oslo\n2,Rome\n3,Lima\n");
  Event("_dt_open", {path});
  Calls rows = Host("setDataRows");
  // The grid row the table sends for view row `row` (1-based), as shown.
  auto shown = [&](int row) {
    rows->clear();
    Event("Sheet_RowsNeeded", {row, row + 1});
    return rows->empty() ? std::string() : rows->back()[1];
  };
  EXPECT_EQ(Status("Sheet_CellEdit", {0, 1, "Town"}), "Headers are not editable.");
  EXPECT_NE(shown(1).find("'1', 'Oslo'"), std::string::npos);
  EXPECT_EQ(Status("Sheet_CellEdit", {2, 1, "Paris"}),
            "Data Table: 3 of 3 rows · edited (Save Table As… to keep) · click a header to sort · Data ▸ Filter for filters");
  EXPECT_NE(shown(2).find("'2', 'Paris'"), std::string::npos);
  EXPECT_EQ(Tool("sheets", json::object())["sheets"][0]["cells"], 0);  // the sheet underneath is untouched
  // Undo finds the edited row by its place in the table, not in the view:
  // after a sort by city it is the first row shown.
  Event("Sheet_CellSelect", {0, 1});
  EXPECT_NE(shown(3).find("'2', 'Paris'"), std::string::npos);
  EXPECT_EQ(Status("mUndo_Click").rfind("Undid the table edit.  Data Table: 3 of 3 rows", 0), 0u);
  EXPECT_NE(shown(3).find("'2', 'Rome'"), std::string::npos);
  EXPECT_EQ(Status("mRedo_Click").rfind("Redid the table edit.", 0), 0u);
  EXPECT_NE(shown(3).find("'2', 'Paris'"), std::string::npos);
  Event("mUndo_Click");
  EXPECT_EQ(Status("mUndo_Click"), "Nothing to undo.");
}

TEST_F(DataEvents, RefreshDatabaseLinksRereadsTheFilesOnTimerTicks) {
  std::string path = File("stock.csv", "sku,qty\na,1\nb,2\n");
  Event("_db_link_named", {path, "stock"});
  Write({{"A1", R"(=DBSUM("stock","qty"))"}, {"A2", R"(=DBROWS("stock"))"}});
  EXPECT_EQ(Cells("A1:A2"), json::parse("[[3],[2]]"));
  File("stock.csv", "sku,qty\na,10\nb,20\nc,30\n");
  Event("mRefreshDb_Click");
  // The loader runs one step per tick of its timer, which the headless
  // preview never fires: the test ticks it until the closing message.
  std::string status;
  for (int tick = 0; tick < 2000 && status.rfind("Re-read", 0) != 0; ++tick) {
    if (tick) usleep(2000);
    status = Status("_load_step");
  }
  EXPECT_EQ(status, "Re-read 1 linked database(s) from disk and recalculated.");
  EXPECT_EQ(Cells("A1:A2"), json::parse("[[60],[3]]"));
}

}  // namespace
