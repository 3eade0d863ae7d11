// What lives beside the cells, driven through the preview's events: drawings
// (insert, validation, the grid's reports, the drawing menu, pictures),
// threaded comments and their pane, and the spelling check over the host's
// dictionary (answered here by the test).
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "editing_fixture.h"

namespace {

using nlohmann::json;

// Tests for drawings, comments and spelling all talk to a host played by the test. From SetUp on,
// each list of drawings handed to the grid is recorded, and Drawn reads the last one. Choices
// supplies the button numbers for the choice dialog and keeps what was asked in asked_, while File
// makes pictures of an exact size.
class SheetExtras : public app_test::EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    drawn_ = Host("setDrawings");
  }
  // The drawings as last handed to the grid.
  json Drawn() {
    EXPECT_FALSE(drawn_->empty());
    // The guard follows an EXPECT, which does not stop the test, and back() is undefined on an
    // empty vector. A test without a recorded drawing fails but goes on with a null json.
    return drawn_->empty() ? json() : json::parse(drawn_->back()[1]);
  }
  // The host keeps the lambda after this function has returned, so the remaining picks live in a
  // shared pointer. Each question takes the next pick. Once they run out the answer is -2, which
  // is no button; the spelling test uses an empty list to stop the check in this way. Each call
  // also starts a new record in asked_.
  void Choices(std::vector<int> picks) {
    auto left = std::make_shared<std::vector<int>>(std::move(picks));
    asked_ = Host("choose", [left](const std::vector<std::string>&) {
      int k = -2;
      if (!left->empty()) {
        k = left->front();
        left->erase(left->begin());
      }
      return object::Value::Int(k);
    });
  }
  std::string File(const std::string& name, size_t bytes) {
    std::string path = dir_ + "/" + name;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'P');
    return path;
  }
  Calls drawn_, asked_;
};

TEST_F(SheetExtras, InsertCommandsPlaceTheirShapeAtTheActiveCell) {
  struct Case {
    const char* handler;
    json shape;
  } cases[] = {
      {"mShapeRect_Click", {{"kind", "rect"}, {"w", 120}, {"h", 70}, {"text", ""}}},
      {"mShapeRound_Click", {{"kind", "round"}, {"w", 120}, {"h", 70}, {"text", ""}}},
      {"mShapeOval_Click", {{"kind", "oval"}, {"w", 110}, {"h", 80}, {"text", ""}}},
      {"mShapeLine_Click", {{"kind", "line"}, {"w", 140}, {"h", 0.01}, {"lw", 2}}},
      {"mShapeArrow_Click", {{"kind", "arrow"}, {"w", 140}, {"h", 0.01}, {"lw", 2}}},
      {"mTextBox_Click", {{"kind", "text"}, {"w", 180}, {"h", 60}, {"text", "Text"}}},
  };
  // without an active cell at (20, 20); then at C3, after two default
  // columns and rows
  Event(cases[0].handler);
  Click(2, 3);
  int id = 1;
  for (const Case& c : cases) {
    Event(c.handler);
    json want = c.shape;
    want["id"] = ++id;
    want["x"] = 136;
    want["y"] = 48;
    // The whole record is compared, so a field too many fails as much as a wrong one; a line, for
    // example, must have no "text".
    EXPECT_EQ(Drawn().back(), want) << c.handler;
  }
  EXPECT_EQ(Drawn()[0]["x"], 20);
  EXPECT_EQ(Drawn()[0]["y"], 20);
  EXPECT_EQ(Status("mTextBox_Click"), "Text box inserted — double-click it to type.");
  Event("mUndo_Click");
  // One shape before the loop, six in it and the text box make eight, and undoing the text box
  // leaves seven.
  EXPECT_EQ(Drawn().size(), 7u);
}

