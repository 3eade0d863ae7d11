// The editing commands driven as the desktop drives them: typing into cells
// and the formula bar, the Name Box, Find & Replace, clearing, notes, locks,
// auditing, list fills, row groups, page breaks, tables and names, fired at
// the headless preview of the shipped application document.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "editing_fixture.h"

namespace {

using nlohmann::json;

// These tests prepare cells with Write, which goes through the write tool, and use Type for text
// entered as a user enters it, through the grid's edit event. Results are then read in three ways:
// the status line an event leaves, the values Cells returns, and the saved document for raw text,
// styles, notes and breaks, which values alone do not show.
class EditingEvents : public app_test::EditingFixture {
 protected:
  // The doubled braces matter: nlohmann reads a list of pairs that each begin with a string as an
  // object, so this sends {"cells": {...}} and not an array.
  json Write(const json& cells) { return Tool("write", {{"cells", cells}}); }
  // Takes a 0-based column and a 1-based row, while the event wants the 0-based row first: Type(1,
  // 3, "z") edits B3 and sends {2, 1, "z"}. The result is the status line, empty when the edit
  // leaves none.
  std::string Type(int col, int row, const std::string& text) {
    return Status("Sheet_CellEdit", {row - 1, col, text});
  }
};

// Each case goes into its own row of column A, and the saved raw text and format are compared. The
// decimals typed choose the percent format: 6.09% has two and gives pct:2, 5% has none and gives
// pct:0, one decimal gives plain pct. The grouping comma in -1,234.5% is dropped and the number
// divided by 100, giving -12.345, but 1,23% is not grouped in thousands and stays text.
TEST_F(EditingEvents, TypedTextBecomesTheRawTextAndItsFormat) {
  struct Case {
    const char *typed, *raw, *fmt;
  } cases[] = {
      {"6.09%", "0.0609", "pct:2"},
      {"5%", "0.05", "pct:0"},
      {"6.1%", "0.061", "pct"},
      {"-1,234.5%", "-12.345", "pct"},
      {"abc%", "abc%", ""},
      {"1,23%", "1,23%", ""},
      {"=“a”&“b”", "=\"a\"&\"b\"", ""},
      {"“quoted”\u00a0text", "\"quoted\" text", ""},
      {"  padded  ", "padded", ""},
      {"=DATE(2024,1,31)", "=DATE(2024,1,31)", "date"},
      {"=TIME(10,30,0)", "=TIME(10,30,0)", "time"},
      {"=SUM(1,2)", "=SUM(1,2)", ""},
  };
  // The counter is set back to 1 before the second loop, so both loops must walk the cases in the
  // same order for a key to meet its own expectation.
  int row = 1;
  for (const Case& c : cases) Type(0, row++, c.typed);
  const json saved = Saved();
  row = 1;
  for (const Case& c : cases) {
    const std::string key = "A" + std::to_string(row++);
    // A cell without a format may have no style entry, and operator[] on a const json must not be
    // given a missing key. Reading through value() turns such a gap into "", which is what the
    // cases expect.
    EXPECT_EQ(saved["raw"].value(key, ""), c.raw) << c.typed;
    EXPECT_EQ(saved["style"].value(key, json::object()).value("fmt", ""), c.fmt) << c.typed;
  }
  // The seventh case lands in A7. Its curly quotes were turned into straight ones, so the formula
  // computes "a"&"b" instead of staying text.
  EXPECT_EQ(Cells("A7"), json::parse(R"([["ab"]])"));
}

// B1 receives its format before the typing, so the date formula, which gives an unformatted cell
// "date" in the test above, must leave "cur" alone. B2 starts plain, and its wrap comes from the
// line break in the typed text.
TEST_F(EditingEvents, ACellWithAFormatKeepsItAndALineBreakTurnsOnWrap) {
  ASSERT_EQ(Tool("run_macro", {{"code", "Cell('B1').number('cur')"}})["ok"], true);
  Type(1, 1, "=DATE(2024,1,31)");
  Type(1, 2, "two\nlines");
  const json saved = Saved();
  EXPECT_EQ(saved["style"]["B1"]["fmt"], "cur");
  EXPECT_EQ(saved["style"]["B2"]["wrap"], true);
}

// The third edit trims to "second", which the cell already holds. Three edits therefore leave two
// undo steps: the first undo shows "first" and the next an empty cell. A step for the third edit
// would make the first undo show "second" again.
TEST_F(EditingEvents, RetypingTheSameTextAddsNoUndoStep) {
  Type(0, 1, "first");
  Type(0, 1, "second");
  Type(0, 1, " second ");
  Event("mUndo_Click");
  EXPECT_EQ(Cells("A1"), json::parse(R"([["first"]])"));
  Event("mUndo_Click");
  EXPECT_EQ(Cells("A1"), json::parse(R"([[""]])"));
}

TEST_F(EditingEvents, EditsThatAreRefusedSayWhyAndKeepTheCell) {
  // D1:D4 feeds the list rule of B3. It holds x, an empty text, y and x again, and the message
  // further down offers just "x, y", so blanks are left out and repeats named once.
  Write({{"A1", "keep"}, {"B1", "old"}, {"B3", "old"}, {"D1", "x"}, {"D2", ""}, {"D3", "y"}, {"D4", "x"}});
  // The rules have two stored forms: B1 has its values as an array, B3 an object whose "src" names
  // a range, here in lower case. The braces decide which is built: {"Yes", "No"} is an array,
  // {{"src", "d1:d4"}} an object.
  Reopen([](json& doc) { doc["sheets"]["Sheet1"]["valid"] = {{"B1", {"Yes", "No"}}, {"B3", {{"src", "d1:d4"}}}}; });
  // Locking works on the active cell, so A1 is clicked after the document has been reopened.
  Click(0, 1);
  EXPECT_EQ(Status("mLockCell_Click"), "🔒 locked A1");
  EXPECT_EQ(Status("mProtectSheet_Click"), "Sheet protected — 1 locked cell(s) are now read-only.");
  struct Case {
    int col, row;
    const char *typed, *status;
  } cases[] = {
      {0, 1, "new", "Cell A1 is locked and the sheet is protected.\n(Review ▸ Protect Sheet to unprotect.)"},
      {1, 1, "Maybe", "\"Maybe\" is not allowed here.\nAllowed values: Yes, No"},
      {1, 3, "z", "\"z\" is not allowed here.\nAllowed values: x, y"},
  };
  for (const Case& c : cases) EXPECT_EQ(Type(c.col, c.row, c.typed), c.status) << c.typed;
  // A refusal must leave the old text in place, so all three cells are read back in one block
  // after the refused edits.
  EXPECT_EQ(Cells("A1:B3"), json::parse(R"([["keep", "old"], ["", ""], ["", "old"]])"));
  // allowed values, trimmed, and an empty text pass
  Type(1, 1, " No ");
  Type(1, 3, "y");
  EXPECT_EQ(Cells("B1:B3"), json::parse(R"([["No"], [""], ["y"]])"));
  // This call bypasses Click, so its arguments are the event's own: row 0, column 1, which is B1.
  EXPECT_EQ(Status("Sheet_CellSelect", {0, 1}), "Allowed: Yes, No");
  EXPECT_EQ(Status("mProtectSheet_Click"), "Sheet unprotected — all cells editable again.");
  Type(0, 1, "new");
  EXPECT_EQ(Cells("A1"), json::parse(R"([["new"]])"));
  Click(0, 1);
  // A1 is still locked from the start of the test, so this click unlocks it and the next one locks
  // it again.
  Event("mLockCell_Click");
  EXPECT_EQ(Status("mLockCell_Click"), "🔒 locked A1");
  // The block A1:B2 has one locked cell among four. The command then unlocks the whole block and
  // counts all four cells, not just the one that changed, which leaves no lock on the sheet for
  // the protect message that follows.
  Drag(0, 1, 1, 2);
  EXPECT_EQ(Status("mLockCell_Click"), "unlocked 4 cells");
  EXPECT_EQ(Status("mProtectSheet_Click"), "Sheet protected — but no cells are locked yet (Review ▸ Lock Cell first).");
}

TEST_F(EditingEvents, TheValidationPanelTakesAListOrAPickedRange) {
  Tool("write", {{"sheet", "Sheet2"}, {"cells", {{"A1", "red"}, {"A2", "green"}, {"A3", "red"}}}});
  // Writing an empty Z1 puts no content on the sheet. The call is there because it names Sheet1,
  // which makes that the live sheet again after the write to Sheet2, so that the drags and clicks
  // land on it.
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"Z1", ""}}}});
  // Saves the book and reads the rules of Sheet1 from the file, giving an empty object when there
  // are none. It checks with EXPECT because googletest's ASSERT macros return without a value and
  // cannot stand in a lambda that returns one.
  auto valid = [&] {
    const std::string book = dir_ + "/valid.sarnet";
    EXPECT_EQ(Tool("save", {{"path", book}})["ok"], true);
    json doc;
    std::ifstream(book) >> doc;
    return doc["sheets"]["Sheet1"].value("valid", json::object());
  };
  Drag(0, 1, 0, 2);
  Event("mDataValidation_Click");
  // The entry is split at commas, each piece is trimmed and the empty piece between the two commas
  // is dropped. The three remaining values go to both selected cells.
  Event("dvOk_Click", {}, {{"dvEntry", " Yes, No,, Maybe "}});
  EXPECT_EQ(valid(), json::parse(R"({"A1": ["Yes", "No", "Maybe"], "A2": ["Yes", "No", "Maybe"]})"));
  Click(1, 1);
  Event("mDataValidation_Click");
  // After the pick button the next range selection fills the entry instead of moving the
  // selection. The live sheet changes to Sheet2 in between, so the picked range must carry its
  // sheet name.
  Event("dvPick_Click");
  Tool("write", {{"sheet", "Sheet2"}, {"cells", {{"Z1", ""}}}});
  EXPECT_EQ(Event("Sheet_RangeSelect", {0, 0, 2, 0})["vals"]["dvEntry"], "Sheet2!A1:A3");
  // The rule belongs to B1 of Sheet1, where the panel was opened, not to the sheet the range was
  // picked on, and confirming brings that sheet back.
  EXPECT_EQ(Event("dvOk_Click")["vals"]["curSheet"], "Sheet1");
  EXPECT_EQ(valid()["B1"], json::parse(R"({"src": "Sheet2!A1:A3"})"));
  EXPECT_EQ(Type(1, 1, "blue"), "\"blue\" is not allowed here.\nAllowed values: red, green");
  Type(1, 1, "green");
  EXPECT_EQ(Cells("B1"), json::parse(R"([["green"]])"));
  // an empty entry clears, as Clear Validation does
  Event("mDataValidation_Click");
  Event("dvOk_Click", {}, {{"dvEntry", " "}});
  // A one-cell drag over A1 clears its rule alone. A2 was given the same list in the same step and
  // must keep its own.
  Drag(0, 1, 0, 1);
  Event("mClearValidation_Click");
  EXPECT_EQ(valid(), json::parse(R"({"A2": ["Yes", "No", "Maybe"]})"));
}

