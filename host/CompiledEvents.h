// The events of one events-file text compiled once: shared read-only by every event list
// loaded from that text, each of which matches with its own copy of the per-match state.
#pragma once

#include <string>
#include <vector>

#include "lib/BigramSketch.h"
#include "lib/RegExpr.h"
#include "lib/RegExprPrefilter.h"

class EventConsole;

struct CompiledEvent {
  char* name = nullptr;
  char* pattern = nullptr;     // the compiled expression points into it
  RegExpr regExpr;             // never matched itself: lists match with copies of it
  RegExprPrefilter prefilter;  // skips lines the pattern cannot match
  BigramSketch::Probe probe;   // the prefilter's literal, tested against the line's sketch
};

class CompiledEvents {
 public:
  CompiledEvents() = default;
  ~CompiledEvents();
  CompiledEvents(const CompiledEvents&) = delete;
  CompiledEvents& operator=(const CompiledEvents&) = delete;

  // What the events may take in all: their compiled form, and the copy of it that a list
  // matches with.
  static constexpr long kMaxBytes = 128L * 1024 * 1024;

  // Compiles and appends the event; a refused pattern is reported on console (when not null)
  // and adds nothing. An event that would take the events past kMaxBytes adds nothing and
  // makes full() true, without a report: the caller says what it left out.
  bool add(const char* name, const char* pattern, EventConsole* console);
  bool full() const { return full_; }
  // The bytes the events take, as kMaxBytes counts them.
  long bytes() const { return bytes_; }
  int count() const { return static_cast<int>(events_.size()); }
  const CompiledEvent* at(int index) const { return events_[static_cast<size_t>(index)]; }

  // What the load of the file said on the console and answered, so that every later list
  // loaded from the same text hears the same.
  struct Report {
    bool color;  // a colour change (red, green, blue) or a text
    int red, green, blue;
    std::string text;
  };
  std::vector<Report> reports;
  bool loaded = false;
  // The definitions' text the load built, the variables' and the events': only what its bounds
  // keep is ever built, however often a file names a long variable.
  long expandedBytes = 0;
  void replayReports(EventConsole* console) const;

 private:
  static long bytesOf(const CompiledEvent& event);
  static void destroy(CompiledEvent* event);

  std::vector<CompiledEvent*> events_;
  long bytes_ = 0;
  bool full_ = false;
};
