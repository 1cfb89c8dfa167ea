// Shows how far a client's running transfers are, in a tab of their own: the caption names the
// first one and its percentage, the page has one line per transfer (bytes, percent, rate).
// Updated in place; it adds no line to any pane, and goes when nothing runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"

class PlugsObject;
class Transfer;

class ProgressTab {
 public:
  explicit ProgressTab(PlugsObject& host) : host(host) {}
  ~ProgressTab() { hide(); }
  ProgressTab(const ProgressTab&) = delete;
  ProgressTab& operator=(const ProgressTab&) = delete;

  // Shows the transfers that pump now; none removes the tab.
  void show(const std::vector<const Transfer*>& running, int64_t nowMs);
  void hide();

  // One transfer's line: "a.bin to bob: 1.00 MB of 2.00 MB (50%), 512.00 KB/s".
  static std::string lineOf(const Transfer& transfer, int64_t nowMs);
  // The caption for the transfers shown.
  static std::string captionOf(const std::vector<const Transfer*>& running);

 private:
  PlugsObject& host;
  HWND tab = nullptr;
};
