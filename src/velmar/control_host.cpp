// See control_host.h.
#include "velmar/control_host.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "velmar/display_text.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "jsontext/json_number.h"

namespace velmar {
namespace {

using object::Args;
using object::Result;
using object::Value;

// The name rule: the first argument when it is a str itself, else "".
std::string NameOf(Args args) {
  if (args.empty()) return "";
  if (auto* s = args[0].dyn<object::Str>()) return std::string(s->view());
  return "";
}

// A truth test that fails counts as false and its error is dropped, because the setters that use
// this must not fail.
bool Truth(const Value& v) {
  auto r = object::TruthyErr(v);
  return r.is_error() ? false : r.value();
}

// A value that cannot be read as a float counts as 0.0, again so that the setters do not fail.
double Number(const Value& v) {
  double d = 0;
  return object::AsFloat(v, d) ? d : 0.0;
}

// Creates the record on first use, for getters as well: getEnabled on an unknown name answers
// true, the default of DbgProps, and leaves a new entry in the store.
DbgProps& Record(PropStore& props, const std::string& name) {
  auto& slot = props[name];
  if (!slot) slot = std::make_shared<DbgProps>();
  return *slot;
}

// Only a is folded to lower case, so b must be given in lower case.
bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

}  // namespace

std::string NumberText(double d) {
  std::string out;
  jsontext::WritePlainNumber(out, d);
  return out;
}

// The form is checked by hand because strtod alone accepts more, such as leading spaces, hex like
// "0x10" and a number followed by other text. Here "12px" and " 5" both give 0.0.
double ReadNumber(std::string_view text) {
  std::string_view t = text;
  bool neg = false, sign = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    neg = t[0] == '-';
    sign = true;
    t.remove_prefix(1);
  }
  if (IEquals(t, "inf") || IEquals(t, "infinity")) return neg ? -HUGE_VAL : HUGE_VAL;
  // Unlike infinity, nan is accepted only without a sign: "-nan" gives 0.0.
  if (IEquals(t, "nan")) return sign ? 0.0 : std::nan("");
  // digits [. digits] [e [sign] digits], at least one mantissa digit
  size_t i = 0, mant = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) i++, mant++;
  // mant counts digits on both sides of the point, so "5." and ".5" are numbers while "." alone is
  // not.
  if (i < t.size() && t[i] == '.') {
    i++;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) i++, mant++;
  }
  if (mant == 0) return 0.0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    i++;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) i++;
    size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) i++, digits++;
    if (digits == 0) return 0.0;
  }
  // Anything left over after the number makes the whole text invalid.
  if (i != t.size()) return 0.0;
  // strtod needs a terminated string, which a string_view does not promise. The copy is of text,
  // not t, so that the sign is read as well.
  std::string s(text);
  // strtod gives +-HUGE_VAL beyond the range, as wanted; underflow gives
  // the nearest value.
  return std::strtod(s.c_str(), nullptr);
}

ControlStores SeedControls(const App& app) {
  ControlStores s;
  for (const Form& f : app.forms) {
    for (const Control& c : f.controls) {
      // Text takes precedence over a value. A control with neither gets no entry, and the getters
      // then answer as for an unknown name: "" from getText, 0.0 from getValue and false from
      // getChecked.
      if (!c.text.empty()) s.vals[c.name] = c.text;
      else if (c.value != 0) s.vals[c.name] = NumberText(c.value);
      auto r = std::make_shared<DbgProps>();
      r->En = !c.disabled;
      r->Vi = !c.hidden;
      r->Fb = c.fontBold;
      r->Bg = c.backColor;
      r->Fg = c.foreColor;
      r->Fs = c.fontSize;
      r->Iv = c.interval;
      r->X = c.x;
      r->Y = c.y;
      r->W = c.width;
      r->H = c.height;
      // Names are shared by all forms: when two controls have the same name, the record of the
      // later one replaces the earlier.
      s.props[c.name] = std::move(r);
    }
  }
  return s;
}