// Three ways of leaving the formula bar are covered. The tick commits and stays, Return commits
// and moves one cell down, from C4 to C5, and cancelling puts back the raw text of the active
// cell: nothing for the empty C5, and the formula =6*7+1, not its value 43, for C4.
TEST_F(EditingEvents, TheFormulaBarCommitsCancelsAndMovesOn) {
  EXPECT_EQ(Status("fxOk_Click", {}, {{"FormulaBar", "=1+1"}}),
            "Select a cell first, then press ✓ (or Enter) to commit the formula.");
  Click(2, 4);
  Event("fxOk_Click", {}, {{"FormulaBar", "=2*21"}});
  EXPECT_EQ(Cells("C4"), json::parse("[[42]]"));
  json v = Event("FormulaBar_KeyDown", {"Return"}, {{"FormulaBar", "=6*7+1"}})["vals"];
  EXPECT_EQ(Cells("C4"), json::parse("[[43]]"));
  EXPECT_EQ(v["NameBox"], "C5");
  v = Event("fxCancel_Click", {}, {{"FormulaBar", "typing"}})["vals"];
  EXPECT_EQ(v["FormulaBar"], "");
  Click(2, 4);
  EXPECT_EQ(Event("Sheet_EditCancel", {}, {{"FormulaBar", "typing"}})["vals"]["FormulaBar"], "=6*7+1");
  EXPECT_EQ(Status("FormulaBar_KeyDown", {"F2"}),
            "Edit mode — arrow keys move in the formula. Press F2 again for point mode.");
}

