#include "plugins/vfile/RefusalPacer.h"

#include <cctype>

namespace {

const size_t kRememberedNicks = 64;

std::string lowered(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

bool RefusalPacer::allow(const std::string& nick, int64_t nowMs, int& dropped) {
  dropped = 0;
  std::string key = lowered(nick);
  auto found = paces.find(key);
  if (found != paces.end() && nowMs - found->second.sentAt < kIntervalMs) {
    ++found->second.dropped;
    return false;
  }
  if (found != paces.end()) dropped = found->second.dropped;
  if (found == paces.end() && paces.size() >= kRememberedNicks) forgetOld(nowMs);
  paces[key] = Pace{nowMs, 0};
  return true;
}

// Many nicks in turn must not grow the table: those whose interval passed can go, and when
// none has (a flood of new nicks within one interval) the one refused longest ago does.
void RefusalPacer::forgetOld(int64_t nowMs) {
  auto oldest = paces.end();
  for (auto it = paces.begin(); it != paces.end();) {
    if (nowMs - it->second.sentAt >= kIntervalMs) {
      it = paces.erase(it);
      continue;
    }
    if (oldest == paces.end() || it->second.sentAt < oldest->second.sentAt) oldest = it;
    ++it;
  }
  if (paces.size() >= kRememberedNicks && oldest != paces.end()) paces.erase(oldest);
}
