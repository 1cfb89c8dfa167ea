// The events of one events-file text compiled once, shared by the lists loaded from it.
#include "host/CompiledEvents.h"

#include <cstring>

#include "host/EventConsole.h"
#include "lib/RegExprProgram.h"
#include "lib/TextCopy.h"

namespace {

// A list's entry for the event, and the allocator's own share of the event's dozen blocks.
const long kEntryBytes = 384;

}  // namespace

CompiledEvents::~CompiledEvents() {
  for (CompiledEvent* event : events_) destroy(event);
}

void CompiledEvents::destroy(CompiledEvent* event) {
  freeRegExpr(event->regExpr);
  delete[] event->name;
  delete[] event->pattern;
  delete event;
}

// The compiled form, the texts, and the nodes and saves of the copy a list matches with.
long CompiledEvents::bytesOf(const CompiledEvent& event) {
  const RegExpr& re = event.regExpr;
  long compiled = regExprBytes(re);
  long program = re.program ? regexpr::programBytes(*re.program) : 0;
  return static_cast<long>(sizeof event) + static_cast<long>(std::strlen(event.name)) + 1 +
         static_cast<long>(std::strlen(event.pattern)) + 1 + compiled + (compiled - program) +
         kEntryBytes;
}

bool CompiledEvents::add(const char* name, const char* pattern, EventConsole* console) {
  if (full_) return false;
  CompiledEvent* event = new CompiledEvent;
  event->name = copyTextOrEmpty(name);
  event->pattern = copyTextOrEmpty(pattern);
  if (compileRegExpr(event->regExpr, event->pattern) != 1) {
    if (console) {
      console->printColored(128, 0, 0, "Event Error : Invalid regexpr !\n");
      console->printColored(0, 0, 0, "- Name  : %s\n", event->name);
      console->printColored(0, 0, 0, "- Event : %s\n", event->pattern);
      console->printColored(0, 0, 128, "=> %s\n\n", getRegExprError(event->regExpr));
    }
    destroy(event);
    return false;
  }
  long bytes = bytesOf(*event);
  if (bytes_ + bytes > kMaxBytes) {
    full_ = true;
    destroy(event);
    return false;
  }
  bytes_ += bytes;
  event->prefilter.build(event->regExpr);
  if (event->prefilter.active())
    event->probe =
        BigramSketch::probeFor(event->prefilter.literal(), event->prefilter.literalLength());
  events_.push_back(event);
  return true;
}

void CompiledEvents::replayReports(EventConsole* console) const {
  if (!console) return;
  for (const Report& report : reports) {
    if (report.color)
      console->setColor(report.red, report.green, report.blue);
    else
      console->print(report.text.c_str());
  }
}