// The functions keep plain pointers to the two maps, so stores must stay alive and at its address
// for as long as a script can call them. A missing or non-str name becomes the key "", which is
// used like any other.
void BindControlHost(script::Engine& eng, ControlStores& stores) {
  TextStore* vals = &stores.vals;
  PropStore* props = &stores.props;

  // find() rather than operator[], so that reading an unknown name adds no entry to the text
  // store.
  eng.SetFuncRaw("getText", [vals](Args a) -> Result<Value> {
    auto it = vals->find(NameOf(a));
    return Value(object::NewStr(it == vals->end() ? std::string() : it->second));
  });
  eng.SetFuncRaw("setText", [vals](Args a) -> Result<Value> {
    if (a.size() >= 2) (*vals)[NameOf(a)] = DisplayText(a[1]);
    return Value();
  });
  // Text, value and checked state share one entry per name: after setText(name, "2.5") getValue
  // answers 2.5, and setValue overwrites what getText returns.
  eng.SetFuncRaw("getValue", [vals](Args a) -> Result<Value> {
    auto it = vals->find(NameOf(a));
    return Value::Float(it == vals->end() ? 0.0 : ReadNumber(it->second));
  });
  eng.SetFuncRaw("setValue", [vals](Args a) -> Result<Value> {
    if (a.size() >= 2) (*vals)[NameOf(a)] = NumberText(Number(a[1]));
    return Value();
  });
  // Just the exact text "true" counts as checked; "True" or "1" does not. setChecked writes the
  // same spelling.
  eng.SetFuncRaw("getChecked", [vals](Args a) -> Result<Value> {
    auto it = vals->find(NameOf(a));
    return Value::Bool(it != vals->end() && it->second == "true");
  });
  eng.SetFuncRaw("setChecked", [vals](Args a) -> Result<Value> {
    if (a.size() >= 2) (*vals)[NameOf(a)] = Truth(a[1]) ? "true" : "false";
    return Value();
  });

  // This helper and the two after it register a getter and setter pair for one field type. The
  // inner closures copy props and the member pointer, so they stay valid after the helpers, which
  // capture by reference, are gone.
  auto boolField = [&](const char* get, const char* set, bool DbgProps::*field) {
    eng.SetFuncRaw(get, [props, field](Args a) -> Result<Value> { return Value::Bool(Record(*props, NameOf(a)).*field); });
    eng.SetFuncRaw(set, [props, field](Args a) -> Result<Value> {
      if (a.size() >= 2) Record(*props, NameOf(a)).*field = Truth(a[1]);
      return Value();
    });
  };
  auto textField = [&](const char* get, const char* set, std::string DbgProps::*field) {
    eng.SetFuncRaw(get, [props, field](Args a) -> Result<Value> {
      return Value(object::NewStr(Record(*props, NameOf(a)).*field));
    });
    eng.SetFuncRaw(set, [props, field](Args a) -> Result<Value> {
      if (a.size() >= 2) Record(*props, NameOf(a)).*field = DisplayText(a[1]);
      return Value();
    });
  };
  auto numField = [&](const char* get, const char* set, double DbgProps::*field) {
    eng.SetFuncRaw(get, [props, field](Args a) -> Result<Value> { return Value::Float(Record(*props, NameOf(a)).*field); });
    eng.SetFuncRaw(set, [props, field](Args a) -> Result<Value> {
      if (a.size() >= 2) Record(*props, NameOf(a)).*field = Number(a[1]);
      return Value();
    });
  };
  boolField("getEnabled", "setEnabled", &DbgProps::En);
  boolField("getVisible", "setVisible", &DbgProps::Vi);
  textField("getBackColor", "setBackColor", &DbgProps::Bg);
  textField("getForeColor", "setForeColor", &DbgProps::Fg);
  numField("getFontSize", "setFontSize", &DbgProps::Fs);
  boolField("getFontBold", "setFontBold", &DbgProps::Fb);
  numField("getInterval", "setInterval", &DbgProps::Iv);
  numField("getLeft", "setLeft", &DbgProps::X);
  numField("getTop", "setTop", &DbgProps::Y);
  numField("getWidth", "setWidth", &DbgProps::W);
  numField("getHeight", "setHeight", &DbgProps::H);
  textField("getError", "setError", &DbgProps::Er);

  eng.SetFuncRaw("show_form", [](Args) -> Result<Value> { return Value(); });
  // The namespace is held by the function's record, not the closure.
  Value globals(object::Ref<object::Env>(&eng.Globals()));
  // Sets a global variable of the script to the second argument. A name that is not a str, or a
  // missing value, is ignored. held[0] is the globals value from the list given at registration.
  eng.SetFuncHolding("_ui_bind", {globals}, [](Args a, std::span<const Value> held) -> Result<Value> {
    if (a.size() >= 2)
      if (auto* s = a[0].dyn<object::Str>()) held[0].as<object::Env>()->Set(s->view(), a[1]);
    return Value();
  });
}

}  // namespace velmar
