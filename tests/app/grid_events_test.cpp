// The grid view, the format commands, conditional formats and the row and
// column menus, driven as the desktop drives them: grid and menu events fired
// at the headless preview of the shipped application document. What the grid
// is sent (setData, setDataRows and the other grid calls) is recorded in
// place of the host functions, which draw nothing headless.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "app/app_paths.h"

namespace {

using nlohmann::json;

// Script-side recorders of the grid host functions: full sends replace the
// rows, row patches are laid over them.
const char* kRecorders = R"(
_t = {"rows": None, "patch": {}, "paged": [], "cls": {}, "freeze": None, "lists": {}, "sizes": {}}
def setData(name, rows):
    if name == "Sheet":
        _t["rows"] = rows
        _t["patch"] = {}
    else:
        _t["lists"][name] = rows
def setDataRows(name, rows):
    _t["patch"].update(rows)
def setGridRows(name, n, paged):
    _t["paged"].append([n, paged])
def setControlClass(name, cls, on):
    _t["cls"][cls] = bool(on)
def setFreeze(name, r, c):
    _t["freeze"] = [r, c]
def setColumnWidths(name, text):
    _t["sizes"]["colw"] = json.loads(text)
def setRowHeights(name, text):
    _t["sizes"]["rowh"] = json.loads(text)
def setHiddenColumns(name, text):
    _t["sizes"]["hidcols"] = json.loads(text)
def _t_cells(keys):
    out = {}
    for k in json.loads(keys):
        c, r = _split(k)
        row = _t["patch"].get(str(r - 1))
        if row is None and _t["rows"] is not None and r - 1 < len(_t["rows"]):
            row = _t["rows"][r - 1]
        out[k] = None if row is None else row[c]
    return json.dumps(out)
def _t_view():
    rows = _t["rows"] or []
    return json.dumps([_t["patch"].get(str(r), rows[r]) for r in range(len(rows))])
def _t_slow():
    # The rows the grid holds, drawn the slow way: every cell by the
    # general cell path.
    n = len(_t["rows"] or [])
    return json.dumps([[_build_cell(r, c, _COLL[c] + str(r + 1)) for c in range(NCOLS)] for r in range(n)])
def _t_state():
    return json.dumps({"sent": None if _t["rows"] is None else len(_t["rows"]), "patch": sorted(_t["patch"]),
                       "paged": _t["paged"], "cls": _t["cls"], "freeze": _t["freeze"], "lists": _t["lists"],
                       "sizes": _t["sizes"]})
)";

// Tests fire an event, which runs a handler of the application, and then look in one of two
// places. Shown, Shown1 and State tell what the grid was sent, as the script recorders kept it in
// _t; Sheet1 tells what the workbook stores. The two differ on purpose: a stored fill "#ffc7ce"
// reaches the grid as a tint, and a stored number format reaches it as finished text. p_, dir_,
// Fire, Tool, Host, Reopen and Cells come from the base class.
class GridEvents : public app_test::AppEvents {
 protected:
  // The base set-up must come first, since the recorders are run in the engine that p_ owns. They
  // define script functions under the names of the grid calls, so later sends land in _t. A failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    AppEvents::SetUp();
    ASSERT_FALSE(p_->engine().Run(kRecorders).is_error());
  }
  // Sends no control values. A handler that reads a box, such as fontSize_Change, needs Fire with
  // the box's value instead.
  json Event(const std::string& handler, const json& args = json::array()) {
    return Fire(handler, json::object(), args);
  }
  // Reads the status text out of the event's reply. A reply without a status text makes get throw,
  // which fails the test, so use this for commands that are expected to report something.
  std::string Status(const std::string& handler, const json& vals = json::object()) {
    return Fire(handler, vals)["vals"]["statusBar"].get<std::string>();
  }
  json Write(const json& cells) { return Tool("write", {{"cells", cells}}); }
  // Turns a key into the 0-based row and column the event takes: "D12" becomes row 11, column 3.
  // One column letter is assumed; with "AB1" the rest, "B1", is not a number and stoi throws.
  void Click(const std::string& key) {
    int col = key[0] - 'A';
    Event("Sheet_CellSelect", {std::stoi(key.substr(1)) - 1, col});
  }
  // A block given by its corners' keys (single-letter columns).
  void Drag(const std::string& a, const std::string& b) {
    // The arguments go as first row, first column, last row, last column, all 0-based: "A1" and
    // "C2" give 0, 0, 1, 2. The corners are passed on in the order given, without sorting.
    Event("Sheet_RangeSelect", {std::stoi(a.substr(1)) - 1, a[0] - 'A', std::stoi(b.substr(1)) - 1, b[0] - 'A'});
  }
  // Calls a script function that returns JSON text, as the _t_ functions do, and parses that text.
  // A script error is recorded as a failure and null comes back, so the comparison that follows
  // fails too instead of reading a missing result.
  json Script(const std::string& fn, const std::vector<object::Value>& args = {}) {
    auto r = p_->engine().Call(fn, object::Args(args.data(), args.size()));
    EXPECT_FALSE(r.is_error()) << fn;
    if (r.is_error()) return nullptr;
    return json::parse(velmar::DisplayText(r.value()));
  }
  // The records the grid holds now for these cells.
  json Shown(const std::vector<std::string>& keys) { return Script("_t_cells", {Text(json(keys).dump())}); }
  // An undecorated cell comes back as a bare string, a decorated one as an object with its text
  // under "v". Null means that the grid holds no such row: it is neither in the patches nor among
  // the rows of the last full send.
  json Shown1(const std::string& key) { return Shown({key})[key]; }
  // The patch list holds 0-based row numbers as strings, sorted as text, so "10" would stand
  // before "2". A full send empties it; an empty list after a change therefore tells that the
  // whole view was sent again.
  json State() { return Script("_t_state"); }
  // Answers the next prompts with `text`.
  Calls Answer(const std::string& text) {
    return Host("inputbox", [text](const std::vector<std::string>&) { return Text(text); });
  }
  // The live sheet as the saved workbook holds it.
  json Sheet1() {
    // Goes through a real save, so what is compared is what a file would hold and not the state in
    // memory. The same file is written again at each call; the returned JSON is a copy, so two
    // calls can be compared as before and after.
    const std::string book = dir_ + "/grid.sarnet";
    EXPECT_EQ(Tool("save", {{"path", book}})["ok"], true);
    json doc;
    std::ifstream in(book);
    in >> doc;
    return doc["sheets"]["Sheet1"];
  }
};

// Each case gets a row of its own in column D, so formats do not leak from one case into the next.
// The row is the case's place in the table, and the checks of D4, D13, D16 and D17 at the end rely
// on it: a case inserted above them shifts those keys.
TEST_F(GridEvents, FormatCommandsShowInTheCellRecord) {
  // The expected record is a bare string when no style is left on the cell. A cell with just a
  // number format is still an object, holding nothing but "v", because it has a style even though
  // none of it is sent.
  struct Case {
    const char* value;
    std::vector<std::string> commands;
    json shown;
  } cases[] = {
      {"5", {"mBold_Click"}, {{"bold", true}, {"v", "5"}}},
      {"5", {"mItalic_Click", "mUnderline_Click", "mStrike_Click"},
       {{"italic", true}, {"underline", true}, {"strike", true}, {"v", "5"}}},
      {"5", {"mWrap_Click", "mRotate_Click"}, {{"wrap", true}, {"rotate", true}, {"v", "5"}}},
      {"5", {"mBold_Click", "mBold_Click"}, "5"},  // a style left empty is removed
      {"7", {"mAlignCenter_Click", "mAlignTop_Click"}, {{"align", "center"}, {"valign", "top"}, {"v", "7"}}},
      {"7", {"mAlignLeft_Click", "mAlignRight_Click"}, {{"align", "right"}, {"v", "7"}}},
      // number formats replace the text and are not sent themselves
      {"1234.5", {"mFmtCurrency_Click"}, {{"v", "$1,234.50"}}},
      {"1234.5", {"mFmtCurrency_Click", "mFmtCurrency_Click"}, "1234.5"},
      {"1234.5", {"mFmtComma_Click"}, {{"v", "1,234.50"}}},
      {"0.25", {"mFmtPercent_Click"}, {{"v", "25.0%"}}},
      {"0.5", {"mFmtPercent_Click", "mDecInc_Click"}, {{"v", "50.00%"}}},
      {"0.5", {"mFmtPercent_Click", "mFmtGeneral_Click"}, "0.5"},
      {"3.14159", {"mDecDec_Click"}, {{"v", "3.1416"}}},
      {"3.14159", {"mDecInc_Click"}, {{"v", "3.141590"}}},
      {"12", {"mDecInc_Click"}, {{"v", "12.0"}}},
      // fixed-point formatting rounds the stored float half to even
      {"1234.5", {"mFmtCurrency_Click", "mDecDec_Click", "mDecDec_Click"}, {{"v", "$1,234"}}},
      {"2", {"mFmtCustom_Click"}, {{"v", "2.00"}}},  // the prompt's default code 0.00
      {"x", {"mFontGrow_Click", "mFontGrow_Click"}, {{"fs", 14}, {"v", "x"}}},
      {"x", {"mFontShrink_Click"}, {{"fs", 11}, {"v", "x"}}},
      {"x", {"mIndentInc_Click", "mIndentInc_Click", "mIndentDec_Click"}, {{"indent", 1}, {"v", "x"}}},
      {"x", {"mIndentInc_Click", "mIndentDec_Click"}, "x"},
      // fills known to the themes become tints; their own text colours go
      {"x", {"mHighlight_Click"}, {{"bg", "rgba(255,214,10,.28)"}, {"v", "x"}}},
      {"x", {"mHighlight_Click", "mHighlight_Click"}, "x"},
      {"x", {"mFillColor_Click"}, {{"bg", "rgba(255,214,10,.28)"}, {"v", "x"}}},
      {"x", {"mTextColor_Click"}, {{"fg", "#000000"}, {"v", "x"}}},
      {"x", {"mStyleGood_Click"}, {{"bg", "rgba(76,175,80,.26)"}, {"v", "x"}}},
      {"x", {"mStyleBad_Click"}, {{"bg", "rgba(230,70,70,.24)"}, {"v", "x"}}},
      {"x", {"mStyleNeutral_Click"}, {{"bg", "rgba(245,190,60,.26)"}, {"v", "x"}}},
      {"x", {"mStyleNote_Click"}, {{"bg", "rgba(255,214,10,.16)"}, {"italic", true}, {"v", "x"}}},
      {"x", {"mStyleHeading_Click"}, {{"bold", true}, {"fg", "var(--kr-link)"}, {"underline", true}, {"v", "x"}}},
      {"x", {"mStyleTotal_Click"}, {{"bold", true}, {"border", "1px solid #888"}, {"v", "x"}}},
  };
  int row = 1;
  for (const Case& c : cases) {
    const std::string key = "D" + std::to_string(row++);
    // The value is written before the cell is selected and the commands run, as the decimal
    // commands start from the number's own digits: 12 with one decimal more shows 12.0, and
    // 3.14159 with one fewer shows 3.1416.
    Write({{key, c.value}});
    Click(key);
    for (const std::string& cmd : c.commands) Event(cmd);
    EXPECT_EQ(Shown1(key), c.shown) << c.value << " " << json(c.commands).dump();
  }
  // what the store keeps: the format itself, not its text
  json style = Sheet1()["style"];
  // 3.14159 has five decimals, and one step down stores four. The currency format starts at two
  // decimals, so D16 after two steps down stores none.
  EXPECT_EQ(style["D13"], json({{"fmt", "num:4"}}));
  EXPECT_EQ(style["D16"], json({{"fmt", "cur:0"}}));
  EXPECT_EQ(style["D17"], json({{"fmt", "custom|0.00"}}));
  // Bold switched on and off again must remove the cell's entry altogether. An empty style left
  // behind would keep the cell decorated and its record an object.
  EXPECT_FALSE(style.contains("D4"));
}

