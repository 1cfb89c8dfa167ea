// The events-file loader: a "[VARS]" section of reusable pattern pieces, then an "[EVENTS]"
// section of event definitions, each line "name = item + item ..." (quoted text or variable).
#include "host/EventsFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/CompiledEvents.h"
#include "host/EventConsole.h"
#include "host/EventList.h"
#include "lib/String.h"
#include "platform/win32_files.h"

namespace {

// Variables of one load, found by name in a constant time however many there are: names and
// texts sit one after the other in one block, an open-addressed index points at them and keeps
// each name's hash, so that neither a probe nor a growth reads the block but for a likely match.
class VariableTable {
 public:
  // The variable's text and its length, valid until the next add; null when unknown.
  const char* find(const char* name, int* length = nullptr) const {
    if (slots_.empty()) return nullptr;
    uint32_t hash = hashOf(name);
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask; slots_[i]; i = (i + 1) & mask) {
      if (hashIn(slots_[i]) != hash) continue;
      const char* entry = block_.data() + offsetIn(slots_[i]);
      if (std::strcmp(entry, name) != 0) continue;
      int stored = 0;
      const char* text = readLength(entry + std::strlen(entry) + 1, &stored);
      if (length) *length = stored;
      return text;
    }
    return nullptr;
  }

  // Adds a name that find does not know. An entry is the name, the text's length (so that a
  // definition's size is known before it is built) and the text.
  void add(const char* name, const char* text, int length) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    uint64_t offset = block_.size();
    block_.append(name).push_back('\0');
    appendLength(length);
    block_.append(text, static_cast<size_t>(length));
    place(static_cast<uint64_t>(hashOf(name)) << 32 | (offset + 1));
  }

 private:
  // A length takes seven bits a byte, the low ones first, each byte but the last above 127:
  // most texts are short, and the table of a file of millions of them stays as small.
  void appendLength(int length) {
    for (; length > 127; length >>= 7) block_.push_back(static_cast<char>(128 | (length & 127)));
    block_.push_back(static_cast<char>(length));
  }
  static const char* readLength(const char* at, int* length) {
    *length = 0;
    for (int shift = 0;; shift += 7) {
      unsigned char byte = static_cast<unsigned char>(*at++);
      *length |= (byte & 127) << shift;
      if (byte < 128) return at;
    }
  }

  static uint32_t hashOf(const char* name) {
    uint64_t hash = 14695981039346656037ull;
    for (; *name; ++name) hash = (hash ^ static_cast<unsigned char>(*name)) * 1099511628211ull;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    return static_cast<uint32_t>(hash ^ (hash >> 33));
  }

  // A slot holds the name's hash and 1 + the entry's offset in the block; 0 is a free slot.
  static uint32_t hashIn(uint64_t slot) { return static_cast<uint32_t>(slot >> 32); }
  static size_t offsetIn(uint64_t slot) { return static_cast<size_t>(slot & 0xffffffffu) - 1; }

  void place(uint64_t slot) {
    size_t mask = slots_.size() - 1;
    size_t i = hashIn(slot) & mask;
    while (slots_[i]) i = (i + 1) & mask;
    slots_[i] = slot;
    ++count_;
  }

  void grow() {
    std::vector<uint64_t> old(slots_.empty() ? 16 : slots_.size() * 2, 0);
    old.swap(slots_);
    count_ = 0;
    for (uint64_t slot : old)
      if (slot) place(slot);
  }

  std::string block_;
  std::vector<uint64_t> slots_;
  size_t count_ = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool startsWithIgnoringCase(const char* line, const char* prefix) {
  for (; *prefix; ++line, ++prefix)
    if (std::toupper(static_cast<unsigned char>(*line)) != static_cast<unsigned char>(*prefix))
      return false;
  return true;
}

const char* skipBlanks(const char* p) {
  while (isBlank(*p)) ++p;
  return p;
}

void reportFileError(EventConsole* console, const char* fmt, const char* path) {
  if (!console) return;
  console->printColored(128, 0, 0, "Event File Error : ");
  console->printColored(0, 0, 0, fmt, path);
}

enum class ParseResult { Nothing, Definition, Fault };