TEST_F(EditingEvents, TheNameBoxGoesToACellOrADefinedName) {
  // Rate is defined over C3:D4. Going to the name makes the first cell of that range active, and
  // the sum at the end covers the whole of it.
  Drag(2, 3, 3, 4);
  Answers("inputbox", {"Rate"});
  Event("mInsertName_Click");
  struct Case {
    const char *typed, *status, *active;
  } cases[] = {
      {"az1000000", "", "AZ1000000"},
      {" b7 ", "", "B7"},
      {"rate", "", "C3"},
      {"BA1", "BA1 is outside the sheet (1000000 rows x 52 columns).", "C3"},
      {"A1000001", "A1000001 is outside the sheet (1000000 rows x 52 columns).", "C3"},
      {"A0", "A0 is outside the sheet (1000000 rows x 52 columns).", "C3"},
      {"1A", "Not a cell reference or defined name: 1A", "C3"},
      {"nosuch", "Not a cell reference or defined name: NOSUCH", "C3"},
  };
  // The cases run in order and share the active cell. "rate" goes to C3, and the refused entries
  // after it must leave it there. The edges are AZ, the 52nd column, and row 1000000; BA, row
  // 1000001 and row 0 have the shape of a reference but lie outside, while 1A does not have that
  // shape.
  for (const Case& c : cases) {
    json v = Event("NameBox_KeyDown", {"Return"}, {{"NameBox", c.typed}})["vals"];
    EXPECT_EQ(v["statusBar"], c.status) << c.typed;
    // The active cell is compared for accepted entries only. That the refused ones moved nothing
    // shows in the check after the loop, where a blank box brings back C3.
    if (std::string(c.status).empty()) {
      EXPECT_EQ(v["NameBox"], c.active) << c.typed;
    }
  }
  // an empty box puts the active key back
  EXPECT_EQ(Event("NameBox_KeyDown", {"Return"}, {{"NameBox", " "}})["vals"]["NameBox"], "C3");
  Write({{"E1", "=SUM(Rate)"}, {"C3", "2"}, {"D4", "3"}});
  EXPECT_EQ(Cells("E1"), json::parse("[[5]]"));
}

// A name must not look like a cell address, begin with a digit or contain a space. xfd10 is
// refused too, although its column lies beyond AZ, the last one of this sheet. A valid name can
// then be used in a formula, and using it a second time is refused.
TEST_F(EditingEvents, NamesAndTablesRefuseBadNames) {
  Write({{"A1", "Name"}, {"B1", "Qty"}, {"A2", "tea"}, {"B2", "3"}, {"A3", "cake"}, {"B3", "4"}});
  struct Case {
    const char *handler, *answer, *message;
  } cases[] = {
      {"mInsertTable_Click", "B2", "Invalid table name — use letters/digits/_ and not a cell address like B2."},
      {"mInsertTable_Click", "my table", "Invalid table name — use letters/digits/_ and not a cell address like B2."},
      {"mInsertName_Click", "xfd10", "Invalid name — use letters/digits/_ and not a cell address like B2."},
      {"mInsertName_Click", "9lives", "Invalid name — use letters/digits/_ and not a cell address like B2."},
  };
  auto boxes = Host("msgbox");
  for (const Case& c : cases) {
    Drag(0, 1, 1, 3);
    Answers("inputbox", {c.answer});
    Event(c.handler);
    // The assertion comes before back(), which is undefined on an empty vector, so a missing
    // message ends the test here with the answer that caused it.
    ASSERT_FALSE(boxes->empty()) << c.answer;
    EXPECT_EQ(boxes->back()[0], c.message) << c.answer;
  }
  Drag(0, 1, 1, 3);
  Answers("inputbox", {"Sales"});
  Event("mInsertTable_Click");
  // Sales covers A1:B3 with its header row, so Sales[Qty] is B2:B3 and the sum is 3 + 4 = 7.
  Write({{"D1", "=SUM(Sales[Qty])"}});
  EXPECT_EQ(Cells("D1"), json::parse("[[7]]"));
  Drag(0, 1, 1, 3);
  Answers("inputbox", {"Sales"});
  Event("mInsertTable_Click");
  EXPECT_EQ(boxes->back()[0], "That name is already in use.");
}