TEST_F(GridEvents, FontBoxesFollowTheActiveCell) {
  Write({{"A1", "x"}, {"A2", "y"}});
  Click("A1");
  // Click throws the reply away, so the selection is fired once more to read the font boxes out of
  // it.
  json v = Fire("Sheet_CellSelect", json::object(), {0, 0})["vals"];
  EXPECT_EQ(v["fontName"], "Default");
  EXPECT_EQ(v["fontSize"], "13");
  Fire("fontName_Change", {{"fontName", "Georgia"}});
  Fire("fontSize_Change", {{"fontSize", "20"}});
  EXPECT_EQ(Shown1("A1"), json({{"ff", "Georgia"}, {"fs", 20}, {"v", "x"}}));
  v = Fire("Sheet_CellSelect", json::object(), {1, 0})["vals"];
  // A1 was just given Georgia, yet A2 must show Default: the boxes are filled from the selected
  // cell and do not keep the last choice.
  EXPECT_EQ(v["fontName"], "Default");
  Fire("fontSize_Change", {{"fontSize", "13"}});  // what the box shows already: nothing to do
  EXPECT_EQ(Shown1("A2"), "y");
  v = Fire("Sheet_CellSelect", json::object(), {0, 0})["vals"];
  EXPECT_EQ(v["fontName"], "Georgia");
  EXPECT_EQ(v["fontSize"], "20");
  // Choosing Default takes the font name out of the style instead of storing the word, and leaves
  // the size of 20 alone.
  Fire("fontName_Change", {{"fontName", "Default"}});
  EXPECT_EQ(Shown1("A1"), json({{"fs", 20}, {"v", "x"}}));
}

// The dialog answers in capitals, while the fill stored by the Bad style is written in small
// letters. Both must come out as the same tint, so the lookup of known fills may not depend on
// case.
TEST_F(GridEvents, UpperCaseFillsAreTintedToo) {
  Host("colorDialog", [](const std::vector<std::string>&) { return Text("#FFC7CE"); });
  Write({{"A1", "x"}});
  Click("A1");
  Event("mFillColor_Click");
  EXPECT_EQ(Shown1("A1"), json({{"bg", "rgba(230,70,70,.24)"}, {"v", "x"}}));
}

TEST_F(GridEvents, ToggleDecidesFromTheFirstCellAndEachCommandIsOneUndoStep) {
  Write({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}});
  Click("A1");
  Event("mBold_Click");
  Drag("A1", "A3");
  Event("mBold_Click");  // the first is bold: bold goes from all three
  EXPECT_EQ(Shown({"A1", "A2", "A3"}), json({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}}));
  // The italic goes to A2 and A3 only, so the first undo has to give both cells back at once. The
  // second undo takes back the removal of bold, which makes A1 bold again as its own first command
  // had left it.
  Drag("A2", "A3");
  Event("mItalic_Click");
  EXPECT_EQ(Shown({"A2", "A3"}), json({{"A2", {{"italic", true}, {"v", "2"}}}, {"A3", {{"italic", true}, {"v", "3"}}}}));
  Event("mUndo_Click");
  EXPECT_EQ(Shown({"A2", "A3"}), json({{"A2", "2"}, {"A3", "3"}}));
  Event("mUndo_Click");
  EXPECT_EQ(Shown1("A1"), json({{"bold", true}, {"v", "1"}}));
}

// Two situations are covered. With both cells locked the command is refused, says so and stores
// nothing. With just A1 locked the command still runs, formats A2 and passes over A1. The second
// Reopen changes the locks alone and relies on the protection set by the first one being in the
// saved document.
TEST_F(GridEvents, LockedCellsOfAProtectedSheetKeepTheirFormat) {
  Write({{"A1", "1"}, {"A2", "2"}});
  Reopen([](json& doc) {
    doc["sheets"]["Sheet1"]["locks"] = {{"A1", true}, {"A2", true}};
    doc["sheets"]["Sheet1"]["protect"] = true;
  });
  Drag("A1", "A2");
  EXPECT_EQ(Status("mBold_Click"), "The sheet is protected: these cells are locked.");
  // The default matters: a sheet without styles may have no such entry, and contains must be asked
  // of an object.
  EXPECT_FALSE(Sheet1().value("style", json::object()).contains("A1"));
  Reopen([](json& doc) { doc["sheets"]["Sheet1"]["locks"] = {{"A1", true}}; });
  Drag("A1", "A2");
  Event("mBold_Click");
  EXPECT_EQ(Shown({"A1", "A2"}), json({{"A1", "1"}, {"A2", {{"bold", true}, {"v", "2"}}}}));
}

// The numbers in "bd" are line weights: the thick commands give 2, the others 1. Cells that end up
// without sides are left out of the expected table, so mBorderBottom on B2:C3 lists B3 and C3 and
// thereby also says that B2 and C2 got nothing.
TEST_F(GridEvents, BordersSetTheSidesOfTheBlock) {
  struct Case {
    const char* command;
    json sides;  // key -> bd of the block B2:C3 afterwards
  } cases[] = {
      {"mBorderAll_Click",
       {{"B2", {{"t", 1}, {"b", 1}, {"l", 1}, {"r", 1}}}, {"C2", {{"t", 1}, {"b", 1}, {"l", 1}, {"r", 1}}},
        {"B3", {{"t", 1}, {"b", 1}, {"l", 1}, {"r", 1}}}, {"C3", {{"t", 1}, {"b", 1}, {"l", 1}, {"r", 1}}}}},
      {"mBorderOutside_Click",
       {{"B2", {{"t", 1}, {"l", 1}}}, {"C2", {{"t", 1}, {"r", 1}}}, {"B3", {{"b", 1}, {"l", 1}}},
        {"C3", {{"b", 1}, {"r", 1}}}}},
      {"mBorderThickBox_Click",
       {{"B2", {{"t", 2}, {"l", 2}}}, {"C2", {{"t", 2}, {"r", 2}}}, {"B3", {{"b", 2}, {"l", 2}}},
        {"C3", {{"b", 2}, {"r", 2}}}}},
      {"mBorderBottom_Click", {{"B3", {{"b", 1}}}, {"C3", {{"b", 1}}}}},
      {"mBorderTop_Click", {{"B2", {{"t", 1}}}, {"C2", {{"t", 1}}}}},
      {"mBorderLeft_Click", {{"B2", {{"l", 1}}}, {"B3", {{"l", 1}}}}},
      {"mBorderRight_Click", {{"C2", {{"r", 1}}}, {"C3", {{"r", 1}}}}},
      {"mBorderTopBottom_Click", {{"B2", {{"t", 1}}}, {"C2", {{"t", 1}}}, {"B3", {{"b", 1}}}, {"C3", {{"b", 1}}}}},
      {"mBorderThickBottom_Click", {{"B3", {{"b", 2}}}, {"C3", {{"b", 2}}}}},
  };
  for (const Case& c : cases) {
    Drag("B2", "C3");
    // Cleared before every command, since the sides set by the case before would otherwise stay
    // and add to this one's.
    Event("mBorderNone_Click");
    Event(c.command);
    json style = Sheet1().value("style", json::object());
    // Just the "bd" part is collected. Other styles in the sheet do not disturb the comparison,
    // and a side set on a cell outside the block would show up as an extra key.
    json got = json::object();
    for (auto& [k, st] : style.items())
      if (st.contains("bd")) got[k] = st["bd"];
    EXPECT_EQ(got, c.sides) << c.command;
  }
  // the older single border gives way to the sides
  Write({{"E5", "t"}});
  Click("E5");
  // The Total style brings bold and the single "border" text. The border command must replace that
  // text with four sides and keep the bold; run again, it clears the sides and still keeps the
  // bold.
  Event("mStyleTotal_Click");
  Event("mBorder_Click");
  EXPECT_EQ(Sheet1()["style"]["E5"], json({{"bold", true}, {"bd", {{"t", 1}, {"b", 1}, {"l", 1}, {"r", 1}}}}));
  Event("mBorder_Click");  // the active cell has sides: the command clears them
  EXPECT_EQ(Sheet1()["style"]["E5"], json({{"bold", true}}));
}

// The bottom of A1 and the top of A2 are the same line on the screen. Were both drawn, the line
// would look twice as thick, so the lower cell draws it for both. The border travels as a
// background layer in "bg", with the cell's fill as the last layer.
TEST_F(GridEvents, TwoBordersThatMeetAreDrawnOnce) {
  Write({{"A1", "1"}, {"A2", "2"}});
  Click("A1");
  Event("mBorderBottom_Click");
  Click("A2");
  Event("mBorderTop_Click");
  json shown = Shown({"A1", "A2"});
  // A1 draws nothing of its own; A2 draws its top over the transparent fill
  EXPECT_EQ(shown["A1"], json({{"v", "1"}}));
  std::string a2 = shown["A2"]["bg"];
  EXPECT_NE(a2.find("top"), std::string::npos) << a2;
  EXPECT_NE(a2.find("currentColor"), std::string::npos) << a2;
  // Tests that the text ends with the fill: ", transparent" is 13 characters long. The fill has to
  // stand last because the first layer of a CSS background is painted on top; put first, an opaque
  // fill would hide the line.
  EXPECT_EQ(a2.rfind(", transparent"), a2.size() - 13) << a2;
  // a fill stays under the border layers, in the cell's text colour
  Event("mStyleBad_Click");
  a2 = Shown1("A2")["bg"];
  EXPECT_EQ(a2.rfind(", rgba(230,70,70,.24)"), a2.size() - 21) << a2;
}

