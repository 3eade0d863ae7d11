// Printing, the printable HTML page, templates and workbook statistics,
// driven through the preview's events (app_fixture.h). The pages the
// application hands to the host are rendered by headless Chromium
// (page_render.py) and looked at: page count and ink.
#include <cstdio>
#include <cstdlib>
#include <set>

#include "app_fixture.h"
#include "app/app_paths.h"

namespace {

using app_test::AppEvents;
using nlohmann::json;

// Fires print, export, page setup, template and statistics commands and checks the HTML, messages
// and files the application gives to the host. SetUp puts recorders in place of the host
// functions, so they must be there before a handler runs; tests then read the recorded arguments.
// HTML arrives by two routes: a file write for the browser page, or printHTML for the print
// window, where mPrint_Click must be followed by Sheet_PrintMeasured before the document is
// produced. Text checks on that HTML come first, then Render gives page count and ink, which are
// skipped when it returns null. Stored settings that no command enters here are placed in the
// document through Reopen.
class Printing : public AppEvents {
 protected:
  void SetUp() override {
    AppEvents::SetUp();
    writes_ = Host("writeFile");
    opened_ = Host("openExternal");
    boxes_ = Host("msgbox");
    // Answers the save dialog with a fixed path, so an export runs through and its target is known
    // to the tests.
    Host("saveFileDialog", [this](const std::vector<std::string>&) { return Text(dir_ + "/export.html"); });
  }
  // A grid of numbers, with a distinctive first title cell.
  void Grid(int rows, int cols) {
    // Collects all cells for a single write. A value tells its place: row 21 in column A holds 21
    // * 100 + 0 = 2100.
    json cells = json::object();
    for (int r = 1; r <= rows; ++r)
      for (int c = 0; c < cols; ++c) {
        // From column 26 on, an "A" goes in front: 25 gives Z, 26 gives AA and 29 gives AD. The
        // scheme holds up to column 51, AZ.
        std::string key = std::string(c < 26 ? "" : "A") + static_cast<char>('A' + c % 26) + std::to_string(r);
        cells[key] = std::to_string(r * 100 + c);
      }
    // Set after the loop, since the loop has already put 100 into A1.
    cells["A1"] = "TITLE";
    Tool("write", {{"cells", cells}});
  }
  // Renders a page with Chromium: {"pages", "ink"}; null when Chromium is
  // missing (a failure under CI).
  json Render(const std::string& html, const std::string& name) {
    // The name separates the page and output folder of one rendering from those of another in the
    // same test.
    const std::string page = dir_ + "/" + name + ".html";
    const std::string out = dir_ + "/" + name;
    std::filesystem::create_directories(out);
    {
      // The inner block ends the stream's life, so the page is flushed and closed before the
      // renderer opens it.
      std::ofstream f(page);
      f << html;
    }
    // The time limit keeps a hanging browser from blocking the test run; when it strikes, the exit
    // status is not zero and the check below fails.
    std::string cmd = std::string("timeout 240 ") + app_test::kPython3 + " " + app_test::kPageRender + " " + page + " " + out;
    FILE* p = popen(cmd.c_str(), "r");
    EXPECT_NE(p, nullptr);
    if (p == nullptr) return nullptr;
    std::string text;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    int status = pclose(p);
    // Parsing without exceptions lets the exit status be judged first, even when the renderer
    // printed something that is not JSON.
    json r = json::parse(text, nullptr, false);
    // Exit code 2 stands for a missing browser: the caller gets null and leaves out its page
    // checks. Only with CI set to "true" does this count as a failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
      const char* ci = std::getenv("CI");
      EXPECT_FALSE(ci && std::string(ci) == "true") << "headless Chromium is missing";
      return nullptr;
    }
    EXPECT_EQ(status, 0) << text;
    return r.is_discarded() ? json(nullptr) : r;
  }
  // One entry per host call, each a list of text arguments. For writes_ that is the path and then
  // the content; for boxes_ the message comes first.
  Calls writes_, opened_, boxes_;
};

