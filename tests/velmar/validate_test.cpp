// Document decoding and validation: one minimal document per rule, with the
// message each must give, and the defaults validation fills in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "velmar/document.h"

namespace velmar {
namespace {

// A document of one form "F" holding `controls` (JSON array items) and
// `menus`.
std::string Doc(const std::string& controls, const std::string& menus = "", const std::string& extra = "") {
  // `menus` is left out of the document altogether when empty. `extra` is pasted in after the
  // closing bracket of the forms, so it has to begin with its own comma.
  return "{\"forms\":[{\"name\":\"F\",\"controls\":[" + controls + "]" + (menus.empty() ? "" : ",\"menus\":[" + menus + "]") +
         "}]" + extra + "}";
}

// `more` has to begin with a comma. Nothing is escaped, so names and values must not contain
// quotes.
std::string C(const std::string& type, const std::string& name, const std::string& more = "") {
  return "{\"type\":\"" + type + "\",\"name\":\"" + name + "\"" + more + "}";
}

std::string M(const std::string& name, const std::string& caption, const std::string& more = "") {
  return "{\"name\":\"" + name + "\",\"caption\":\"" + caption + "\"" + more + "}";
}

// Gives an empty string for a valid document. Failures to decode get the prefix "decode: ", which
// keeps them apart from the messages of validation.
std::string Check(const std::string& text) {
  auto app = DecodeApp(text);
  if (app.is_error()) return "decode: " + app.error().text();
  App a = app.take_value();
  auto st = a.Validate();
  return st.is_error() ? st.error().text() : "";
}

TEST(Validate, EveryRuleGivesItsMessage) {
  struct Case {
    // The documents are put together at run time, so the table must own them; a const char* would
    // point into temporaries that are gone before the loop runs.
    std::string doc, want;
  } cases[] = {
      {"{}", "project has no forms"},
      {"null", "project has no forms"},
      {Doc("", "", ",\"appearance\":\"Dark\""), "appearance \"Dark\": must be auto, light or dark"},
      {Doc("", "", ",\"appearance\":\"dark\""), ""},
      {"{\"forms\":[{\"name\":\"1x\"}]}", "form name \"1x\" is not a valid identifier"},
      {"{\"forms\":[{\"name\":\"\"}]}", "form name \"\" is not a valid identifier"},
      {"{\"forms\":[{\"name\":\"caf\u00e9\"}]}", "form name \"caf\u00e9\" is not a valid identifier"},
      // all form names are judged before any control
      {"{\"forms\":[{\"name\":\"A\",\"controls\":[" + C("Nope", "x") + "]},{\"name\":\"A\"}]}",
       "duplicate form name \"A\""},
      {Doc(C("Nope", "b1")), "form F: control \"b1\" has unknown type \"Nope\""},
      {Doc(C("button", "b1")), "form F: control \"b1\" has unknown type \"button\""},
      {Doc(C("Button", "my-button")), "form F: control name \"my-button\" is not a valid identifier"},
      {Doc(C("Button", "b1", ",\"onClick\":\"go now\"")), "form F: control b1 onClick \"go now\" is not a valid identifier"},
      {Doc(C("Entry", "e1", ",\"onChange\":\"1x\"")), "form F: control e1 onChange \"1x\" is not a valid identifier"},
      {Doc(C("FilePicker", "p", ",\"mode\":\"Open\"")), "form F: control p mode \"Open\" is not one of open|save|folder"},
      {Doc(C("Button", "b", ",\"mode\":\"save\"")), ""},
      {Doc(C("Label", "a") + "," + C("Label", "a")),
       "form F: duplicate name \"a\" (control names must be unique across the app)"},
      {Doc(C("Label", "F")), "form F: duplicate name \"F\" (control names must be unique across the app)"},
      {Doc(C("Repeater", "r") + "," + C("Repeater", "r2", ",\"repeat\":\"r\"")),
       "form F: Repeater r2 cannot be a row-template member of \"r\""},
      {Doc(C("Timer", "t", ",\"repeat\":\"nowhere\"")), "form F: t is not visual and cannot be repeated"},
      {Doc(C("Label", "l", ",\"repeat\":\"nowhere\"")),
       "form F: control l has repeat \"nowhere\", which is not a Repeater in this form"},
      {Doc(C("Repeater", "r")), "form F: Repeater r has no row template \u2014 give a control repeat \"r\""},
      {Doc(C("Label", "l", ",\"repeat\":\"r\"") + "," + C("Repeater", "r")), ""},
      {Doc(C("Label", "l", ",\"tab\":\"tabs\"")),
       "form F: control l has tab \"tabs\", which is not a Tabs control in this form (the control would not appear in "
       "the built app)"},
      {Doc(C("Tabs", "t", ",\"options\":[\"a\",\"b\",\"c\"]") + "," + C("Label", "l", ",\"tab\":\"t\",\"page\":2")), ""},
      {Doc(C("Tabs", "t", ",\"options\":[\"a\",\"b\",\"c\"]") + "," + C("Label", "l", ",\"tab\":\"t\",\"page\":3")),
       "form F: control l is on page 3 of Tabs t, which only has 3 page(s)"},
      {Doc(C("Tabs", "t", ",\"options\":[\"a\"]") + "," + C("Label", "l", ",\"tab\":\"t\",\"page\":-1")),
       "form F: control l is on page -1 of Tabs t, which only has 1 page(s)"},
      {Doc(C("Tabs", "t") + "," + C("Label", "l", ",\"tab\":\"t\",\"page\":99")), ""},
      {Doc("", M("x y", "File")), "form F: menu name \"x y\" is not a valid identifier"},
      {Doc(C("Label", "save"), M("save", "Save")), "form F: duplicate name \"save\" (menu/control names must be unique)"},
      {Doc("", M("F", "Menu named like the form")), ""},
      {Doc(C("Label", "a"), M("x", "-") + "," + M("a", "-")), ""},
      {Doc("", M("sep", "-", ",\"shortcut\":\"Cmd+S\"")), "form F: only a leaf menu item can have a shortcut (\"-\")"},
      {Doc("", M("file", "File", ",\"shortcut\":\"Cmd+F\",\"items\":[" + M("open", "Open") + "]")),
       "form F: only a leaf menu item can have a shortcut (\"File\")"},
      {Doc("", M("", "Save", ",\"shortcut\":\"Cmd+S\"")), "form F: menu item \"Save\" has a shortcut but no name to fire"},
      {Doc("", M("save", "Save", ",\"shortcut\":\"   \"")), "form F: menu save: empty shortcut"},
      {Doc("", M("save", "Save", ",\"shortcut\":\"Cmd+S\"") + "," + M("store", "Store", ",\"shortcut\":\"command+s\"")),
       "form F: menu save and store both use shortcut Cmd+S"},
      {Doc("", M("a", "A", ",\"shortcut\":\"Cmd+Esc\"") + "," + M("b", "B", ",\"shortcut\":\"Cmd+Escape\"")), ""},
      // decoding
      {Doc(C("Label", "l", ",\"page\":1.0")), "decode: forms[0].controls[0].page: expected an integer, got the number 1.0"},
      {Doc(C("Label", "l", ",\"x\":1e39")), "decode: forms[0].controls[0].x: the number 1e39 is out of range for a single"},
      {Doc(C("Label", "l", ",\"x\":\"3\"")), "decode: forms[0].controls[0].x: expected a number, got a string"},
  };
  // Pages count from 0, so with three options page 2 passes and page 3 fails, while Tabs without
  // options set no upper bound. A control may refer to a Repeater that comes later in the form.
  // Separators with the caption "-" don't claim their name. Shortcuts are compared in canonical
  // form: Cmd+S clashes with command+s, but Cmd+Esc doesn't clash with Cmd+Escape. 1.0 is refused
  // as an integer, and 1e39 is beyond the largest single, about 3.4e38.
  for (const Case& c : cases) EXPECT_EQ(Check(c.doc), c.want) << c.doc;
}

TEST(Validate, TextAfterTheDocumentFailsDecoding) {
  // Blanks and line ends may follow the document; anything else makes decoding fail.
  EXPECT_EQ(Check(Doc("") + " x").rfind("decode: ", 0), 0u);
  EXPECT_EQ(Check(Doc("") + " \n\t"), "");
}

TEST(Validate, MenuAfterControlOfLaterForm) {
  // Names are shared by the whole application: the menu item of form A already holds "x", so the
  // control is refused in form B, the later one.
  std::string doc = "{\"forms\":[{\"name\":\"A\",\"menus\":[" + M("x", "X") + "]},{\"name\":\"B\",\"controls\":[" +
                    C("Label", "x") + "]}]}";
  EXPECT_EQ(Check(doc), "form B: duplicate name \"x\" (control names must be unique across the app)");
  std::string twoForms = "{\"forms\":[{\"name\":\"A\",\"menus\":[" + M("s1", "S", ",\"shortcut\":\"Cmd+S\"") +
                         "]},{\"name\":\"B\",\"menus\":[" + M("s2", "S", ",\"shortcut\":\"Cmd+S\"") + "]}]}";
  // Shortcuts need to be unique within one form only, so two forms may both use Cmd+S.
  EXPECT_EQ(Check(twoForms), "");
}

TEST(Validate, DefaultsAndReadingRules) {
  // The form's widths of 0 and -1 are unusable and the key "bogus" is unknown; neither makes
  // decoding fail. The third control has a bad type, so that validation fails after it has dealt
  // with the first two.
  auto app = DecodeApp("{\"forms\":[{\"name\":\"F\",\"Width\":0,\"WIDTH\":-1,\"bogus\":1,\"controls\":[" +
                       C("Slider", "s", ",\"height\":-5,\"x\":0.1") + "," + C("Slider", "t", ",\"max\":-1") + "," +
                       C("Bad", "u") + "]}]}");
  ASSERT_TRUE(app.ok()) << app.error().text();
  App a = app.take_value();
  EXPECT_TRUE(a.Validate().is_error());
  const Form& f = a.forms[0];
  EXPECT_EQ(f.width, 400);  // filled in although a later control fails
  EXPECT_EQ(f.height, 300);
  // A negative height is replaced by the default, just like the width that was never given.
  EXPECT_EQ(f.controls[0].height, 32);
  EXPECT_EQ(f.controls[0].width, 120);
  // Only a missing maximum becomes 100. The -1 of the second slider is kept, since a range may lie
  // below zero.
  EXPECT_EQ(f.controls[0].max, 100);
  EXPECT_EQ(f.controls[1].max, -1);
  // Positions are stored as singles: 0.1 is rounded to the nearest single, and this is that value
  // widened to a double.
  EXPECT_EQ(static_cast<double>(f.controls[0].x), 0.10000000149011612);
}

TEST(Document, MergedCode) {
  App a;
  a.files = {{"one", "print(1)"}};
  // With no code and no cells the file stands alone, without a leading blank line.
  EXPECT_EQ(a.MergedCode(), "print(1)");
  a.code = "x = 1";
  // The second cell holds only white space and the third is markdown, so both are left out, as is
  // the blank file added below.
  a.cells = {"  cell  ", " \n", "# title"};
  a.cellTypes = {"code", "", "markdown"};
  a.files.push_back({"blank", "\t"});
  // The order is code, cells, files, with an empty line between the parts. A part that is kept
  // stays exactly as written, including the blanks around "cell".
  EXPECT_EQ(a.MergedCode(), "x = 1\n\n  cell  \n\nprint(1)");
}

TEST(Document, LoadTakesTheSiblingScript) {
  namespace fs = std::filesystem;
  // The process number in the name keeps test processes that run at the same time out of each
  // other's files.
  fs::path dir = fs::temp_directory_path() / ("velmar-load-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The stream is a temporary, so the file is written out and closed when the statement ends,
  // before Load reads it.
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
  write("app.krf", Doc(C("Label", "l")));
  write("app.krv", "print('sibling')");
  // A code of one blank still counts as code: the script beside this document must be left alone,
  // and Load gives " " back.
  write("blank.krf", "{\"code\":\" \",\"forms\":[{\"name\":\"F\"}]}");
  write("blank.krv", "never read");
  write("bad.krf", Doc(C("Label", "1l")));
  auto app = Load((dir / "app.krf").string());
  ASSERT_TRUE(app.ok());
  EXPECT_EQ(app.value().code, "print('sibling')");
  EXPECT_EQ(Load((dir / "blank.krf").string()).value().code, " ");
  // Load validates too, and it puts the path in front of the message so that the user can tell
  // which document failed.
  EXPECT_EQ(Load((dir / "bad.krf").string()).error().text(),
            (dir / "bad.krf").string() + ": form F: control name \"1l\" is not a valid identifier");
  EXPECT_TRUE(Load((dir / "missing.krf").string()).is_error());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velmar