// The letter a is found in A1, B1, A2 and C3, counted row by row. From A1 the next hit is B1, 2 of
// 4; from C3 the search wraps to A1, 1 of 4. Going by columns the order is A1, A2, B1, C3, so A2
// is second. A single hit on the active cell itself is found again.
TEST_F(EditingEvents, FindNextWalksTheHitsInOrderAndWraps) {
  Write({{"A1", "Banana"}, {"B1", "apple"}, {"A2", "=A1&\"!\""}, {"C3", "grape"}, {"B4", "0.5"}});
  // With this format the raw 0.5 is shown as 50.0%, which separates the two ways of looking:
  // Values finds the shown text and Formulas does not.
  ASSERT_EQ(Tool("run_macro", {{"code", "Cell('B4').number('pct')"}})["ok"], true);
  struct Case {
    int col, row;
    const char* find;
    json vals;
    const char* status;
  } cases[] = {
      {0, 1, "", {}, "Type something to find."},
      {0, 1, "kiwi", {}, "Not found: kiwi"},
      {0, 1, "A", {}, "Found B1  (2 of 4)"},
      {2, 3, "a", {}, "Found A1  (1 of 4)"},
      {2, 3, "grape", {}, "Found C3  (1 of 1)"},
      {0, 1, "a", {{"frByCols", "true"}}, "Found A2  (2 of 4)"},
      {0, 1, "A", {{"frByCols", "false"}}, "Found B1  (2 of 4)"},
      {0, 1, "banana", {{"frWhole", "true"}}, "Found A1  (1 of 1)"},
      {0, 1, "ban", {{"frWhole", "true"}}, "Not found: ban"},
      {0, 1, "50.0%", {{"frWhole", "false"}, {"frLookIn", "Values"}}, "Found B4  (1 of 1)"},
      {0, 1, "50.0%", {{"frLookIn", "Formulas"}}, "Not found: 50.0%"},
      {0, 1, "Banana!", {{"frLookIn", "Values"}}, "Found A2  (1 of 1)"},
      {0, 1, "&", {{"frLookIn", "Formulas"}}, "Found A2  (1 of 1)"},
  };
  // The find options stay set from one event to the next. A case that changes one affects those
  // after it, which is why some cases switch frByCols or frWhole back to false; reordering the
  // table can change its results.
  for (const Case& c : cases) {
    Click(c.col, c.row);
    json vals = c.vals;
    vals["FindEntry"] = c.find;
    EXPECT_EQ(Status("FindEntry_KeyDown", {"Return"}, vals), c.status) << c.find;
  }
  // match case ("Aa")
  Event("frCase_Click", {}, {{"frLookIn", "Formulas & Values"}});
  Click(0, 1);
  EXPECT_EQ(Status("frNext_Click", {}, {{"FindEntry", "A"}}), "Found A2  (1 of 1)");
}

TEST_F(EditingEvents, FindInTheWorkbookVisitsOtherSheetsAndJumps) {
  Write({{"A1", "red"}, {"C9", "red wine"}});
  Tool("write", {{"sheet", "Sheet2"}, {"cells", {{"B2", "Red"}}}});
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"Z1", ""}}}});
  // Starting on C9, the last hit of Sheet1, makes the next one lie on Sheet2. That hit is third
  // because those of the live sheet, A1 and C9, are counted first.
  Click(2, 9);
  json v = Event("frNext_Click", {}, {{"FindEntry", "red"}, {"frWithin", "Workbook"}})["vals"];
  EXPECT_EQ(v["statusBar"], "Found Sheet2!B2  (3 of 3)");
  EXPECT_EQ(v["curSheet"], "Sheet2");
  EXPECT_EQ(v["NameBox"], "B2");
  // after the live sheet's last hit, the next sheet's hits count as after
  v = Event("frNext_Click", {}, {{"FindEntry", "red"}})["vals"];
  // The count starts from the live sheet. Sheet2 is live now, so its B2 is hit 1 and Sheet1!A1 is
  // hit 2, though A1 would be hit 1 with Sheet1 live.
  EXPECT_EQ(v["statusBar"], "Found Sheet1!A1  (2 of 3)");
  EXPECT_EQ(v["curSheet"], "Sheet1");
  auto lists = Host("setData");
  EXPECT_EQ(Status("frAll_Click", {}, {{"FindEntry", "red"}}), "3 cells found");
  ASSERT_FALSE(lists->empty());
  EXPECT_EQ(lists->back()[0], "frList");
  EXPECT_EQ(lists->back()[1], "['Sheet1!A1    red', 'Sheet1!C9    red wine', 'Sheet2!B2    Red']");
  // Choosing a line of the result list goes to the cell named at its start, changing the sheet
  // where needed.
  v = Event("frList_Change", {}, {{"frList", "Sheet2!B2    Red"}})["vals"];
  EXPECT_EQ(v["curSheet"], "Sheet2");
  EXPECT_EQ(v["NameBox"], "B2");
  EXPECT_EQ(Status("frAll_Click", {}, {{"FindEntry", "blue"}}), "0 cells found");
  EXPECT_EQ(lists->back()[1], "['(no match)']");
}

// Text between and around the hits must keep its letters and case. "BANANA split" with "an"
// replaced by "-" becomes B, two dashes and "A split". The count in the status is of cells, not
// occurrences: Banana has three replaced letters and reports 1. With whole-cell matching, "nan"
// inside Banana is no hit.
TEST_F(EditingEvents, ReplaceAllKeepsTheTextBetweenOccurrences) {
  struct Case {
    const char *text, *find, *with;
    bool match_case, whole;
    const char *after, *status;
  } cases[] = {
      {"Banana", "a", "b", false, false, "Bbnbnb", "Replaced 1 cell(s)."},
      {"BANANA split", "an", "-", false, false, "B--A split", "Replaced 1 cell(s)."},
      {"BAnana", "a", "o", true, false, "BAnono", "Replaced 1 cell(s)."},
      {"BAnana", "b", "o", true, false, "BAnana", "Replaced 0 cell(s)."},
      {"Banana", "banana", "kiwi", false, true, "kiwi", "Replaced 1 cell(s)."},
      {"Banana", "nan", "", false, true, "Banana", "Replaced 0 cell(s)."},
  };
  for (const Case& c : cases) {
    Write({{"A1", c.text}});
    // Match case is a toggle button and not a value sent along, so it is clicked once before the
    // command and once after it. Without the second click the next case would run with it still
    // on.
    if (c.match_case) Event("frCase_Click");
    json vals = {{"FindEntry", c.find}, {"ReplaceEntry", c.with}, {"frWhole", c.whole ? "true" : "false"}};
    EXPECT_EQ(Status("frReplaceAll_Click", {}, vals), c.status) << c.text;
    EXPECT_EQ(Cells("A1"), json::array({json::array({c.after})})) << c.text;
    if (c.match_case) Event("frCase_Click");
  }
}

