// Children are kept in the order they were created; each one unlinks itself when it detaches.
#include "lib/Composite.h"

#include "lib/RootWindow.h"

Composite::Composite(const char* name)
    : Window(name), firstChild(nullptr), lastChild(nullptr), childCount(0), resizeLocked(0) {}

Composite::~Composite() {
  // The subclass parts are gone already, so the children must not report back to this
  // object: cut them loose first. Their platform windows go with this one's.
  Window* child = firstChild;
  while (child) {
    Window* next = child->nextWindow;
    child->parent = nullptr;
    child->nextWindow = nullptr;
    child->previousWindow = nullptr;
    child = next;
  }
  firstChild = nullptr;
  lastChild = nullptr;
  childCount = 0;
}

HWND Composite::getHwnd() {
  if (hwnd) return hwnd;
  return parent ? parent->getHwnd() : nullptr;
}

bool Composite::onDestroy() {
  destroyChildren();
  return Window::onDestroy();
}

bool Composite::onChar(int) {
  if (firstChild) firstChild->setFocus();
  return false;
}

bool Composite::onKey(int, bool) {
  if (firstChild) firstChild->setFocus();
  return false;
}

void Composite::create() {
  HWND parentHandle = parent ? parent->getHwnd() : nullptr;
  hwnd = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOTIFY, 10, 10, 0,
                         0, parentHandle, nullptr, getModuleInstance(), nullptr);
}

bool Composite::onChildVisibility(Window*) { return false; }

void Composite::destroyChildren() {
  Window* child = firstChild;
  while (child) {
    Window* next = child->nextSibling();
    child->destroy();
    child = next;
  }
  firstChild = nullptr;
  lastChild = nullptr;
  childCount = 0;
}

Window* Composite::findChild(HWND handle) {
  for (Window* child = firstChild; child; child = child->nextSibling()) {
    if (child->getHwnd() == handle) return child;
  }
  return nullptr;
}

Window* Composite::childAt(int index) {
  Window* child = firstChild;
  for (int i = 0; child && i < index; ++i) child = child->nextSibling();
  return index < 0 ? nullptr : child;
}

// Walks in from both ends at once, so windows near the end (the newest tabs, which go first
// when a strip is emptied) are found as fast as those near the start.
int Composite::indexOf(Window* child) {
  if (!child || child->parent != this) return -1;
  Window* front = firstChild;
  Window* back = lastChild;
  for (int steps = 0; front && back; ++steps) {
    if (front == child) return steps;
    if (back == child) return childCount - 1 - steps;
    front = front->nextSibling();
    back = back->previousSibling();
  }
  return -1;
}
