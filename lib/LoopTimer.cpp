#include "lib/LoopTimer.h"

#include <map>

namespace {

// The running timers by id. Made with the first and freed with the last, so it never depends
// on the order of static destruction, and a plug-in unloaded with none running keeps nothing.
using TimerTable = std::map<UINT_PTR, LoopTimer*>;
TimerTable* table = nullptr;

}  // namespace

bool LoopTimer::start(UINT period) {
  if (id_ != 0) return true;
  // No period: every pass of the loop, which SetTimer would raise to 10 ms.
  id_ = period == 0 ? VornSetPassTimer(fired) : SetTimer(nullptr, 0, period, fired);
  if (id_ == 0) return false;
  if (!table) table = new TimerTable;
  (*table)[id_] = this;
  return true;
}

void LoopTimer::stop() {
  if (id_ == 0) return;
  KillTimer(nullptr, id_);
  table->erase(id_);
  if (table->empty()) {
    delete table;
    table = nullptr;
  }
  id_ = 0;
}

void CALLBACK LoopTimer::fired(HWND, UINT, UINT_PTR id, DWORD) {
  auto found = table ? table->find(id) : TimerTable::iterator();
  if (!table || found == table->end()) {
    KillTimer(nullptr, id);
    return;
  }
  // A copy: the call may delete the owner, and this timer with it.
  std::function<void()> pass = found->second->onPass_;
  pass();
}
