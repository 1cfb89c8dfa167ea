// Paces the refusals the add-in sends on its own, for bad offers or too many: one per nick per
// interval and a few for all nicks together, so a peer's flood, from one nick or many in turn,
// is not echoed to the server; the others are dropped and counted.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

class RefusalPacer {
 public:
  static const int64_t kIntervalMs = 10 * 1000;
  // Refusals to all nicks together within any one interval.
  static constexpr size_t kInAll = 16;

  // Whether a refusal to nick may be sent at nowMs; when it may, dropped is how many were
  // dropped, for any nick, since the last one sent.
  bool allow(const std::string& nick, int64_t nowMs, int& dropped);
  // How many nicks are remembered now (never more than kInAll).
  size_t remembered() const { return sentAt.size(); }

 private:
  void forgetOld(int64_t nowMs);

  std::map<std::string, int64_t> sentAt;  // by nick in lower case
  std::deque<int64_t> recent;  // when the refusals of the last interval went, oldest first
  int droppedSince = 0;
};
