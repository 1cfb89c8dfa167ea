// A text stream written to a log file that starts with a short header (name, creation time).
// Each client keeps one for its traffic and events.
#pragma once

#include <cstdio>
#include <string>

#include "lib/TextStream.h"

class FileLog : public TextStream {
 public:
  // Bytes one file may take (header included); a busy or hostile server would otherwise fill
  // the disk. A full file is set aside as "<name>.old" (replacing the one before) and a new one
  // starts, so the newest lines, the drops and errors among them, are always kept.
  static constexpr long kSizeLimit = 16L * 1024 * 1024;

  // size is the stream's buffer size (see TextStream).
  FileLog(const char* fileName, int size, long sizeLimit = kSizeLimit);
  ~FileLog() override;

  // Creates (or empties) the file, removes its ".old" and writes the header. An already open
  // file is closed first. A file that cannot be opened leaves the log closed; writes are then
  // dropped.
  virtual void open(const char* fileName);

 protected:
  void write(const char* text) override;

 private:
  void close();
  // Creates (or empties) the file under the log's name and writes the header straight to it:
  // the stream's buffer may still hold text being written.
  void startFile();
  // Sets the full file aside and starts a new one; true when that cut a line short.
  bool turnOver();
  void put(const char* text, long length);

  std::string fileName_;
  FILE* file_ = nullptr;
  long sizeLimit_;
  long written_ = 0;
  char lastByte_ = '\n';
};