TEST_F(Printing, PrintablePageKeepsWorkbookContentAsText) {
  Grid(40, 4);
  // Covers both ways markup can reach a cell, typed text and the result of a formula. D2 becomes
  // 25.0% through the pct format stored below.
  Tool("write", {{"cells",
                  {{"A2", "<script>document.title='pwned'</script>"},
                   {"B2", "=\"<img src=x onerror=alert(1)>\""},
                   {"C2", "</td></tr></table><iframe src=\"http://127.0.0.1:9/x\"></iframe>"},
                   {"D2", "=1/4"}}}});
  // Places style values directly in the stored document. Those that are not plain values must
  // vanish from the page, while usable ones beside them stay: B2 keeps its bold and #ffeeaa, and
  // the bottom border of 2 in C2 becomes border-bottom:2px.
  Reopen([](json& doc) {
    doc["sheets"]["Sheet1"]["rowbreaks"] = {21};
    doc["sheets"]["Sheet1"]["style"] = {
        {"A2", {{"bg", "red;background:url(http://127.0.0.1:9/a.png)"}, {"fg", "expression(alert(1))"}}},
        {"B2", {{"bg", "#ffeeaa"}, {"font", "x}</style><script>alert(3)</script>"}, {"bold", true}}},
        {"C2", {{"border", "1px solid @import 'x'"}, {"bd", {{"b", 2}, {"t", "3;x"}}}}},
        {"D2", {{"fmt", "pct"}}}};
    // &A turns into the sheet name and &P into an empty span of class pgnum, while the markup
    // typed around them is escaped.
    doc["pagesetup"] = {{"header", "&A &P of &N <b>bold</b>"}, {"footer_r", "&F"}};
  });
  json v = Fire("mExportHTML_Click")["vals"];
  EXPECT_EQ(v["statusBar"], "Exported data (A4 portrait, 100%) to " + dir_ +
                                "/export.html — opened in your browser; click Print there.");
  ASSERT_EQ(writes_->size(), 1u);
  EXPECT_EQ((*writes_)[0][0], dir_ + "/export.html");
  EXPECT_EQ(opened_->size(), 1u);
  const std::string html = (*writes_)[0][1];
  // The bare "<script" is searched in the whole page, so an export without charts must contain no
  // script at all.
  for (const char* bad : {"<script", "<img", "<iframe", "</td></tr></table>", "url(", "expression(", "@import",
                          "red;", "<b>"})
    EXPECT_EQ(html.find(bad), std::string::npos) << bad;
  for (const char* good : {"&lt;script&gt;document.title=&#39;pwned&#39;&lt;/script&gt;",
                           "&lt;img src=x onerror=alert(1)&gt;", "Sheet1 <span class=\"pgnum\"></span> of 1 &lt;b&gt;",
                           "font-weight:bold;background:#ffeeaa", "border-bottom:2px solid #222", ">25.0%<"})
    EXPECT_NE(html.find(good), std::string::npos) << good;
  EXPECT_NE(html.find("<tr class=\"brk\"><td style=\"text-align:right\">2100<"), std::string::npos);  // the manual break before row 21
  json r = Render(html, "export");
  if (!r.is_null()) {
    // The break before row 21 divides the 40 rows into 1 to 20 and 21 to 40.
    EXPECT_EQ(r["pages"], 2);
    EXPECT_GT(r["ink"].get<double>(), 0.001);
  }
}

