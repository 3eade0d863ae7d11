// The code window (the host's ideWindow, its messages and the IDE_ events)
// and the editor panel's geometry, driven through the preview's events
// (app_fixture.h).
#include <cstdlib>

#include "app_fixture.h"

namespace {

using app_test::AppEvents;
using nlohmann::json;

class CodeWindow : public AppEvents {
 protected:
  void SetUp() override {
    AppEvents::SetUp();
  }
  // The messages sent to the window since the last call.
  json Sent() {
    json out = json::array();
    for (const auto& c : *ide_)
      if (c.size() == 2 && c[0] == "send") out.push_back(json::parse(c[1]));
    ide_->clear();
    return out;
  }
  json LastOutput() {
    json last;
    for (const json& m : Sent())
      if (m["type"] == "output") last = m;
    return last;
  }
  void OpenWindow() {
    ide_ = Host("ideWindow", [](const std::vector<std::string>&) { return object::Value::Bool(true); });
  }
  Calls ide_;
};

TEST_F(CodeWindow, MessagesWaitForThePageAndEventsEditTheProject) {
  OpenWindow();
  Fire("mMacros_Click");
  ASSERT_FALSE(ide_->empty());
  EXPECT_EQ((*ide_)[0], (std::vector<std::string>{"open", "Sarnet — Code"}));
  Fire("IDE_New", json::object(), json::array({"module", "Tools"}));
  EXPECT_EQ(Sent(), json::array());  // queued until the page is ready
  Fire("IDE_Ready");
  json sent = Sent();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0]["type"], "state");
  EXPECT_EQ(sent[0]["modules"], json::parse(R"(["Tools"])"));
  EXPECT_EQ(sent[0]["members"]["Tools"], json::parse(R"(["Hello"])"));
  bool doc = false;
  for (const json& m : sent) doc = doc || (m["type"] == "doc" && m["kind"] == "module" && m["name"] == "Tools");
  EXPECT_TRUE(doc);
  struct Case {
    const char *kind, *name, *text;
    bool error;
  } cases[] = {
      {"macro", "1st", "Names: letters, digits and _ only, starting with a letter.", true},
      {"macro", "Sheet1", "The name Sheet1 is in use already.", true},
      {"form", "Tools", "The name Tools is in use already.", true},
      {"pyfile", "bad-name", "File names: letters, digits and _ only, then .py.", true},
      {"pyfile", "helpers", "", false},
      {"pyfile", "helpers.py", "helpers.py is there already.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.name);
    Fire("IDE_New", json::object(), json::array({c.kind, c.name}));
    json out = LastOutput();
    if (*c.text) {
      EXPECT_EQ(out["text"], c.text);
    }
    EXPECT_EQ(out.value("error", false), c.error);
  }
  const std::string folder = home_ + "/Documents/Sarnet/Modules";
  EXPECT_TRUE(std::filesystem::exists(folder + "/helpers.py"));
  // runs: a macro, a failing one, a module file's function from a macro
  Fire("IDE_Run", json::object(), json::array({"macro", "M1", "Cell('A1').value = 5\nlog('hi')", ""}));
  EXPECT_EQ(LastOutput(), json::parse(R"({"type": "output", "text": "hi\n✓ M1 ran — 1 cell(s) changed."})"));
  Fire("IDE_Run", json::object(), json::array({"macro", "M2", "1/0", ""}));
  EXPECT_EQ(LastOutput(), json::parse(R"({"type": "output", "text": "⚠ M2: division by zero", "error": true})"));
  Fire("IDE_Run", json::object(), json::array({"macro", "M3", "import helpers\nCell('A2').value = helpers.hello('x')", ""}));
  EXPECT_EQ(Cells("A1:A2"), json::parse(R"([[5], ["Hello x"]])"));
  // a module file deleted from the window is moved aside, never erased
  Fire("IDE_Delete", json::object(), json::array({"pyfile", "helpers.py"}));
  EXPECT_EQ(LastOutput()["text"], "Deleted helpers.py.");
  EXPECT_FALSE(std::filesystem::exists(folder + "/helpers.py"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/helpers.py.deleted"));
  // saved macros are the workbook's
  json doc_out;
  Reopen([&](json& d) { doc_out = d["macros"]; });
  EXPECT_EQ(doc_out, json::parse(R"j({"M1": "Cell('A1').value = 5\nlog('hi')", "M2": "1/0",
                                     "M3": "import helpers\nCell('A2').value = helpers.hello('x')"})j"));
  // turned off, macros open in the panel over the sheet
  EXPECT_EQ(Fire("mIdeWindow_Click")["vals"]["statusBar"], "Macros open in the panel over the sheet.");
  ide_->clear();
  json props = Fire("mMacros_Click")["props"];
  EXPECT_TRUE(ide_->empty());
  EXPECT_EQ(props["mpPanel"]["vi"], true);
}

TEST_F(CodeWindow, EditorPanelStaysWholeInsideTheClientArea) {
  json p = Fire("mMacros_Click")["props"];  // no code window: the panel
  EXPECT_EQ(p["mpPanel"]["vi"], true);
  EXPECT_EQ(p["MacroCode"]["vi"], true);
  struct Case {
    const char* handler;
    json args;
    double x, y, w, h;
  } cases[] = {
      {"MpResize", {5000, 5000}, 8, 102, 984, 600},     // grown far past the edges
      {"MpResize", {-5000, -5000}, 8, 102, 440, 300},   // never below the minimum size
      {"MpMove", {5000, 5000}, 552, 402, 440, 300},     // moved back inside
      {"mpMax_Click", json::array(), 8, 102, 984, 600},
      {"mpMax_Click", json::array(), 542, 142, 450, 502},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.handler) + c.args.dump());
    json panel = Fire(c.handler, json::object(), c.args)["props"]["mpPanel"];
    EXPECT_EQ(panel["x"], c.x);
    EXPECT_EQ(panel["y"], c.y);
    EXPECT_EQ(panel["w"], c.w);
    EXPECT_EQ(panel["h"], c.h);
  }
  // minimised: only the title bar shows
  p = Fire("mpMin_Click")["props"];
  EXPECT_EQ(p["mpPanel"]["h"], 36);
  EXPECT_EQ(p["MacroCode"]["vi"], false);
  EXPECT_EQ(p["mpLbl"]["vi"], true);
}