TEST_F(EditingEvents, ReplaceAllIsOneUndoStepAndSkipsDisplayOnlyHits) {
  Write({{"A1", "cat"}, {"A2", "=A1&\"s\""}, {"A3", "concat"}});
  Tool("write", {{"sheet", "Sheet2"}, {"cells", {{"A1", "Cat"}}}});
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"Z1", ""}}}});
  // A2 shows "cats" but its formula has no "cat" to replace
  EXPECT_EQ(Status("frReplaceAll_Click", {},
                   {{"FindEntry", "cat"}, {"ReplaceEntry", "dog"}, {"frWithin", "Workbook"}, {"frWhole", "false"}}),
            "Replaced 3 cell(s).");
  EXPECT_EQ(Cells("A1:A3"), json::parse(R"([["dog"], ["dogs"], ["condog"]])"));
  // One undo has to restore both sheets, so each is read afterwards.
  Event("mUndo_Click");
  EXPECT_EQ(Cells("A1:A3"), json::parse(R"([["cat"], ["cats"], ["concat"]])"));
  EXPECT_EQ(Tool("read", {{"range", "A1"}, {"sheet", "Sheet2"}})["values"], json::parse(R"([["Cat"]])"));
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"Z1", ""}}}});
  // a protected sheet with a lock refuses, the active cell's Replace works
  Click(0, 1);
  Event("mLockCell_Click");
  Event("mProtectSheet_Click");
  auto boxes = Host("msgbox");
  // The find and replacement texts are still those of the workbook run, and only the scope is
  // narrowed to the sheet.
  Event("frReplaceAll_Click", {}, {{"frWithin", "Sheet"}});
  ASSERT_EQ(boxes->size(), 1u);
  EXPECT_EQ((*boxes)[0][0], "The sheet is protected: Replace All would change locked cells.\n(Review ▸ Unprotect Sheet first.)");
  Event("mProtectSheet_Click");
  Click(0, 3);
  // Return in the replacement box changes the active cell and then moves to the next hit. A3
  // becomes "condog" and is no longer a hit, which leaves A1 and the displayed "cats" of A2, so
  // the search wraps to A1 as 1 of 2.
  EXPECT_EQ(Status("ReplaceEntry_KeyDown", {"Return"}), "Found A1  (1 of 2)");
  EXPECT_EQ(Cells("A3"), json::parse(R"([["condog"]])"));
}

TEST_F(EditingEvents, ClearingATallBlockReachesFormatsBelowTheLastText) {
  // A whole-column selection stops at the last used row; a format alone
  // below the last text still counts as used.
  Write({{"A1", "1"}});
  ASSERT_EQ(Tool("run_macro", {{"code", "Cell('A7000').bold()"}})["ok"], true);
  // The drag ends well below row 7000. If the cleared block were cut at the last text, in row 1,
  // the bold of A7000 would survive in the saved file.
  Drag(0, 1, 0, 10000);
  Event("mClear_Click");
  const std::string book = dir_ + "/tall.sarnet";
  ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);
  json doc;
  std::ifstream(book) >> doc;
  EXPECT_FALSE(doc["sheets"]["Sheet1"].value("style", json::object()).contains("A7000"));
}

// The three flags of a case tell what must still be there after the command: the raw text, the
// style and the note. The Delete-key event is expected to do the same as Clear Contents, and only
// Clear All takes the notes.
TEST_F(EditingEvents, ClearTakesContentsFormatsOrEverything) {
  struct Case {
    const char* handler;
    bool raw, style, note;
  } cases[] = {
      {"mClearContents_Click", false, true, true},
      {"Sheet_ClearKey", false, true, true},
      {"mClear_Click", true, false, true},
      {"mClearAll_Click", false, false, false},
  };
  int row = 0;
  for (const Case& c : cases) {
    // each case on a row of its own
    const std::string n = std::to_string(++row), a = "A" + n, b = "B" + n;
    Write({{a, "1"}, {b, "2"}, {"C" + n, "=" + a + "+" + b}});
    // Both cells get a style and a note, as the clearing has to reach the whole selection and not
    // just its first cell.
    ASSERT_EQ(Tool("run_macro", {{"code", "Cell('" + a + "').bold()\nCell('" + a + "').note('n')\nCell('" + b +
                                             "').bold()\nCell('" + b + "').note('m')"}})["ok"], true);
    Drag(0, row, 1, row);
    Event(c.handler);
    const std::string book = dir_ + "/clear.sarnet";
    ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);
    json doc;
    std::ifstream(book) >> doc;
    const json& s = doc["sheets"]["Sheet1"];
    for (const std::string& k : {a, b}) {
      EXPECT_EQ(s["raw"].contains(k), c.raw) << c.handler << " " << k;
      EXPECT_EQ(s.value("style", json::object()).contains(k), c.style) << c.handler << " " << k;
      EXPECT_EQ(s.value("notes", json::object()).contains(k), c.note) << c.handler << " " << k;
    }
    // Column C lies outside the cleared block, so its formula stays and shows whether it was
    // computed again: 1 + 2 = 3 while the texts remain, 0 once both cells are empty.
    EXPECT_EQ(Cells("C" + n), json::parse(c.raw ? "[[3]]" : "[[0]]")) << c.handler;
    Event("mUndo_Click");
    EXPECT_EQ(Cells(a + ":C" + n), json::parse("[[1, 2, 3]]")) << c.handler;
  }
}

