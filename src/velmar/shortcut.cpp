// See shortcut.h.
#include "velmar/shortcut.h"

#include <unicode/uchar.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "token/quote.h"
#include "token/utf8.h"
#include "velmar/white_space.h"

namespace velmar {
namespace {

using object::Error;

// Maps one code point at a time with the simple case mapping, which never changes the number of
// characters: "ß" stays "ß" and does not become "SS". Bytes that do not decode are copied rather
// than dropped, so they still show up in the error text.
std::string Upper(std::string_view s) {
  std::string out;
  auto p = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = 0; i < s.size();) {
    token::Decoded d = token::DecodeUtf8(p + i, p + s.size());
    if (d.ok) token::AppendUtf8(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(d.cp))));
    else out.push_back(s[i]);
    i += static_cast<size_t>(d.len);
  }
  return out;
}

// kNone marks a word that is no modifier and therefore a candidate for the key.
enum Mod { kCmd, kCtrl, kAlt, kShift, kNone };

// Expects upper-cased text. CMDORCTRL counts as Cmd, so it collides with a plain Cmd shortcut on
// the same key.
Mod ModifierOf(const std::string& upper) {
  static const std::unordered_map<std::string_view, Mod> kMods = {
      {"CMD", kCmd},  {"COMMAND", kCmd}, {"META", kCmd}, {"SUPER", kCmd},   {"CMDORCTRL", kCmd},
      {"CTRL", kCtrl}, {"CONTROL", kCtrl}, {"ALT", kAlt}, {"OPT", kAlt},    {"OPTION", kAlt},
      {"SHIFT", kShift}};
  auto it = kMods.find(upper);
  return it == kMods.end() ? kNone : it->second;
}

bool IsKeyName(const std::string& k) {
  static const std::unordered_set<std::string_view> kKeys = {
      "ENTER", "RETURN", "SPACE",  "TAB",      "DELETE", "BACKSPACE", "ESC",       "ESCAPE",
      "LEFT",  "RIGHT",  "UP",     "DOWN",     "HOME",   "END",       "PAGEUP",    "PAGEDOWN",
      "COMMA", "PERIOD", "SLASH",  "MINUS",    "EQUAL",  "SEMICOLON", "BACKQUOTE", "QUOTE"};
  return kKeys.count(k) != 0;
}

// F1 to F12 (not F0, F13 or F01).
bool IsFunctionKey(const std::string& k) {
  if (k.size() < 2 || k.size() > 3 || k[0] != 'F') return false;
  if (k.size() == 2) return k[1] >= '1' && k[1] <= '9';
  return k[1] == '1' && k[2] >= '0' && k[2] <= '2';
}

}  // namespace

// Splits at "+", trims and upper-cases the parts, then sorts them into modifiers and one key: "
// ctrl + Shift+4" gives Ctrl, Shift and Key "4". A repeated modifier has no further effect.
object::Result<Accel> ParseShortcut(std::string_view text) {
  std::string_view t = Trim(text);
  if (t.empty()) return Error::Text("empty shortcut");
  std::string q = token::Quote(t);
  std::vector<std::string_view> parts;
  // The piece after the last "+" is pushed even when it is empty, so "Cmd+" yields "Cmd" and ""
  // and is refused below. For the same reason "+" itself cannot be written as a key.
  for (size_t start = 0;;) {
    size_t plus = t.find('+', start);
    parts.push_back(t.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  Accel a;
  for (size_t i = 0; i < parts.size(); i++) {
    std::string_view part = Trim(parts[i]);
    if (part.empty()) return Error::Text("shortcut " + q + " has an empty part");
    std::string up = Upper(part);
    // The continue statements go to the next part of the loop; only kNone falls out of the switch.
    switch (ModifierOf(up)) {
      case kCmd: a.Cmd = true; continue;
      case kCtrl: a.Ctrl = true; continue;
      case kAlt: a.Alt = true; continue;
      case kShift: a.Shift = true; continue;
      case kNone: break;
    }
    // Only the last part may be the key, so "S+Cmd" fails at "S".
    if (i + 1 == parts.size()) {
      a.Key = std::move(up);
      continue;
    }
    return Error::Text("shortcut " + q + ": " + token::Quote(part) + " is not a modifier (modifiers come first)");
  }
  // Reached with modifiers alone, as in "Ctrl+Shift".
  if (a.Key.empty()) return Error::Text("shortcut " + q + " has no key");
  // Named and function keys need no modifier.
  if (IsKeyName(a.Key) || IsFunctionKey(a.Key)) return a;
  if (a.Key.size() == 1 && ((a.Key[0] >= 'A' && a.Key[0] <= 'Z') || (a.Key[0] >= '0' && a.Key[0] <= '9'))) {
    // Shift is left out on purpose: "Shift+A" is still ordinary typing.
    if (a.Cmd || a.Ctrl || a.Alt) return a;
    return Error::Text("shortcut " + q + " needs a modifier (Cmd/Ctrl/Alt) \u2014 a bare key would swallow typing");
  }
  return Error::Text("shortcut " + q + ": " + token::Quote(a.Key) +
                     " is not a key (use a letter, digit, F1-F12, or a name like Enter)");
}

// The fixed modifier order makes the text comparable: "Shift+Ctrl+4" and "ctrl+shift+4" both give
// "Ctrl+Shift+4", and "cmd+comma" gives "Cmd+,".
std::string Accel::norm() const {
  static const std::unordered_map<std::string_view, const char*> kPunct = {
      {"COMMA", ","}, {"PERIOD", "."}, {"SLASH", "/"},     {"MINUS", "-"},
      {"EQUAL", "="}, {"SEMICOLON", ";"}, {"QUOTE", "'"}, {"BACKQUOTE", "`"}};
  std::string out;
  if (Cmd) out += "Cmd+";
  if (Ctrl) out += "Ctrl+";
  if (Alt) out += "Alt+";
  if (Shift) out += "Shift+";
  auto it = kPunct.find(Key);
  out += it == kPunct.end() ? Key : std::string(it->second);
  return out;
}

}  // namespace velmar
