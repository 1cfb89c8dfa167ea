// Which window was active when each top-level window took the activation, so that a window
// hidden or destroyed while active hands the activation back there, as a closing pop-up does.
#pragma once

#include "platform/win32_window.h"

namespace vornplatform {

// hwnd became active while from was (null: nothing of ours was active).
void noteActivation(HWND hwnd, HWND from);
// The window to activate when hwnd, active, goes: the nearest window up its chain of
// activations that is still shown, not minimised and enabled; null when there is none.
HWND activationHeir(HWND hwnd);
// hwnd is gone: the windows activated from it hand the activation on to its own source.
void forgetActivationOf(HWND hwnd);

}  // namespace vornplatform