// Variables can double each other's text line after line; these bounds keep a small hostile
// file from taking gigabytes. One definition's text, everything one load keeps, and the file.
const int kMaxDefinitionLength = 65536;
const long kMaxLoadLength = 16L * 1024 * 1024;
const size_t kMaxFileLength = 16u * 1024 * 1024;
// Faults shown for one load: each takes several console lines, and a file of nothing but
// faults would hold the program for minutes printing them.
const int kMaxReports = 100;

// Parses a file's text (already read) into compiled events.
class EventsFileParser {
 public:
  EventsFileParser(CompiledEvents& events, EventConsole* console, const char* path,
                   const std::string& text)
      : events_(events), console_(console), path_(path), text_(text) {}

  // Whether the text starts with a section header; its definitions are in events_ either way.
  bool parse();

 private:
  // The next line as fgets would give it from the file: at most 4095 bytes, its line feed
  // included; false at the end of the text.
  bool nextLine();
  void parseLines();
  void handleDefinition();
  ParseResult parseDefinition();
  // Reads one item at p into pieces_; returns where it ends, or null after a report.
  const char* parseItem(const char* p);
  // Adds a piece unless the definition grows past its bound (then reports, false).
  bool addPiece(const char* text, int length);
  // Joins the pieces into data_, which it returns.
  const char* buildData();
  void reportLine(const char* message);
  // Whether one more fault may still be shown; counts the ones that may not.
  bool mayReport();
  void reportUnshown();
  void reportFile(const char* fmt);
  void reportLeftOut();

  CompiledEvents& events_;
  EventConsole* console_;
  const char* path_;
  const std::string& text_;
  size_t at_ = 0;
  char line_[4096];
  long lineNumber_ = 0;      // of the line in line_, counting the file's lines from 1
  long nextLineNumber_ = 1;  // of the line the next read starts in
  bool stopped_ = false;     // the events filled their bound: the rest is left out
  int reported_ = 0;         // faults shown
  long unshown_ = 0;         // faults past kMaxReports
  bool inEvents_ = false;
  VariableTable variables_;
  String name_;
  String item_;  // the variable an item names
  // The definition's items, its length told by them before any of it is built: a definition
  // that a bound refuses costs its line's reading and no more.
  struct Piece {
    const char* text;
    int length;
  };
  std::vector<Piece> pieces_;
  int dataLength_ = 0;
  std::string data_;
  long kept_ = 0;  // text of the variables and events stored so far
};

void EventsFileParser::reportFile(const char* fmt) { reportFileError(console_, fmt, path_); }

bool EventsFileParser::mayReport() {
  if (reported_ < kMaxReports) {
    ++reported_;
    return true;
  }
  ++unshown_;
  return false;
}

void EventsFileParser::reportUnshown() {
  if (!unshown_) return;
  std::string message = std::string(path_) + " : " + std::to_string(unshown_) +
                        " more faulty lines are not shown.\n";
  reportFileError(console_, "%s", message.c_str());
}

void EventsFileParser::reportLine(const char* message) {
  if (!console_ || !mayReport()) return;
  console_->printColored(128, 0, 0, "Event File Error : %s (file : %s) :\n", message, path_);
  console_->printColored(64, 64, 64, " -> %s", line_);
  console_->setColor(0, 0, 0);
  console_->print("The syntax is : \"<name> = <data>\"\n");
  console_->print(" <name> must be alphanumeric.\n");
  console_->print(" <data> is an sum (using '+') of <item> used to define a regular expression\n");
  console_->print(" <item> is either a string (eg : \"...\") either a variable name\n");
  console_->print("Example : topic = nev + \"([^ ]+):(nick) tells you ?: (.*):(text)$\"\n");
}

// The compiled events' bound is reached: this line's event and every line after it are left.
void EventsFileParser::reportLeftOut() {
  stopped_ = true;
  std::string message = std::string(path_) + " compiles to more than " +
                        std::to_string(CompiledEvents::kMaxBytes / (1024 * 1024)) +
                        " MB : the events from line " + std::to_string(lineNumber_) +
                        " on are left out.\n";
  reportFileError(console_, "%s", message.c_str());
}

