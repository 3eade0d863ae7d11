// The ribbon, the Functions menu, the right-click and drop-down menus'
// forwarders and the captions shared by twin items, driven as the desktop
// drives them: events fired at the headless preview of the shipped document.
#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "app/app_paths.h"

namespace {

using nlohmann::json;

// Fires ribbon, menu and sheet-tab handlers at the preview, then compares the returned state dump,
// or the recorded host calls, with what each command should leave behind. Tests prepare cells with
// Write, choose the active cell with Click, fire a handler and read script values back through
// Get, which depends on the _t_get function defined in SetUp. Fresh swaps in a new preview where
// earlier commands must not colour the next case. The order of kTabs matters: it is compared with
// the application's own tab list, and a tab's index gives the expected place of the line under it.
const char* kTabs[] = {"Home", "Insert", "Formulas", "Data", "Review", "View", "Developer"};

class MenuEvents : public app_test::AppEvents {
 protected:
  void SetUp() override {
    AppEvents::SetUp();
    // A script value read back through the hidden answer control.
    ASSERT_FALSE(p_->engine().Run("def _t_get(expr):\n    McpOut.text = json.dumps(eval(expr))\n").is_error());
  }
  // The expression runs inside the application's script engine, json.dumps puts its result into
  // McpOut as text, and that text is parsed again here. So only values that json.dumps accepts can
  // be read.
  json Get(const std::string& expr) {
    return json::parse(Fire("_t_get", json::object(), {expr})["vals"]["McpOut"].get<std::string>());
  }
  void Write(const json& cells) { ASSERT_EQ(Tool("write", {{"cells", cells}})["ok"], true); }
  // Turns a key into zero-based row and column, in that order: "C4" gives {3, 2}. The column is
  // taken from one character, so only columns A to Z can be clicked.
  void Click(const std::string& key) {
    Fire("Sheet_CellSelect", json::object(), {std::stoi(key.substr(1)) - 1, key[0] - 'A'});
  }
  // Dumping the key as JSON quotes it, which makes it a string literal within the script
  // expression. A cell that is not stored reads as "".
  std::string Raw(const std::string& key) { return Get("_raw.get(" + json(key).dump() + ", '')"); }
  // A newly started application in the same folders.
  void Fresh() {
    p_.reset();
    auto app = velmar::Load(app_test::kDocPath);
    ASSERT_TRUE(app.ok());
    auto p = velmar::Preview::New(app.value(), 0);
    ASSERT_TRUE(p.ok()) << p.error().text();
    p_ = p.take_value();
    // Sets the home folder again, since the setting made for the previous preview does not belong
    // to this one, and does so before any handler is fired.
    ASSERT_FALSE(p_->engine().Run("__import__('os').environ['HOME'] = '" + home_ + "'\n").is_error());
    // SetUp defined _t_get in the preview that was just dropped; without this second definition
    // Get and Raw would fail after Fresh.
    ASSERT_FALSE(p_->engine().Run("def _t_get(expr):\n    McpOut.text = json.dumps(eval(expr))\n").is_error());
  }
};

TEST_F(MenuEvents, EachRibbonTabShowsOnlyItsControls) {
  ASSERT_EQ(Get("list(_RB_TABS)"), json(std::vector<std::string>(std::begin(kTabs), std::end(kTabs))));
  json tabs = Get("_RB_TABS");
  // Every ribbon control belongs to exactly one tab; the font boxes and
  // the calculation-mode button are placed on theirs.
  std::map<std::string, std::string> owner;
  // emplace reports false for a name that is already in the map, so a control listed under two
  // tabs fails here and is named.
  for (auto it = tabs.begin(); it != tabs.end(); ++it)
    for (const json& n : it.value()) EXPECT_TRUE(owner.emplace(n.get<std::string>(), it.key()).second) << n;
  EXPECT_EQ(owner["fontName"], "Home");
  EXPECT_EQ(owner["rbCalcMode"], "Formulas");
  EXPECT_EQ(owner["rbSortAZ"], "Data");
  // The expression "0" is of no interest; the call is made for the props in the state dump.
  json props = Fire("_t_get", json::object(), {"0"})["props"];
  for (auto it = props.begin(); it != props.end(); ++it) {
    const std::string& n = it.key();
    // rfind with position 0 is a prefix test. Names starting with rbTab, the tab buttons and the
    // line under them, need no owner because they do not come and go with a tab.
    if (n.rfind("rb", 0) == 0 && n.rfind("rbTab", 0) != 0) {
      EXPECT_TRUE(owner.count(n)) << n << " is on no tab";
    }
  }
  // The document opens on Home; then every tab in turn, and Home again.
  std::vector<std::string> shown = {"Home"};
  // Starting at the second tab keeps Home from being listed twice in a row. Step 0 fires nothing
  // and checks the dump taken above, so the opening state is tested as well.
  shown.insert(shown.end(), std::begin(kTabs) + 1, std::end(kTabs));
  shown.push_back("Home");
  for (size_t step = 0; step < shown.size(); step++) {
    const std::string& tab = shown[step];
    if (step > 0) props = Fire("rbTab" + tab + "_Click")["props"];
    // Every owned control is compared at each step, so one left visible from the previous tab
    // fails just like one that does not appear.
    for (const auto& [n, t] : owner) EXPECT_EQ(props[n]["vi"], t == tab) << tab << ": " << n;
    for (size_t i = 0; i < std::size(kTabs); i++) {
      EXPECT_EQ(props["rbTab" + std::string(kTabs[i])]["fb"], kTabs[i] == tab) << tab;
      if (kTabs[i] == tab) {
        // Tabs stand 78 apart from a start of 12: Home, index 0, expects 12 and Data, index 3,
        // expects 246.
        EXPECT_EQ(props["rbTabLine"]["x"], 12 + 78 * static_cast<int>(i)) << tab;
      }
    }
  }
}

TEST_F(MenuEvents, DropDownButtonsOpenTheirMenus) {
  const std::pair<const char*, const char*> cases[] = {
      {"rbAutoSum", "AutoSum"},   {"rbBorders", "Borders"},       {"rbCellStyles", "Cell Styles"},
      {"rbClear", "Clear"},       {"rbConditional", "Conditional"}, {"rbDataValidation", "Data Validation"},
      {"rbFill", "Fill"},         {"rbGraphics", "Graphics"},     {"rbNumber", "Number"},
      {"rbPivotTable", "PivotTable"}, {"rbShapes", "Shapes"},     {"rbSymbol", "Symbol"},
  };
  // A missing popup reads as null, so a button that opens nothing fails the comparison with its
  // own name in the message.
  for (const auto& [button, popup] : cases)
    EXPECT_EQ(Fire(std::string(button) + "_Click").value("popup", json()), json::array({popup})) << button;
}

// Ribbon buttons, drop-down items and menu items reach the command of the
// same meaning: what the command says, or what it does to a cell.
TEST_F(MenuEvents, ForwardersReachTheirCommands) {
  // A non-null status selects the check of the status line; otherwise key and raw must both be
  // set, because the raw text of that cell is compared instead.
  struct Case {
    const char* handler;
    const char* select;  // the active cell, "" for none
    const char* status;  // the status line after, or nullptr
    const char* key;     // else: the cell whose raw text is checked
    const char* raw;
  } cases[] = {
      {"rbTracePrecedents", "A1", "Precedents of A1: B1, C1", nullptr, nullptr},
      {"rbpmFillList", "B1", "\"xyz\" is not in a known list (days, months, quarters).", nullptr, nullptr},
      {"rbNextError", "B1", "Error at A1: #VALUE!", nullptr, nullptr},
      {"rbProtectSheet", "", "Sheet protected — but no cells are locked yet (Review ▸ Lock Cell first).", nullptr,
       nullptr},
      {"rbInsertPageBreak", "", "Select a cell, then Insert ▸ Page Break.", nullptr, nullptr},
      {"stmProtectBook", "", "Workbook protected: sheets cannot be added, deleted, renamed, moved, hidden or shown.",
       nullptr, nullptr},
      {"hrmGroupRows", "A1", "Select two or more rows, then Data ▸ Group Rows.", nullptr, nullptr},
      {"rbpmSymbolPi", "A1", nullptr, "A1", "=B1+C1π"},
      {"rbpmClearContents", "A1", nullptr, "A1", ""},
      {"rccmInsertRowAbove", "A1", nullptr, "A2", "=B2+C2"},
      {"hchdDelete", "A1", nullptr, "A1", "xyz"},
  };
  for (const Case& c : cases) {
    // Protection, inserted rows and cleared cells would carry over into the next case, hence a new
    // application each time.
    Fresh();
    // Text in B1 makes A1 an error, which rbNextError has to find. The same cells show structural
    // edits: a row inserted above turns the formula into =B2+C2 in A2, and deleting column A
    // brings "xyz" into A1.
    Write({{"A1", "=B1+C1"}, {"B1", "xyz"}, {"C1", "2"}});
    if (*c.select) Click(c.select);
    // The hchd items act on the header that was right-clicked, so the header menu is opened on
    // column 0 first.
    if (std::string(c.handler).rfind("hchd", 0) == 0) Fire("Sheet_HeaderMenu", json::object(), {"col", 0});
    json d = Fire(std::string(c.handler) + "_Click");
    if (c.status) EXPECT_EQ(d["vals"]["statusBar"], c.status) << c.handler;
    else EXPECT_EQ(Raw(c.key), c.raw) << c.handler;
  }
}

TEST_F(MenuEvents, EveryDropDownAndSheetTabItemRuns) {
  auto app = velmar::Load(app_test::kDocPath);
  ASSERT_TRUE(app.ok());
  std::set<std::string> popups = {"AutoSum", "Borders", "Cell Styles", "Clear", "Conditional", "Data Validation",
                                  "Fill", "Graphics", "Number", "PivotTable", "Shapes", "Symbol", "Sheet Tab"};
  std::vector<std::string> items;
  // The lambda calls itself for nested menus, which is why it has a std::function type and
  // captures by reference. Entries without a name are not collected, but their children still are.
  std::function<void(const std::vector<velmar::MenuItem>&)> walk = [&](const std::vector<velmar::MenuItem>& list) {
    for (const velmar::MenuItem& m : list) {
      if (!m.name.empty()) items.push_back(m.name);
      walk(m.items);
    }
  };
  // erase returns 1 only while the caption is still wanted, so each popup is walked once and any
  // caption left in the set afterwards was never found.
  for (const velmar::MenuItem& m : app.value().forms[0].menus)
    if (m.popup && popups.erase(m.caption)) walk(m.items);
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const std::string& n) { return n.rfind("stm", 0) == 0; }),
            12);
  for (const std::string& name : items) {
    // An earlier item may have cleared or changed these cells, so they are written again before
    // each one; the preview itself is kept for the whole run.
    Write({{"A1", "1"}, {"A2", "2"}, {"B1", "=A1+A2"}});
    Fire("Sheet_RangeSelect", json::object(), {0, 0, 1, 1});
    Fire(name + "_Click");  // no error in the dump
  }
}