// A record is dropped when its kind is unknown or its id is missing or no number. Otherwise only
// the bad fields go. Text that reads as a number is accepted, so "7" gives id 7 and "1e3" gives
// 1000, and 2.9 is cut to 2. Colours such as #12 or rgb(1,2,3) are removed, and a picture source
// that is not a base64 image is emptied while the picture itself stays.
TEST_F(SheetExtras, DrawingsFromAFileAreCleanedBeforeTheGridGetsThem) {
  struct Case {
    json given, kept;  // kept null: the record is dropped
  } cases[] = {
      {{{"kind", "script"}, {"id", 1}}, nullptr},
      {{{"kind", "rect"}, {"id", "x"}}, nullptr},
      {{{"kind", "rect"}}, nullptr},
      {{{"kind", "rect"}, {"id", "7"}}, {{"kind", "rect"}, {"id", 7}}},
      {{{"kind", "oval"}, {"id", 2.9}}, {{"kind", "oval"}, {"id", 2}}},
      {{{"kind", "rect"}, {"id", 3}, {"x", "1e3"}, {"y", "abc"}, {"w", true}, {"h", nullptr}, {"lw", 1.5}, {"fs", {1}}},
       {{"kind", "rect"}, {"id", 3}, {"x", 1000.0}, {"lw", 1.5}}},
      {{{"kind", "text"}, {"id", 4}, {"fill", "#abc"}, {"stroke", "#12"}, {"color", "#123456789"}},
       {{"kind", "text"}, {"id", 4}, {"fill", "#abc"}}},
      {{{"kind", "text"}, {"id", 5}, {"fill", "transparent"}, {"stroke", "rgb(1,2,3)"}, {"color", "red;x:y"}},
       {{"kind", "text"}, {"id", 5}, {"fill", "transparent"}}},
      {{{"kind", "image"}, {"id", 6}, {"src", "data:image/svg+xml;base64,PHN2Zz4="}},
       {{"kind", "image"}, {"id", 6}, {"src", "data:image/svg+xml;base64,PHN2Zz4="}}},
      {{{"kind", "image"}, {"id", 8}, {"src", "https://example.com/a.png"}}, {{"kind", "image"}, {"id", 8}, {"src", ""}}},
      {{{"kind", "image"}, {"id", 9}, {"src", "data:text/html;base64,PGI+"}}, {{"kind", "image"}, {"id", 9}, {"src", ""}}},
      {{{"kind", "image"}, {"id", 10}, {"src", "data:image/png,<svg onload=x>"}},
       {{"kind", "image"}, {"id", 10}, {"src", ""}}},
      {{{"kind", "slicer"}, {"id", 11}, {"title", 5}, {"text", nullptr}},
       // a slicer without a source shows no items
       {{"kind", "slicer"}, {"id", 11}, {"title", "5"}, {"text", ""}, {"items", json::array()}, {"filtered", false}}},
  };
  json given = json::array(), kept = json::array();
  for (const Case& c : cases) {
    given.push_back(c.given);
    // Dropped records leave no gap: the kept ones close up in their old order, which the
    // comparison by index relies on.
    if (!c.kept.is_null()) kept.push_back(c.kept);
  }
  Reopen([&](json& doc) { doc["sheets"]["Sheet1"]["drawings"] = given; });
  // The sizes must agree before the loop indexes into the drawings, so a mismatch ends the test
  // here.
  ASSERT_EQ(Drawn().size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Drawn()[i], kept[i]) << kept[i].dump();
  // a new drawing takes one more than the largest id in use
  Event("mShapeOval_Click");
  // The largest id left after the cleaning is the slicer's 11, so the new oval gets 12.
  EXPECT_EQ(Drawn().back()["id"], 12);
}

TEST_F(SheetExtras, APictureUpToTheLimitIsInsertedAndItsFirstFitIsNoUndoStep) {
  auto boxes = Host("msgbox");
  // The first file is a single byte over the limit, and the accepted one further down is exactly
  // 6,000,000 bytes, so both sides of the edge are covered.
  struct Case {
    std::string path, message;
  } refused[] = {
      {File("big.png", 6000001), "The picture is too big (more than 6 MB)."},
      {File("notes.txt", 10), "Choose a picture file: PNG, JPEG, GIF, WebP, BMP or SVG."},
      {dir_ + "/missing.gif", "Could not read the picture: "},
  };
  for (const Case& c : refused) {
    Answers("openFileDialog", {c.path});
    Event("mInsPicture_Click");
    ASSERT_FALSE(boxes->empty()) << c.path;
    // Only the beginning is compared, because the message for an unreadable file goes on after the
    // colon.
    EXPECT_EQ(boxes->back()[0].substr(0, c.message.size()), c.message) << c.path;
  }
  EXPECT_TRUE(drawn_->empty());
  // The upper-case extension is deliberate input: JPG must be recognised and stored as image/jpeg.
  Answers("openFileDialog", {File("exact.JPG", 6000000)});
  EXPECT_EQ(Status("mInsPicture_Click"),
            "Picture inserted — drag it to move, its corner to size it, right-click for more.");
  json pic = Drawn()[0];
  EXPECT_EQ(pic["kind"], "image");
  EXPECT_EQ(pic["fit"], true);
  EXPECT_EQ(pic["w"], 240);
  // The prefix up to the comma has 23 characters, and UFBQ is base64 for the first three bytes,
  // "PPP". Every 3 bytes become 4 characters, so 6,000,000 bytes give 8,000,000 without padding.
  EXPECT_EQ(pic["src"].get<std::string>().substr(0, 27), "data:image/jpeg;base64,UFBQ");
  EXPECT_EQ(pic["src"].get<std::string>().size(), 23u + 8000000u);
  // the grid fits it to its proportions, then the user moves it
  json fitted = pic;
  fitted.erase("fit");
  fitted["h"] = 120;
  // This report from the grid drops the "fit" mark and sets the height. It must replace the
  // picture without an undo step; the later move makes one. So the first undo returns to the
  // fitted picture and the second removes it.
  Event("Sheet_DrawingChanged", {fitted.dump()});
  json moved = fitted;
  moved["x"] = 300;
  Event("Sheet_DrawingChanged", {moved.dump()});
  EXPECT_EQ(Drawn()[0]["x"], 300);
  Event("mUndo_Click");
  EXPECT_EQ(Drawn()[0], fitted);
  Event("mUndo_Click");
  EXPECT_EQ(Drawn(), json::array());
}

