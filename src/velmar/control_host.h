// The control stores of the headless preview and the host functions over
// them.
//
// What the controls would show is held in two stores: the text store
// (control name -> text) and the property store (control name -> property
// record). The 30 getters and setters never fail: missing arguments, names
// that are not str and unsuitable values are absorbed.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "script/engine.h"
#include "velmar/document.h"

namespace velmar {

struct DbgProps {
  bool En = true, Vi = true, Fb = false;
  std::string Bg, Fg;
  double Fs = 0, Iv = 0, X = 0, Y = 0, W = 0, H = 0;
  std::string Er;
};

// Ordered by name: the dump lists both stores in ascending byte order.
using TextStore = std::map<std::string, std::string>;
using PropStore = std::map<std::string, std::shared_ptr<DbgProps>>;

struct ControlStores {
  TextStore vals;
  PropStore props;
};

// Both stores seeded from the document's controls.
ControlStores SeedControls(const App& app);

// The 32 control host functions (getters and setters, show_form, _ui_bind).
void BindControlHost(script::Engine& eng, ControlStores& stores);

// The number text that setValue writes: plain decimal, shortest digits.
std::string NumberText(double d);
// getValue's reading of a text: one floating-point number, else 0.0.
double ReadNumber(std::string_view text);

}  // namespace velmar