TEST_F(Printing, PrintablePageDrawsChartsWithSeriesAndKeepsTheirTextsInTheScript) {
  Grid(3, 2);
  Reopen([](json& doc) {
    // The title tries to end the script element it is written into. The page must keep it as chart
    // text.
    json line = {{"title", "</script><script>document.title='pwned'</script>"},
                 {"series", {{{"type", "line"}, {"x", {1, 2, 3, 4}}, {"y", {1, 4, 9, 16}}, {"color", "#ff0000"},
                              {"lw", 3}}}}};
    json plotly = {{"title", "surface"}, {"data", json::array()}};  // no series: not drawn
    doc["charts"] = {{"Sheet1", json::array({{{"spec", line}}, {{"spec", plotly}}})}};
  });
  json v = Fire("mExportHTML_Click")["vals"];
  EXPECT_EQ(v["statusBar"], "Exported data + 1 chart(s) (A4 portrait, 100%) to " + dir_ +
                                "/export.html — opened in your browser; click Print there.");
  ASSERT_EQ(writes_->size(), 1u);
  const std::string html = (*writes_)[0][1];
  EXPECT_NE(html.find("<canvas id=\"krchart1\""), std::string::npos);
  EXPECT_EQ(html.find("krchart2"), std::string::npos);
  EXPECT_EQ(html.find("</script><script>document"), std::string::npos);
  EXPECT_NE(html.find("\\u003c/script>\\u003cscript>document.title"), std::string::npos);
  size_t scripts = 0;
  // The search goes on one character after each hit, so every opening tag is counted once.
  for (size_t at = html.find("<script"); at != std::string::npos; at = html.find("<script", at + 1)) ++scripts;
  EXPECT_EQ(scripts, 2u);  // the chart runtime, then one statement per chart
  json r = Render(html, "chart");
  if (!r.is_null()) {
    EXPECT_EQ(r["pages"], 1);
    EXPECT_GT(r["ink"].get<double>(), 0.005);
  }
}

TEST_F(Printing, APrintAreaLimitsOnlyItsOwnSheet) {
  Tool("write", {{"sheet", "Sheet2"}, {"cells", {{"A1", "two-a1"}, {"C5", "two-c5"}}}});
  // Sheet1 is written last, which leaves it as the live sheet when the panel opens; the area
  // entered there then belongs to it and not to Sheet2.
  Tool("write", {{"sheet", "Sheet1"}, {"cells", {{"A1", "one-a1"}, {"B2", "one-b2"}, {"D9", "one-d9"}}}});
  Fire("mPageSetup_Click");
  // With psThisSheet off the export covers the whole book. D9 lies outside A1:B2 and drops out,
  // whereas C5 on Sheet2 stays because that sheet has no area of its own.
  Fire("psApply_Click", {{"psArea", "A1:B2"}, {"psThisSheet", "false"}});
  Fire("mExportHTML_Click");
  ASSERT_EQ(writes_->size(), 1u);
  const std::string html = (*writes_)[0][1];
  for (const char* in : {"<h2>Sheet1</h2>", "one-a1", "one-b2", "<h2>Sheet2</h2>", "two-a1", "two-c5"})
    EXPECT_NE(html.find(in), std::string::npos) << in;
  EXPECT_EQ(html.find("one-d9"), std::string::npos);
  EXPECT_EQ(html.find("<h2>Sheet3</h2>"), std::string::npos);  // empty: left out
}

