// RefusedLines: the lines a client could not send because it is not connected, told at most
// once per gap, so a plug-in that keeps answering cannot bury the console and the chat.
#pragma once

#include <chrono>

#include "lib/CriticalSection.h"

class RefusedLines {
 public:
  // A line refused now. True when this one is to be told (the first, or the first after a
  // gap since the last notice); *untold then gets the lines refused unsaid before it.
  bool refuse(int* untold);
  // The lines refused unsaid, once a gap has passed since the last notice; 0 otherwise.
  int takeDue();
  // The lines refused unsaid, at once (a connection is made: they are told before it).
  int takeAll();
  void setGapMs(int milliseconds);

  static constexpr int DefaultGapMs = 10000;

 private:
  using Clock = std::chrono::steady_clock;
  bool gapPassedLocked() const;

  CriticalSection lock_;
  bool noticed_ = false;
  Clock::time_point lastNotice_;
  int untold_ = 0;
  int gapMs_ = DefaultGapMs;
};