TEST_F(SheetExtras, TheDrawingMenuEditsRestacksAndDeletes) {
  // The shapes get the ids 1, 2 and 3 in this order, and the menu events below address them by
  // these numbers.
  for (const char* h : {"mShapeRect_Click", "mShapeLine_Click", "mShapeOval_Click"}) Event(h);
  EXPECT_EQ(Event("Sheet_DrawingMenu", {1})["popup"], json::array({"Drawing"}));
  Answers("inputbox", {"100", "5", "big", "20"});
  // The four answers are used one after another, and just the size after the last one, 20, is
  // checked.
  for (int i = 0; i < 4; ++i) Event("dwFont_Click");
  EXPECT_EQ(Drawn()[0]["fs"], 20);
  Event("dwNoFill_Click");
  EXPECT_EQ(Drawn()[0]["fill"], "transparent");
  Event("dwFill_Click");
  EXPECT_EQ(Drawn()[0]["fill"], "transparent");  // the dialog starts at the current colour
  // The rectangle has no line colour of its own, so the dialog starts from the default, and
  // accepting it stores #4472c4.
  Event("dwLine_Click");
  EXPECT_EQ(Drawn()[0]["stroke"], "#4472c4");
  Answers("inputbox", {"Hello"});
  Event("dwText_Click");
  EXPECT_EQ(Drawn()[0]["text"], "Hello");
  // Stacking is the order of the list, and the last drawing is in front. Bringing 1 to the front
  // gives 2, 3, 1; sending 3 to the back then gives 3, 2, 1.
  Event("dwFront_Click");
  auto ids = [&] {
    json out = json::array();
    for (const json& d : Drawn()) out.push_back(d["id"]);
    return out;
  };
  EXPECT_EQ(ids(), json::parse("[2, 3, 1]"));
  Event("Sheet_DrawingMenu", {3});
  Event("dwBack_Click");
  EXPECT_EQ(ids(), json::parse("[3, 2, 1]"));
  // a line has no text
  Event("Sheet_DrawingMenu", {2});
  // A new recorder is installed so that it holds only what is asked from here on. It must stay
  // empty, as the text command on a line opens no dialog.
  auto asked = Host("inputbox");
  Event("dwText_Click");
  EXPECT_TRUE(asked->empty());
  // The menu still refers to drawing 2, the line, and deletes that one. The grid's own delete
  // event names its drawing by id instead, and one undo brings back just the drawing it removed.
  Event("dwDelete_Click");
  EXPECT_EQ(ids(), json::parse("[3, 1]"));
  Event("Sheet_DrawingDelete", {3});
  EXPECT_EQ(ids(), json::parse("[1]"));
  Event("mUndo_Click");
  EXPECT_EQ(ids(), json::parse("[3, 1]"));
}

