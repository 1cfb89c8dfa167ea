// A text stream written to a log file that starts with a short header (name, creation time).
// Each client keeps one for its traffic and events.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "lib/TextStream.h"

class FileLog : public TextStream {
 public:
  // Bytes one file may take (header included); a busy or hostile server would otherwise fill
  // the disk. A full file is set aside as "<name>.old" (replacing the one before) and a new one
  // starts, so the newest lines, the drops and errors among them, are always kept. A full file
  // that cannot be set aside is kept as it is: one last line says why, and logging stops.
  static constexpr long kSizeLimit = 16L * 1024 * 1024;

  // size is the stream's buffer size (see TextStream).
  FileLog(const char* fileName, int size, long sizeLimit = kSizeLimit);
  ~FileLog() override;

  // Creates (or empties) the file, removes its ".old" and writes the header. An already open
  // file is closed first. A file that cannot be opened leaves the log closed; writes are then
  // dropped.
  virtual void open(const char* fileName);

  // Called once with that last line (no line end) when the log stops at its bound.
  void setStopReport(std::function<void(const char* why)> report) {
    stopReport_ = std::move(report);
  }

 protected:
  void write(const char* text) override;

 private:
  void close();
  // Creates (or empties) the file under the log's name and writes the header straight to it:
  // the stream's buffer may still hold text being written.
  void startFile();
  // Sets the full file aside and starts a new one (or stops); true when that cut a line short.
  bool turnOver();
  // Renames the closed file to "<name>.old"; empty when done, else what stood in the way.
  std::string setAside();
  // Appends the last line, saying why, to the full file and stops writing.
  void stopAtBound(const std::string& failure);
  void put(const char* text, long length);

  std::string fileName_;
  FILE* file_ = nullptr;
  long sizeLimit_;
  long written_ = 0;
  char lastByte_ = '\n';
  std::function<void(const char*)> stopReport_;
};