TEST_F(CodeWindow, AFormsCompletionHintsEveryMemberItOffers) {
  json spec = {{"name", "Ask"}, {"title", "Ask"}, {"width", 300}, {"height", 200},
               {"controls", json::parse(R"([
                 {"type": "Entry", "name": "TextBox1"}, {"type": "ListBox", "name": "Picks"},
                 {"type": "Check", "name": "Text"}, {"type": "Slider", "name": "Level"},
                 {"type": "Gauge", "name": "Odd"}])")}};
  Reopen([&](json& doc) { doc["userforms"] = {{"Ask", {{"spec", spec}, {"code", ""}}}}; });
  OpenWindow();
  Fire("mMacros_Click");
  Fire("IDE_Ready");
  Sent();
  Fire("IDE_Open", json::object(), json::array({"form", "Ask"}));
  json doc;
  for (const json& m : Sent())
    if (m["type"] == "doc" && m["kind"] == "form") doc = m;
  ASSERT_TRUE(doc.is_object());
  ASSERT_TRUE(doc["members"].contains("Picks"));
  for (const auto& [owner, names] : doc["members"].items())
    for (const json& n : names) {
      // Me also offers the control names, whose hint is their type
      EXPECT_TRUE(doc["hints"].contains(n.get<std::string>())) << owner << "." << n;
      EXPECT_NE(doc["hints"].value(n.get<std::string>(), ""), "") << owner << "." << n;
    }
  EXPECT_EQ(doc["hints"]["Text"], "Check");  // a control named like a member keeps its own hint
}

}  // namespace
