// Document validation: every name the runtime turns into a script global or
// a handler is an identifier and unique, control types are known, row
// templates and pages point at controls of their own form, and menu
// shortcuts parse and do not collide. Stops at the first failing check;
// fills in default sizes and maxima as it goes.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "token/quote.h"
#include "velmar/document.h"
#include "velmar/shortcut.h"

namespace velmar {
namespace {

using object::Error;
using object::Status;
using token::Quote;

using NameSet = std::unordered_set<std::string>;

// ASCII only: "total_2" passes, "2nd" fails on its first character, and "é" fails because its
// bytes are neither letters nor digits.
bool IsIdentifier(std::string_view s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size(); i++) {
    char c = s[i];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && (i == 0 || c < '0' || c > '9')) return false;
  }
  return true;
}

Error Fail(std::string text) { return Error::Text(std::move(text)); }

// Collects the Tabs controls first and checks the references in a second pass, so a control may
// stand before its Tabs in the document.
Status ValidateTabs(const Form& f) {
  std::unordered_map<std::string, int64_t> pages;
  for (const Control& c : f.controls)
    if (c.type == "Tabs") pages[c.name] = static_cast<int64_t>(c.options.size());
  for (const Control& c : f.controls) {
    // Without a tab the page number means nothing and is not checked.
    if (c.tab.empty()) continue;
    auto it = pages.find(c.tab);
    if (it == pages.end())
      return Fail("form " + f.name + ": control " + c.name + " has tab " + Quote(c.tab) +
                  ", which is not a Tabs control in this form (the control would not appear in the built app)");
    // Pages count from 0: with three options, pages 0 to 2 pass and 3 is refused. A Tabs without
    // options sets no upper limit, and then only a negative page fails.
    if (c.page < 0 || (it->second > 0 && c.page >= it->second))
      return Fail("form " + f.name + ": control " + c.name + " is on page " + std::to_string(c.page) + " of Tabs " +
                  c.tab + ", which only has " + std::to_string(it->second) + " page(s)");
  }
  return object::Ok();
}

// Checks that row-template members point at a Repeater of this form and that no Repeater is left
// without one. It ends in ValidateTabs, so one call covers both kinds of reference.
Status ValidateRepeaters(const Form& f) {
  // Repeaters are entered with a count of 0 before members are counted, so one that nobody refers
  // to is still found. The ordered map makes the reported one the first by name, whatever the
  // document order.
  std::map<std::string, int> members;  // Repeater name -> member count
  for (const Control& c : f.controls)
    if (c.type == "Repeater") members[c.name];
  for (const Control& c : f.controls) {
    if (c.repeat.empty()) continue;
    // Repeaters do not nest.
    if (c.type == "Repeater")
      return Fail("form " + f.name + ": Repeater " + c.name + " cannot be a row-template member of " + Quote(c.repeat));
    if (c.type == "Timer") return Fail("form " + f.name + ": " + c.name + " is not visual and cannot be repeated");
    auto it = members.find(c.repeat);
    if (it == members.end())
      return Fail("form " + f.name + ": control " + c.name + " has repeat " + Quote(c.repeat) +
                  ", which is not a Repeater in this form");
    it->second++;
  }
  for (const auto& [name, count] : members)
    if (count == 0)
      return Fail("form " + f.name + ": Repeater " + name + " has no row template \u2014 give a control repeat " +
                  Quote(name));
  return ValidateTabs(f);
}