TEST_F(Printing, PrintWindowGetsOneFixedBlockPerPageInExcelsOrder) {
  // Answering true tells the application that a print window exists; the test without this answer
  // gets the browser page instead.
  auto prints = Host("printHTML", [](const std::vector<std::string>&) { return object::Value::Bool(true); });
  Grid(60, 30);
  // No column or row has a measured size of its own, so the page arithmetic rests on the default
  // column width and on rows of 20 px.
  const std::string measure = R"({"cols": [], "rows": {}, "rowH": 20, "charts": {}})";
  // In the first case the scale is about 0.34, so 60 rows of 20 px shrink from 1200 to about 410
  // px and fit one page. In the second, three column blocks times two row blocks give six pages;
  // rows 1 and 2 repeat on each, but column A with TITLE is only in the first column block, hence
  // two pages with the title.
  struct Case {
    const char* name;
    json setup;
    json rowbreaks;
    int pages;
    int titles;        // pages that show the TITLE cell
    const char* band;  // a text of the header band
  } cases[] = {
      // 30 columns of 64 px on A4 portrait fit to width: 657 / 1920
      {"fit to width", {{"fit", "width"}}, json::array(), 1, 1, ""},
      // three column blocks of ten; rows cut at the manual break at 40
      {"break and titles", {{"fit", "none"}, {"titles_rows", "1:2"}, {"header", "&A page &P of &N"}}, {40}, 6, 2,
       "<span class=\"c\">Sheet1 page 3 of 6</span>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen([&](json& doc) {
      doc["pagesetup"] = c.setup;
      doc["sheets"]["Sheet1"]["rowbreaks"] = c.rowbreaks;
    });
    // Emptied for each case, so the counts of one and two calls below hold for this print alone.
    prints->clear();
    Fire("mPrint_Click");
    ASSERT_EQ(prints->size(), 1u);  // asked whether there is a print window
    // Sends back the sizes the sheet would have measured. Only then is printHTML called a second
    // time, now with the document and its options as JSON.
    json v = Fire("Sheet_PrintMeasured", json::object(), json::array({measure}))["vals"];
    ASSERT_EQ(prints->size(), 2u);
    const std::string pages = std::to_string(c.pages) + (c.pages == 1 ? " page" : " pages");
    EXPECT_EQ(v["statusBar"], "Print: " + pages + " on A4 portrait. Set the printer, copies and pages in the print window.");
    const std::string doc = (*prints)[1][0];
    json opts = json::parse((*prints)[1][1]);
    EXPECT_EQ(opts["job"], "Sarnet — Sheet1");
    // Paper sizes are in points: the 210 mm width of A4 at 72 points to the inch.
    EXPECT_EQ(opts["paperW"], 595.28);
    EXPECT_EQ(opts["top"], 54);
    EXPECT_EQ(opts["landscape"], false);
    size_t n = 0;
    // The brackets are part of the search so that only a cell whose entire text is TITLE counts.
    for (size_t at = doc.find(">TITLE<"); at != std::string::npos; at = doc.find(">TITLE<", at + 1)) ++n;
    EXPECT_EQ(n, static_cast<size_t>(c.titles));
    if (*c.band) {
      EXPECT_NE(doc.find(c.band), std::string::npos) << c.band;
    }
    json r = Render(doc, std::string("print") + std::to_string(c.pages));
    if (!r.is_null()) {
      EXPECT_EQ(r["pages"], c.pages);
      EXPECT_GT(r["ink"].get<double>(), 0.001);
    }
  }
}

