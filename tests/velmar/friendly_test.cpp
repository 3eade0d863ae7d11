// Friendly error reports: corrected line numbers, the source line, hints.
#include "velmar/friendly.h"

#include <gtest/gtest.h>

#include "velmar/preview.h"

namespace velmar {
namespace {

// Builds a text of `lines` lines, numbered from 1, that are all "pass" except for line `at`. That
// one is indented by four blanks, and the reports below are expected to show it without them.
std::string Source(int lines, int at, const std::string& text) {
  std::string s;
  for (int i = 1; i <= lines; i++) s += (i == at ? "    " + text : "pass") + "\n";
  return s;
}

// Hints are checked against the preview's own list of control attributes. A name added to that
// list also changes the full listing expected at the end of the Hints test.
const std::vector<std::string>& Attrs() { return Preview::ControlAttributes(); }

TEST(Friendly, ReportOfAScriptLine) {
  std::string src = Source(630, 620, "x = float(Entry1.text)");
  EXPECT_EQ(FriendlyError("ValueError: could not convert string to float: 'abc' (line 620)", src, 600, Attrs()),
            "Line 20:  x = float(Entry1.text)\n"
            "ValueError: could not convert string to float: 'abc' (line 20)\n"
            "Hint: \"abc\" isn't a number. Text from a control is a string \u2014 check it before converting, or use "
            "try/except ValueError.");
  EXPECT_EQ(FriendlyError("ValueError: could not convert string to float: '' (line 620)", src, 600, Attrs()),
            "Line 20:  x = float(Entry1.text)\n"
            "ValueError: could not convert string to float: '' (line 20)\n"
            "Hint: the text is empty \u2014 the user probably hasn't typed anything yet. Guard it: if Entry1.text: "
            "\u2026 before converting.");
  // inside the preludes: the suffix goes, no doubled blank, no source line
  EXPECT_EQ(FriendlyError("NameError: name 'q' is not defined (line 5) at call", src, 600, Attrs()),
            "NameError: name 'q' is not defined at call");
  // A message that carries no line number comes back as it is, with neither a source line nor a
  // hint.
  EXPECT_EQ(FriendlyError("RuntimeError: boom", src, 600, Attrs()), "RuntimeError: boom");
}

TEST(Friendly, Hints) {
  struct Case {
    const char* msg;
    const char* hint;
  } cases[] = {
      {"ZeroDivisionError: division by zero", "something was divided by zero. Check the denominator first: if d != 0: \u2026"},
      {"TypeError: unsupported operand type(s) for +: 'int' and 'str'",
       "a control's .text is text (a string), not a number. Convert with float(Entry1.text) to calculate, or build "
       "text with an f-string: f\"result: {x}\"."},
      {"TypeError: unsupported operand type(s) for +: 'int' and 'list'", ""},
      {"TypeError: can only concatenate str (not \"int\") to str",
       "a control's .text is text (a string), not a number. Convert with float(Entry1.text) to calculate, or build "
       "text with an f-string: f\"result: {x}\"."},
      {"KeyError: 'total' (line 3)",
       "the dictionary has no key 'total'. Use .get('total') to fall back to a default, or check first: if 'total' in d: \u2026"},
      {"AttributeError: '_Control' object has no attribute 'txt'", "did you mean .text?"},
      {"AttributeError: 'list' object has no attribute 'zzz'", ""},
      {"TypeError: f() takes 0 positional arguments but 2 were given",
       "the function was called with a different number of arguments than it declares. Event handlers must accept "
       "what their event sends \u2014 e.g. Form1_Resize(width, height), Entry1_KeyDown(key, code)."},
      {"TypeError: 'int' object is not callable",
       "a int value was used like a function \u2014 was a variable given the same name as a function?"},
  };
  for (const Case& c : cases) EXPECT_EQ(HintFor(c.msg, Attrs()), c.hint) << c.msg;
  // 'txt' is close enough to suggest .text, but 'zzz' resembles no attribute, so the hint falls
  // back to listing them all.
  EXPECT_EQ(HintFor("AttributeError: '_Control' object has no attribute 'zzz'", Attrs()),
            "controls have: text, value, checked, enabled, visible, backColor, foreColor, fontSize, fontBold, "
            "interval, left, top, width, height, rule, error, count, at, setData, setText, getText, setValue, "
            "getValue, setChecked, getChecked, setFocus, setTabIndex");
}

TEST(Friendly, SourceLineCutsAtACharacterBoundary) {
  // The limit is 100 bytes before the ellipsis, and the ellipsis itself comes on top of that.
  EXPECT_EQ(SourceLine(std::string(150, 'a'), 1), std::string(100, 'a') + "\u2026");
  // In UTF-8 the first é takes bytes 100 and 101, so a cut after byte 100 would leave half a
  // character. The cut moves back to 99 bytes.
  std::string line = std::string(99, 'a') + "\u00e9\u00e9";  // the cut would fall inside the first é
  EXPECT_EQ(SourceLine(line, 1), std::string(99, 'a') + "\u2026");
  // The text has two lines; asking for a third gives an empty string rather than an error.
  EXPECT_EQ(SourceLine("a\nb", 3), "");
}

TEST(Friendly, MissingHandler) {
  // The candidates are plain names, not only handlers: a variable and a name with a leading
  // underscore are among them and must not be suggested here.
  std::vector<std::string> names = {"Button1_Click", "total", "_kr_x"};
  EXPECT_EQ(MissingHandlerHint(names, "Buton1_Click"),
            "AttributeError: no handler named 'Buton1_Click' \u2014 did you mean 'Button1_Click'? The control is wired "
            "to 'Buton1_Click', so nothing runs until a function with that exact name exists.");
  // No name is near "Foo", so there is no message, and callers can take the empty string as
  // "nothing to report". A name that differs only in case does count as near.
  EXPECT_EQ(MissingHandlerHint(names, "Foo"), "");
  EXPECT_NE(MissingHandlerHint(names, "button1_click"), "");
}

}  // namespace
}  // namespace velmar
