// Takes the connections to a listening transfer side by side until one gives the password, so
// that strangers who find the port, silent or slow, cannot keep the peer out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "plugins/vfile/TransferSocket.h"

class PasswordGate {
 public:
  // Connections read at once: a new one pushes out the one that came first.
  static constexpr size_t kWaitingAtOnce = 8;
  // Connections taken (or tried) in all; past them the port takes no more.
  static constexpr int kAcceptsInAll = 64;

  enum Outcome { Admitted, WrongPassword, TimeUp, TooManyConnections, Stopped };

  // Each connection has perConnectionMs in all from its accept to give the password; the gate
  // takes connections for overallMs from now.
  PasswordGate(TransferSocket& listener, const std::string& password, int perConnectionMs,
               int overallMs);

  // Waits for what comes next. Admitted: the connection that gave the password is now link.
  // WrongPassword: the connection that gave one is closed, the others still wait. A connection
  // that closes or runs out of time without a password only goes.
  Outcome next(TransferSocket& link);

 private:
  struct Waiting {
    std::unique_ptr<TransferSocket> socket;
    int64_t deadlineMs = 0;
    std::string given;
    bool ready = false;
  };

  static int64_t clockMs();
  // Waits a little for bytes on the waiting connections (marked ready) and, when taking, for a
  // new one; whether a new one came.
  bool waitForBytes(bool taking, int64_t nowMs);
  // Reads what came on a connection; false when it went away.
  bool readSome(Waiting& connection);
  void takeNew(int64_t nowMs);
  void dropExpired(int64_t nowMs);
  // Milliseconds to wait for bytes: short, so that a wake-up is seen soon.
  int waitFor(int64_t nowMs) const;

  TransferSocket& listener;
  const std::string& password;
  int perConnectionMs;
  int64_t deadlineMs;
  int accepted = 0;
  std::deque<Waiting> waiting;  // the oldest first
};