TEST_F(SheetExtras, APrintedDrawingIsEscapedAndTakesItsKindsDefaults) {
  // These pieces are shared by the expected texts. The drawings have no position of their own, so
  // left and top are the 10 and 20 passed in the call below.
  const std::string box = "position:absolute;left:10px;top:20px;";
  const std::string shape = "box-sizing:border-box;background:";
  const std::string wrap = "padding:4px 6px;overflow:hidden;white-space:pre-wrap;word-wrap:break-word;font-size:";
  const std::string centred = "display:flex;align-items:center;justify-content:center;text-align:center;";
  // Fields that are missing or not accepted fall back to a default of the kind: the text box gets
  // a grey border, and the oval's stroke, which contains markup, becomes #4472c4. Text and titles
  // have their special characters written as entities. A line of height 0.01 is printed 1px high,
  // a web picture loses its source, and an unknown kind prints nothing.
  struct Case {
    json drawing;
    std::string html;
  } cases[] = {
      {{{"kind", "text"}, {"id", 1}, {"w", 180}, {"h", 60}, {"text", "<b>hi</b> & 'x'"}, {"color", "red"}},
       "<div style=\"" + box + "width:180px;height:60px;" + shape + "#ffffff;border:1px solid #8a8f98;border-radius:0;" +
           wrap + "12px;color:red;\">&lt;b&gt;hi&lt;/b&gt; &amp; &#39;x&#39;</div>"},
      {{{"kind", "round"}, {"id", 2}, {"w", 120}, {"h", 70}, {"text", "Go"}, {"lw", 2}, {"fs", 14}},
       "<div style=\"" + box + "width:120px;height:70px;" + shape + "#dae3f3;border:2px solid #4472c4;border-radius:14px;" +
           wrap + "14px;color:#1f1f1f;" + centred + "\">Go</div>"},
      {{{"kind", "oval"}, {"id", 3}, {"w", 110.5}, {"h", 80}, {"stroke", "red\"><script>"}, {"fill", "#abc"}},
       "<div style=\"" + box + "width:110.5px;height:80px;" + shape + "#abc;border:1px solid #4472c4;border-radius:50%;" +
           wrap + "12px;color:#1f1f1f;" + centred + "\"></div>"},
      {{{"kind", "line"}, {"id", 4}, {"w", 140}, {"h", 0.01}},
       "<svg style=\"" + box + "width:140px;height:1px;overflow:visible\" width=\"140\" height=\"1\"><line x1=\"0\" " +
           "y1=\"0\" x2=\"140\" y2=\"1\" stroke=\"#4472c4\" stroke-width=\"2\"/></svg>"},
      {{{"kind", "arrow"}, {"id", 5}, {"w", 140}, {"h", 30}, {"stroke", "#ff0000"}, {"lw", 3}},
       "<svg style=\"" + box + "width:140px;height:30px;overflow:visible\" width=\"140\" height=\"30\"><defs><marker " +
           "id=\"ah5\" markerWidth=\"10\" markerHeight=\"7\" refX=\"10\" refY=\"3.5\" orient=\"auto\"><polygon " +
           "points=\"0 0, 10 3.5, 0 7\" fill=\"#ff0000\"/></marker></defs><line x1=\"0\" y1=\"0\" x2=\"140\" y2=\"30\" " +
           "stroke=\"#ff0000\" stroke-width=\"3\" marker-end=\"url(#ah5)\"/></svg>"},
      {{{"kind", "image"}, {"id", 6}, {"w", 240}, {"h", 160}, {"src", "https://example.com/y.png"}},
       "<img style=\"" + box + "width:240px;height:160px;\" src=\"\">"},
      {{{"kind", "script"}, {"id", 7}}, ""},
      {{{"kind", "slicer"}, {"id", 8}, {"title", "<T>"}, {"w", 160}, {"h", 90}},
       "<div style=\"" + box + "width:160px;height:90px;background:#ffffff;border:1px solid #c8ced8;" +
           "box-sizing:border-box;padding:4px;overflow:hidden;\"><div style=\"font-weight:bold;font-size:12px;" +
           "margin-bottom:4px;\">&lt;T&gt;</div></div>"},
  };
  for (const Case& c : cases) {
    // The drawing is dumped twice. The first dump makes its JSON text, and the second turns that
    // text into a quoted literal that can stand in the Python code for json.loads.
    const std::string code = "setText('McpOut', _draw_print_html(json.loads(" + json(c.drawing.dump()).dump() +
                             "), 10, 20))\n";
    ASSERT_FALSE(p_->engine().Run(code).is_error()) << c.drawing.dump();
    // The code has put its result into the McpOut control, and an event is needed to read it back.
    // This one is fired for the values it returns, not for what it does to arrows.
    EXPECT_EQ(Event("mRemoveArrows_Click")["vals"]["McpOut"], c.html) << c.drawing.dump();
  }
}

