// Which owner (a tell tab, a game window) each of its windows belongs to, so that one message
// hook per owner class hands the keys typed in any of those windows to their owner.
#pragma once

#include <map>

#include "lib/Window.h"
#include "platform/win32.h"

template <typename Owner>
class KeyOwners {
 public:
  // The window's messages go through hook, which finds their owner with find().
  static void watch(Window* window, Owner* owner, WindowMessageHook hook) {
    owners()[window] = owner;
    windowsOf().emplace(owner, window);
    window->setMessageHook(hook);
  }
  // The owner of a key or character sent to the window itself; null for any other message.
  static Owner* find(Window* window, const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return nullptr;
    if (message.hwnd != window->getHwnd()) return nullptr;
    auto found = owners().find(window);
    return found != owners().end() ? found->second : nullptr;
  }
  // Called as the owner goes, before its windows do. Only the owner's own windows are looked
  // at, so closing many owners one after the other stays linear.
  static void forget(Owner* owner) {
    auto range = windowsOf().equal_range(owner);
    for (auto it = range.first; it != range.second; ++it) {
      auto found = owners().find(it->second);
      if (found != owners().end() && found->second == owner) owners().erase(found);
    }
    windowsOf().erase(range.first, range.second);
  }

 private:
  static std::map<Window*, Owner*>& owners() {
    static std::map<Window*, Owner*> all;
    return all;
  }
  static std::multimap<Owner*, Window*>& windowsOf() {
    static std::multimap<Owner*, Window*> all;
    return all;
  }
};