// D1 reads B1, which the merge covers. Its text changes from "gone!" to "!", which shows that the
// covered text is dropped and its dependents are calculated again. The merge is stored under its
// first cell as rows and columns, so A1:C2 becomes 2 and 3.
TEST_F(GridEvents, MergeAndCenterCoversTheBlock) {
  Write({{"A1", "head"}, {"B1", "gone"}, {"C2", "also gone"}, {"D1", "=B1&\"!\""}});
  Click("A1");
  EXPECT_EQ(Status("mMerge_Click"), "Select a range of cells (Shift+Arrow or drag) to merge.");
  Drag("A1", "C2");
  Event("mMerge_Click");
  json shown = Shown({"A1", "B1", "C2", "D1"});
  EXPECT_EQ(shown["A1"], json({{"align", "center"}, {"valign", "middle"}, {"rowspan", 2}, {"colspan", 3}, {"v", "head"}}));
  EXPECT_EQ(shown["B1"], json({{"_cov", 1}}));
  EXPECT_EQ(shown["C2"], json({{"_cov", 1}}));
  EXPECT_EQ(shown["D1"], "!");  // recalculated without the covered text
  EXPECT_EQ(Sheet1()["merges"], json({{"A1", {2, 3}}}));
  // B2 is a covered cell, not the anchor: the command has to find the merge that contains the
  // selection. Afterwards B1 is empty, as taking a merge apart does not bring the dropped text
  // back.
  Click("B2");
  Event("mUnmerge_Click");
  EXPECT_EQ(Sheet1()["merges"], json::object());
  EXPECT_EQ(Shown1("B1"), "");
}

TEST_F(GridEvents, ConditionalFormatsFollowTheComputedValues) {
  // Rules over A1:A3 of the values computed by column B's formulas from C.
  struct Case {
    const char* what;
    std::vector<const char*> inputs;  // C1:C3
    const char* command;
    json shown;  // A1:A3
  } cases[] = {
      {"colour scale", {"0", "5", "10"}, "mCondColorScale_Click", {"#00C800", "#FFC800", "#FF0000"}},
      {"data bar", {"-5", "0", "5"}, "mCondDataBars_Click",
       {"linear-gradient(90deg,#8fb7f0 0%,transparent 0%)", "linear-gradient(90deg,#8fb7f0 50%,transparent 50%)",
        "linear-gradient(90deg,#8fb7f0 100%,transparent 100%)"}},
      {"data bar from zero", {"2", "4", "8"}, "mCondDataBars_Click",
       {"linear-gradient(90deg,#8fb7f0 25%,transparent 25%)", "linear-gradient(90deg,#8fb7f0 50%,transparent 50%)",
        "linear-gradient(90deg,#8fb7f0 100%,transparent 100%)"}},
      {"above average", {"1", "2", "6"}, "mCondAboveAvg_Click", {nullptr, nullptr, "rgba(76,175,80,.26)"}},
      {"below average", {"1", "2", "6"}, "mCondBelowAvg_Click", {"rgba(230,70,70,.24)", "rgba(230,70,70,.24)", nullptr}},
      {"duplicates", {"a", "b", "a"}, "mCondDuplicates_Click", {"rgba(230,70,70,.24)", nullptr, "rgba(230,70,70,.24)"}},
      {"equal numbers", {"7", "7", "7"}, "mCondColorScale_Click", {"#00C800", "#00C800", "#00C800"}},
      {"texts have no colour", {"a", "1", "3"}, "mCondColorScale_Click", {nullptr, "#00C800", "#FF0000"}},
  };
  for (const Case& c : cases) {
    // The ruled cells hold formulas and the inputs sit in column C, so a rule that looked at the
    // formula text instead of its result would fail here.
    Write({{"C1", c.inputs[0]}, {"C2", c.inputs[1]}, {"C3", c.inputs[2]}, {"A1", "=C1"}, {"A2", "=C2"}, {"A3", "=C3"}});
    Drag("A1", "A3");
    Event(c.command);
    json shown = Shown({"A1", "A2", "A3"});
    for (int i = 0; i < 3; ++i) {
      const std::string key = "A" + std::to_string(i + 1);
      json want = c.shown[i];
      // Three kinds of record count as uncoloured and become null: a bare string, null, and an
      // object that has no "bg".
      json got = shown[key].is_object() && shown[key].contains("bg") ? shown[key]["bg"] : json(nullptr);
      EXPECT_EQ(got, want) << c.what << " " << key;
    }
    Event("mCondClear_Click");
    // With the rules gone the record must be the bare text again. This also leaves no rule behind
    // for the next case, where the first matching rule would win.
    EXPECT_EQ(Shown1("A1"), c.inputs[0]) << c.what;
  }
}

// The numbers 1, 2 and 3 fall into the low, middle and high third. A4 is inside the range but
// holds text, so it gets no glyph and does not count towards the span.
TEST_F(GridEvents, IconSetsPutAGlyphBeforeTheText) {
  struct Case {
    const char* command;
    json shown;
  } cases[] = {
      {"mCondIconTraffic_Click", {"🔴 1", "🟡 2", "🟢 3"}},
      {"mCondIconArrows_Click", {"⬇️ 1", "➡️ 2", "⬆️ 3"}},
      {"mCondIconSigns_Click", {"❌ 1", "⚠️ 2", "✅ 3"}},
  };
  Write({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"A4", "x"}});
  for (const Case& c : cases) {
    Drag("A1", "A4");
    std::string status = Status(c.command);
    EXPECT_EQ(Shown({"A1", "A2", "A3", "A4"}), json({{"A1", c.shown[0]}, {"A2", c.shown[1]}, {"A3", c.shown[2]}, {"A4", "x"}}));
    EXPECT_EQ(status.rfind("Icon set (", 0), 0u) << status;
    Event("mCondClear_Click");
  }
  Drag("A1", "A3");
  EXPECT_EQ(Status("mCondIconArrows_Click"), "Icon set (arrows) applied — thirds of the range get low/mid/high icons.");
}

TEST_F(GridEvents, TheFirstMatchingRuleWinsAndTheCellsOwnFillBeatsRules) {
  Write({{"A1", "1"}, {"A2", "5"}, {"A3", "10"}, {"B1", "=A3*2"}});
  auto prompts = Answer("4");
  Event("mCondGreater_Click");  // sheet-wide: every number above 4
  // An assertion and not an expectation, because the next line reads the first prompt, which must
  // exist. The second item of it is the default answer offered.
  ASSERT_EQ(prompts->size(), 1u);
  EXPECT_EQ((*prompts)[0], (std::vector<std::string>{"Highlight numeric cells greater than:", "0"}));
  Drag("A1", "A3");
  Event("mCondColorScale_Click");
  json shown = Shown({"A1", "A2", "A3", "B1"});
  // 1 is not above 4, so the first rule passes and the colour scale gives its lowest colour. A2
  // with 5 meets both rules and takes the fill of the first.
  EXPECT_EQ(shown["A1"], json({{"bg", "#00C800"}, {"v", "1"}}));
  EXPECT_EQ(shown["A2"], json({{"bg", "rgba(230,70,70,.24)"}, {"v", "5"}}));
  EXPECT_EQ(shown["B1"], json({{"bg", "rgba(230,70,70,.24)"}, {"v", "20"}}));  // a formula's value
  // the colour scale first: it takes every number of its range
  Event("mCondManage_Click");
  Fire("cfDown_Click", {{"cfList", "1. > 4  (#ffc7ce)"}});
  shown = Shown({"A2", "B1"});
  // On the scale from 1 to 10 the 5 stands at 4/9, just below the middle, where green turns to
  // yellow by adding red: 255 × 2 × 4/9 is 226.67, and its whole part is E2 in hexadecimal. B1
  // lies outside A1:A3 and so still gets its fill from the other rule.
  EXPECT_EQ(shown["A2"], json({{"bg", "#E2C800"}, {"v", "5"}}));
  EXPECT_EQ(shown["B1"], json({{"bg", "rgba(230,70,70,.24)"}, {"v", "20"}}));
  // a cell's own fill is never replaced
  Click("A3");
  Event("mStyleGood_Click");
  EXPECT_EQ(Shown1("A3"), json({{"bg", "rgba(76,175,80,.26)"}, {"v", "10"}}));
  // less than: its own fill
  Answer("2");
  Event("mCondClear_Click");
  Event("mCondLess_Click");
  EXPECT_EQ(Shown1("A1"), json({{"bg", "rgba(76,175,80,.26)"}, {"v", "1"}}));
  // a prompt answered with something else adds nothing
  Answer("lots");
  Event("mCondGreater_Click");
  // The one rule counted is the "less than" rule added above. The answer that is no number must
  // neither add a rule nor disturb that one.
  EXPECT_EQ(Sheet1()["cf"].size(), 1u);
}

// A rule is picked by its full line in the list, number included. The numbers change with every
// move or delete, so each later event has to use the line as the list shows it by then: the icon
// rule goes from "3." to "2." and then to "1.".
TEST_F(GridEvents, ManageRulesListsDeletesAndReordersAsUndoSteps) {
  Write({{"A1", "1"}, {"A2", "2"}});
  Event("mCondManage_Click");
  EXPECT_EQ(State()["lists"]["cfList"], json({"(no rules on this sheet)"}));
  EXPECT_EQ(Status("cfClearAll_Click"), "No rules to clear.");
  // No answer is set here, so the prompt yields its default of 0 and the rule reads "> 0". It
  // covers the whole sheet, which is why its line shows no range.
  Event("mCondGreater_Click");
  Drag("A1", "B2");
  Event("mCondColorScale_Click");
  Event("mCondIconSigns_Click");
  Event("mCondManage_Click");
  EXPECT_EQ(State()["lists"]["cfList"],
            json({"1. > 0  (#ffc7ce)", "2. Color Scale  A1:B2", "3. Icon Set: signs  A1:B2"}));
  EXPECT_EQ(Status("cfDelete_Click", {{"cfList", ""}}), "Select a rule in the list first.");
  Fire("cfUp_Click", {{"cfList", "3. Icon Set: signs  A1:B2"}});
  EXPECT_EQ(State()["lists"]["cfList"],
            json({"1. > 0  (#ffc7ce)", "2. Icon Set: signs  A1:B2", "3. Color Scale  A1:B2"}));
  // The status counts what is left after the delete, and the remaining rules move up and are
  // numbered afresh.
  EXPECT_EQ(Status("cfDelete_Click", {{"cfList", "1. > 0  (#ffc7ce)"}}), "2 rule(s) remaining.");
  EXPECT_EQ(State()["lists"]["cfList"], json({"1. Icon Set: signs  A1:B2", "2. Color Scale  A1:B2"}));
  Event("mUndo_Click");
  EXPECT_EQ(Sheet1()["cf"].size(), 3u);
  EXPECT_EQ(Status("cfClearAll_Click"), "All conditional-format rules cleared.");
  EXPECT_EQ(Shown1("A1"), "1");
  Event("mUndo_Click");
  // Fill and glyph can come from different rules. The value 1 is above 0 and takes that rule's
  // fill ahead of the colour scale, while the icon rule still adds the low sign, as 1 is the
  // smaller of the two numbers.
  EXPECT_EQ(Shown1("A1"), json({{"bg", "rgba(230,70,70,.24)"}, {"v", "❌ 1"}}));  // "> 0" comes first
}

