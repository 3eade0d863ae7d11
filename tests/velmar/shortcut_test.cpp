// Menu shortcuts: what parses, its canonical text, and each refusal.
#include "velmar/shortcut.h"

#include <gtest/gtest.h>

namespace velmar {
namespace {

// Canonical text has the modifiers in a fixed order, whatever the order typed, and names a
// repeated one once. Command, meta and CmdOrCtrl all become Cmd, and Option becomes Alt. Some key
// names turn into their sign, others are only put in capitals, so Esc and Escape stay two
// different keys.
TEST(Shortcut, CanonicalTexts) {
  struct Case {
    const char* text;
    const char* norm;
  } cases[] = {
      {"shift+cmd+equal", "Cmd+Shift+="}, {"ctrl + alt + f", "Ctrl+Alt+F"}, {"Command+s", "Cmd+S"},
      {"meta+S", "Cmd+S"},                {"Option+Cmd+enter", "Cmd+Alt+ENTER"}, {"Cmd+Esc", "Cmd+ESC"},
      {"Cmd+Escape", "Cmd+ESCAPE"},        {"Cmd+Cmd+S", "Cmd+S"},     {"CmdOrCtrl+S", "Cmd+S"},
      {"Enter", "ENTER"},                  {"F7", "F7"},               {"Shift+F3", "Shift+F3"},
      {"f12", "F12"},                      {"Cmd+Comma", "Cmd+,"},     {"Ctrl+1", "Ctrl+1"},
      {" ctrl +  s ", "Ctrl+S"},           {"Ctrl+Backquote", "Ctrl+`"},
  };
  for (const Case& c : cases) {
    auto a = ParseShortcut(c.text);
    // An assertion is needed here, since value() on the next line exists only for a text that
    // parsed.
    ASSERT_TRUE(a.ok()) << c.text << ": " << a.error().text();
    EXPECT_EQ(a.value().norm(), c.norm) << c.text;
  }
}

// The parts are judged from the left, so "Cmd+A+B" complains about A. Shift alone isn't enough for
// a letter, though Shift+F3 is accepted above. A key must be given by name: "Cmd+," is refused, so
// a canonical text such as that of Cmd+Comma can't be parsed again.
TEST(Shortcut, Refusals) {
  struct Case {
    const char* text;
    const char* err;
  } cases[] = {
      {"  ", "empty shortcut"},
      {"Cmd++", "shortcut \"Cmd++\" has an empty part"},
      {"+S", "shortcut \"+S\" has an empty part"},
      {"Cmd+", "shortcut \"Cmd+\" has an empty part"},
      {"Cmd+Shift", "shortcut \"Cmd+Shift\" has no key"},
      {"S+Cmd", "shortcut \"S+Cmd\": \"S\" is not a modifier (modifiers come first)"},
      {"Cmd+A+B", "shortcut \"Cmd+A+B\": \"A\" is not a modifier (modifiers come first)"},
      {"S", "shortcut \"S\" needs a modifier (Cmd/Ctrl/Alt) \u2014 a bare key would swallow typing"},
      {"Shift+S", "shortcut \"Shift+S\" needs a modifier (Cmd/Ctrl/Alt) \u2014 a bare key would swallow typing"},
      {"F13", "shortcut \"F13\": \"F13\" is not a key (use a letter, digit, F1-F12, or a name like Enter)"},
      {"F0", "shortcut \"F0\": \"F0\" is not a key (use a letter, digit, F1-F12, or a name like Enter)"},
      {"F01", "shortcut \"F01\": \"F01\" is not a key (use a letter, digit, F1-F12, or a name like Enter)"},
      {"Cmd+,", "shortcut \"Cmd+,\": \",\" is not a key (use a letter, digit, F1-F12, or a name like Enter)"},
      {"Cmd+\u00e9", "shortcut \"Cmd+\u00e9\": \"\u00c9\" is not a key (use a letter, digit, F1-F12, or a name like Enter)"},
      {" ctrl + x + s ", "shortcut \"ctrl + x + s\": \"x\" is not a modifier (modifiers come first)"},
  };
  for (const Case& c : cases) {
    auto a = ParseShortcut(c.text);
    ASSERT_TRUE(a.is_error()) << c.text;
    // Messages quote the text without its outer blanks but otherwise as typed; a refused key,
    // however, is shown in capitals, as with é.
    EXPECT_EQ(a.error().text(), c.err) << c.text;
  }
}

}  // namespace
}  // namespace velmar
