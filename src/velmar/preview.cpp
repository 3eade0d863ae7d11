// See preview.h.
#include "velmar/preview.h"

#include <algorithm>
#include <cassert>

#include <nlohmann/json.hpp>

#include "object/namespaces/env.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/text/str.h"
#include "jsontext/json_number.h"
#include "jsontext/json_string.h"
#include "script/script_thread.h"
#include "velmar/design_stubs.h"
#include "velmar/display_text.h"
#include "velmar/friendly.h"
#include "velmar/preludes.h"

namespace velmar {

using object::Args;
using object::Result;
using object::Value;

// The output buffer: everything print writes during an event.
class Preview::Output final : public object::OutputSink {
 public:
  void Write(std::string_view text) override { buf.append(text); }
  // Grows with each print until FireOnScriptThread or CallText clears it; Dump only reads it.
  std::string buf;
};

// Defined here because destroying the Output that out_ owns needs the complete type.
Preview::~Preview() = default;

// The candidates for attribute hints. HintFor may also list them to the author in this order.
const std::vector<std::string>& Preview::ControlAttributes() {
  static const std::vector<std::string> names = {
      "text",   "value",   "checked", "enabled",    "visible",  "backColor", "foreColor",
      "fontSize", "fontBold", "interval", "left",   "top",      "width",     "height",
      "rule",   "error",   "count",   "at",         "setData",  "setText",   "getText",
      "setValue", "getValue", "setChecked", "getChecked", "setFocus", "setTabIndex"};
  return names;
}

std::string Preview::Report(const object::Error& err) const {
  return FriendlyError(object::ErrorText(err), src_, off_, ControlAttributes());
}

// Sets up stores, limits, output and host functions before any script runs, then runs preludes and
// script as one source. An error in either the run or the two passes after it gives up the preview
// and returns the friendly report.
Result<std::unique_ptr<Preview>> Preview::New(const App& app, int64_t max_steps) {
  std::unique_ptr<Preview> p(new Preview);
  p->stores_ = SeedControls(app);
  p->out_ = std::make_unique<Output>();
  p->eng_.SetMaxSteps(max_steps);
  p->eng_.SetOutput(p->out_.get());
  BindControlHost(p->eng_, p->stores_);
  BindDesignStubs(p->eng_);
  BindTimerHost(p->eng_, p->timers_);
  // The callback keeps a pointer to a member. It stays good because the Preview lives on the heap,
  // so returning the unique_ptr doesn't move the object.
  std::vector<std::string>* popups = &p->popups_;
  p->eng_.SetFuncRaw("_kr_popup", [popups](Args a) -> Result<Value> {
    if (a.empty()) return object::Err("TypeError", "PopupMenu(name) takes 1 argument");
    // The popup is only recorded; Dump later hands the names to the caller.
    popups->push_back(DisplayText(a[0]));
    return Value();
  });
  // The application's namespace holds the host functions and the whole
  // engine: the user code it runs (macros, modules) must not reach it.
  p->eng_.Globals().sealed = true;
  std::string prelude = ControlPrelude(app) + FormPrelude(app);
  p->off_ = static_cast<int>(std::count(prelude.begin(), prelude.end(), '\n'));
  p->src_ = prelude + app.MergedCode();
  // Report reads src_ and off_, so both have to be set before the run.
  if (auto st = p->eng_.Run(p->src_); st.is_error()) return object::Error::Text(p->Report(st.error()));
  for (const char* pass : {"_kr_eval_links", "_kr_eval_binds"})
    if (auto r = p->eng_.Call(pass, {}); r.is_error()) return object::Error::Text(p->Report(r.error()));
  return p;
}

namespace {

// The second argument must already be in lower case, as only the first is folded. The cast is
// needed because tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) != lower[i]) return false;
  return true;
}

// {"vals": {name: text}}: every member merged, or none when anything about
// the text is wrong.
void MergeValues(std::string_view text, TextStore& vals) {
  if (text.empty() || text == "{}") return;
  // Exceptions are turned off, so bad JSON comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return;
  const nlohmann::json* v = nullptr;
  // The last match wins. Members come sorted by key, with lower case after upper case, so an exact
  // "vals" is preferred to "Vals".
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (SameLetters(it.key(), "vals")) v = &it.value();
  if (v == nullptr || v->is_null()) return;
  if (!v->is_object()) return;
  // All members are checked before any is stored, so one that isn't a string leaves vals
  // untouched.
  for (auto it = v->begin(); it != v->end(); ++it)
    if (!it.value().is_string()) return;
  for (auto it = v->begin(); it != v->end(); ++it) vals[it.key()] = it.value().get<std::string>();
}

// Writes the name without escaping, so it suits only fixed names free of quotes and backslashes.
void Key(std::string& out, const char* k) {
  out += '"';
  out += k;
  out += "\":";
}

}  // namespace

std::string Preview::Fire(std::string_view handler, std::string_view values_json, std::string_view args_json) {
  // The arguments are made, and the handler's result dropped, on the script
  // thread: script values never meet another thread (a collection started
  // elsewhere would unwind generator fibers with that thread's state).
  std::string dump;
  // The lambda captures by reference and dump is read right after, so this relies on the call
  // returning only once the work is done.
  script::RunOnScriptThread([&] { dump = FireOnScriptThread(handler, values_json, args_json); });
  return dump;
}