TEST_F(EditingEvents, NotesAreKeptAsTypedAndListed) {
  // The recorder is put in place before the first command, so each message box, including the one
  // for a sheet without notes, ends up in boxes.
  auto boxes = Host("msgbox");
  Event("mShowNotes_Click");
  EXPECT_EQ(boxes->back()[0], "No notes on this sheet.");
  Click(1, 2);
  EXPECT_EQ(Status("mInsertNote_Click"), "Type the note for B2 — it is kept as you type. Esc closes the card.");
  // The note events take a 0-based row and column, so {1, 1} is B2, {9, 0} is A10 and {0, 2} is
  // C1.
  EXPECT_EQ(Status("Sheet_NoteEdit", {1, 1, "Check"}), "Note B2 kept.");
  EXPECT_EQ(Status("Sheet_NoteEdit", {1, 1, "Check this"}), "Note B2 kept.");
  Status("Sheet_NoteEdit", {9, 0, "tenth"});
  Status("Sheet_NoteEdit", {0, 2, "top"});
  Event("mShowNotes_Click");
  // The notes were kept in the order B2, A10, C1 but are listed as A10, B2, C1, which is also not
  // the order of their rows.
  EXPECT_EQ(boxes->back()[0], "Notes on Sheet1:\n\nA10: tenth\nB2: Check this\nC1: top");
  EXPECT_EQ(Status("Sheet_CellSelect", {1, 1}), "Note: Check this");
  // the two card edits of B2 were one step
  Event("mUndo_Click");
  Event("mUndo_Click");
  Event("mUndo_Click");
  Event("mShowNotes_Click");
  EXPECT_EQ(boxes->back()[0], "No notes on this sheet.");
  Status("Sheet_NoteEdit", {1, 1, "again"});
  // Text of blanks only counts as empty and removes the note instead of keeping it blank.
  EXPECT_EQ(Status("Sheet_NoteEdit", {1, 1, "  "}), "Note B2 removed.");
  // a reply turns the note into a thread that starts with it
  Status("Sheet_NoteEdit", {1, 1, "question"});
  EXPECT_EQ(Status("Sheet_NoteReply", {1, 1, "answer"}), "Reply added to B2.");
  // The lambda is called on the spot and returns the thread by value, so the result outlives the
  // document it was read from.
  const json saved = [&] {
    const std::string book = dir_ + "/notes.sarnet";
    EXPECT_EQ(Tool("save", {{"path", book}})["ok"], true);
    json doc;
    std::ifstream(book) >> doc;
    return doc["sheets"]["Sheet1"]["comments"]["B2"];
  }();
  ASSERT_EQ(saved["thread"].size(), 2u);
  EXPECT_EQ(saved["thread"][0]["x"], "question");
  EXPECT_EQ(saved["thread"][1]["x"], "answer");
  EXPECT_EQ(Status("Sheet_NoteDelete", {1, 1}), "Deleted the note of B2.");
  Event("mShowNotes_Click");
  EXPECT_EQ(boxes->back()[0], "No notes on this sheet.");
}

// A link that names a cell moves to it, with or without a sheet, and with quotes and dollar signs
// ignored. Web and mail addresses, a sheet that does not exist, text that is no reference, and
// BA1, one column past the last, must leave the sheet and the active cell as they were.
TEST_F(EditingEvents, InnerHyperlinksGoToTheirCell) {
  struct Case {
    const char *link, *sheet, *active;
  } cases[] = {
      {"Sheet2!B3", "Sheet2", "B3"},   {"c4", "Sheet1", "C4"},         {"'Sheet3'!$A$9", "Sheet3", "A9"},
      {"https://example.com", "Sheet1", "A1"}, {"mailto:a@b.c", "Sheet1", "A1"}, {"NoSheet!A1", "Sheet1", "A1"},
      {"zz", "Sheet1", "A1"},           {"BA1", "Sheet1", "A1"},
  };
  for (const Case& c : cases) {
    // The previous case may have ended on Sheet2 or Sheet3, so each one returns to Sheet1 and A1,
    // the cell that receives the link.
    Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"Z1", ""}}}});
    Click(0, 1);
    Answers("inputbox", {c.link});
    Event("mHyperlink_Click");
    EXPECT_EQ(Status("Sheet_CellSelect", {0, 0}), std::string("Link: ") + c.link + "  (Ctrl+click to open)");
    json v = Event("Sheet_HyperlinkClick", {0, 0})["vals"];
    EXPECT_EQ(v["curSheet"], c.sheet) << c.link;
    EXPECT_EQ(v["NameBox"], c.active) << c.link;
  }
}

// Precedents are listed as the formula writes them, so C1 names the range A1:A100 and not its
// hundred cells. Dependents are the direct ones: A1 is used by B1, by C1 because it lies inside
// that range, and by Sheet2, while D1 uses A1 only through B1 and is left out.
TEST_F(EditingEvents, TracingListsPrecedentsAndDependents) {
  Write({{"A1", "1"}, {"A2", "2"}, {"B1", "=A1+A2*2"}, {"C1", "=SUM(A1:A100)"}, {"D1", "=B1"}, {"E1", "7"}});
  Tool("write", {{"sheet", "Sheet2"}, {"cells", {{"A1", "=Sheet1!A1*3"}}}});
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"Z1", ""}}}});
  struct Case {
    int col, row;
    const char *handler, *status;
  } cases[] = {
      {1, 1, "mTracePrecedents_Click", "Precedents of B1: A1, A2"},
      {2, 1, "mTracePrecedents_Click", "Precedents of C1: A1:A100"},
      {4, 1, "mTracePrecedents_Click", "E1 has no formula."},
      {0, 1, "mTraceDependents_Click", "Dependents of A1: B1, C1, Sheet2!A1"},
      {1, 1, "mTraceDependents_Click", "Dependents of B1: D1"},
      {4, 1, "mTraceDependents_Click", "Dependents of E1: none"},
  };
  for (const Case& c : cases) {
    Click(c.col, c.row);
    EXPECT_EQ(Status(c.handler), c.status);
  }
}