TEST_F(SheetExtras, ATableSlicerHidesTheRowsOfTheOtherValues) {
  // The table is A1:B5. The empty row 6 ends it, so "total" in A7 is not one of the slicer's
  // values and its row is not hidden by any filter below.
  Tool("write", {{"cells", {{"A1", "Fruit"}, {"B1", "Size"}, {"A2", "apple"}, {"B2", "S"}, {"A3", "pear"}, {"B3", "L"},
                            {"A4", "apple"}, {"B4", "L"}, {"A5", "kiwi"}, {"B5", "S"}, {"A7", "total"}}}});
  auto hidden = Host("setHiddenRows");
  // The grid gets the hidden rows as 0-based numbers, so 2 stands for row 3. Each call reads the
  // latest list.
  auto rows = [&] { return json::parse(hidden->back()[1]); };
  Click(5, 10);
  EXPECT_EQ(Status("mSlicer_Click"),
            "Click a cell in a table (a header row and data below it) or in a PivotTable, then Insert ▸ Slicer.");
  Click(0, 2);
  Choices({2});  // Cancel
  Event("mSlicer_Click");
  EXPECT_TRUE(drawn_->empty());
  Choices({0});
  EXPECT_EQ(Status("mSlicer_Click"), "Slicer “Fruit”: click a value to filter, ⌘-click (or ☰) for several, ✕ to clear.");
  EXPECT_EQ((*asked_)[0][1], "['Fruit', 'Size', 'Cancel']");
  json s = Drawn()[0];
  EXPECT_EQ(s["x"], 144);  // right of the block's last column, B
  EXPECT_EQ(s["y"], 0);
  EXPECT_EQ(s["h"], 120);
  // The values are listed once each and sorted, though apple occurs twice. Their positions, apple
  // 0, kiwi 1 and pear 2, are the numbers the click events use.
  EXPECT_EQ(s["items"], json::parse(R"([{"v": "apple", "on": true, "has": true}, {"v": "kiwi", "on": true, "has": true},
                                       {"v": "pear", "on": true, "has": true}])"));
  struct Case {
    int index;
    bool add;
    const char* status;
    json hidden;
  } cases[] = {
      {0, false, "Slicer “Fruit”: apple", {2, 4}},
      {2, true, "Slicer “Fruit”: apple, pear", {4}},
      {1, true, "Slicer “Fruit”: all values.", json::array()},  // every value: no filter
      {1, false, "Slicer “Fruit”: kiwi", {1, 2, 3}},
      {1, true, "Slicer “Fruit”: all values.", json::array()},  // the only one, removed
      {1, false, "Slicer “Fruit”: kiwi", {1, 2, 3}},
  };
  // The cases build on each other. Apple alone hides pear and kiwi, rows 2 and 4. Adding pear
  // shows row 2 again, and adding kiwi completes the list, which counts as no filter. Choosing
  // kiwi alone hides 1, 2 and 3, and taking away this only value also ends the filter instead of
  // hiding everything.
  for (const Case& c : cases) {
    EXPECT_EQ(Status("Sheet_SlicerClick", {1, c.index, c.add}), c.status) << c.index;
    EXPECT_EQ(rows(), c.hidden) << c.index;
  }
  // a second slicer: the sizes found only in rows the first hides have no data
  Click(1, 3);
  Choices({1});
  Event("mSlicer_Click");
  s = Drawn()[1];
  // The second slicer would lie on the first, so it is moved by 24 both ways: 144 + 24 = 168 and 0
  // + 24 = 24.
  EXPECT_EQ(s["x"], 168);
  EXPECT_EQ(s["y"], 24);
  // The first slicer still shows only kiwi, whose size is S. L therefore stays in the list and
  // selected, but is marked as having no data.
  EXPECT_EQ(s["items"], json::parse(R"([{"v": "L", "on": true, "has": false}, {"v": "S", "on": true, "has": true}])"));
  EXPECT_EQ(Status("Sheet_SlicerMulti", {2}), "Multi-Select on: each click adds or removes a value.");
  // With Multi-Select on, a click without the add flag removes L from the selection and leaves S.
  // Without it the same click would have chosen L alone.
  EXPECT_EQ(Status("Sheet_SlicerClick", {2, 0, false}), "Slicer “Size”: S");
  EXPECT_EQ(Status("Sheet_SlicerClear", {1}), "Slicer “Fruit”: filter cleared.");
  // With the fruit filter gone just the size filter works, hiding the two L rows, 2 and 3. The
  // undo brings the kiwi filter back, and both together hide 1, 2 and 3. Multi-Select is not
  // touched by the undo, as the next click on it turns it off.
  EXPECT_EQ(rows(), json::parse("[2, 3]"));
  Event("mUndo_Click");
  EXPECT_EQ(rows(), json::parse("[1, 2, 3]"));
  EXPECT_EQ(Status("Sheet_SlicerMulti", {2}), "Multi-Select off.");
}

TEST_F(SheetExtras, ASlicerFromAFileWithAnUnreadableSelectionHidesNothing) {
  Tool("write", {{"cells", {{"A1", "Fruit"}, {"A2", "apple"}, {"A3", "pear"}}}});
  auto hidden = Host("setHiddenRows");
  Reopen([](json& doc) {
    doc["sheets"]["Sheet1"]["drawings"] = {
        {{"kind", "slicer"}, {"id", 1}, {"title", "Fruit"}, {"table", nullptr}, {"c0", 0}, {"c1", 0}, {"hr", 1},
         {"col", 0}, {"sel", 5}}};
  });
  Click(0, 2);
  Event("mHideRows_Click");
  ASSERT_FALSE(hidden->empty());
  // Hiding row 2 by hand makes the sheet report its hidden rows. The list holds that row alone,
  // index 1, so the slicer has added none.
  EXPECT_EQ(json::parse(hidden->back()[1]), json({1}));
  EXPECT_EQ(Status("Sheet_SlicerClear", {1}), "Slicer “Fruit”: filter cleared.");
}

TEST_F(SheetExtras, ASlicerSaysItsFirstSixValues) {
  json cells = {{"A1", "N"}};
  // The values are written from 8 down to 1, so the order 1, 2, 3 in the status comes from sorting
  // and not from the sheet.
  for (int i = 1; i <= 8; ++i) cells["A" + std::to_string(i + 1)] = std::to_string(9 - i);
  Tool("write", {{"cells", cells}});
  Click(0, 2);
  Choices({0});
  Event("mSlicer_Click");
  EXPECT_EQ(Drawn()[0]["h"], 250);
  // Without a filter all eight values count as selected, so a click with the add flag takes one
  // away. Removing 8 leaves seven, shown as six and an ellipsis; removing 7 leaves exactly six and
  // no ellipsis.
  EXPECT_EQ(Status("Sheet_SlicerClick", {1, 7, true}), "Slicer “N”: 1, 2, 3, 4, 5, 6 …");
  EXPECT_EQ(Status("Sheet_SlicerClick", {1, 6, true}), "Slicer “N”: 1, 2, 3, 4, 5, 6");
}

