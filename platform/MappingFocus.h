// What the window manager hears as a top-level window of ours is mapped: whether it takes the
// keyboard now, and whether the window manager may hand it the keyboard later on its own.
#pragma once

class QWidget;

namespace vornplatform {

enum class MappingFocus {
  Takes,    // takes the keyboard as it shows
  Leaves,   // leaves the keyboard where it is (with another program)
  Refuses,  // shown without activation: takes the keyboard only from a click
};

// Told before the frame is mapped; the frame gets its native window for it when it refuses.
// A click gives any window the keyboard.
void prepareMapping(QWidget* frame, MappingFocus focus);

}  // namespace vornplatform