TEST_F(EditingEvents, JumpsToErrorsAndTheLastUsedCell) {
  EXPECT_EQ(Status("mNextError_Click"), "No error cells on this sheet.");
  EXPECT_EQ(Status("mLastUsedCell_Click"), "Sheet is empty.");
  Write({{"A1", "=1/0"}, {"C2", "=NA()"}, {"B5", "x"}, {"D3", "1"}});
  // The search starts after the active cell. From A1 it reaches C2 first and then wraps to the
  // error in A1 itself.
  Click(0, 1);
  EXPECT_EQ(Status("mNextError_Click"), "Error at C2: #N/A");
  EXPECT_EQ(Status("mNextError_Click"), "Error at A1: #DIV/0!");
  // The last used cell joins the rightmost used column, D from D3, with the lowest used row, 5
  // from B5. D5 is itself empty.
  EXPECT_EQ(Event("mLastUsedCell_Click")["vals"]["NameBox"], "D5");
}

TEST_F(EditingEvents, TheWatchWindowHoldsSixCells) {
  EXPECT_EQ(Status("mWatchAdd_Click"), "Select a cell to watch first.");
  Write({{"A1", "=2+3"}});
  auto lists = Host("setData");
  for (int r = 1; r <= 6; ++r) {
    Click(0, r);
    Event("mWatchAdd_Click");
  }
  EXPECT_EQ(lists->back()[0], "wwList");
  // Just the first 31 characters are compared. They end right after "Sheet1!A2 = ", so the test
  // does not fix how the value of an empty cell is written.
  EXPECT_EQ(lists->back()[1].substr(0, 31), "['Sheet1!A1 = 5', 'Sheet1!A2 = ");
  Click(0, 7);
  EXPECT_EQ(Status("mWatchAdd_Click"), "Watch list is full (6).");
  Event("mWatchClear_Click");
  EXPECT_EQ(lists->back()[1], "[]");
}

// The first cell is matched without regard to case and rewritten in the list's own spelling, so
// "thu" becomes "Thu". Five cells are enough to wrap each list: Sunday to Monday, December to
// January, and Q4 to Q1.
TEST_F(EditingEvents, FillListsContinueFromTheFirstCell) {
  struct Case {
    const char* first;
    json expect;
  } cases[] = {
      {"thu", {"Thu", "Fri", "Sat", "Sun", "Mon"}},
      {"NOVEMBER", {"November", "December", "January", "February", "March"}},
      {"q3", {"Q3", "Q4", "Q1", "Q2", "Q3"}},
  };
  for (const Case& c : cases) {
    Write({{"A1", c.first}});
    Drag(0, 1, 0, 5);
    Event("mFillList_Click");
    json got = json::array();
    for (const json& row : Cells("A1:A5")) got.push_back(row[0]);
    EXPECT_EQ(got, c.expect) << c.first;
  }
  // The selection A1:A5 from the last case is still in force, so no new drag is needed to reach
  // the refusal.
  Write({{"A1", "Thursday-ish"}});
  EXPECT_EQ(Status("mFillList_Click"), "\"Thursday-ish\" is not in a known list (days, months, quarters).");
}

TEST_F(EditingEvents, DatesContinueByWorkingDaysOrMonths) {
  // 45324 is Friday 2 February 2024; 45322 is Wednesday 31 January 2024
  Write({{"A1", "45324"}, {"B1", "45322"}});
  Drag(0, 1, 0, 4);
  Event("mFillWeekdays_Click");
  // Three days after the Friday is Monday, 45327, so the weekend numbers 45325 and 45326 are
  // skipped.
  EXPECT_EQ(Cells("A2:A4"), json::parse("[[45327], [45328], [45329]]"));
  Drag(1, 1, 1, 4);
  Event("mFillMonths_Click");
  // 29 February, 31 March, 30 April
  EXPECT_EQ(Cells("B2:B4"), json::parse("[[45351], [45382], [45412]]"));
  EXPECT_EQ(Saved()["style"]["B4"]["fmt"], "date");
}

