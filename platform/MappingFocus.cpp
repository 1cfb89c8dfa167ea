// On X11 a window mapped with the user time 0 is not given the keyboard (Qt writes that for a
// window that shows without activating). When the focused window goes, the window manager hands
// the keyboard only to windows the task bar lists: a window that refuses it is left out of the
// task bar for as long as it shows (the window manager drops the state when it is hidden).
#include "platform/MappingFocus.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

namespace vornplatform {
namespace {

xcb_connection_t* connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

bool holdsAtom(xcb_connection_t* c, xcb_window_t window, xcb_atom_t list, xcb_atom_t wanted) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, list, XCB_ATOM_ATOM, 0, 64), nullptr);
  bool found = false;
  if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
    auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    int count = xcb_get_property_value_length(reply) / 4;
    for (int i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  std::free(reply);
  return found;
}

// Qt adds its own states to those already set on a window it maps. Without a window manager
// the state stays from the last time: it is not added twice.
void leaveOutOfTaskBar(QWidget* frame) {
  xcb_connection_t* c = connection();
  if (!c) return;
  static const xcb_atom_t states = atomNamed(c, "_NET_WM_STATE");
  static const xcb_atom_t skip = atomNamed(c, "_NET_WM_STATE_SKIP_TASKBAR");
  auto window = static_cast<xcb_window_t>(frame->winId());
  if (holdsAtom(c, window, states, skip)) return;
  xcb_change_property(c, XCB_PROP_MODE_APPEND, window, states, XCB_ATOM_ATOM, 32, 1, &skip);
  xcb_flush(c);
}

}  // namespace

void prepareMapping(QWidget* frame, MappingFocus focus) {
  bool activating = focus == MappingFocus::Takes;
  // Qt reads the attribute as it makes the native window, and the window's property after that.
  frame->setAttribute(Qt::WA_ShowWithoutActivating, !activating);
  if (QWindow* window = frame->windowHandle())
    window->setProperty("_q_showWithoutActivating", !activating);
  if (focus == MappingFocus::Refuses) leaveOutOfTaskBar(frame);
}

}  // namespace vornplatform