TEST_F(Printing, DrawingsPrintAtTheirPlacesAndWidenThePrintedRange) {
  auto prints = Host("printHTML", [](const std::vector<std::string>&) { return object::Value::Bool(true); });
  Grid(3, 2);
  Reopen([](json& doc) {
    // Usable and unusable drawings are mixed. The stroke of 1 falls back to #4472c4 while its fill
    // is kept, the image with a network address and the unknown kind are left out, and the
    // infinite sizes of 6 must not disturb the page count.
    doc["sheets"]["Sheet1"]["drawings"] = json::parse(R"j([
      {"id": 1, "kind": "rect", "x": 10, "y": 10, "w": 100, "h": 50, "text": "<b>hi</b>",
       "fill": "#ffeeaa", "stroke": "red;background:url(http://127.0.0.1:9/a.png)"},
      {"id": 2, "kind": "arrow", "x": 20, "y": 100, "w": 140, "h": 0.01, "stroke": "#ff0000", "lw": 3},
      {"id": 3, "kind": "image", "x": 0, "y": 0, "w": 50, "h": 50, "src": "http://127.0.0.1:9/x.png"},
      {"id": 4, "kind": "script", "x": 0, "y": 0, "w": 50, "h": 50, "text": "dropped kind"},
      {"id": 5, "kind": "text", "x": 1400, "y": 900, "w": 120, "h": 40, "text": "far away"},
      {"id": 6, "kind": "rect", "x": "inf", "y": "-inf", "w": "1e999", "h": 10}])j");
  });
  Fire("mPrint_Click");
  // The text box ends at 1400 + 120 = 1520 px, which is 23.75 columns of 64 px, so the range
  // reaches the 24th column, X. Ten such columns fit across a page, which makes three blocks.
  json v = Fire("Sheet_PrintMeasured", json::object(), json::array({R"({"cols": [], "rows": {}, "rowH": 20})"}))["vals"];
  // the text box at x 1400 takes the range to column X: three pages across
  EXPECT_EQ(v["statusBar"], "Print: 3 pages on A4 portrait. Set the printer, copies and pages in the print window.");
  ASSERT_EQ(prints->size(), 2u);
  const std::string doc = (*prints)[1][0];
  for (const char* in : {"&lt;b&gt;hi&lt;/b&gt;", "background:#ffeeaa;border:1px solid #4472c4", "marker-end=",
                         "stroke=\"#ff0000\" stroke-width=\"3\"", ">far away<"})
    EXPECT_NE(doc.find(in), std::string::npos) << in;
  for (const char* out : {"<b>hi", "red;", "127.0.0.1", "dropped kind"}) EXPECT_EQ(doc.find(out), std::string::npos) << out;
  json r = Render(doc, "drawings");
  if (!r.is_null()) {
    EXPECT_EQ(r["pages"], 3);
    EXPECT_GT(r["ink"].get<double>(), 0.001);
  }
}

TEST_F(Printing, WithoutAPrintWindowTheBrowserPageOpens) {
  Grid(5, 3);
  // No printHTML answer has been installed yet, so the command writes a page for the browser and
  // explains in a message box how to get the PDF.
  Fire("mExportPDF_Click");
  ASSERT_EQ(boxes_->size(), 1u);
  EXPECT_EQ((*boxes_)[0][0], "Save the PDF from the print page: Print, then Save as PDF.");
  ASSERT_EQ(writes_->size(), 1u);
  EXPECT_EQ((*writes_)[0][0], home_ + "/Library/Application Support/Sarnet/Sarnet-print.html");
  // The page written for a PDF opens the print dialog by itself after 400 ms. The preview page,
  // the second write, must not contain that call.
  EXPECT_NE((*writes_)[0][1].find("setTimeout(function(){window.print()},400)"), std::string::npos);
  json v = Fire("mPrintPreview_Click")["vals"];
  EXPECT_EQ(v["statusBar"], "Print preview of data (A4 portrait, 100%) in your browser — 🖨 Print there.");
  EXPECT_EQ((*writes_)[1][1].find("window.print()},400)"), std::string::npos);
  // charts only, with no chart: the reason, and nothing written
  Reopen([](json& doc) { doc["pagesetup"] = {{"charts_only", true}}; });
  Fire("mPrint_Click");
  EXPECT_EQ(boxes_->back()[0],
            "Charts only is on, but there are no charts to print. Insert a chart first, or turn off 'Charts only' in "
            "Page Setup.");
  // Still the two earlier writes: the missing chart is noticed before any page is made.
  EXPECT_EQ(writes_->size(), 2u);
  // an empty sheet has nothing to print in the print window
  Reopen([](json& doc) { doc["pagesetup"] = json::object(); });
  Host("printHTML", [](const std::vector<std::string>&) { return object::Value::Bool(true); });
  // Naming Sheet2 in the tool call makes it the live sheet, so the print below meets an empty one
  // although Sheet1 holds the grid.
  Tool("read", {{"sheet", "Sheet2"}, {"range", "A1"}});
  Fire("mPrint_Click");
  // Measurements that cannot be parsed must not raise an error; the handler still gets as far as
  // the message about the empty sheet.
  Fire("Sheet_PrintMeasured", json::object(), json::array({"not json"}));
  EXPECT_EQ(boxes_->back()[0], "There is nothing to print on this sheet yet.");
}

