// The cost of loading the heaviest events files accepted: 16 MB files of each shape that makes
// the compiled form big or its building slow (many tiny events, anchored ones, alternations,
// saves, groups, nesting, repeats, back-references, one-byte elements, distinct classes, many
// variables, nothing but faults, short lines that each name a 63 KB variable) are written to a
// folder of the bench's own, then each is loaded in a fresh process, which reports the load's
// time and the memory it took (peak resident size, and its growth over the start's).
//   EventsFileLoadBench              every shape
//   EventsFileLoadBench -s SHAPE     that shape only
//   EventsFileLoadBench FILE...      those files
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/ProcessMemory.h"
#include "host/EventConsole.h"
#include "host/EventList.h"
#include "host/EventsFile.h"

namespace {

const size_t kFileBound = 16u * 1024 * 1024;
const size_t kLineBound = 4000;

// Counts the load's console lines and keeps the first few error lines to show.
class CountingConsole : public EventConsole {
 public:
  void setColor(int, int, int) override {}
  void print(const char* text) override {
    ++prints;
    if (shown < 3 && (inError || std::strncmp(text, "Event File Error", 16) == 0)) {
      errors += text;
      if (inError) ++shown;
      inError = !inError;
    }
  }
  bool inError = false;
  long prints = 0;
  int shown = 0;
  std::string errors;
};

// The text, then one line per call of line until the file reaches the bound.
std::string filled(std::string text, const std::function<std::string(long)>& line) {
  for (long i = 0;; ++i) {
    std::string next = line(i);
    if (text.size() + next.size() > kFileBound) return text;
    text += next;
  }
}

// One event definition line per call of line until the file reaches the bound.
std::string eventsOf(const std::function<std::string(long)>& line) {
  return filled("[EVENTS]\n", line);
}

std::string repeated(const std::string& unit, const std::string& last) {
  std::string pattern;
  while (pattern.size() + unit.size() + last.size() < kLineBound) pattern += unit;
  return "=\"" + pattern + last + "\"\n";
}

// A class of three bytes that no other class of the same number shares.
std::string distinctClass(long n) {
  const char* alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string result = "[";
  for (int k = 0; k < 3; ++k, n /= 62) result += alphabet[n % 62];
  return result + "]";
}

// Events of 64 KB each, made of 16 variables of 4 KB of distinct classes.
std::string longClassPatterns() {
  std::string text = "[VARS]\n";
  long n = 0;
  for (int v = 0; v < 16; ++v) {
    std::string pattern;
    while (pattern.size() + 5 < kLineBound) pattern += distinctClass(n++);
    text += "v" + std::to_string(v) + "=\"" + pattern + "\"\n";
  }
  text += "[EVENTS]\n";
  std::string items = "v0";
  for (int v = 1; v < 16; ++v) items += "+v" + std::to_string(v);
  for (int e = 0; e < 300; ++e) text += "=" + items + "\n";
  return text;
}

// A 63 KB variable "ZB" (of 4032-byte pieces), the text after, then the lines of line (i)
// until the bound: short lines that each name a variable of 63 KB.
std::string namingWideVariable(const char* after, const std::function<std::string(long)>& line) {
  std::string items = "v";
  for (int k = 1; k < 16; ++k) items += "+v";
  return filled("[VARS]\nv=\"" + std::string(4032, 'a') + "\"\nZB=" + items + "\n" + after, line);
}

struct Shape {
  const char* name;
  std::function<std::string()> make;
};

std::vector<Shape> shapes() {
  return {
      {"tiny-events", [] { return eventsOf([](long) { return std::string("=\"a\"\n"); }); }},
      {"alternatives", [] { return eventsOf([](long) { return repeated("a|", "a"); }); }},
      {"saves", [] { return eventsOf([](long) { return repeated("(a)", ""); }); }},
      {"groups", [] { return eventsOf([](long) { return repeated("{a}", ""); }); }},
      {"anchored-tiny", [] { return eventsOf([](long) { return std::string("=\"^.\"\n"); }); }},
      {"anchored-lf", [] { return eventsOf([](long) { return std::string("=\"^/n\"\n"); }); }},
      {"nesting", [] {
         return eventsOf([](long) { return "=\"" + std::string(1999, '{') + "a" + std::string(1999, '}') + "\"\n"; });
       }},
      {"backrefs", [] { return eventsOf([](long) { return repeated("%0", "(a)"); }); }},
      {"repeats", [] { return eventsOf([](long) { return repeated("a*", ""); }); }},
      {"dots", [] { return eventsOf([](long) { return repeated(".", ""); }); }},
      {"classes", [] {
         return eventsOf([](long i) {
           std::string pattern;
           for (long n = i * 800; pattern.size() + 5 < kLineBound; ++n) pattern += distinctClass(n);
           return "=\"" + pattern + "\"\n";
         });
       }},
      {"long-classes", longClassPatterns},
      {"many-variables", [] {
         std::string text = eventsOf([](long i) { return "v" + std::to_string(i) + "=\"a\"\n"; });
         text.replace(0, 9, "[VARS]\n\n\n");
         return text;
       }},
      {"faulty-lines", [] { return eventsOf([](long) { return std::string("x\n"); }); }},
      {"wide-variable", [] {
         return namingWideVariable("[EVENTS]\n", [](long) { return std::string("e=ZB\n"); });
       }},
      {"redefinitions", [] {
         return namingWideVariable("", [](long) { return std::string("ZB=ZB\n"); });
       }},
      {"variable-chain", [] {
         // c1 names c0 (ZB), c2 names c1 ... c250 names c249, then new ones name those again.
         return namingWideVariable("c0=ZB\n", [](long i) {
           return "c" + std::to_string(i + 1) + "=c" + std::to_string(i % 250) + "\n";
         });
       }},
      {"too-long", [] {
         return namingWideVariable("[EVENTS]\n", [](long) { return std::string("e=ZB+ZB\n"); });
       }},
  };
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Loads one file in this process and prints one line of figures.
int loadOne(const char* path, const char* name) {
  CountingConsole console;
  long before = statusField("VmRSS:");
  double loadMs = 0, freeMs = 0;
  int events = 0;
  {
    EventList list(&console);
    auto start = std::chrono::steady_clock::now();
    loadEventsFile(list, path);
    loadMs = millisecondsSince(start);
    events = list.count();
    EventRecord data;
    list.match("a line that the events file may match\n", data);
    start = std::chrono::steady_clock::now();
    list.clear();
    freeMs = millisecondsSince(start);
  }
  long peak = statusField("VmHWM:");
  std::printf("%-14s events %8d  load %9.1f ms  free %8.1f ms  peak %7.1f MB (%7.1f MB over start)"
              "  console lines %ld\n",
              name, events, loadMs, freeMs, peak / 1024.0, (peak - before) / 1024.0,
              console.prints);
  if (!console.errors.empty()) std::printf("    %s", console.errors.c_str());
  std::fflush(stdout);
  return 0;
}

// Runs the load in a fresh process, so that each file's peak is its own.
void loadInChild(const std::string& path, const std::string& name) {
  pid_t child = fork();
  if (child == 0) {
    execl("/proc/self/exe", "EventsFileLoadBench", "--one", path.c_str(), name.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--one") == 0) return loadOne(argv[2], argv[3]);
  const char* only = argc == 3 && std::strcmp(argv[1], "-s") == 0 ? argv[2] : nullptr;
  if (argc > 1 && !only) {
    for (int i = 1; i < argc; ++i) loadInChild(argv[i], argv[i]);
    return 0;
  }
  char folder[] = "/tmp/EventsFileLoadBench.XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("mkdtemp");
    return 1;
  }
  for (const Shape& shape : shapes()) {
    if (only && std::strcmp(only, shape.name) != 0) continue;
    std::string path = std::string(folder) + "/" + shape.name + ".evt";
    std::string text = shape.make();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) continue;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    loadInChild(path, shape.name);
    std::remove(path.c_str());
  }
  rmdir(folder);
  return 0;
}