TEST_F(SheetExtras, APivotSlicerAndThePivotFilterShareOneSelection) {
  Tool("write", {{"cells", {{"A1", "Region"}, {"B1", "Qty"}, {"A2", "East"}, {"B2", "5"}, {"A3", "West"}, {"B3", "7"},
                            {"A4", "North"}, {"B4", "1"}}}});
  Click(0, 2);
  Event("mPivotTable_Click");
  // The pivot's output starts at D1, one column to the right of its source A1:B4. The slicer
  // refers to it by that cell.
  ASSERT_EQ(Cells("D1:E1"), json::parse(R"([["Region", "Sum of Qty"]])"));
  Click(3, 2);
  Choices({0});
  Event("mSlicer_Click");
  json s = Drawn()[0];
  EXPECT_EQ(s["piv"], "D1");
  EXPECT_EQ(s["field"], "Region");
  EXPECT_EQ(s["x"], 336);  // right of the pivot's output, D:E
  // The items are East, North and West, so index 2 is West.
  EXPECT_EQ(Status("Sheet_SlicerClick", {1, 2, false}), "Slicer “Region”: West");
  EXPECT_EQ(Cells("D2:E3"), json::parse(R"([["West", 7], ["Grand Total", 7]])"));
  // The pivot's own filter is set to East and West for the pivot at row 0, column 3, which is D1.
  // The next click must see this choice: taking West away leaves East. Had the slicer remembered
  // its own West, removing it would have ended the filter.
  Event("Sheet_PivotFilterOk", {0, 3, "Region", json::array({"East", "West"})});
  // the slicer starts from the pivot's own selection
  EXPECT_EQ(Status("Sheet_SlicerClick", {1, 2, true}), "Slicer “Region”: East");
  EXPECT_EQ(Cells("D2:E3"), json::parse(R"([["East", 5], ["Grand Total", 5]])"));
  EXPECT_EQ(Status("Sheet_SlicerClear", {1}), "Slicer “Region”: filter cleared.");
  // All three regions are back in rows 2 to 4, which puts West in D4 and the total, 5 + 7 + 1 =
  // 13, below it.
  EXPECT_EQ(Cells("D4:E5"), json::parse(R"([["West", 7], ["Grand Total", 13]])"));
}

TEST_F(SheetExtras, CommentThreadsSumUpInThePane) {
  json threads = {
      {"B2", {{"thread", {{{"a", "Ann"}, {"t", "2026-01-02 09:30"}, {"x", "one"}}}}, {"done", false}}},
      {"A10",
       {{"thread", {{{"a", "Bo"}, {"t", "t1"}, {"x", "two"}}, {{"a", "Cy"}, {"t", "t2"}, {"x", "re"}}}}, {"done", false}}},
      {"C1",
       {{"thread",
         {{{"a", "Di"}, {"t", "t1"}, {"x", "three"}}, {{"a", "Ed"}, {"t", "t2"}, {"x", "r1"}}, {{"a", "Fi"}, {"t", "t3"}, {"x", "r2"}}}},
        {"done", true}}},
  };
  Reopen([&](json& doc) { doc["sheets"]["Sheet1"]["comments"] = threads; });
  auto lists = Host("setData");
  json v = Event("mComments_Click")["vals"];
  EXPECT_EQ(v["cmTitle"], "💬 Comments — Sheet1");
  EXPECT_EQ(v["cmThread"], "Select a cell, then New Comment.");
  // Threads are listed by row, so B2 comes before A10. A line shows the first comment and counts
  // the others as replies, and the resolved thread on C1 is left out until resolved ones are asked
  // for.
  EXPECT_EQ(lists->back()[1], "['B2  ·  Ann: one', 'A10  ·  Bo: two (+1 reply)']");
  Event("cmShowDone_Change", {}, {{"cmShowDone", "true"}});
  EXPECT_EQ(lists->back()[1],
            "['C1  ·  Di: three (+2 replies) ✓', 'B2  ·  Ann: one', 'A10  ·  Bo: two (+1 reply)']");
  // The list event sends the whole line, tick included, and it has to lead back to C1.
  v = Event("cmList_Change", {}, {{"cmList", "C1  ·  Di: three (+2 replies) ✓"}})["vals"];
  EXPECT_EQ(v["NameBox"], "C1");
  EXPECT_EQ(v["cmThread"], "C1   (resolved)\n\nDi · t1\nthree\n\nEd · t2\nr1\n\nFi · t3\nr2");
  EXPECT_EQ(v["cmResolve"], "Reopen");
  // The same button resolves and reopens. Reopening changes its caption back and takes the tick
  // off the line in the list.
  v = Event("cmResolve_Click")["vals"];
  EXPECT_EQ(v["cmResolve"], "Resolve");
  EXPECT_EQ(lists->back()[1], "['C1  ·  Di: three (+2 replies)', 'B2  ·  Ann: one', 'A10  ·  Bo: two (+1 reply)']");
  EXPECT_EQ(Event("Sheet_CellSelect", {2, 3})["vals"]["cmThread"], "No comment on D3 yet — push New.");
}