TEST_F(MenuEvents, ToggledCaptionsReachEveryTwin) {
  auto calls = Host("setMenuText");
  struct Case {
    const char* handler;
    std::vector<std::string> items;  // the item and its twins
    const char* caption;
  } cases[] = {
      {"rccmFreeze", {"mFreeze", "rccmFreeze"}, "Unfreeze Panes"},
      {"mFreezeFirstCol", {"mFreezeFirstCol", "hcmFreezeFirstCol"}, "Unfreeze First Column"},
      {"hrmFreezeTopRow", {"mFreezeTopRow", "hrmFreezeTopRow"}, "Unfreeze Top Row"},
      {"stmProtectBook", {"mProtectBook", "stmProtectBook"}, "Unprotect Workbook"},
      {"mProtectSheet", {"mProtectSheet", "stmProtectSheet"}, "Unprotect Sheet"},
      {"sbMin", {"mStatMin", "sbMin"}, "✓ Min"},
      {"rbPageBreakPreview", {"mPageBreakPreview"}, "Normal View"},
      {"mManualCalc", {"mManualCalc"}, "Automatic Calculation"},
  };
  // The cases share one preview and every command is a toggle, so each state is switched once
  // only; firing the same command again would bring back the other caption.
  for (const Case& c : cases) {
    Click("B2");
    // Cleared after the click, so that only calls made by the toggle itself are counted.
    calls->clear();
    Fire(std::string(c.handler) + "_Click");
    std::set<std::string> got;
    for (const auto& call : *calls)
      if (call.size() == 2 && call[1] == c.caption) got.insert(call[0]);
    // Comparing whole sets catches a twin that kept its old caption as well as an unrelated item
    // that was given the new one.
    EXPECT_EQ(got, std::set<std::string>(c.items.begin(), c.items.end())) << c.handler;
  }
}

