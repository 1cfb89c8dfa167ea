// Log files: the header, the file behind the stream's writes and its turn-over when full.
#include "lib/FileLog.h"

#include <cstring>
#include <ctime>

#include "platform/win32.h"

namespace {

std::string oldName(const std::string& fileName) { return fileName + ".old"; }

}  // namespace

FileLog::FileLog(const char* fileName, int size, long sizeLimit)
    : TextStream(size), sizeLimit_(sizeLimit) {
  open(fileName);
}

FileLog::~FileLog() { close(); }

void FileLog::open(const char* fileName) {
  // A line left open belongs to the old file (or to none), never to the new header.
  endLine();
  close();
  if (!fileName) return;
  fileName_ = fileName;
  DeleteFileA(oldName(fileName_).c_str());
  startFile();
}

void FileLog::startFile() {
  file_ = fopenPath(fileName_.c_str(), "w");
  written_ = 0;
  lastByte_ = '\n';
  if (!file_) return;

  char date[16] = "";
  char time[16] = "";
  std::time_t now = std::time(nullptr);
  if (const std::tm* local = std::localtime(&now)) {
    std::strftime(date, sizeof date, "%m/%d/%y", local);
    std::strftime(time, sizeof time, "%H:%M:%S", local);
  }
  const std::string header = "Log File : " + fileName_ + "\nCreated the " + date + ", at " + time +
                             "\n" + std::string(61, '-') + "\n\n";
  put(header.c_str(), static_cast<long>(header.size()));
}

void FileLog::write(const char* text) {
  if (!file_) return;
  long length = static_cast<long>(std::strlen(text));
  if (length == 0) return;
  if (length > sizeLimit_ - written_) {
    // The line cut short was ended in the old file; its own line end is not repeated.
    if (turnOver() && text[0] == '\n') {
      ++text;
      --length;
    }
    if (!file_ || length == 0) return;
  }
  put(text, length);
}

bool FileLog::turnOver() {
  const bool cut = lastByte_ != '\n';
  if (cut) std::fputs("\n", file_);
  close();
  const std::string old = oldName(fileName_);
  DeleteFileA(old.c_str());
  MoveFileA(fileName_.c_str(), old.c_str());
  startFile();
  return cut;
}

// The length is known: fwrite takes the bytes as they are, where fputs would measure them again.
void FileLog::put(const char* text, long length) {
  std::fwrite(text, 1, static_cast<size_t>(length), file_);
  written_ += length;
  lastByte_ = text[length - 1];
}

void FileLog::close() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
}