std::string Preview::FireOnScriptThread(std::string_view handler, std::string_view values_json,
                                        std::string_view args_json) {
  assert(script::OnScriptThread());
  // The caller's texts go in before any script runs, so the links pass and the handler work with
  // the current values.
  MergeValues(values_json, stores_.vals);
  // Drops only printed text. Popups and timers recorded while the script loaded stay queued until
  // a Dump or CallText takes them.
  out_->buf.clear();
  std::string error;
  // Runs one of the runtime's passes. A failure doesn't stop the later ones, and its report is
  // kept only if no error is held yet.
  auto pass = [&](const char* name) {
    auto r = eng_.Call(name, {});
    if (r.is_error() && error.empty()) error = Report(r.error());
  };
  pass("_kr_eval_links");
  const Value* bound = eng_.Globals().Get(handler);
  // A name can be present yet unbound, which counts as having no handler.
  if (bound != nullptr && !bound->IsUnbound()) {
    std::vector<Value> args = script::DecodeJSONArgs(args_json);
    auto r = eng_.Call(handler, args);
    // The handler's own error replaces one from the first links pass, and the passes below can't
    // replace it in turn.
    if (r.is_error()) error = Report(r.error());
  } else {
    std::string hint = MissingHandlerHint(eng_.Globals().Names(), handler);
    // A missing handler is an error only when a similar name exists; otherwise the event just runs
    // the passes.
    if (!hint.empty()) error = hint;
  }
  // These run even after a failed handler, so changes it made before failing are still carried
  // through to the dump.
  pass("_kr_eval_links");
  pass("_kr_eval_binds");
  pass("_kr_refresh_rules");
  pass("_kr_state_flush");
  return Dump(error);
}

// Calls a script function outside an event: no values are merged and no passes run.
Result<std::string> Preview::CallText(std::string_view function, std::initializer_list<std::string_view> args) {
  std::vector<Value> values;
  values.reserve(args.size());
  for (std::string_view a : args) values.emplace_back(object::NewStr(a));
  auto r = eng_.Call(function, values);
  // Whatever the call printed, popped up or scheduled is dropped, even when it failed, so that it
  // can't show up in the next event's dump.
  out_->buf.clear();
  popups_.clear();
  timers_.Drain();
  if (r.is_error()) return object::Error::Text(Report(r.error()));
  auto* text = r.value().dyn<object::Str>();
  if (text == nullptr) return object::Error::Text(std::string(function) + " did not answer with a text");
  return std::string(text->view());
}

// Writes the event's result as one JSON object. The "popup" and "timers" members are left out when
// there is nothing to report, and both queues are emptied, so each entry is delivered once.
std::string Preview::Dump(const std::string& error) {
  std::string out = "{";
  Key(out, "error");
  jsontext::WriteJsonString(out, error);
  if (!popups_.empty()) {
    out += ',';
    Key(out, "popup");
    out += '[';
    for (size_t i = 0; i < popups_.size(); i++) {
      if (i) out += ',';
      jsontext::WriteJsonString(out, popups_[i]);
    }
    out += ']';
    popups_.clear();
  }
  out += ',';
  Key(out, "props");
  out += '{';
  bool first = true;
  for (const auto& [name, r] : stores_.props) {
    if (!first) out += ',';
    first = false;
    jsontext::WriteJsonString(out, name);
    out += ":{";
    Key(out, "en");
    out += r->En ? "true" : "false";
    out += ',';
    Key(out, "vi");
    out += r->Vi ? "true" : "false";
    out += ',';
    Key(out, "bg");
    jsontext::WriteJsonString(out, r->Bg);
    out += ',';
    Key(out, "fg");
    jsontext::WriteJsonString(out, r->Fg);
    out += ',';
    Key(out, "fs");
    jsontext::WriteJsonNumber(out, r->Fs);
    out += ',';
    Key(out, "fb");
    out += r->Fb ? "true" : "false";
    // These numeric members share one shape and are written in the order listed.
    for (auto [k, v] : {std::pair{"iv", r->Iv}, {"x", r->X}, {"y", r->Y}, {"w", r->W}, {"h", r->H}}) {
      out += ',';
      Key(out, k);
      jsontext::WriteJsonNumber(out, v);
    }
    out += ',';
    Key(out, "er");
    jsontext::WriteJsonString(out, r->Er);
    out += '}';
  }
  out += "},";
  Key(out, "stdout");
  jsontext::WriteJsonString(out, out_->buf);
  std::vector<TimerRecord> timers = timers_.Drain();
  if (!timers.empty()) {
    out += ',';
    Key(out, "timers");
    out += '[';
    for (size_t i = 0; i < timers.size(); i++) {
      const TimerRecord& t = timers[i];
      if (i) out += ',';
      // A stop record carries only the timer's number, as in {"id":3,"stop":true}; the other form
      // has the function, the delay and whether it repeats.
      if (t.stop) {
        out += "{\"id\":" + std::to_string(t.id) + ",\"stop\":true}";
        continue;
      }
      out += "{\"fn\":";
      jsontext::WriteJsonString(out, t.fn);
      out += ",\"id\":" + std::to_string(t.id) + ",\"ms\":";
      jsontext::WriteJsonNumber(out, t.ms);
      out += t.rep ? ",\"rep\":true}" : ",\"rep\":false}";
    }
    out += ']';
  }
  out += ',';
  Key(out, "vals");
  out += '{';
  first = true;
  for (const auto& [name, text] : stores_.vals) {
    if (!first) out += ',';
    first = false;
    jsontext::WriteJsonString(out, name);
    out += ':';
    jsontext::WriteJsonString(out, text);
  }
  // Closes "vals" and then the whole object.
  out += "}}";
  return out;
}

}  // namespace velmar
