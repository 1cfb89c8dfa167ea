// Paces the refusals of offers past the waiting bounds: one refusal per nick per interval goes
// to the server, the others are dropped and counted, so a peer's flood is not echoed back.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class RefusalPacer {
 public:
  static const int64_t kIntervalMs = 10 * 1000;

  // Whether a refusal to nick may be sent at nowMs; when it may, dropped is how many were
  // dropped for that nick since the last one sent.
  bool allow(const std::string& nick, int64_t nowMs, int& dropped);
  // How many nicks are remembered now.
  size_t remembered() const { return paces.size(); }

 private:
  struct Pace {
    int64_t sentAt = 0;
    int dropped = 0;
  };
  void forgetOld(int64_t nowMs);

  std::map<std::string, Pace> paces;  // by nick in lower case
};