// Unlike the other conditional commands these three look at the cells once and write plain fills
// into their styles. No rule is stored, so the fills do not follow later changes of the values.
TEST_F(GridEvents, FixedFillsForTopValuesBlanksAndErrors) {
  Write({{"A1", "5"}, {"A2", "9"}, {"A3", "1"}, {"A4", "9"}, {"A5", "=1/0"}, {"A6", "x"}});
  Drag("A1", "A7");
  Answer("2");
  Event("mCondTopN_Click");  // the two largest are 9 and 9: both, and nothing else
  Event("mCondErrors_Click");
  Event("mCondBlanks_Click");
  json style = Sheet1()["style"];
  // The store holds the plain colour. Tints appear only in what the grid is sent, which is why
  // this compares with "#c6efce" and not with an rgba value.
  EXPECT_EQ(style["A2"], json({{"bg", "#c6efce"}}));
  EXPECT_EQ(style["A4"], json({{"bg", "#c6efce"}}));
  EXPECT_EQ(style["A5"], json({{"bg", "#ffc7ce"}}));
  EXPECT_EQ(style["A7"], json({{"bg", "#fff3a3"}}));
  EXPECT_FALSE(style.contains("A1") || style.contains("A3") || style.contains("A6"));
  EXPECT_TRUE(Sheet1()["cf"].empty());
}

TEST_F(GridEvents, SparklineDrawsTheRangeInItsCell) {
  Write({{"A1", "1"}, {"B1", "3"}, {"C1", "2"}});
  // With one cell selected there is no data range, so the command explains itself. With A1:C1
  // selected the prompt offers D1, the cell just right of the range.
  EXPECT_EQ(Status("mSparkline_Click"), "Select the DATA range first, then Insert ▸ Sparkline.");
  Drag("A1", "C1");
  auto prompts = Answer("D1");
  EXPECT_EQ(Status("mSparkline_Click"), "Sparkline in D1 tracking A1:C1 (delete: clear the cell's formats).");
  EXPECT_EQ((*prompts)[0], (std::vector<std::string>{"Sparkline of A1:C1 — into which cell?", "D1"}));
  json d1 = Shown1("D1");
  EXPECT_EQ(d1["v"], "");
  // The drawing is an SVG image inside the cell's background. Its points run from 0 to 100 across,
  // and its heights from 3 to 21 with 21 at the bottom, since SVG counts downwards: 1 lands on 21,
  // 3 on 3, and 2 halfway on 12.
  const std::string bg = d1["bg"];
  EXPECT_EQ(bg.rfind("url(\"data:image/svg+xml,", 0), 0u) << bg;
  EXPECT_NE(bg.find("0,21%20"), std::string::npos) << bg;    // the lowest point at the bottom
  EXPECT_NE(bg.find("50,3%20"), std::string::npos) << bg;    // the highest at the top
  EXPECT_NE(bg.find("100,12"), std::string::npos) << bg;
  const std::string end = "\") no-repeat center / 94% 82%";
  const size_t tail = bg.find(end);
  EXPECT_EQ(tail, bg.size() - end.size()) << bg;
  // The tail is cut off before the check because its own spaces are proper CSS. Within the image
  // address an unescaped quote, space or angle bracket could break the address or the drawing.
  EXPECT_EQ(bg.substr(0, tail).find_first_of("<>' "), std::string::npos) << bg;  // all escaped
  // A block as the answer is refused, since a sparkline belongs to a single cell. The range is
  // selected again first so that the refusal comes from the answer and not from the selection.
  Answer("D1:E2");
  Drag("A1", "C1");
  EXPECT_EQ(Status("mSparkline_Click"), "Enter a single cell, e.g. F2.");
}

// A sheet that ends at row 40 is sent as 100 rows, and the grid is told nothing about paging. Once
// a value stands in row 2500 the first 2000 rows are sent and the grid is told of 1000000 rows, to
// be asked for as they come into view.
TEST_F(GridEvents, LongSheetsAreSentAPageAtATime) {
  Write({{"A40", "last"}});
  json st = State();
  EXPECT_EQ(st["sent"], 100);
  EXPECT_EQ(st["paged"], json::array());
  Write({{"B2500", "far"}});
  st = State();
  EXPECT_EQ(st["sent"], 2000);
  EXPECT_EQ(st["paged"], json({{1000000, true}}));
  Event("Sheet_RowsNeeded", {2490, 2510});
  EXPECT_EQ(Shown1("B2500"), "far");
  // The end of the asked range is exclusive: 2490 to 2510 brings 20 rows, the 0-based numbers 2490
  // to 2509. B2500 is row 2499 and so among them.
  EXPECT_EQ(State()["patch"].size(), 20u);
  // a repaint keeps the paged state: the grid is told once
  Write({{"C2", "x"}});
  EXPECT_EQ(State()["paged"], json({{1000000, true}}));
  // an edit repaints its own rows only; the next full repaint unpages
  Write({{"B2500", ""}});
  EXPECT_EQ(Shown1("B2500"), "");
  EXPECT_EQ(State()["paged"], json({{1000000, true}}));
  Event("mRecalc_Click");
  EXPECT_EQ(State()["sent"], 100);
  EXPECT_EQ(State()["paged"], json({{1000000, true}, {100, false}}));
}

// B7 reads A1 and C3 reads B7, so an edit of A1 has to repaint rows 1, 3 and 7, which are 0, 2 and
// 6 in the patch. The row of C3 is reached by way of B7 alone.
TEST_F(GridEvents, AnEditRepaintsTheRowsItChanged) {
  Write({{"A1", "1"}, {"B7", "=A1*2"}, {"C3", "=B7+1"}});
  Event("mRecalc_Click");  // a full repaint: no patches pending
  ASSERT_EQ(State()["patch"], json::array());
  Write({{"A1", "5"}});
  EXPECT_EQ(State()["patch"], json({"0", "2", "6"}));
  EXPECT_EQ(Shown({"A1", "B7", "C3"}), json({{"A1", "5"}, {"B7", "10"}, {"C3", "11"}}));
  // with rules every repaint is a full one: any cell may change colour
  Drag("A1", "A2");
  Event("mCondDataBars_Click");
  Write({{"A2", "3"}});
  EXPECT_EQ(State()["patch"], json::array());
  // A1 holds 5 and A2 now 3, so the bar is 3/5 wide. The empty patch list above shows that the new
  // width came with a full send.
  EXPECT_EQ(Shown1("A2")["bg"], "linear-gradient(90deg,#8fb7f0 60%,transparent 60%)");
}

TEST_F(GridEvents, AFullRepaintOfAnUndecoratedSheetDrawsEachValueByTheDisplayRule) {
  // Nothing decorated: each filled cell is put into its row; every kind of
  // value is drawn as a decorated sheet draws it.
  Write({{"A1", "7"}, {"B1", "2.5"}, {"C1", "=6/2"}, {"D1", "=AND(1,1)"}, {"E1", "text"},
         {"F1", "=1/0"}, {"AZ3", "far"}, {"A2", "=A1*1000000000000000"}, {"B2", "=1/3"}, {"C2", "'12"}});
  Event("mRecalc_Click");
  // The expected texts cover the display rule: an error by its name, a logical in capitals,
  // 7000000000000000 written out without an exponent, a third cut to 15 digits, and a leading
  // apostrophe that is not shown. AZ3 stands in the last column and A3 and G1 are empty, so that
  // misplaced values are noticed.
  json want = {{"A1", "7"}, {"B1", "2.5"}, {"C1", "3"}, {"D1", "TRUE"}, {"E1", "text"}, {"F1", "#DIV/0!"},
               {"AZ3", "far"}, {"A2", "7000000000000000"}, {"B2", "0.333333333333333"}, {"C2", "12"},
               {"A3", ""}, {"G1", ""}};
  std::vector<std::string> keys;
  for (auto& [k, v] : want.items()) keys.push_back(k);
  EXPECT_EQ(Shown(keys), want);
  // G9 is not among the compared keys. Bold on it serves just to make the sheet a decorated one,
  // so the same cells are now built the other way and must give the same texts.
  Click("G9");
  Event("mBold_Click");  // one cell decorated: every row is built cell by cell, to the same texts
  Event("mRecalc_Click");
  EXPECT_EQ(Shown(keys), want);
}

