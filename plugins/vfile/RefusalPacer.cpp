#include "plugins/vfile/RefusalPacer.h"

#include <cctype>

namespace {

std::string lowered(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

bool RefusalPacer::allow(const std::string& nick, int64_t nowMs, int& dropped) {
  dropped = 0;
  while (!recent.empty() && nowMs - recent.front() >= kIntervalMs) recent.pop_front();
  std::string key = lowered(nick);
  auto found = sentAt.find(key);
  bool paced = found != sentAt.end() && nowMs - found->second < kIntervalMs;
  if (paced || recent.size() >= kInAll) {
    ++droppedSince;
    return false;
  }
  dropped = droppedSince;
  droppedSince = 0;
  if (found == sentAt.end() && sentAt.size() >= kInAll) forgetOld(nowMs);
  sentAt[key] = nowMs;
  recent.push_back(nowMs);
  return true;
}

// Only nicks refused within the interval need remembering, and there are never more than
// kInAll of those: many nicks in turn cannot grow the table.
void RefusalPacer::forgetOld(int64_t nowMs) {
  for (auto it = sentAt.begin(); it != sentAt.end();)
    it = nowMs - it->second >= kIntervalMs ? sentAt.erase(it) : std::next(it);
}