TEST_F(MenuEvents, FunctionItemsOpenTheCellOrFillTheFormulaBar) {
  auto edits = Host("editCell");
  json d = Fire("fnVLOOKUP_Click");  // no active cell yet
  EXPECT_EQ(d["vals"]["FormulaBar"], "=VLOOKUP()");
  EXPECT_TRUE(edits->empty());
  Click("C4");
  edits->clear();
  Fire("fnLOG10_Click");
  ASSERT_EQ(edits->size(), 1u);
  // C4 is row 3, column 2 counted from zero, and 7 is the length of "=LOG10(".
  EXPECT_EQ(edits->back(), (std::vector<std::string>{"Sheet", "3", "2", "=LOG10()", "7"}));  // the caret between the brackets
  EXPECT_EQ(Raw("C4"), "");  // only opened for editing
}

TEST_F(MenuEvents, RightClickOnASheetTabMakesItLiveAndOpensItsMenu) {
  Write({{"A1", "one"}});
  // The argument is a zero-based slot, so 1 is the second tab.
  json d = Fire("SheetTabs_Menu", json::object(), {1});
  EXPECT_EQ(d.value("popup", json()), json::array({"Sheet Tab"}));
  EXPECT_EQ(d["vals"]["curSheet"], "Sheet2");
  // Moving swaps the names in slots 2 and 3, while curSheet stays with the sheet and not with the
  // slot.
  d = Fire("stmMoveRight_Click");
  EXPECT_EQ(d["vals"]["mSheet2"], "Sheet3");
  EXPECT_EQ(d["vals"]["mSheet3"], "Sheet2");
  EXPECT_EQ(d["vals"]["curSheet"], "Sheet2");
  d = Fire("stmMoveLeft_Click");
  EXPECT_EQ(d["vals"]["mSheet2"], "Sheet2");
  // A slot with no sheet behind it changes nothing but still opens the menu.
  d = Fire("SheetTabs_Menu", json::object(), {5});
  EXPECT_EQ(d["vals"]["curSheet"], "Sheet2");
}

}  // namespace