// Two script functions are compared. One lays the patches over the rows the grid was sent, the
// other builds every cell of as many rows by the general path. A faster way of building the view
// passes only if it gives the same records for formats, rules, merges, hidden columns, spills and
// long sheets.
TEST_F(GridEvents, AViewAfterAnOpenIsTheViewDrawnCellByCell) {
  // Each sheet goes to a file and is opened again: what the grid is sent
  // then, and after an edit, is what the general cell path draws.
  struct Case {
    const char* what;
    std::function<void()> make;
    int sent;  // the rows of the first send
    bool paged;
  } cases[] = {
      {"undecorated",
       [&] {
         Write({{"A1", "7"}, {"B1", "2.5"}, {"C1", "=A1*2"}, {"D1", "=AND(1,1)"}, {"E1", "text"}, {"F1", "=1/0"},
                {"AZ3", "far"}, {"B2", "=1/3"}, {"A40", "=A1+1"}});
       },
       100, false},
      {"number formats",
       [&] {
         Write({{"A1", "1234.5"}, {"A2", "0.25"}, {"B1", "=A1*2"}});
         Click("A1");
         Event("mFmtCurrency_Click");
         Click("A2");
         Event("mFmtPercent_Click");
       },
       100, false},
      {"conditional formats",
       [&] {
         Write({{"A1", "3"}, {"A2", "9"}, {"A3", "=A2-1"}, {"B1", "x"}});
         Answer("6");
         Drag("A1", "A3");
         Event("mCondGreater_Click");
       },
       2000, true},  // a rule of the whole sheet comes back over all its rows
      {"merged cells",
       [&] {
         Write({{"B1", "7"}, {"D4", "=B1*3"}});
         Drag("B1", "C2");
         Event("mMerge_Click");
       },
       100, false},
      {"hidden rows and columns",
       [&] {
         Write({{"A1", "1"}, {"B1", "2"}, {"C3", "=A1+B1"}});
         Event("Sheet_HeaderMenu", {"col", 1});
         Event("hdHide_Click");
         Event("Sheet_HeaderMenu", {"row", 1});
         Event("hdHide_Click");
       },
       100, false},
      {"longer than a page",
       [&] {
         json cells;
         // One row in seven is filled, so both the page and the rows beyond it have gaps. C2000
         // sits in the last row of the page, where a limit that is off by one would lose it.
         for (int r = 1; r <= 2100; r += 7) cells["A" + std::to_string(r)] = std::to_string(r);
         cells["C2000"] = "last of the page";
         cells["B2500"] = "=A1+1";
         Write(cells);
       },
       2000, true},
      {"a column taller than a page, one of its cells past the page missing, and one beside it",
       [&] {
         json cells;
         // Row 2099 lies past the 2000 rows of the page and is left out, so the column is not a
         // solid block although the part that is sent has no gap.
         for (int r = 1; r <= 2100; ++r)
           if (r != 2099) cells["A" + std::to_string(r)] = std::to_string(r);
         cells["B5"] = "beside";
         Write(cells);
       },
       2000, true},
      {"a table taller than a page",
       [&] {
         json cells;
         for (int r = 1; r <= 2100; ++r) {
           cells["A" + std::to_string(r)] = std::to_string(r);
           cells["AB" + std::to_string(r)] = "=A" + std::to_string(r) + "*2";
         }
         Write(cells);
       },
       2000, true},
      // the open recalculates such a book once more: the view shows the
      // values of that pass
      {"a volatile formula", [&] { Write({{"A1", "=RAND()"}, {"B1", "=A1*2"}}); }, 100, false},
      {"a spill", [&] { Write({{"A1", "=SEQUENCE(3)"}, {"C5", "x"}, {"B2", "=A3*2"}}); }, 100, false},
      {"every cell of its rows filled, and a spill",
       [&] {
         json cells;
         // Fills all 52 columns, A to Z and then AA to AZ, with row × 100 + column: AB3 has the
         // column number 27 and holds 327. Each value names its place, so a swapped or shifted
         // cell shows.
         for (int r = 1; r <= 6; ++r)
           for (int c = 0; c < 52; ++c) cells[(c < 26 ? std::string(1, 'A' + c) : "A" + std::string(1, 'A' + c - 26)) + std::to_string(r)] = std::to_string(r * 100 + c);
         cells["A8"] = "=SEQUENCE(3)";
         Write(cells);
       },
       100, false},
  };
  // Saved before anything is written. Opening it at the start of every case takes away the cells,
  // formats and rules of the case before.
  const std::string blank = dir_ + "/blank.sarnet";
  ASSERT_EQ(Tool("save", {{"path", blank}})["ok"], true);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Tool("open", {{"path", blank}})["ok"], true);
    c.make();
    const std::string book = dir_ + "/view" + std::to_string(n++) + ".xlsx";
    ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);
    ASSERT_EQ(Tool("open", {{"path", book}})["ok"], true);
    EXPECT_EQ(State()["sent"], c.sent);
    // The recorder is not reset between cases, so this list keeps growing. What counts is the last
    // word to the grid; the size is tested first because an empty list has no last element.
    EXPECT_EQ(State()["paged"].size() > 0 && State()["paged"].back()[1] == true, c.paged);
    EXPECT_EQ(Script("_t_view"), Script("_t_slow"));
    // Repeats the comparison after an edit. Formulas of several cases read A1, so the view is now
    // made of sent rows together with whatever the edit sent anew.
    Write({{"A1", "42"}, {"C2", "=A1/4"}});
    EXPECT_EQ(Script("_t_view"), Script("_t_slow")) << "after an edit";
  }
}

// A command may patch just a few rows, and two things can go wrong: a row that changed is left
// out, or a patched row differs from what a full repaint would draw. The row list checks the
// first, the comparison with a repaint the second.
TEST_F(GridEvents, AFormatCommandRepaintsItsRowsAsAFullRepaintWould) {
  Write({{"A1", "1"}, {"B2", "2.5"}, {"C3", "x"}, {"A4", "=B2*2"}, {"B5", "0.125"}});
  struct Case {
    const char *a, *b, *command;
    json rows;  // the rows patched (0-based)
  } cases[] = {
      {"B2", "C3", "mBold_Click", {"1", "2"}},
      {"B2", "B2", "mFmtCurrency_Click", {"1"}},
      {"B5", "B5", "mDecInc_Click", {"4"}},
      {"B2", "C3", "mStyleGood_Click", {"1", "2"}},
      {"A2", "A2", "mBorderBottom_Click", {"0", "1"}},
      // a top border below a bottom one: the row above changes too
      {"A3", "A3", "mBorderTop_Click", {"1", "2"}},
      {"A2", "B3", "mBorderAll_Click", {"0", "1", "2"}},
      {"B2", "C2", "mClear_Click", {"0", "1"}},
      {"A4", "A4", "mHighlight_Click", {"3"}},
  };
  // Turns patch rows into cell keys: "1" gives A2, B2, C2 and D2. The data stands in these four
  // columns.
  auto rows_of = [](const json& rows) {
    std::vector<std::string> keys;
    for (const auto& r : rows)
      for (const char* col : {"A", "B", "C", "D"}) keys.push_back(col + std::to_string(std::stoi(r.get<std::string>()) + 1));
    return keys;
  };
  for (const Case& c : cases) {
    // Both names are C strings, so one side is made a std::string to compare the text; two
    // pointers would be compared by address.
    if (std::string(c.a) == c.b)
      Click(c.a);
    else
      Drag(c.a, c.b);
    // Run after the selection and before the command, so that the patches seen afterwards are the
    // command's own.
    Event("mRecalc_Click");
    Event(c.command);
    const json st = State();
    EXPECT_EQ(st["patch"], c.rows) << c.command;
    // The records must be read before the next repaint, which replaces the rows and throws the
    // patches away.
    const json partial = Shown(rows_of(c.rows));
    Event("mRecalc_Click");
    ASSERT_EQ(State()["patch"], json::array());
    EXPECT_EQ(partial, Shown(rows_of(c.rows))) << c.command;
  }
  // undo puts the styles back over the same rows, as one step each
  Event("mRecalc_Click");
  const json before = Shown(rows_of(json({"0", "1", "2", "3"})));
  Event("mUndo_Click");
  // The highlight on A4 had patched row index 3 alone. Taking it back also repaints the row above,
  // index 2.
  EXPECT_EQ(State()["patch"], json({"2", "3"}));
  Event("mUndo_Click");
  const json undone = Shown(rows_of(json({"0", "1", "2"})));
  Event("mRecalc_Click");
  EXPECT_EQ(undone, Shown(rows_of(json({"0", "1", "2"}))));
  EXPECT_TRUE(Shown1("B2").is_object());  // the clear of formats was taken back
  Event("mRedo_Click");
  Event("mRedo_Click");
  // Two redos bring back the clear of formats and the highlight, so the four rows must equal the
  // picture taken before the two undos.
  EXPECT_EQ(Shown(rows_of(json({"0", "1", "2", "3"}))), before);
}

// The second run of the same command finds a thread on the cell and adds to it instead of starting
// another. In the record "t" is the list of messages, each with three items of which the second is
// the time and the third the text, and "d" is the resolved flag.
TEST_F(GridEvents, ACommentThreadReachesTheGridAsItsMessagesAndResolvedFlag) {
  Write({{"B2", "x"}});
  Click("B2");
  Answer("first words");
  Event("mNewComment_Click");
  Answer("a reply");
  Event("mNewComment_Click");
  json cmt = Shown1("B2")["cmt"];
  ASSERT_EQ(cmt["t"].size(), 2u) << cmt.dump();
  EXPECT_EQ(cmt["t"][0].size(), 3u);
  EXPECT_EQ(cmt["t"][0][2], "first words");
  EXPECT_EQ(cmt["t"][1][2], "a reply");
  EXPECT_EQ(cmt["t"][0][1].get<std::string>().size(), 16u);  // "%Y-%m-%d %H:%M"
  EXPECT_EQ(cmt["d"], false);
  EXPECT_EQ(Shown1("B2")["cmtx"], cmt);
  Event("cmResolve_Click");
  EXPECT_EQ(Shown1("B2")["cmt"]["d"], true);
  // a thread from a file that is not one shows no comment
  Reopen([](json& doc) { doc["sheets"]["Sheet1"]["comments"] = {{"B2", "just text"}}; });
  Event("mRecalc_Click");
  EXPECT_EQ(Shown1("B2"), "x");
  // a reply from the note card starts a new thread in place of one without messages
  Reopen([](json& doc) { doc["sheets"]["Sheet1"]["comments"] = {{"B2", {{"done", true}}}}; });
  Event("Sheet_NoteReply", {1, 1, "hello"});
  EXPECT_EQ(Shown1("B2")["cmt"]["t"].size(), 1u);
}

