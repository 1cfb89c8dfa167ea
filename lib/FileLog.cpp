// Log files: the header, the file behind the stream's writes and its turn-over when full.
#include "lib/FileLog.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/win32.h"

namespace {

std::string oldName(const std::string& fileName) { return fileName + ".old"; }

// Why a file call failed, from its error code.
std::string causeOf(DWORD code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:
      return "access denied";
    case ERROR_ALREADY_EXISTS:
      return "the name is taken";
    case ERROR_PATH_NOT_FOUND:
      return "no such folder";
    case ERROR_DISK_FULL:
      return "the disk is full";
    case ERROR_SHARING_VIOLATION:
      return "the file is in use";
    default:
      return "error " + std::to_string(code);
  }
}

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
  std::string failure = setAside();
  if (failure.empty()) {
    startFile();
    if (file_) return cut;
    failure = "cannot create " + fileName_ + " (" + std::strerror(errno) + ")";
    // The full file goes back under its name, to be kept there.
    MoveFileA(oldName(fileName_).c_str(), fileName_.c_str());
  }
  stopAtBound(failure);
  return cut;
}

std::string FileLog::setAside() {
  const std::string old = oldName(fileName_);
  if (!DeleteFileA(old.c_str())) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND) return "cannot remove " + old + " (" + causeOf(code) + ")";
  }
  // A file removed meanwhile leaves nothing to keep: a new one simply starts.
  if (MoveFileA(fileName_.c_str(), old.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND)
    return "";
  return "cannot rename " + fileName_ + " to " + old + " (" + causeOf(GetLastError()) + ")";
}

// The file is not emptied: what it holds may be all that is left of what happened.
void FileLog::stopAtBound(const std::string& failure) {
  const std::string why = "The log is full and cannot turn over: " + failure + ". Logging stopped.";
  file_ = fopenPath(fileName_.c_str(), "a");
  if (file_) {
    std::fputs((why + "\n").c_str(), file_);
    close();
  }
  if (stopReport_) stopReport_(why.c_str());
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
