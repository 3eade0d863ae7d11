// The headless preview: runs a form application document without any
// window or user.
//
// It keeps what the controls would show (control_host.h), runs the
// runtime's preludes and the application's script once, answers the host
// functions the script calls, and offers its host one entry, Fire, which
// delivers one event to a handler and answers with the state dump (JSON:
// error, popup, props, stdout, timers, vals).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "object/core/result.h"
#include "script/engine.h"
#include "velmar/control_host.h"
#include "velmar/document.h"
#include "velmar/timers.h"

namespace velmar {

// Statements per script run or call of a stand-alone preview. The workbook
// server runs its application without a limit: a large recalculation is
// one call and must not be cut off part-way.
inline constexpr int64_t kPreviewMaxSteps = 100000000;

class Preview {
 public:
  // Builds the stores, the engine and its host functions, runs the preludes
  // and the script, then the link and binding passes. The error is the
  // friendly report of the first failure.
  // `max_steps` 0 means no limit.
  static object::Result<std::unique_ptr<Preview>> New(const App& app, int64_t max_steps = kPreviewMaxSteps);
  ~Preview();

  // One event: merges `values_json` ({"vals": {name: text}}), calls the
  // handler with the elements of `args_json`, runs the passes and gives the
  // state dump. Never fails: script failures land in the dump's "error".
  std::string Fire(std::string_view handler, std::string_view values_json, std::string_view args_json);

  // The direct call of a host that talks to one script function rather
  // than to the form: calls `function` with text arguments and gives the
  // text it returns. No values are merged, no passes run, no dump is made;
  // what the call printed, its popups and its timers are dropped. A script
  // failure is the error, as the friendly report.
  object::Result<std::string> CallText(std::string_view function, std::initializer_list<std::string_view> args);

  // The 27 public attribute names of _Control: the did-you-mean candidates.
  static const std::vector<std::string>& ControlAttributes();

  script::Engine& engine() { return eng_; }

 private:
  std::string FireOnScriptThread(std::string_view handler, std::string_view values_json,
                                 std::string_view args_json);
  Preview() = default;
  std::string Report(const object::Error& err) const;
  std::string Dump(const std::string& error);

  class Output;
  script::Engine eng_;
  ControlStores stores_;
  std::unique_ptr<Output> out_;
  std::string src_;
  int off_ = 0;
  TimerQueue timers_;
  std::vector<std::string> popups_;
};

}  // namespace velmar
