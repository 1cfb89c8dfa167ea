#include "plugins/NevStyle/DeferredCalls.h"

#include <utility>

DeferredCalls::~DeferredCalls() {
  runPending();
  timer.stop();
}

void DeferredCalls::post(std::function<void()> call) {
  calls.push_back(std::move(call));
  timer.start();
}

void DeferredCalls::runPending() {
  timer.stop();
  while (!calls.empty()) {
    std::vector<std::function<void()>> now;
    now.swap(calls);
    for (std::function<void()>& call : now) call();
    // What these calls posted again waits for the next round of the loop.
    if (timer.running()) return;
  }
}
