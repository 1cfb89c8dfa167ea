// LoopTimer: a thread timer that calls its owner back from the message loop, pass after pass (or
// once a period), until stopped; a firing that outlives the timer finds nobody.
#pragma once

#include <functional>
#include <utility>

#include "platform/win32.h"

class LoopTimer {
 public:
  explicit LoopTimer(std::function<void()> onPass) : onPass_(std::move(onPass)) {}
  ~LoopTimer() { stop(); }
  LoopTimer(const LoopTimer&) = delete;
  LoopTimer& operator=(const LoopTimer&) = delete;

  // True once it runs (it may run already, at the period it was started with); false when no
  // timer can be made. A period (milliseconds) suits a wait with no end to be told of: polling
  // every pass would keep the loop busy.
  bool start(UINT period = 0);
  void stop();
  bool running() const { return id_ != 0; }

 private:
  static void CALLBACK fired(HWND, UINT, UINT_PTR id, DWORD);

  std::function<void()> onPass_;
  UINT_PTR id_ = 0;
};
