#include "lib/LoopTimer.h"

#include <map>

namespace {

// The running timers by id. Never destroyed: their owners may outlive the statics.
std::map<UINT_PTR, LoopTimer*>& timers() {
  static auto* all = new std::map<UINT_PTR, LoopTimer*>;
  return *all;
}

}  // namespace

bool LoopTimer::start() {
  if (id_ != 0) return true;
  id_ = SetTimer(nullptr, 0, 0, fired);
  if (id_ != 0) timers()[id_] = this;
  return id_ != 0;
}

void LoopTimer::stop() {
  if (id_ == 0) return;
  KillTimer(nullptr, id_);
  timers().erase(id_);
  id_ = 0;
}

void CALLBACK LoopTimer::fired(HWND, UINT, UINT_PTR id, DWORD) {
  auto found = timers().find(id);
  if (found == timers().end()) {
    KillTimer(nullptr, id);
    return;
  }
  // A copy: the call may delete the owner, and this timer with it.
  std::function<void()> pass = found->second->onPass_;
  pass();
}
