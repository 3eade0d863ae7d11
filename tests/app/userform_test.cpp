// UserForms run on the sheet: shown by a macro, their events fired as the
// host's form window fires them, property changes sent back after each
// handler, undo steps only for handlers that wrote the workbook, and the
// designer's control renames carried into the code (app_fixture.h).
#include "app_fixture.h"

namespace {

using app_test::AppEvents;
using nlohmann::json;

const char* kFormCode = R"(
def UserForm_Initialize():
    Cell("A1").value = "opened"

def ListBox1_Change():
    Label1.Caption = "picked " + str(ListBox1.ListIndex) + " " + ListBox1.Text

def Fill_Click():
    ListBox1.List = ["a", "b"]
    Cell("D1").value = ListBox1.ListIndex
    Cell("D2").value = ListBox1.Text
    Cell("D3").value = ListBox1.ListCount

def Button1_Click():
    Cell("B1").value = TextBox1.Text
    log("wrote", TextBox1.Text)
    if Check1.Value:
        Me.Hide()

def Boom_Click():
    Me.NoSuchControl.Text = "x"

def UserForm_Terminate():
    Cell("C1").value = "closed"
)";

class UserForms : public AppEvents {
 protected:
  void SetUp() override {
    AppEvents::SetUp();
    json spec = {{"name", "Entry"}, {"title", "Entry"}, {"width", 320}, {"height", 200},
                 {"controls", json::parse(R"([
                   {"type": "Entry", "name": "TextBox1", "text": ""},
                   {"type": "Button", "name": "Button1", "text": "OK"},
                   {"type": "Button", "name": "Fill", "text": "Fill"},
                   {"type": "Button", "name": "Boom", "text": "Boom"},
                   {"type": "ListBox", "name": "ListBox1", "options": ["x", "y", "z"], "text": "y"},
                   {"type": "Label", "name": "Label1", "text": ""},
                   {"type": "Check", "name": "Check1", "text": "close", "value": 0}])")}};
    Reopen([&](json& doc) { doc["userforms"] = {{"Entry", {{"spec", spec}, {"code", kFormCode}}}}; });
    forms_ = Host("userForm");
    boxes_ = Host("msgbox");
  }
  json Event(const std::string& ctl, const std::string& evt, const json& vals = json::object()) {
    return Fire("UserForm_Event", json::object(), json::array({"Entry", ctl, evt, vals.dump()}))["vals"];
  }
  Calls forms_, boxes_;
};

TEST_F(UserForms, AMacroShowsTheFormAndItsEventsRunLikeMacros) {
  EXPECT_EQ(Tool("run_macro", {{"code", "ShowForm('Entry')"}})["ok"], true);
  ASSERT_GE(forms_->size(), 1u);
  EXPECT_EQ((*forms_)[0][0], "show");
  EXPECT_EQ(Cells("A1"), json::parse(R"([["opened"]])"));
  // a handler that only changes controls: the change goes to the window
  forms_->clear();
  Event("ListBox1", "Change", {{"ListBox1", "z"}, {"__index", {{"ListBox1", 2}}}});
  ASSERT_EQ(forms_->size(), 1u);
  EXPECT_EQ((*forms_)[0][0], "update");
  EXPECT_EQ(json::parse((*forms_)[0][2]), json::parse(R"({"Label1": {"text": "picked 2 z"}})"));
  // setting the list empties the selection
  Event("Fill", "Click");
  EXPECT_EQ(Cells("D1:D3"), json::parse(R"([[-1], [""], [2]])"));
  // a failing handler is reported and leaves the form running
  Event("Boom", "Click");
  ASSERT_FALSE(boxes_->empty());
  EXPECT_EQ(boxes_->back()[0], "Entry — Boom_Click: Entry has no control NoSuchControl");
  // a handler that writes the workbook: one undo step, its log in the status
  json v = Event("Button1", "Click", {{"TextBox1", "hello"}});
  EXPECT_EQ(v["statusBar"], "wrote hello");
  EXPECT_EQ(Cells("B1"), json::parse(R"([["hello"]])"));
  Fire("mUndo_Click");
  EXPECT_EQ(Cells("B1:D1"), json::parse(R"([["", "", -1]])"));
  Fire("mUndo_Click");  // Fill's step; the list change made none
  EXPECT_EQ(Cells("A1:D1"), json::parse(R"([["opened", "", "", ""]])"));
  // Me.Hide() closes the form after the handler; Terminate runs
  forms_->clear();
  Event("Button1", "Click", {{"TextBox1", "bye"}, {"Check1", true}});
  ASSERT_FALSE(forms_->empty());
  EXPECT_EQ(forms_->back(), (std::vector<std::string>{"hide", "Entry"}));
  EXPECT_EQ(Cells("B1:C1"), json::parse(R"([["bye", "closed"]])"));
  // an event for a form that no longer runs hides it
  forms_->clear();
  Event("Button1", "Click", {{"TextBox1", "late"}});
  EXPECT_EQ(*forms_, (std::vector<std::vector<std::string>>{{"hide", "Entry"}}));
  EXPECT_EQ(Cells("B1"), json::parse(R"([["bye"]])"));
}

TEST_F(UserForms, RenamingAControlInTheDesignerRenamesItInTheCode) {
  Reopen([](json& doc) {
    doc["userforms"]["Entry"]["code"] =
        "def TextBox1_Change():\n    Cell('A1').value = TextBox1.Text + TextBox10.Text\n";
  });
  Fire("UserForm_Design", json::object(), json::array({"Entry", "rename", R"(["TextBox1", "NameBox"])"}));
  std::string code;
  Reopen([&](json& doc) { code = doc["userforms"]["Entry"]["code"]; });
  EXPECT_EQ(code, "def NameBox_Change():\n    Cell('A1').value = NameBox.Text + TextBox10.Text\n");
  // a control's "code" action adds its default event's stub once
  for (int i = 0; i < 2; ++i) {
    json v = Fire("UserForm_Design", json::object(), json::array({"Entry", "code", "Button1"}))["vals"];
    EXPECT_EQ(v["MacroOut"].get<std::string>().rfind(i == 0 ? "Added Button1_Click() at the end. " : "▶ Show", 0), 0u);
  }
  Reopen([&](json& doc) { code = doc["userforms"]["Entry"]["code"]; });
  EXPECT_EQ(code, "def NameBox_Change():\n    Cell('A1').value = NameBox.Text + TextBox10.Text\n\n\n"
                  "def Button1_Click():\n    pass\n");
}

TEST_F(UserForms, SavingTheFormsCodeInTheEditorSaysWhereItIsKept) {
  Fire("macroPick_Change", json::object(), json::array({"▣ Entry"}));
  const std::string code = "def Button1_Click():\n    Cell('B1').value = 'saved'\n";
  json v = Fire("mSaveMacro_Click", {{"MacroCode", code}})["vals"];
  EXPECT_EQ(v["MacroOut"], "Saved the code of Entry  (stored in the workbook)");
  std::string kept;
  Reopen([&](json& doc) { kept = doc["userforms"]["Entry"]["code"]; });
  EXPECT_EQ(kept, code);
}

}  // namespace