TEST_F(Printing, PageSetupPanelStoresWhatCanBeReadAndDefaultsTheRest) {
  Grid(8, 4);
  json v = Fire("mPageSetup_Click")["vals"];
  EXPECT_EQ(v["psArea"], "A1:D8");  // no print area yet: the used range
  EXPECT_EQ(v["psFit"], "Custom %");
  EXPECT_NE(v["psPreview"].get<std::string>().find("~1 page(s)"), std::string::npos);
  // typing a page count switches the fit
  EXPECT_EQ(Fire("psTall_Change", {{"psTall", "2"}})["vals"]["psFit"], "Fit to pages");
  // Areas are stored as zero-based first row, first column, last row, last column: B2:D9 gives [1,
  // 1, 8, 3]. Unknown choices fall back to defaults and numbers go to the nearest limit: a scale
  // of 5 becomes 10 and 99 pages become 20, but the unreadable "abc" becomes 100. Outer spaces are
  // cut from the title rows and kept in the header.
  struct Case {
    json fields;
    json setup;     // keys of the stored page setup
    json area;      // the sheet's stored print area
  } cases[] = {
      {{{"psOrient", "landscape"}, {"psPaper", "Letter"}, {"psMargins", "Narrow"}, {"psFit", "Fit to width"},
        {"psScale", "250"}, {"psArea", "B2:D9"}, {"psHeader", " &A "}},
       {{"orientation", "landscape"}, {"paper", "Letter"}, {"margins", "narrow"}, {"fit", "width"}, {"scale", 250},
        {"header", " &A "}},
       json::parse("[1, 1, 8, 3]")},
      {{{"psOrient", "Portrait"}, {"psPaper", "B5"}, {"psMargins", "Huge"}, {"psFit", "Custom %"}, {"psScale", "abc"},
        {"psWide", "0"}, {"psTall", "99"}, {"psArea", "not an area"}},
       {{"orientation", "portrait"}, {"paper", "A4"}, {"margins", "normal"}, {"fit", "none"}, {"scale", 100},
        {"fit_pages_wide", 1}, {"fit_pages_tall", 20}},
       json::parse("[1, 1, 8, 3]")},
      {{{"psScale", "5"}, {"psArea", ""}, {"psTitleRows", " 1:2 "}}, {{"scale", 10}, {"titles_rows", "1:2"}}, nullptr},
  };
  // The cases build on each other. The unreadable area in the second keeps the one stored by the
  // first, and the empty area in the third removes it, which is stored as null.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    Fire("mPageSetup_Click");
    EXPECT_EQ(Fire("psApply_Click", c.fields)["vals"]["statusBar"], "Page setup saved.");
    json doc;
    // Changes nothing and only copies the document, so the checks look at what was stored and not
    // at the panel's fields.
    Reopen([&](json& d) { doc = d; });
    for (const auto& [k, want] : c.setup.items()) EXPECT_EQ(doc["pagesetup"][k], want) << k;
    EXPECT_EQ(doc["sheets"]["Sheet1"]["printarea"], c.area);
  }
}

