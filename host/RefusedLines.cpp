// RefusedLines: a count and the time of the last notice, under a lock (the GUI thread refuses,
// the receive thread tells what is left).
#include "host/RefusedLines.h"

bool RefusedLines::gapPassedLocked() const {
  return !noticed_ || Clock::now() - lastNotice_ >= std::chrono::milliseconds(gapMs_);
}

bool RefusedLines::refuse(int* untold) {
  lock_.enter();
  bool tell = gapPassedLocked();
  if (tell) {
    *untold = untold_;
    untold_ = 0;
    noticed_ = true;
    lastNotice_ = Clock::now();
  } else {
    ++untold_;
  }
  lock_.leave();
  return tell;
}

int RefusedLines::takeDue() {
  lock_.enter();
  int due = 0;
  if (untold_ > 0 && gapPassedLocked()) {
    due = untold_;
    untold_ = 0;
    lastNotice_ = Clock::now();
  }
  lock_.leave();
  return due;
}

int RefusedLines::takeAll() {
  lock_.enter();
  int all = untold_;
  untold_ = 0;
  lock_.leave();
  return all;
}

void RefusedLines::setGapMs(int milliseconds) {
  lock_.enter();
  gapMs_ = milliseconds;
  lock_.leave();
}
