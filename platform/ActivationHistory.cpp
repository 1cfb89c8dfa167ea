#include "platform/ActivationHistory.h"

#include <map>

#include "platform/WindowTable.h"

namespace vornplatform {
namespace {

std::map<HWND, HWND> activatedFrom;  // GUI thread only
// Longer chains than this are not followed (the map may hold a cycle of hidden windows).
const int kMostSteps = 32;

bool mayTakeActivation(HWND hwnd) {
  WindowPtr w = findWindow(hwnd);
  return w && !w->dying && !w->parent && (w->style & WS_VISIBLE) && !w->minimized &&
         IsWindowEnabled(hwnd);
}

}  // namespace

void noteActivation(HWND hwnd, HWND from) {
  if (!hwnd || hwnd == from) return;
  if (from) {
    activatedFrom[hwnd] = from;
  } else {
    activatedFrom.erase(hwnd);
  }
}

HWND activationHeir(HWND hwnd) {
  HWND next = hwnd;
  for (int step = 0; step < kMostSteps; ++step) {
    auto found = activatedFrom.find(next);
    if (found == activatedFrom.end() || found->second == hwnd) return nullptr;
    next = found->second;
    if (mayTakeActivation(next)) return next;
  }
  return nullptr;
}

// The windows activated from hwnd hand the activation on to where hwnd would have.
void forgetActivationOf(HWND hwnd) {
  auto own = activatedFrom.find(hwnd);
  HWND from = own != activatedFrom.end() ? own->second : nullptr;
  if (own != activatedFrom.end()) activatedFrom.erase(own);
  for (auto it = activatedFrom.begin(); it != activatedFrom.end();) {
    if (it->second != hwnd) {
      ++it;
    } else if (from && from != it->first) {
      it->second = from;
      ++it;
    } else {
      it = activatedFrom.erase(it);
    }
  }
}

}  // namespace vornplatform