TEST_F(Printing, PageSetupGripResizesThePrintAreaAndSetAreaCanWaitForASelection) {
  Grid(3, 3);
  EXPECT_EQ(Fire("mPageSetup_Click")["vals"]["psArea"], "A1:C3");
  // The cases form a chain: a null field starts from the area the previous drag left. In the
  // first, 24 / 12 moves C two columns on to E and 10 / 5 moves row 3 to 5.
  struct Case {
    json typed;  // the area field before the drag (null: as it is)
    double dw, dh;
    std::string area;
  } cases[] = {
      {nullptr, 24, 10, "A1:E5"},        // 12 px a column, 5 px a row
      {nullptr, -100, -100, "A1:A1"},    // never above or left of the first cell
      {nullptr, 700, 5e7, "A1:AZ1000000"},  // nor past the sheet
      {"B2:C3", 12, 5, "B2:D4"},         // the area as typed in the panel
  };
  for (const Case& c : cases) {
    // Sending no value leaves the panel's field as it stands, while a typed area replaces it
    // before the drag is applied.
    json vals = c.typed.is_null() ? json::object() : json{{"psArea", c.typed}};
    json v = Fire("PsResize", vals, {c.dw, c.dh})["vals"];
    EXPECT_EQ(v["psArea"], c.area) << c.dw << "," << c.dh;
    EXPECT_EQ(v["statusBar"], "Print area: " + c.area);
  }
  Fire("psClose_Click");
  // With neither a selection nor an active cell, Set Area waits for the
  // next selection on the sheet, and only that one.
  json d = Fire("mPageSetup_Click");
  // The panel must hide here, as the next step is a selection on the sheet behind it.
  d = Fire("psSetArea_Click");
  EXPECT_FALSE(d["props"]["psPanel"]["vi"]);
  EXPECT_EQ(d["vals"]["statusBar"], "Select the print area on the sheet (click or drag)…");
  EXPECT_EQ(Fire("Sheet_RangeSelect", {}, {1, 1, 3, 2})["vals"]["statusBar"], "Print area: B2:C4");
  // A second selection, A1:B2, which must no longer be taken as the print area; reopening the
  // panel shows whether it was.
  Fire("Sheet_RangeSelect", {}, {0, 0, 1, 1});
  EXPECT_EQ(Fire("mPageSetup_Click")["vals"]["psArea"], "B2:C4");
}

TEST_F(Printing, AFirstStartWritesTheDemoTableWithItsPivotAndQuitAsksTheHost) {
  // no last state to reopen: the start seeds the demonstration book
  Fire("Form1_Load");
  Tool("read", {{"sheet", "Sheet1"}, {"range", "A1"}});  // the start ends on the chart's sheet
  EXPECT_EQ(Cells("A1:D1"), json::parse(R"([["Date","Product","Region","Sales"]])"));
  // Row 272 is the first one after the table: one header row and 270 data rows.
  EXPECT_EQ(Cells("A272:D272"), json::parse(R"([["","","",""]])"));
  json v = Tool("read", {{"range", "A2:D271"}})["values"];
  // Three rows a day over 90 days: 31 in July, 31 in August and 28 in September, which fits the
  // first and last dates checked below.
  ASSERT_EQ(v.size(), 270u);
  std::set<std::string> products, regions;
  // Both start beyond any sale, so the first row replaces them.
  double low = 1e9, high = -1e9;
  for (const json& row : v) {
    products.insert(row[1].get<std::string>());
    regions.insert(row[2].get<std::string>());
    low = std::min(low, row[3].get<double>());
    high = std::max(high, row[3].get<double>());
  }
  EXPECT_EQ(products, (std::set<std::string>{"Americano", "Cappuccino", "Espresso", "Latte", "Mocha"}));
  EXPECT_EQ(regions, (std::set<std::string>{"East", "North", "South", "West"}));
  EXPECT_GE(low, 516);
  EXPECT_LE(high, 1500);
  EXPECT_EQ(v[0][0], "7/1/2024");  // three a day, as the CSV writes them
  EXPECT_EQ(v[269][0], "9/28/2024");
  // the pivot two columns right of the table: products down, regions across
  EXPECT_EQ(Cells("F2:K2"), json::parse(R"([["Product","East","North","South","West","Grand Total"]])"));
  EXPECT_EQ(Cells("F3:F8"), json::parse(R"([["Americano"],["Cappuccino"],["Espresso"],["Latte"],["Mocha"],["Grand Total"]])"));
  // AZ1 is clear of the table in A to D and the pivot in F to K, so the check sum does not disturb
  // either.
  Tool("write", {{"cells", {{"AZ1", "=SUM(D2:D271)"}}}});
  EXPECT_EQ(Cells("K8"), Cells("AZ1"));  // the grand total is every sale
  // Recording the call lets the test see the request to quit while the preview goes on running.
  Calls quits = Host("quitApp");
  Fire("mQuit_Click");
  EXPECT_EQ(quits->size(), 1u);
}

