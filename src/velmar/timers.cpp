// See timers.h.
#include "velmar/timers.h"

#include <cmath>

#include "object/namespaces/env.h"
#include "object/functions/function.h"
#include "object/text/str.h"
#include "object/operators/truth.h"

namespace velmar {
namespace {

using object::Args;
using object::Result;
using object::Value;

// The name under which the callback at `pos` can be called; a function that
// no global names gets a stub global of its own. Empty: no usable callback.
std::string StubName(script::Engine& eng, std::mutex& mu, int64_t& cb, Args a, size_t pos) {
  if (pos >= a.size()) return "";
  // A name given as text is passed on as it is, without a look at the globals.
  if (auto* s = a[pos].dyn<object::Str>()) return std::string(s->view());
  auto* f = a[pos].dyn<object::Function>();
  if (f == nullptr) return "";
  // A lambda, or a function whose name is not a global, cannot be called by that name and goes on
  // to get a stub.
  if (!f->name.empty() && f->name != "<lambda>" && eng.Globals().Get(f->name) != nullptr) return f->name;
  std::string name;
  {
    // The lock covers only the counter and is released before the engine is touched. The first
    // stub is _kr_timer_cb1.
    std::lock_guard<std::mutex> lock(mu);
    name = "_kr_timer_cb" + std::to_string(++cb);
  }
  eng.Globals().Set(name, a[pos]);
  return name;
}

}  // namespace

// Swapping under the lock hands over the records in one step, so a request is in this batch or the
// next, never in both.
std::vector<TimerRecord> TimerQueue::Drain() {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<TimerRecord> out;
  out.swap(q_);
  return out;
}

// The registered functions keep plain pointers to the engine and the queue, so both must stay
// alive as long as a script can call them.
void BindTimerHost(script::Engine& eng, TimerQueue& q) {
  eng.SetFuncRaw("event_pending", [](Args a) -> Result<Value> {
    if (a.size() != 1) return object::Err("TypeError", "event_pending(name) takes 1 argument");
    return Value::Bool(false);
  });
  script::Engine* e = &eng;
  TimerQueue* tq = &q;
  for (const char* which : {"every", "after"}) {
    std::string n = which;
    bool rep = n == "every";
    eng.SetFuncRaw(which, [e, tq, n, rep](Args a) -> Result<Value> {
      if (a.size() < 2) return object::Err("TypeError", n + "(ms, func) takes 2 arguments");
      double ms = 0;
      // Written as !(ms > 0) so that NaN is refused too; ms <= 0 would let it through.
      if (!object::AsFloat(a[0], ms) || !(ms > 0))
        return object::Err("ValueError", n + "(ms, func): ms must be a positive number of milliseconds");
      // Checked before a stub is bound, so a failing call binds nothing.
      const Value& cbv = a[1];
      bool usable = (cbv.dyn<object::Str>() && !cbv.dyn<object::Str>()->view().empty()) || cbv.dyn<object::Function>();
      if (!usable) return object::Err("TypeError", n + "(ms, func): second argument must be a function or its name");
      // StubName locks mu_ itself, so it has to run before the lock below: the mutex is not
      // recursive.
      std::string fn = StubName(*e, tq->mu_, tq->cb_, a, 1);
      std::lock_guard<std::mutex> lock(tq->mu_);
      TimerRecord r;
      r.id = ++tq->seq_;
      r.ms = ms;
      r.fn = std::move(fn);
      r.rep = rep;
      tq->q_.push_back(r);
      // The id is the handle a script later passes to cancel. Ids start at 1.
      return Value::Int(r.id);
    });
  }
  // Cancelling adds a stop record and leaves the earlier request in the queue; the id is not
  // checked against those handed out.
  eng.SetFuncRaw("cancel", [tq](Args a) -> Result<Value> {
    if (a.empty()) return object::Err("TypeError", "cancel(handle) takes 1 argument");
    double h = 0;
    if (!object::AsFloat(a[0], h))
      return object::Err("TypeError", "cancel(handle): handle must be the value returned by every() or after()");
    // A fractional handle is cut towards zero, 3.7 to 3. The range is tested before the cast
    // because converting a double that does not fit int64 is undefined.
    TimerRecord r;
    r.stop = true;
    // Not finite or beyond int64: id 0.
    r.id = std::isfinite(h) && std::fabs(h) < 9.2e18 ? static_cast<int64_t>(std::trunc(h)) : 0;
    std::lock_guard<std::mutex> lock(tq->mu_);
    tq->q_.push_back(r);
    return Value();
  });
}

}  // namespace velmar