TEST_F(EditingEvents, RowGroupsAndPageBreaksSayWhatTheyDid) {
  EXPECT_EQ(Status("mGroupRows_Click"), "Select two or more rows, then Data ▸ Group Rows.");
  // The drag is three columns wide but one row high, and for grouping only the rows count.
  Drag(0, 3, 2, 3);
  EXPECT_EQ(Status("mGroupRows_Click"), "Select at least two rows to group.");
  Drag(0, 3, 2, 6);
  EXPECT_EQ(Status("mGroupRows_Click"), "Grouped rows 3–6 — click the − in column A to collapse.");
  EXPECT_EQ(Status("mGroupRows_Click"), "Those rows are already grouped.");
  Drag(0, 9, 0, 9);
  EXPECT_EQ(Status("mUngroupRows_Click"), "No group covers the selection.");
  // There have been only drags so far, and these do not give the page break command the cell it
  // asks for; a click does.
  EXPECT_EQ(Status("mInsertPageBreak_Click"), "Select a cell, then Insert ▸ Page Break.");
  // A break at A9 concerns the row and one at C1 the column, and removing at C9 takes away both,
  // so the second removal finds nothing. The second pass stops after inserting, leaving one break
  // of each kind for the drags below.
  for (int i = 0; i < 2; ++i) {
    Click(0, 9);
    EXPECT_EQ(Status("mInsertPageBreak_Click"), "Page break inserted at A9.");
    Click(2, 1);
    EXPECT_EQ(Status("mInsertPageBreak_Click"), "Page break inserted at C1.");
    if (i == 1) break;
    Click(2, 9);
    EXPECT_EQ(Status("mRemovePageBreak_Click"), "Page break removed at C9.");
    EXPECT_EQ(Status("mRemovePageBreak_Click"), "No manual page break at C9.");
  }
  // The drag event gives rows from 1 and columns from 0: row 9 is the break at A9, column 2 is C
  // and column 27 is AB.
  EXPECT_EQ(Status("Sheet_PageBreakDrag", {"row", 9, 12}), "Page break moved to above row 12. Drag a blue line to move a page break.");
  EXPECT_EQ(Status("Sheet_PageBreakDrag", {"col", 2, 27}),
            "Page break moved to left of column AB. Drag a blue line to move a page break.");
  // A break dragged to row 1 would have no rows above it, so it is removed, and the saved list of
  // row breaks is empty.
  EXPECT_EQ(Status("Sheet_PageBreakDrag", {"row", 12, 1}), "Page break removed. Drag a blue line to move a page break.");
  const std::string book = dir_ + "/breaks.sarnet";
  ASSERT_EQ(Tool("save", {{"path", book}})["ok"], true);
  json doc;
  std::ifstream(book) >> doc;
  EXPECT_EQ(doc["sheets"]["Sheet1"]["rowbreaks"], json::array());
  EXPECT_EQ(doc["sheets"]["Sheet1"]["colbreaks"], json::parse("[27]"));
  EXPECT_EQ(doc["sheets"]["Sheet1"]["outline"], json::parse(R"([{"r0": 3, "r1": 6, "collapsed": false}])"));
  EXPECT_EQ(Status("mResetPageBreaks_Click"), "All manual page breaks cleared.");
}

TEST_F(EditingEvents, CmdReturnFillsTheBlockShiftingReferences) {
  Write({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}});
  Click(1, 1);
  Drag(1, 1, 1, 3);
  // The formula is entered as for the first cell and shifted for each row below: B2 gets =A2*10
  // and B3 gets =A3*10. The whole fill is a single undo step.
  EXPECT_EQ(Status("Sheet_FillSelection", {"=A1*10"}), "Filled 3 cells.");
  EXPECT_EQ(Cells("B1:B3"), json::parse("[[10], [20], [30]]"));
  Event("mUndo_Click");
  EXPECT_EQ(Cells("B1:B3"), json::parse(R"([[""], [""], [""]])"));
  // The block is 52 columns by 5000 rows, 260,000 cells, and so above the limit.
  Drag(0, 1, 51, 5000);
  EXPECT_EQ(Status("Sheet_FillSelection", {"x"}), "Select fewer cells (up to 200,000) for Cmd+Return.");
}

TEST_F(EditingEvents, PickersAndTheFormatPainterTakeTheClickFirst) {
  Click(0, 1);
  Event("mGoalSeek_Click");
  Event("gsSetPick_Click");
  // While the pick is armed, a click fills the Goal Seek field and does not select, which is why
  // the Name Box still shows A1.
  json v = Event("Sheet_CellSelect", {2, 2})["vals"];
  EXPECT_EQ(v["gsSet"], "C3");
  EXPECT_EQ(v["NameBox"], "A1");
  Event("gsByPick_Click");
  // The field takes one cell, so of the dragged block B5:C7 just its first corner is used.
  EXPECT_EQ(Event("Sheet_RangeSelect", {4, 1, 6, 2})["vals"]["gsBy"], "B5");
  // the painter is armed by Format ▸ Format Painter with the active cell's style
  ASSERT_FALSE(p_->engine().Run("_fmtbrush = {'bold': True}\n").is_error());
  // Painting by a click leaves the brush armed, and the range event after it paints once more and
  // uses it up. If it stayed armed, the following selection of D1 would show up among the saved
  // styles.
  EXPECT_EQ(Status("Sheet_CellSelect", {1, 1}), "Format painted onto B2");
  EXPECT_EQ(Status("Sheet_RangeSelect", {1, 1, 2, 2}), "Format painted onto B2:C3");
  // disarmed: the next drag is a selection
  Event("Sheet_RangeSelect", {0, 3, 0, 3});
  const json style = Saved()["style"];
  EXPECT_EQ(style, json::parse(R"({"B2": {"bold": true}, "B3": {"bold": true}, "C2": {"bold": true},
                                   "C3": {"bold": true}})"));
  Event("mUndo_Click");
  // The click and the drag are separate undo steps, so undoing the drag leaves B2 bold from the
  // click.
  EXPECT_EQ(Saved()["style"], json::parse(R"({"B2": {"bold": true}})"));
}

TEST_F(EditingEvents, ManualCalculationWaitsForRecalculate) {
  Write({{"A1", "1"}, {"B1", "=A1*2"}});
  EXPECT_EQ(Status("mManualCalc_Click"), "Calculation set to MANUAL.");
  // The edit is accepted but computing is put off, and the status says so. B1 becomes 5 * 2 = 10
  // through the Recalculate command.
  EXPECT_EQ(Type(0, 1, "5"), "Calculation is MANUAL — File > Recalculate (or toggle it back) to compute.");
  Event("mRecalc_Click");
  EXPECT_EQ(Cells("B1"), json::parse("[[10]]"));
  EXPECT_EQ(Status("mManualCalc_Click"), "Calculation set to automatic.");
  EXPECT_EQ(Status("mDebugTrace_Click"), "Debug trace ON — every edit the engine receives is shown here.");
  // Searching backwards from position 0 can match only at the very start, so this checks a prefix
  // and leaves the text after "path=" open.
  EXPECT_EQ(Type(0, 1, "6").rfind("TRACE A1 ← '6'  raw='6'  val=6  path=", 0), 0u);
}

}  // namespace