TEST_F(SheetExtras, NewRepliesResolvesAndDeletesAreEachOneUndoStep) {
  EXPECT_EQ(Status("mNewComment_Click"), "Select a cell first.");
  // The answer depends on the question, so the two clicks below get different texts although they
  // fire the same command: the first starts the thread, the second finds one and asks for a reply.
  // For any other cell the answer is blank.
  auto asked = Host("inputbox", [](const std::vector<std::string>& a) {
    return Text(a[0] == "Comment on B2:" ? "First" : a[0] == "Reply on B2:" ? "  Second  " : "");
  });
  Click(1, 2);
  Event("mNewComment_Click");
  Event("mNewComment_Click");
  // The third entry comes from the box in the pane and opens no dialog, so the number of questions
  // stays at two. The box is emptied once its text is posted.
  json v = Event("cmPost_Click", {}, {{"cmReply", " Third "}})["vals"];
  EXPECT_EQ(v["cmReply"], "");
  ASSERT_EQ(asked->size(), 2u);
  EXPECT_EQ((*asked)[0][0], "Comment on B2:");
  EXPECT_EQ((*asked)[1][0], "Reply on B2:");
  const std::string text = v["cmThread"];
  std::vector<std::string> said;
  const std::string dot = " · ";
  // Collects the 16 characters after each separator, the length of a time like 2026-01-02 09:30.
  // The times come from the clock, so their form is checked and not their value. The position
  // moves on by the size of the separator, whose dot takes more than one byte.
  for (size_t at = 0; (at = text.find(dot, at)) != std::string::npos; at += dot.size())
    said.push_back(text.substr(at + dot.size(), 16));
  ASSERT_EQ(said.size(), 3u);
  for (const std::string& t : said) EXPECT_TRUE(std::regex_match(t, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d)"))) << t;
  EXPECT_NE(text.find("\nFirst\n\n"), std::string::npos);
  EXPECT_NE(text.find("\nSecond\n\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 6), "\nThird");
  // a blank answer adds nothing
  Click(2, 2);
  Event("mNewComment_Click");
  Click(1, 2);
  Event("cmResolve_Click");
  auto confirms = Host("confirm", [](const std::vector<std::string>&) { return object::Value::Bool(true); });
  Event("cmDelete_Click");
  ASSERT_EQ(confirms->size(), 1u);
  EXPECT_EQ((*confirms)[0][0], "Delete the comment thread on B2?");
  EXPECT_EQ(Event("Sheet_CellSelect", {1, 1})["vals"]["cmThread"], "No comment on B2 yet — push New.");
  // Undoes n steps and returns what the pane then shows for B2. The checks depend on their order,
  // from the newest change to the oldest. The blank answer on C2 lies among these changes, so an
  // undo step for it would shift all the counts.
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) Event("mUndo_Click");
    Click(1, 2);
    return Event("Sheet_CellSelect", {1, 1})["vals"]["cmThread"].get<std::string>();
  };
  EXPECT_NE(steps(1).find("Third"), std::string::npos);           // the delete
  EXPECT_EQ(steps(1).find("(resolved)"), std::string::npos);      // the resolve
  EXPECT_EQ(steps(1).find("Third"), std::string::npos);           // the post
  EXPECT_EQ(steps(2), "No comment on B2 yet — push New.");        // the reply and the comment
}

TEST_F(SheetExtras, TheAuthorIsTheSettingElseTheUserElseMe) {
  const std::string folder = home_ + "/Library/Application Support/Sarnet";
  std::filesystem::create_directories(folder);
  struct Case {
    const char *setting, *user, *author;
  } cases[] = {{"  Ann  ", "zed", "Ann"}, {" ", "zed", "zed"}, {"", "", "Me"}};
  int row = 0;
  for (const Case& c : cases) {
    // The settings file is written anew for each case and is closed at the end of this statement,
    // before the comment command runs. Blanks around the name are cut, and a name of blanks only
    // counts as not set.
    std::ofstream(folder + "/settings.json") << json{{"author", c.setting}}.dump();
    // The user name is set in the environment of the engine's Python, and the empty one in the
    // last case leads to "Me".
    ASSERT_FALSE(p_->engine().Run(std::string("__import__('os').environ['USER'] = '") + c.user + "'\n").is_error());
    Click(0, ++row);
    Answers("inputbox", {"hi"});
    std::string thread = Event("mNewComment_Click")["vals"]["cmThread"];
    // The pane starts with the cell and a blank line, followed by the author and a separator
    // before the time. Cutting at the first separator leaves out the part that changes with the
    // clock.
    EXPECT_EQ(thread.substr(0, thread.find(" · ")), "A" + std::to_string(row) + "\n\n" + c.author) << c.author;
  }
}

TEST_F(SheetExtras, SpellingAsksAboutEachUnknownWordAndChangesTheFirstWholeWord) {
  // Sets what the host's dictionary answers: a JSON object from each unknown word to its
  // suggestions, or an empty value for a null pointer, which stands for a computer without one.
  // Each call starts a new record, so every case can expect exactly one question.
  auto dictionary = [this](const char* unknown) {
    return Host("spellCheck", [unknown](const std::vector<std::string>&) {
      return unknown ? Text(unknown) : object::Value();
    });
  };
  const char* teh = R"({"teh": ["the", "ten"], "Teh": ["The"]})";
  // The picks are button numbers: 0 stops, 1 ignores, 2 ignores all, 3 asks for another word, 4
  // takes the first suggestion. Ignore All on teh covers its three places but not Teh, which is
  // asked about separately. Retyping Teh unchanged or giving an empty text counts as no change.
  // The letters teh inside tehteh are never replaced, since only whole words are.
  struct Case {
    const char* unknown;
    std::vector<int> picks;
    std::vector<std::string> typed;
    const char *status, *a1, *a2;
  } cases[] = {
      {nullptr, {}, {}, "Spelling needs the macOS spelling dictionary (not on this computer).", "tehteh teh Teh teh", "teh"},
      {"{}", {}, {}, "The spelling check is complete: no unknown words.", "tehteh teh Teh teh", "teh"},
      {teh, {4, 4, 4, 4}, {}, "The spelling check is complete. 4 change(s) made.", "tehteh the The the", "the"},
      {teh, {1, 4, 1, 4}, {}, "The spelling check is complete. 2 change(s) made.", "tehteh teh The teh", "the"},
      {teh, {2, 1}, {}, "The spelling check is complete. 0 change(s) made.", "tehteh teh Teh teh", "teh"},
      {teh, {4, 0}, {}, "Spelling stopped. 1 change(s) made.", "tehteh the Teh teh", "teh"},
      {teh, {}, {}, "Spelling stopped. 0 change(s) made.", "tehteh teh Teh teh", "teh"},
      {teh, {3, 3, 3, 1}, {"tea", "Teh", ""}, "The spelling check is complete. 1 change(s) made.", "tehteh tea Teh teh",
       "teh"},
  };
  for (const Case& c : cases) {
    // The cells are written again for each case because the one before may have changed them. A3
    // shows teh but is a formula, so it is neither asked about nor altered.
    Tool("write", {{"cells", {{"A1", "tehteh teh Teh teh"}, {"A2", "teh"}, {"A3", "=\"teh\""}, {"A4", "12"},
                              {"B1", "=LEN(A1)"}}}});
    auto asked_words = dictionary(c.unknown);
    Choices(c.picks);
    Answers("inputbox", c.typed);
    EXPECT_EQ(Status("mSpelling_Click"), c.status) << c.status;
    EXPECT_EQ(Cells("A1:A3"), json::array({json::array({c.a1}), json::array({c.a2}), json::array({"teh"})}))
        << c.status;
    // B1 holds the length of A1, so it is right only if the sheet was computed again after the
    // corrections.
    EXPECT_EQ(Cells("B1"), json::array({json::array({std::string(c.a1).size()})})) << c.status;
    ASSERT_EQ(asked_words->size(), 1u);
    // The dictionary is asked once for the whole sheet, with each spelling listed a single time
    // and capitals sorted first.
    EXPECT_EQ((*asked_words)[0][0], "['Teh', 'teh', 'tehteh']");
  }
}

TEST_F(SheetExtras, SpellingShowsTheWordItsCellAndTheSuggestions) {
  Tool("write", {{"cells", {{"A1", "ok"}, {"C2", "Wrold 'peace'"}, {"D2", "x1 y"}}}});
  Host("spellCheck", [](const std::vector<std::string>&) { return Text(R"({"Wrold": ["World", "Would"], "peace": []})"); });
  Choices({1, 1});
  // The selection is C2:D2, rows and columns counted from 0, which leaves A1 out of the check.
  Event("Sheet_RangeSelect", {1, 2, 1, 3});
  EXPECT_EQ(Status("mSpelling_Click"), "The spelling check is complete. 0 change(s) made.");
  ASSERT_EQ(asked_->size(), 2u);
  EXPECT_EQ((*asked_)[0][0],
            "Not in the dictionary: “Wrold”  (C2)\n\nWrold 'peace'\n\nSuggestions: World, Would");
  EXPECT_EQ((*asked_)[0][1], "['Stop', 'Ignore', 'Ignore All', 'Other…', 'Change to “World”']");
  // The quotes around peace belong to the text and not to the word. It has no suggestions, so that
  // line is missing from the question and so is the button for changing.
  EXPECT_EQ((*asked_)[1][0], "Not in the dictionary: “peace”  (C2)\n\nWrold 'peace'");
  EXPECT_EQ((*asked_)[1][1], "['Stop', 'Ignore', 'Ignore All', 'Other…']");
  Event("Sheet_RangeSelect", {0, 0, 0, 0});
  Tool("write", {{"cells", {{"A1", "42"}}}});
  // Only A1 is selected, and it holds a number. The words in C2 are still on the sheet, so the
  // message shows that the check keeps to the selection.
  EXPECT_EQ(Status("mSpelling_Click"), "There is no text to check here.");
}

}  // namespace
