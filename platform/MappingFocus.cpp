// On X11 a window mapped with the user time 0 is not given the keyboard (Qt writes that for a
// window that shows without activating). When the focused window goes, the window manager hands
// the keyboard only to windows the task bar lists: a window that refuses it is left out of the
// task bar for as long as it shows.
#include "platform/MappingFocus.h"

#include <QWidget>
#include <QWindow>

#include "platform/FrameExtents.h"

namespace vornplatform {

void prepareMapping(QWidget* frame, MappingFocus focus) {
  bool activating = focus == MappingFocus::Takes;
  // Qt reads the attribute as it makes the native window, and the window's property after that.
  frame->setAttribute(Qt::WA_ShowWithoutActivating, !activating);
  if (QWindow* window = frame->windowHandle())
    window->setProperty("_q_showWithoutActivating", !activating);
  if (focus == MappingFocus::Refuses) leaveOutOfTaskBar(frame);
}

}  // namespace vornplatform
