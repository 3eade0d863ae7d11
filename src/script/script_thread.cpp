// See script_thread.h.
#include "script/script_thread.h"

#include <pthread.h>

#include <condition_variable>
#include <mutex>

#include "eval/stack.h"

namespace script {
namespace {

class ScriptThread {
 public:
  static ScriptThread& Get() {
    // Never destroyed: the thread outlives static destruction at exit.
    static ScriptThread* t = new ScriptThread;
    return *t;
  }

  // thread_ means nothing until creation has succeeded, so started_ is tested first.
  bool OnIt() const { return started_ && pthread_equal(pthread_self(), thread_); }
  bool Started() const { return started_; }

  void Run(const std::function<void()>& task) {
    // Held until the task is done, while the wait below releases mu_. Without it a second caller
    // could overwrite task_.
    std::unique_lock<std::mutex> callers(callers_);  // one task at a time
    std::unique_lock<std::mutex> lk(mu_);
    // Points at the caller's function object, which stays alive because Run doesn't return before
    // done_ is set.
    task_ = &task;
    done_ = false;
    cv_.notify_all();
    cv_.wait(lk, [&] { return done_; });
  }

  bool Start() {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // The stack size can only be chosen before the thread is created.
    pthread_attr_setstacksize(&attr, eval::kScriptStackBytes);
    started_ = pthread_create(&thread_, &attr, &ScriptThread::Main, this) == 0;
    pthread_attr_destroy(&attr);
    if (started_) pthread_detach(thread_);
    return started_;
  }

 private:
  static void* Main(void* self) {
    static_cast<ScriptThread*>(self)->Loop();
    return nullptr;
  }

  void Loop() {
    std::unique_lock<std::mutex> lk(mu_);
    for (;;) {
      cv_.wait(lk, [&] { return task_ != nullptr; });
      const std::function<void()>* t = task_;
      lk.unlock();
      (*t)();
      lk.lock();
      // Must be cleared before mu_ is released again; otherwise the next wait would pass at once
      // and run a task whose caller may have returned.
      task_ = nullptr;
      done_ = true;
      cv_.notify_all();
    }
  }

  std::mutex callers_;
  std::mutex mu_;
  std::condition_variable cv_;
  const std::function<void()>* task_ = nullptr;
  bool done_ = false;
  pthread_t thread_{};
  bool started_ = false;
};

}  // namespace

void RunOnScriptThread(const std::function<void()>& task) {
  // Start runs once, and other first callers wait for its outcome.
  static const bool started = ScriptThread::Get().Start();
  ScriptThread& t = ScriptThread::Get();
  // Posting from the script thread would make it wait for itself forever.
  if (!started || t.OnIt()) {
    task();  // no thread could be made, or already on it
    return;
  }
  t.Run(task);
}

bool OnScriptThread() {
  ScriptThread& t = ScriptThread::Get();
  return !t.Started() || t.OnIt();
}

}  // namespace script