// Checks one menu level and calls itself for the submenus. Both tables are passed by reference, so
// an item is compared with those of other levels as well: names across the whole application,
// shortcuts within one form.
Status ValidateMenus(const std::vector<MenuItem>& items, const std::string& form, NameSet& names,
                     std::unordered_map<std::string, std::string>& shortcuts) {
  for (const MenuItem& m : items) {
    // A separator's name is neither checked nor reserved.
    bool separator = m.caption == "-";
    if (!separator && !m.name.empty()) {
      if (!IsIdentifier(m.name)) return Fail("form " + form + ": menu name " + Quote(m.name) + " is not a valid identifier");
      if (names.count(m.name))
        return Fail("form " + form + ": duplicate name " + Quote(m.name) + " (menu/control names must be unique)");
      names.insert(m.name);
    }
    if (!m.shortcut.empty()) {
      // An item with a submenu opens it and fires nothing, so a shortcut is refused there as on a
      // separator.
      if (separator || !m.items.empty())
        return Fail("form " + form + ": only a leaf menu item can have a shortcut (" + Quote(m.caption) + ")");
      if (m.name.empty())
        return Fail("form " + form + ": menu item " + Quote(m.caption) + " has a shortcut but no name to fire");
      auto accel = ParseShortcut(m.shortcut);
      if (accel.is_error()) return Fail("form " + form + ": menu " + m.name + ": " + accel.error().text());
      // Compared in canonical form, so "Ctrl+Shift+4" in one menu and "shift+control+4" in another
      // collide.
      std::string canon = accel.value().norm();
      auto it = shortcuts.find(canon);
      if (it != shortcuts.end())
        return Fail("form " + form + ": menu " + it->second + " and " + m.name + " both use shortcut " + canon);
      // The item's name is kept as the value so that a later collision can name both items.
      shortcuts.emplace(canon, m.name);
    }
    // Depth is bounded by the decoder's nesting limit.
    TRY(ValidateMenus(m.items, form, names, shortcuts));
  }
  return object::Ok();
}

}  // namespace

// Changes the document while checking it: sizes and maxima filled in before a failing check stay
// filled in. An empty appearance is accepted.
Status App::Validate() {
  if (forms.empty()) return Fail("project has no forms");
  if (!appearance.empty() && appearance != "auto" && appearance != "light" && appearance != "dark")
    return Fail("appearance " + Quote(appearance) + ": must be auto, light or dark");
  // All form names are gathered before any control is looked at, so a control is also refused when
  // it has the name of a form that comes later.
  NameSet formNames;
  for (const Form& f : forms) {
    if (!IsIdentifier(f.name)) return Fail("form name " + Quote(f.name) + " is not a valid identifier");
    if (formNames.count(f.name)) return Fail("duplicate form name " + Quote(f.name));
    formNames.insert(f.name);
  }
  NameSet names;  // controls and named menu items of the whole application
  for (Form& f : forms) {
    if (f.width <= 0) f.width = 400;
    if (f.height <= 0) f.height = 300;
    for (Control& c : f.controls) {
      const std::string pre = "form " + f.name + ": control ";
      if (!IsControlType(c.type)) return Fail(pre + Quote(c.name) + " has unknown type " + Quote(c.type));
      if (!IsIdentifier(c.name)) return Fail("form " + f.name + ": control name " + Quote(c.name) + " is not a valid identifier");
      // An empty handler means none. Only the spelling is checked here, not whether the script
      // defines the function.
      if (!c.onClick.empty() && !IsIdentifier(c.onClick))
        return Fail(pre + c.name + " onClick " + Quote(c.onClick) + " is not a valid identifier");
      if (!c.onChange.empty() && !IsIdentifier(c.onChange))
        return Fail(pre + c.name + " onChange " + Quote(c.onChange) + " is not a valid identifier");
      if (!c.mode.empty() && c.mode != "open" && c.mode != "save" && c.mode != "folder")
        return Fail(pre + c.name + " mode " + Quote(c.mode) + " is not one of open|save|folder");
      if (names.count(c.name) || formNames.count(c.name))
        return Fail("form " + f.name + ": duplicate name " + Quote(c.name) +
                    " (control names must be unique across the app)");
      names.insert(c.name);
      if (c.width <= 0) c.width = 120;
      if (c.height <= 0) c.height = 32;
      // A maximum of 0 counts as not given, so an explicit 0 also becomes 100; a negative one is
      // kept.
      if ((c.type == "Slider" || c.type == "ProgressBar" || c.type == "HScrollBar" || c.type == "VScrollBar") &&
          c.max == 0)
        c.max = 100;
    }
    // Runs after the control loop because its tables are keyed by control name: by now those names
    // are known to be unique, so two Tabs or Repeaters cannot share an entry.
    TRY(ValidateRepeaters(f));
    // New for each form, so two forms may both use Cmd+S, while names carries on from form to
    // form.
    std::unordered_map<std::string, std::string> shortcuts;
    TRY(ValidateMenus(f.menus, f.name, names, shortcuts));
  }
  return object::Ok();
}

}  // namespace velmar