bool EventsFileParser::nextLine() {
  if (at_ >= text_.size()) return false;
  size_t length = std::min(text_.size() - at_, sizeof line_ - 1);
  const void* feed = std::memchr(text_.data() + at_, '\n', length);
  if (feed) length = static_cast<size_t>(static_cast<const char*>(feed) - (text_.data() + at_)) + 1;
  std::memcpy(line_, text_.data() + at_, length);
  line_[length] = '\0';
  at_ += length;
  lineNumber_ = nextLineNumber_;
  if (feed) ++nextLineNumber_;
  return true;
}

bool EventsFileParser::parse() {
  if (!nextLine()) return false;
  if (startsWithIgnoringCase(line_, "[EVENTS]")) {
    inEvents_ = true;
  } else if (!startsWithIgnoringCase(line_, "[VARS]")) {
    reportFile("%s is not a events file.\n");
    return false;
  }
  parseLines();
  reportUnshown();
  return true;
}

void EventsFileParser::parseLines() {
  while (!stopped_ && nextLine()) {
    if (!inEvents_ && startsWithIgnoringCase(line_, "[EVENTS]")) {
      inEvents_ = true;
      continue;
    }
    if (parseDefinition() == ParseResult::Definition) handleDefinition();
  }
}

void EventsFileParser::handleDefinition() {
  if (kept_ + dataLength_ > kMaxLoadLength) {
    reportLine("Too many definitions : the file's expanded text passes 16 MB");
    return;
  }
  kept_ += dataLength_;
  if (inEvents_) {
    // A refused pattern is a shown fault while faults may still be shown.
    bool show = console_ && reported_ < kMaxReports;
    if (!events_.add(name_.text(), buildData(), show ? console_ : nullptr)) {
      if (events_.full())
        reportLeftOut();
      else if (console_)
        mayReport();
    }
  } else if (variables_.find(name_.text())) {
    String message("Variable '");
    message.append(name_).append("' : redifinition");
    reportLine(message.text());
  } else {
    variables_.add(name_.text(), buildData(), dataLength_);
  }
}

const char* EventsFileParser::buildData() {
  data_.clear();
  data_.reserve(static_cast<size_t>(dataLength_));
  for (const Piece& piece : pieces_) data_.append(piece.text, static_cast<size_t>(piece.length));
  events_.expandedBytes += dataLength_;
  return data_.c_str();
}

ParseResult EventsFileParser::parseDefinition() {
  const char* p = skipBlanks(line_);
  if (*p == '\n' || *p == ';' || (p[0] == '/' && p[1] == '/')) return ParseResult::Nothing;
  const char* nameStart = p;
  while (isNameChar(*p)) ++p;
  name_.assign(nameStart, static_cast<int>(p - nameStart));
  p = skipBlanks(p);
  if (*p != '=') {
    reportLine("Invalid line, '=' not found");
    return ParseResult::Fault;
  }
  pieces_.clear();
  dataLength_ = 0;
  do {
    p = parseItem(skipBlanks(p + 1));
    if (!p) return ParseResult::Fault;
    p = skipBlanks(p);
  } while (*p == '+');
  if (*p != '\n') {
    reportLine("Invalid line ... Missing '+' or <eol>");
    return ParseResult::Fault;
  }
  return ParseResult::Definition;
}

const char* EventsFileParser::parseItem(const char* p) {
  if (*p == '"') {
    const char* start = ++p;
    bool escaped = false;
    for (; *p && (escaped || *p != '"'); ++p) escaped = !escaped && *p == '/';
    if (!*p) {
      reportLine("End of string not found !");
      return nullptr;
    }
    return addPiece(start, static_cast<int>(p - start)) ? p + 1 : nullptr;
  }
  const char* start = p;
  while (isNameChar(*p)) ++p;
  item_.assign(start, static_cast<int>(p - start));
  int length = 0;
  const char* text = variables_.find(item_.text(), &length);
  if (!text) {
    String message("Unknown variable '");
    message.append(item_).append("'");
    reportLine(message.text());
    return nullptr;
  }
  return addPiece(text, length) ? p : nullptr;
}

