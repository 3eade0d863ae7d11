// See preludes.h.
#include "velmar/preludes.h"

#include "token/quote.h"
#include "velmar/prelude_texts.h"

namespace velmar {
namespace {

// A name without a built-in text gives an empty piece, not an error.
std::string_view Text(std::string_view name) { return PreludeText(name).value_or(std::string_view()); }

}  // namespace

std::string ControlPrelude(const App& app) {
  std::string out;
  out += Text("state");
  out += Text("control");
  // These lines run as script and call _Control, so they come after the fixed control text. Their
  // line feeds count towards the offset Preview::New computes.
  for (const Form& f : app.forms)
    for (const Control& c : f.controls) out += c.name + " = _Control(" + token::Quote(c.name) + ")\n";
  out += "\n";
  out += Text("builder");
  return out;
}

std::string FormPrelude(const App& app) {
  std::string out(Text("form"));
  for (const Form& f : app.forms) out += f.name + " = _Form(" + token::Quote(f.name) + ")\n";
  out += "\n";
  return out;
}

}  // namespace velmar