TEST_F(GridEvents, ValidationListsReadTheirRangeLive) {
  Tool("write", {{"sheet", "Sheet2"}, {"cells", {{"A1", "red"}}}});
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"D1", "x"}, {"D2", "y"}}}});
  Reopen([](json& doc) {
    // B1 takes its choices from its own sheet and B3 from another one. D3 is empty at first and is
    // left out of the list instead of giving an empty choice.
    doc["sheets"]["Sheet1"]["valid"] = {{"B1", {{"src", "D1:D3"}}}, {"B3", {{"src", "Sheet2!A1:A2"}}}};
  });
  Event("mRecalc_Click");
  EXPECT_EQ(Shown1("B1")["dv"], json({"x", "y"}));
  EXPECT_EQ(Shown1("B3")["dv"], json({"red"}));
  // typed edits of the source repaint the cells whose lists read it
  Event("Sheet_CellEdit", {2, 3, "z"});
  EXPECT_EQ(Shown1("B1")["dv"], json({"x", "y", "z"}));
  // D1 becomes "y", which D2 holds already. A repeated value is offered once, so the list shrinks
  // to two entries.
  Event("Sheet_CellEdit", {0, 3, "y"});
  EXPECT_EQ(Shown1("B1")["dv"], json({"y", "z"}));
  // and so does a tool's write of the source on the list's own row
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"D1", "q"}}}});
  EXPECT_EQ(Shown1("B1")["dv"], json({"q", "y", "z"}));
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"D1", "y"}}}});
  EXPECT_EQ(Shown1("B1")["dv"], json({"y", "z"}));
  Event("mRecalc_Click");
  // "x" was allowed until D1 was changed, so the check has to use the list as it is now. The
  // refused text has already been typed into the grid, hence the patch that follows.
  EXPECT_EQ(Fire("Sheet_CellEdit", json::object(), {0, 1, "x"})["vals"]["statusBar"],
            "\"x\" is not allowed here.\nAllowed values: y, z");
  EXPECT_EQ(State()["patch"], json({"0"}));  // the refused cell's row puts its text back
  // the formula bar's cancel repaints the cell's row only
  Event("mRecalc_Click");
  Event("Sheet_CellEdit", {4, 3, "w"});
  Event("mRecalc_Click");
  Click("D5");
  Event("fxCancel_Click");
  EXPECT_EQ(State()["patch"], json({"4"}));
  EXPECT_EQ(Shown1("D5"), "w");
  Event("Sheet_CellEdit", {0, 1, "z"});
  EXPECT_EQ(Cells("B1"), json::parse(R"([["z"]])"));
  // another sheet's range, edited after the rule was made
  Tool("write", {{"sheet", "Sheet2"}, {"cells", {{"A2", "=\"bl\"&\"ue\""}}}});
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"Z1", ""}}}});
  // The source cell holds a formula, and its result "blue" becomes the choice, not the formula's
  // text.
  EXPECT_EQ(Shown1("B3")["dv"], json({"red", "blue"}));
  EXPECT_EQ(Fire("Sheet_CellEdit", json::object(), {2, 1, "green"})["vals"]["statusBar"],
            "\"green\" is not allowed here.\nAllowed values: red, blue");
  Event("Sheet_CellEdit", {2, 1, "blue"});
  EXPECT_EQ(Cells("B3"), json::parse(R"([["blue"]])"));
  // a picked whole column reads the cells that hold values, in row order
  Reopen([](json& doc) {
    doc["sheets"]["Sheet1"]["valid"]["B1"] = {{"src", "D1:E1000000"}};
    doc["sheets"]["Sheet1"]["raw"]["E1"] = "q";
    doc["sheets"]["Sheet1"]["raw"]["D999999"] = "last";
  });
  Event("mRecalc_Click");
  // Read row by row across D and E: D1 y, E1 q, D2 y again and skipped, D3 z, D5 w, D999999 last.
  // The value near the end of the sheet shows that the whole range counts.
  EXPECT_EQ(Shown1("B1")["dv"], json({"y", "q", "z", "w", "last"}));
}

TEST_F(GridEvents, StatusFiguresOfTheSelectedBlock) {
  // Set before the figures are switched on, since the tick in the menu is known only from this
  // recorded call.
  auto menus = Host("setMenuText");
  Write({{"A1", "1"}, {"A2", "2"}, {"A3", "2"}, {"A4", "3"}, {"B1", "x"}, {"B2", "TRUE"}, {"B3", "1.5"}});
  Drag("A1", "A4");
  EXPECT_EQ(Fire("Sheet_RangeSelect", json::object(), {0, 0, 3, 0})["vals"]["statusBar"],
            "Sum: 8    Average: 2.0    Count: 4    Numbers: 4");
  for (const char* k : {"mStatMin_Click", "mStatMax_Click", "mStatMedian_Click", "mStatMode_Click",
                        "mStatStdDev_Click", "mStatRange_Click", "sbDistinct_Click"})
    Event(k);
  bool min_ticked = false;
  for (const auto& call : *menus)
    if (call == std::vector<std::string>{"mStatMin", "✓ Min"}) min_ticked = true;
  EXPECT_TRUE(min_ticked);
  // The standard deviation is that of a sample: 1, 2, 2 and 3 have squared deviations of 2 in
  // total, divided by 3, whose root is 0.816497. Distinct counts texts and logicals too, so the
  // whole sheet gives 1, 2, 3, x, TRUE and 1.5, six in all.
  struct Case {
    int r0, c0, r1, c1;
    const char* status;
  } cases[] = {
      {0, 0, 3, 0,
       "Sum: 8    Average: 2.0    Count: 4    Numbers: 4    Min: 1    Max: 3    Median: 2.0    Mode: 2    "
       "Std Dev: 0.816497    Range: 2    Distinct: 3"},
      // a text and a logical count as cells, not as numbers; no repeated number, no mode
      {0, 1, 2, 1, "Sum: 1.5    Average: 1.5    Count: 3    Numbers: 1    Min: 1.5    Max: 1.5    Median: 1.5    "
                   "Range: 0.0    Distinct: 3"},
      {10, 10, 12, 12, "Count: 0    Numbers: 0    Distinct: 0"},
      // a block far larger than the sheet visits its values only
      {0, 0, 999999, 51,
       "Sum: 9.5    Average: 1.9    Count: 7    Numbers: 5    Min: 1    Max: 3    Median: 2    Mode: 2    "
       "Std Dev: 0.74162    Range: 2    Distinct: 6"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fire("Sheet_RangeSelect", json::object(), {c.r0, c.c0, c.r1, c.c1})["vals"]["statusBar"], c.status)
        << c.r0 << "," << c.c0;
  Event("mStatSum_Click");  // toggled off: refreshed at once
  // The line starts with the sum again, without a new selection: the item in the status bar menu
  // switches back on what the other menu's item had switched off.
  EXPECT_EQ(Fire("sbSum_Click")["vals"]["statusBar"].get<std::string>().rfind("Sum: ", 0), 0u);
}

TEST_F(GridEvents, PositionLineZoomFreezeAndShowFormulas) {
  auto menus = Host("setMenuText");
  Write({{"A1", "2"}, {"B1", "=A1*3"}});
  Click("C4");
  // The reply shows 117% after one step. Three steps reach the class zoom3 and a fourth changes
  // nothing.
  json d = Event("mZoomIn_Click");
  EXPECT_EQ(d["vals"]["statusLeft"], "C4  ·  Sheet1  ·  untitled*  ·  calc auto  ·  117%");
  Event("mZoomIn_Click");
  Event("mZoomIn_Click");
  Event("mZoomIn_Click");  // the last level stays
  EXPECT_EQ(State()["cls"]["zoom3"], true);
  // Going down from the third level passes the normal size and stops one level below it; the six
  // steps are more than the four needed, which checks the lower end. One step up is then 100%.
  for (int i = 0; i < 6; ++i) Event("mZoomOut_Click");
  // Compares the whole set of classes, so old zoom classes must have been taken off. The gridline
  // class would appear here as well, which is why that command comes later in the test.
  EXPECT_EQ(State()["cls"], json({{"zoom1", false}, {"zoom2", false}, {"zoom3", false}, {"zoomm1", true}}));
  EXPECT_EQ(Fire("mZoomIn_Click")["vals"]["statusLeft"], "C4  ·  Sheet1  ·  untitled*  ·  calc auto  ·  100%");

  // The commands are toggles and the cases go in pairs of on and off, so their order matters. With
  // C4 active the panes freeze 3 rows and 2 columns, those above and left of the cell; 0, 0
  // releases them.
  struct Case {
    const char* command;
    json freeze;
    std::vector<std::string> caption;
  } cases[] = {
      {"mFreeze_Click", {3, 2}, {"mFreeze", "Unfreeze Panes"}},
      {"mFreeze_Click", {0, 0}, {"mFreeze", "Freeze Panes"}},
      {"mFreezeTopRow_Click", {1, 0}, {"mFreezeTopRow", "Unfreeze Top Row"}},
      {"mFreezeTopRow_Click", {0, 0}, {"mFreezeTopRow", "Freeze Top Row"}},
      {"mFreezeFirstCol_Click", {0, 1}, {"mFreezeFirstCol", "Unfreeze First Column"}},
      {"mFreezeFirstCol_Click", {0, 0}, {"mFreezeFirstCol", "Freeze First Column"}},
  };
  for (const Case& c : cases) {
    // Emptied each time so that the caption found belongs to this command and not to an earlier
    // toggle.
    menus->clear();
    Event(c.command);
    EXPECT_EQ(State()["freeze"], c.freeze) << c.command;
    EXPECT_NE(std::find(menus->begin(), menus->end(), c.caption), menus->end()) << c.command;
  }
  Event("mFreezeTopRow_Click");
  EXPECT_EQ(Sheet1()["freeze"], json({1, 0}));

  Event("mShowFormulas_Click");
  EXPECT_EQ(Shown({"A1", "B1"}), json({{"A1", "2"}, {"B1", "=A1*3"}}));
  Event("mShowFormulas_Click");
  EXPECT_EQ(Shown1("B1"), "6");
  Event("mGridlines_Click");
  EXPECT_EQ(State()["cls"]["nogrid"], true);
  EXPECT_NE(std::find(menus->begin(), menus->end(), std::vector<std::string>{"mGridlines", "Show Gridlines"}),
            menus->end());
}

TEST_F(GridEvents, ColumnWidthsAndRowHeightsAsked) {
  // The cases build on each other in column B and row 3, keyed by the 0-based numbers "1" and "2".
  // A width is characters × 7 + 5 pixels: 10 gives 75, and 8.43, also accepted with a comma, gives
  // 64. A height goes from points to pixels by 96/72, so 30 gives 40. A refused answer leaves the
  // size as it was, and a width of 0 hides the column but keeps its 64.
  struct Case {
    const char* command;
    const char* answer;
    const char* status;  // "" when accepted
    json sizes;          // the sheet's colw / rowh / hidden columns afterwards
  } cases[] = {
      {"mColWidth_Click", "10", "", {{"colw", {{"1", 75}}}}},
      {"mColWidth_Click", "8,43", "", {{"colw", {{"1", 64}}}}},
      {"mColWidth_Click", "300", "The column width must be between 0 and 255 characters.", {{"colw", {{"1", 64}}}}},
      {"mColWidth_Click", "wide", "Type a number of characters, for example 8.43.", {{"colw", {{"1", 64}}}}},
      {"mColWidth_Click", "0", "", {{"colw", {{"1", 64}}}, {"hidcols", {1}}}},
      {"mRowHeight_Click", "30", "", {{"rowh", {{"2", 40}}}}},
      {"mRowHeight_Click", "410", "The row height must be between 0 and 409 points.", {{"rowh", {{"2", 40}}}}},
      {"mRowHeight_Click", "tall", "Type a number of points, for example 15.", {{"rowh", {{"2", 40}}}}},
  };
  Click("B3");
  for (const Case& c : cases) {
    Answer(c.answer);
    // The status goes in empty, so an accepted answer must leave it empty and any message has to
    // come from this command.
    EXPECT_EQ(Fire(c.command, {{"statusBar", ""}})["vals"]["statusBar"], c.status) << c.command << " " << c.answer;
    json sheet = Sheet1();
    for (auto& [k, v] : c.sizes.items()) EXPECT_EQ(sheet[k], v) << c.command << " " << c.answer << " " << k;
  }
  // The prompts offer the present sizes in the units asked for: 64 pixels is (64 - 5) / 7, or 8.43
  // characters, although the column is hidden, and 40 pixels is 30 points. The empty answers are
  // given just to see the prompts.
  auto prompts = Answer("");
  Event("mColWidth_Click");
  Event("mRowHeight_Click");
  EXPECT_EQ(*prompts, (std::vector<std::vector<std::string>>{{"Column width (characters):", "8.43"},
                                                             {"Row height (points):", "30"}}));
}

TEST_F(GridEvents, RowAndColumnMenuItemsEditTheSheetAsOneUndoStep) {
  const json cells = {{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"A4", "4"}, {"B1", "=SUM(A1:A4)"}, {"C1", "c"}};
  // B1 sums A1:A4 and shows how references follow the change. A row put inside the range stretches
  // it to A1:A5, two rows taken out shrink it to A1:A2. Where the formula itself moves away the
  // case has null and the formula is not checked; two columns put in before B carry its result 10
  // to D1.
  struct Case {
    const char* what;
    std::vector<json> events;  // [handler, args] in order
    const char* range;
    json after;
    const char* formula;  // B1's formula afterwards
  } cases[] = {
      {"insert a row above", {{"Sheet_CellSelect", {1, 0}}, {"rccmInsertRowAbove_Click", json::array()}}, "A1:A5",
       {{1}, {""}, {2}, {3}, {4}}, "=SUM(A1:A5)"},
      {"delete two selected rows", {{"Sheet_RangeSelect", {1, 0, 2, 1}}, {"rcmDeleteRow_Click", json::array()}},
       "A1:A4", {{1}, {4}, {""}, {""}}, "=SUM(A1:A2)"},
      {"insert two columns left", {{"Sheet_RangeSelect", {0, 1, 0, 2}}, {"mInsertColLeft_Click", json::array()}},
       "A1:E1", {{1, "", "", 10, "c"}}, nullptr},
      {"delete a column from its header",
       {{"Sheet_RangeSelect", {0, 0, 999999, 0}}, {"Sheet_HeaderMenu", {"col", 0}}, {"hchdDelete_Click", json::array()}},
       "B1", {{"c"}}, nullptr},
      {"insert rows from the header",
       {{"Sheet_RangeSelect", {0, 0, 1, 51}}, {"Sheet_HeaderMenu", {"row", 0}}, {"hrhdInsert_Click", json::array()}},
       "A1:A3", {{""}, {""}, {1}}, nullptr},
      {"insert rows asked", {{"Sheet_CellSelect", {2, 0}}, {"mInsertRowsAbove_Click", json::array()}}, "A1:A5",
       {{1}, {2}, {""}, {3}, {4}}, "=SUM(A1:A5)"},
      {"delete cells upwards", {{"Sheet_CellSelect", {0, 0}}, {"rccmDeleteCellsUp_Click", json::array()}}, "A1:A4",
       {{2}, {3}, {4}, {""}}, "=SUM(#REF!)"},
  };
  for (const Case& c : cases) {
    Write(cells);
    // Moves the selection far from the data, so the commands act on what the case selects and not
    // on what the case before left.
    Click("Z99");
    const json before = Sheet1();
    for (const json& e : c.events) Event(e[0], e[1]);
    EXPECT_EQ(Cells(c.range), c.after) << c.what;
    if (c.formula) {
      EXPECT_EQ(Tool("read", {{"range", "B1"}})["formulas"]["B1"], c.formula) << c.what;
    }
    Event("mUndo_Click");
    // One undo must restore every cell, however many rows or columns the command moved. The raw
    // contents are compared, so B1 must have its formula back with the old references.
    EXPECT_EQ(Sheet1()["raw"], before["raw"]) << c.what;
    Write({{"A1", ""}, {"A2", ""}, {"A3", ""}, {"A4", ""}, {"A5", ""}, {"B1", ""}, {"C1", ""}, {"D1", ""}, {"E1", ""}});
  }
}

TEST_F(GridEvents, RightClicksOpenTheirMenus) {
  // Sheet_MouseDown takes the row, the column and the button, where 2 is the right one; the case
  // with button 0 must open nothing. The menu depends on the selection made before it: one cell
  // opens the cell menu, a click inside a block the range menu.
  struct Case {
    std::vector<json> events;
    json popup;
  } cases[] = {
      {{{"Sheet_CellSelect", {2, 2}}, {"Sheet_MouseDown", {2, 2, 2}}}, {"Cell"}},
      {{{"Sheet_RangeSelect", {0, 0, 3, 1}}, {"Sheet_MouseDown", {1, 1, 2}}}, {"Range"}},
      {{{"Sheet_CellSelect", {2, 2}}, {"Sheet_MouseDown", {2, 2, 0}}}, nullptr},
      {{{"Sheet_HeaderMenu", {"col", 3}}}, {"Column"}},
      {{{"Sheet_HeaderMenu", {"row", 3}}}, {"Row"}},
      {{{"statusBar_Click", json::array()}}, {"Status Bar Figures"}},
  };
  for (const Case& c : cases) {
    json d;
    for (const json& e : c.events) d = Event(e[0], e[1]);
    EXPECT_EQ(d.value("popup", json(nullptr)), c.popup) << c.events.back().dump();
  }
}

TEST_F(GridEvents, EveryRightClickItemRunsItsCommand) {
  // The menus are read from the application document itself, so an item added there is tried
  // without a change here.
  auto app = velmar::Load(app_test::kDocPath);
  ASSERT_TRUE(app.ok());
  std::vector<std::pair<std::string, std::string>> items;  // popup, item
  // A std::function because the walk calls itself for submenus. Entries without a name are not
  // collected, but their own items are still visited.
  std::function<void(const std::string&, const std::vector<velmar::MenuItem>&)> walk =
      [&](const std::string& popup, const std::vector<velmar::MenuItem>& list) {
        for (const velmar::MenuItem& m : list) {
          if (!m.name.empty()) items.emplace_back(popup, m.name);
          walk(popup, m.items);
        }
      };
  for (const velmar::MenuItem& m : app.value().forms[0].menus)
    if (m.popup) walk(m.caption, m.items);
  // Without this check an empty list would let the loop below pass with nothing tried.
  ASSERT_FALSE(items.empty());
  for (const auto& [popup, name] : items) {
    if (popup != "Cell" && popup != "Range" && popup != "Column" && popup != "Row") continue;
    // Written anew for every item, since the one before may have deleted cells, rows or columns.
    Write({{"A1", "1"}, {"A2", "2"}, {"B1", "=A1+A2"}});
    if (popup == "Range") Drag("A1", "B2");
    else Click("A1");
    // The header event tells the row and column commands which row or column they are meant for,
    // so it has to come before the item is fired.
    if (popup == "Column" || popup == "Row") Event("Sheet_HeaderMenu", {popup == "Column" ? "col" : "row", 0});
    Fire(name + "_Click");  // no error in the dump
  }
}

// openpyxl's reading of a saved workbook: fonts, fills, number formats,
// merges, the frozen pane and the value rules, as JSON. Exit 2: no openpyxl.
const char* kPeerRead = R"(
import json, sys
try:
    import openpyxl
except ImportError:
    sys.exit(2)
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Sheet1"]
out = {"cells": {}, "merges": sorted(str(m) for m in ws.merged_cells.ranges), "freeze": ws.freeze_panes, "cf": []}
for key in ("A1", "A2", "A3", "A4", "B1"):
    c = ws[key]
    rgb = lambda col: col.rgb[-6:].lower() if col is not None and isinstance(col.rgb, str) else None
    out["cells"][key] = {"bold": bool(c.font.b), "italic": bool(c.font.i), "fg": rgb(c.font.color),
                         "bg": rgb(c.fill.fgColor) if c.fill.fill_type == "solid" else None,
                         "fmt": c.number_format}
for cf in ws.conditional_formatting:
    for r in cf.rules:
        out["cf"].append([str(cf.sqref), r.type, r.operator, r.formula,
                          r.dxf.fill.bgColor.rgb[-6:].lower() if r.dxf and r.dxf.fill else None])
print(json.dumps(out))
)";

