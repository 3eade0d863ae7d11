#include "eval/stack.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>

namespace eval {

namespace {
void* trampoline(void* arg) {
  (*static_cast<const std::function<void()>*>(arg))();
  return nullptr;
}
}  // namespace

void RunOnScriptStack(const std::function<void()>& fn) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kScriptStackBytes);
  pthread_t th;
  if (pthread_create(&th, &attr, trampoline, const_cast<std::function<void()>*>(&fn)) != 0) {
    // No thread: run on the caller's stack; the depth limit still holds.
    pthread_attr_destroy(&attr);
    fn();
    return;
  }
  pthread_attr_destroy(&attr);
  pthread_join(th, nullptr);
}

}  // namespace eval