TEST_F(Printing, TemplatesFillTheSheetAsOneUndoStep) {
  // The expected values are matched by position with the range. A null, as for E6 in the grades,
  // marks a cell that is not compared.
  struct Case {
    const char* handler;
    const char* range;
    json want;
  } cases[] = {
      {"mTplBudget_Click", "A8:D8", json::parse(R"([["Total", 2270, 2275, -5]])")},
      {"mTplLoan_Click", "B7", json::parse(R"([[1419.4725]])")},
      {"mTplGrades_Click", "E2:E7", json::parse(R"([[8.1667], [7], [9.5], [6.5], [null], [7.7917]])")},
      {"mTplRecalc_Click", "B17", json::parse(R"([["ALL OK"]])")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    EXPECT_EQ(Fire(c.handler)["vals"]["statusBar"], "Template inserted — Undo (Cmd+Z) removes it.");
    json got = Cells(c.range);
    for (size_t i = 0; i < c.want.size(); ++i)
      for (size_t j = 0; j < c.want[i].size(); ++j) {
        const json& w = c.want[i][j];
        if (w.is_number()) {
          // The expected numbers are rounded to four decimals, so results are compared within
          // 0.0001.
          EXPECT_NEAR(got[i][j].get<double>(), w.get<double>(), 1e-4) << i << "," << j;
        } else if (w.is_string()) {
          EXPECT_EQ(got[i][j], w);
        }
      }
    Fire("mUndo_Click");
    // A single undo has to remove every cell of the template. It also gives the next template an
    // empty sheet.
    EXPECT_EQ(Tool("sheets", json::object())["sheets"][0]["cells"], 0);
  }
  // the recalculation check holds for any input
  Fire("mTplRecalc_Click");
  // Negative, zero, large and formula input each replace B3, and the template's own verdict in B17
  // must hold after every change.
  for (const char* input : {"-3.5", "0", "1e6", "=PI()"}) {
    Tool("write", {{"cells", {{"B3", input}}}});
    EXPECT_EQ(Cells("B17"), json::parse(R"([["ALL OK"]])")) << input;
  }
}

TEST_F(Printing, WorkbookStatisticsCountWhatTheBookHolds) {
  Fire("mStats_Click");
  // Read before anything is written: with no formulas the line of top functions is missing
  // altogether.
  EXPECT_EQ(boxes_->back()[0],
            "Workbook statistics:\n\nSheets: 3\nUsed cells: 0\nFormulas: 0\nNotes: 0\nNamed ranges: 0\nSaved macros: 0");
  // Lower-case sum counts as SUM, and the unknown MYFN counts as a formula but not as a function.
  // ABS occurs once in A2 and twice in A5, which gives 3.
  Tool("write", {{"cells", {{"A1", "1"}, {"A2", "=SUM(A1,1)+ABS(-2)"}, {"A3", "=sum(A1:A2)"}, {"A4", "=MYFN(1)"},
                            {"A5", "=ROUND(A1,0)+ABS(1)+ABS(2)"}}}});
  // Adds two cells on another sheet, for 5 + 2 used cells and 4 + 2 formulas. The list stops at
  // five names: ROUND, MAX and MIN tie with AVERAGE at one use, and AVERAGE, met last, is left
  // out.
  Tool("write", {{"sheet", "Sheet2"}, {"cells", {{"B1", "=MAX(1,2)"}, {"B2", "=MIN(1)+AVERAGE(2)"}}}});
  Fire("mStats_Click");
  EXPECT_EQ(boxes_->back()[0],
            "Workbook statistics:\n\nSheets: 3\nUsed cells: 7\nFormulas: 6\nNotes: 0\nNamed ranges: 0\nSaved macros: 0\n"
            "Top functions: ABS (3), SUM (2), ROUND (1), MAX (1), MIN (1)");
}

}  // namespace