TEST_F(GridEvents, FormatsReachTheXlsxFileAndComeBack) {
  Write({{"A1", "1234.5"}, {"A2", "0.25"}, {"A3", "x"}, {"A4", "y"}, {"B1", "7"}, {"C1", "5"}});
  // The text colour and fill commands open the same dialog and are told apart by the colour it
  // starts with: the black start gets the dark blue answer, the other one the light fill.
  Host("colorDialog", [](const std::vector<std::string>& a) { return Text(a[0] == "#000000" ? "#1f4e78" : "#ddebf7"); });
  Click("A1");
  Event("mBold_Click");
  Event("mFmtCurrency_Click");
  Click("A2");
  Event("mFmtPercent_Click");
  Event("mDecInc_Click");
  Click("A3");
  Event("mItalic_Click");
  Event("mTextColor_Click");
  Event("mFillColor_Click");
  Click("A4");
  Event("mStyleBad_Click");
  Drag("B1", "C2");
  Event("mMerge_Click");
  // With B2 active one row and one column are frozen. This has to follow the merge, which needs
  // its own block selected.
  Click("B2");
  Event("mFreeze_Click");
  Answer("6");
  Event("mCondGreater_Click");
  Drag("A1", "A2");
  Event("mCondColorScale_Click");  // the application's own rule: not written
  const std::string book = dir_ + "/formats.xlsx";
  ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);

  const std::string script = dir_ + "/peer_read.py";
  // The stream is a temporary, closed at the end of the statement, so the script is fully on disk
  // before the interpreter starts.
  std::ofstream(script) << kPeerRead;
  // The time limit keeps a hanging interpreter from blocking the test run; the command then ends
  // with a status other than 0 and the assertion below reports it.
  FILE* p = popen(("timeout 120 /usr/bin/python3 " + script + " " + book).c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string text;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
  int status = pclose(p);
  // Exit code 2 is the script's sign that openpyxl cannot be imported. The part that reads the
  // file with it is then skipped on a developer's machine, while a run with CI set to "true"
  // counts it as a failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
    const char* ci = std::getenv("CI");
    EXPECT_FALSE(ci && std::string(ci) == "true") << "openpyxl is missing";
  } else {
    ASSERT_EQ(status, 0) << text;
    json peer = json::parse(text);
    EXPECT_EQ(peer["cells"]["A1"], json::parse(R"({"bold":true,"italic":false,"fg":null,"bg":null,"fmt":"$#,##0.00"})"));
    EXPECT_EQ(peer["cells"]["A2"], json::parse(R"({"bold":false,"italic":false,"fg":null,"bg":null,"fmt":"0.00%"})"));
    EXPECT_EQ(peer["cells"]["A3"],
              json::parse(R"({"bold":false,"italic":true,"fg":"1f4e78","bg":"ddebf7","fmt":"General"})"));
    // The file carries the stored colours of the Bad style, not the tint the grid draws in their
    // place.
    EXPECT_EQ(peer["cells"]["A4"], json::parse(R"({"bold":false,"italic":false,"fg":"9c0006","bg":"ffc7ce","fmt":"General"})"));
    EXPECT_EQ(peer["merges"], json({"B1:C2"}));
    EXPECT_EQ(peer["freeze"], "B2");
    // One rule is expected where the sheet has two, as the colour scale is not written. The
    // sheet-wide rule is written with the range of all 52 columns and 1000000 rows.
    EXPECT_EQ(peer["cf"], json::parse(R"([["A1:AZ1000000","cellIs","greaterThan",["6"],"ffc7ce"]])"));
  }

  // and our own reader shows the cells as they were (the colour scale is
  // the application's own and stays behind)
  Event("mCondClear_Click");
  // The prompt still answers 6. Clearing and adding the rule again leaves the sheet with just what
  // the file holds, so the records taken next can be compared with the reopened ones.
  Event("mCondGreater_Click");
  // (alignment is not among the styles a file carries: the merge's anchor
  // keeps its span only)
  const std::vector<std::string> keys = {"A1", "A2", "A3", "A4", "C2"};
  const json shown = Shown(keys);
  const json saved = Sheet1();
  ASSERT_EQ(Tool("open", {{"path", book}})["ok"], true);
  EXPECT_EQ(Shown(keys), shown);
  // 7 is above 6 and takes the rule's tint. B1 is checked apart from the other keys because its
  // centred alignment is lost on the way.
  EXPECT_EQ(Shown1("B1"), json({{"bg", "rgba(230,70,70,.24)"}, {"colspan", 2}, {"rowspan", 2}, {"v", "7"}}));
  const json reopened = Sheet1();
  EXPECT_EQ(reopened["merges"], saved["merges"]);
  EXPECT_EQ(reopened["freeze"], json({1, 1}));
  // The range is stored as 0-based first row, first column, last row and last column, so it ends
  // in row 999999 and column 51.
  EXPECT_EQ(reopened["cf"], json::parse(R"([{"op":">","val":6,"bg":"#ffc7ce","range":[0,0,999999,51]}])"));
}

TEST_F(GridEvents, PageBreakPreviewDimsOutsideThePrintAreaAndDrawsTheBreaks) {
  Write({{"A1", "1"}, {"B1", "2"}, {"C1", "3"}, {"A2", "4"}, {"B2", "5"}, {"C2", "6"}});
  Drag("A1", "B2");
  Event("mSetPrintArea_Click");
  Click("A2");
  Event("mInsertPageBreak_Click");  // a break above row 2 turns the preview on
  const std::string dim = "rgba(128,128,128,0.18)", edge = "#2b6cff";
  // Two marks share the background and must not replace each other. The break above row 2 is drawn
  // in the cells of row 1 across the columns, even in C1 outside the area, which is dimmed as
  // well; C2 is outside but has no break below it.
  struct Case {
    const char* key;
    bool dimmed, edged;
  } cases[] = {{"A1", false, true}, {"B1", false, true}, {"C1", true, true}, {"C2", true, false}};
  for (const auto& c : cases) {
    const json rec = Shown1(c.key);
    ASSERT_TRUE(rec.is_object()) << c.key << ": " << rec.dump();
    const std::string bg = rec.value("bg", "");
    EXPECT_EQ(bg.find(dim) != std::string::npos, c.dimmed) << c.key << ": " << bg;
    EXPECT_EQ(bg.find(edge) != std::string::npos, c.edged) << c.key << ": " << bg;
  }
  EXPECT_EQ(Shown1("B2"), "5");  // inside the area, no break beside it
  Event("mPageBreakPreview_Click");  // back to the normal view
  EXPECT_EQ(Shown1("C1"), "3");
}

TEST_F(GridEvents, PageBreakPreviewDrawsTheAutomaticBreaksWherePrintingCutsThePages) {
  json cells = json::object();
  for (int r = 1; r <= 120; ++r) cells["A" + std::to_string(r)] = std::to_string(r);
  Write(cells);
  Click("A30");
  Event("mInsertPageBreak_Click");  // a manual break above row 30; the preview is on
  // The rows with a page edge inside them, and the draggable ones.
  auto edges = [&](std::vector<int>& drag) {
    std::vector<std::string> keys;
    for (int r = 1; r <= 120; ++r) keys.push_back("A" + std::to_string(r));
    const json shown = Shown(keys);
    std::vector<int> out;
    drag.clear();
    for (int r = 1; r <= 120; ++r) {
      const json& rec = shown["A" + std::to_string(r)];
      if (rec.is_object() && rec.value("bg", "").find("#2b6cff") != std::string::npos) out.push_back(r);
      if (rec.is_object() && rec.contains("pb")) drag.push_back(r);
    }
    return out;
  };
  // A4 portrait, normal margins: 976 px of body, 48 rows of 20 px a page
  std::vector<int> drag;
  // The manual break ends the first page at row 29. The next page takes 48 rows, 30 to 77, and the
  // remaining 43 fit on the last one, so no further edge is drawn. Only the manual break can be
  // dragged.
  EXPECT_EQ(edges(drag), std::vector<int>({29, 77}));
  EXPECT_EQ(drag, std::vector<int>({29}));
  EXPECT_EQ(Shown1("A29")["pb"], "h");
  // the grid's measure moves the automatic breaks: row 40 is 200 px tall
  const std::string measure = R"({"cols": [], "rows": {"39": 200}, "rowH": 20})";
  Event("Sheet_PbMeasured", {measure});
  // On the second page rows 30 to 39 take 200 px and row 40 another 200, which leaves 576 px for
  // 28 rows, 41 to 68. The third page is back to 48 rows and ends at 116. The measure names row 40
  // by its 0-based number 39.
  EXPECT_EQ(edges(drag), std::vector<int>({29, 68, 116}));
  EXPECT_EQ(drag, std::vector<int>({29}));
  // printing with the same measure starts its pages on the rows after them
  auto prints = Host("printHTML", [](const std::vector<std::string>&) { return object::Value::Bool(true); });
  Event("mPrint_Click");
  Event("Sheet_PrintMeasured", {measure});
  // the number in the first cell of each printed page
  auto page_starts = [&] {
    const std::string doc = prints->back()[0];
    std::vector<int> starts;
    for (size_t at = doc.find("<div class=\"page\">"); at != std::string::npos;
         at = doc.find("<div class=\"page\">", at + 1)) {
      const size_t open = doc.find('>', doc.find("<td", at)) + 1;
      starts.push_back(std::stoi(doc.substr(open, doc.find('<', open) - open)));
    }
    return starts;
  };
  // One print command gives two recorded calls by the time its measure has been answered, and the
  // later one is read. The record is not cleared, so the second print below brings it to four.
  ASSERT_EQ(prints->size(), 2u);
  EXPECT_EQ(page_starts(), std::vector<int>({1, 30, 69, 117}));
  // rows a collapsed group hides (32 to 40) take no room on the page
  Drag("A31", "A40");
  Event("mGroupRows_Click");
  Event("mCollapseAll_Click");
  // Rows 30 and 31 take 40 px, and the 936 px left hold 46 rows, 41 to 86. The 200 px of row 40 no
  // longer count because the row is hidden.
  EXPECT_EQ(edges(drag), std::vector<int>({29, 86}));
  Event("mPrint_Click");
  Event("Sheet_PrintMeasured", {measure});
  ASSERT_EQ(prints->size(), 4u);
  EXPECT_EQ(page_starts(), std::vector<int>({1, 30, 87}));
  // the normal view draws no page edges, even on decorated cells
  Click("A68");
  Event("mBold_Click");
  Event("mPageBreakPreview_Click");
  // The whole record is compared, so neither an edge in "bg" nor a "pb" mark may be left on a cell
  // that is decorated for another reason.
  EXPECT_EQ(Shown1("A68"), json({{"bold", true}, {"v", "68"}}));
}

TEST_F(GridEvents, PrintAreasAndBreaksAFileCannotHoldAreLeftOut) {
  Write({{"A1", "1"}, {"A60", "60"}});
  // Values of the wrong kind are dropped one by one: from the row list the text, the fraction, the
  // logical, the 1 and the second 5 go, and 5 and 70 stay. An area with its corners swapped is put
  // in order, 1, 0, 0, 2 becoming 0, 0, 1, 2. One that reaches row 1000000, past the last 0-based
  // row 999999, is dropped whole.
  struct Case {
    json area, rows, cols;
    json kept_area, kept_rows, kept_cols;
  } cases[] = {
      {"A1:B2", {5, "x", 1.5, true, 1, 5, 70}, "no", nullptr, {5, 70}, json::array()},
      {{1, 0, 0, 2}, json::array(), {3, -1, 0}, {0, 0, 1, 2}, json::array(), {3}},
      {{0, 0, 1000000, 1}, 7, {{"a", 1}}, nullptr, json::array(), json::array()},
  };
  for (const Case& c : cases) {
    Reopen([&](json& doc) {
      doc["sheets"]["Sheet1"]["printarea"] = c.area;
      doc["sheets"]["Sheet1"]["rowbreaks"] = c.rows;
      doc["sheets"]["Sheet1"]["colbreaks"] = c.cols;
    });
    // The preview and the print both have to work with the odd values before the save shows what
    // was kept.
    Event("mPageBreakPreview_Click");
    Event("mPrint_Click");
    const json s = Sheet1();
    EXPECT_EQ(s["printarea"], c.kept_area) << c.area.dump();
    EXPECT_EQ(s["rowbreaks"], c.kept_rows) << c.rows.dump();
    EXPECT_EQ(s["colbreaks"], c.kept_cols) << c.cols.dump();
    // The command is a toggle, so this returns to the normal view and the next case starts from
    // there.
    Event("mPageBreakPreview_Click");
  }
}

TEST_F(GridEvents, PageBreakPreviewPaintsThePagesADrawingBelowTheDataAdds) {
  Write({{"A1", "1"}, {"A10", "10"}});
  Reopen([](json& doc) {
    doc["sheets"]["Sheet1"]["drawings"] = {{{"kind", "rect"}, {"id", 1}, {"x", 10}, {"y", 3000}, {"w", 50}, {"h", 50}}};
  });
  Event("mPageBreakPreview_Click");
  // The rectangle ends at 3000 + 50 px. With rows of 20 px that is 152.5 rows, so row 153 is the
  // last one it touches, far below the data, which ends in row 10.
  EXPECT_EQ(State()["sent"], 153);  // the printed range reaches the drawing's last row
  const json rec = Shown1("A48");  // above the first automatic break, row 49
  ASSERT_TRUE(rec.is_object()) << rec.dump();
  // A48 is empty, so its record is an object only because of the page edge drawn in it: 48 rows
  // fill the first page.
  EXPECT_NE(rec.value("bg", "").find("#2b6cff"), std::string::npos);
}

}  // namespace