bool EventsFileParser::addPiece(const char* text, int length) {
  if (dataLength_ + length > kMaxDefinitionLength) {
    String message("Definition '");
    message.append(name_).append("' : too long (more than 65536 characters)");
    reportLine(message.text());
    return false;
  }
  pieces_.push_back({text, length});
  dataLength_ += length;
  return true;
}

// Passes the load's reports on and keeps them for the lists that later share the compile; a
// load that says too much is not kept (every list then compiles it again).
class ReportKeeper : public EventConsole {
 public:
  ReportKeeper(EventConsole* to, CompiledEvents& events) : to_(to), events_(events) {}
  void setColor(int red, int green, int blue) override {
    if (to_) to_->setColor(red, green, blue);
    keep({true, red, green, blue, std::string()});
  }
  void print(const char* text) override {
    if (to_) to_->print(text);
    keep({false, 0, 0, 0, text ? text : ""});
  }
  bool overflowed() const { return kept_ > kMaxKept; }

 private:
  static constexpr size_t kMaxKept = 1024 * 1024;
  void keep(CompiledEvents::Report report) {
    if (overflowed()) return;
    kept_ += report.text.size() + 16;
    events_.reports.push_back(std::move(report));
  }
  EventConsole* to_;
  CompiledEvents& events_;
  size_t kept_ = 0;
};

// One compile per events file, while some list uses it: the file's path and its whole text
// are the key, so a changed file is compiled again and the old compile lives on with the lists
// that still use it.
class EventsFileCache {
 public:
  std::shared_ptr<const CompiledEvents> compiled(const char* path, const std::string& text,
                                                 EventConsole* console) {
    std::lock_guard<std::mutex> guard(lock_);
    dropUnused();
    for (const Entry& entry : entries_) {
      if (entry.path != path || entry.text != text) continue;
      std::shared_ptr<const CompiledEvents> shared = entry.compiled.lock();
      if (!shared) continue;
      shared->replayReports(console);
      return shared;
    }
    auto made = std::make_shared<CompiledEvents>();
    ReportKeeper recorder(console, *made);
    EventsFileParser parser(*made, console ? &recorder : nullptr, path, text);
    made->loaded = parser.parse();
    if (console == nullptr || !recorder.overflowed()) entries_.push_back({path, text, made});
    return made;
  }

  static EventsFileCache& instance() {
    static auto* cache = new EventsFileCache;  // never destroyed: lists may outlive statics
    return *cache;
  }

 private:
  struct Entry {
    std::string path;
    std::string text;
    std::weak_ptr<const CompiledEvents> compiled;
  };
  void dropUnused() {
    for (size_t i = 0; i < entries_.size();) {
      if (entries_[i].compiled.expired()) {
        entries_[i] = std::move(entries_.back());
        entries_.pop_back();
      } else {
        ++i;
      }
    }
  }
  std::mutex lock_;
  std::vector<Entry> entries_;
};

// The file's text as text mode reads it (CR LF as LF); false when it cannot be opened. Text
// past the bound is left unread, with a report.
bool readEventsText(const char* path, std::string* text, EventConsole* console) {
  FILE* file = fopenPath(path, "r");
  if (!file) return false;
  char block[65536];
  size_t got = 0;
  while (text->size() <= kMaxFileLength && (got = std::fread(block, 1, sizeof block, file)) > 0)
    text->append(block, got);
  std::fclose(file);
  if (text->size() > kMaxFileLength) {
    text->resize(kMaxFileLength);
    reportFileError(console, "%s is bigger than 16 MB : the rest is ignored.\n", path);
  }
  return true;
}

}  // namespace

bool loadEventsFile(EventList& list, const char* path) {
  if (!path) path = "";
  // Held for the whole load, so that no match sees a list half replaced.
  list.enter();
  std::string text;
  bool loaded = false;
  if (!readEventsText(path, &text, list.console())) {
    reportFileError(list.console(), "Can't open %s.\n", path);
  } else if (text.empty()) {
    reportFileError(list.console(), "Empty file (%s).\n", path);
  } else {
    std::shared_ptr<const CompiledEvents> compiled =
        EventsFileCache::instance().compiled(path, text, list.console());
    loaded = compiled->loaded;
    list.adopt(std::move(compiled));
  }
  list.leave();
  return loaded;
}
