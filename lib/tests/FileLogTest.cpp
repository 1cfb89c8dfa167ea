// Log files: the header, Win32-style names, reopening and files that cannot be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "lib/FileLog.h"
#include "platform/tests/TempFolder.h"

namespace {

// Whether text is the header for name (date and time as MM/DD/YY and HH:MM:SS) followed by
// exactly body.
bool holds(const std::string& text, const std::string& name, const std::string& body) {
  const std::regex meta(R"([.\\^$|()\[\]{}*+?])");
  return std::regex_match(
      text, std::regex("Log File : " + std::regex_replace(name, meta, R"(\$&)") +
                       "\n"
                       "Created the (0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])/[0-9]{2}, "
                       "at ([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\n" +
                       std::string(61, '-') + "\n\n" + std::regex_replace(body, meta, R"(\$&)")));
}

TEST(FileLogTest, HeaderLinesAndReopening) {
  TempFolder tmp;
  const std::filesystem::path oldCwd = std::filesystem::current_path();
  std::filesystem::current_path(tmp.path());
  {
    FileLog log(".\\missing\\x.log", 256);  // cannot be opened: writes are dropped
    log.beginSection("lost\n");
    log.open(".\\Client.log");
    log.printf("kept\r\nopen");
    log.indent();
    log.printf("c\n");
    log.endSection("Done.\n");
    log.printf("pending");
    log.open(".\\second.log");
    // Complete while the log lives on: the old file was closed after its line was ended.
    EXPECT_TRUE(holds(tmp.read("Client.log"), ".\\Client.log",
                      "| -> kept\n| -> open\n|   -> c\n+> Done.\n-> pending\n"));
    log.printf("next");
  }
  EXPECT_TRUE(holds(tmp.read("second.log"), ".\\second.log", "-> next"));
  FileLog(".\\CLIENT.LOG", 256).printf("again\n");  // the same file, spelt otherwise, emptied
  EXPECT_TRUE(holds(tmp.read("Client.log"), ".\\CLIENT.LOG", "-> again\n"));
  EXPECT_FALSE(std::filesystem::exists(tmp.file("missing")) ||
               std::filesystem::exists(tmp.file("CLIENT.LOG")));
  std::filesystem::current_path(oldCwd);
}

// Writes count copies of mark in pieces that continue one open line.
void fill(FileLog& log, long count, char mark) {
  for (; count > 0; count -= 100)
    log.printf("%s", std::string(static_cast<size_t>(std::min(count, 100L)), mark).c_str());
}

// A log fed without end keeps its newest lines: a full file becomes "<name>.old" (replacing the
// one before) and a new one starts with its header. A line cut there is ended in the old file and
// goes on in the new one without a second line end. A start empties both.
TEST(FileLogTest, AFullLogIsSetAsideAndTheNewestKept) {
  TempFolder tmp;
  const std::filesystem::path oldCwd = std::filesystem::current_path();
  std::filesystem::current_path(tmp.path());
  const std::string name = ".\\flood.log";
  FileLog(name.c_str(), 256);
  const long header = static_cast<long>(tmp.read("flood.log").size());
  tmp.write("flood.log.old", "from an earlier run\n");
  const long bound = 4096;
  {
    FileLog log(name.c_str(), 256, bound);
    EXPECT_FALSE(std::filesystem::exists(tmp.file("flood.log.old")));
    fill(log, bound - header - 3, 'x');  // the file is full to the byte behind "-> "
    log.printf("\nnext\n");
    EXPECT_TRUE(holds(tmp.read("flood.log.old"), name,
                      "-> " + std::string(static_cast<size_t>(bound - header - 3), 'x') + "\n"));
    log.printf("long");
    fill(log, 5000, 'y');
    log.printf("\n");
  }
  const std::string older = tmp.read("flood.log.old");
  const std::string newest = tmp.read("flood.log");
  EXPECT_LE(static_cast<long>(older.size()), bound + 1);
  const auto cut = static_cast<std::string::size_type>(std::count(older.begin(), older.end(), 'y'));
  EXPECT_TRUE(holds(older, name, "-> next\n-> long" + std::string(cut, 'y') + "\n"));
  EXPECT_TRUE(holds(newest, name, std::string(5000 - cut, 'y') + "\n"));

  FileLog(name.c_str(), 256, bound).printf("again\n");
  EXPECT_TRUE(holds(tmp.read("flood.log"), name, "-> again\n"));
  EXPECT_FALSE(std::filesystem::exists(tmp.file("flood.log.old")));

  // A full log that cannot be set aside (a folder holds the name) keeps every byte it holds,
  // says why once, in the file and to its owner, and takes nothing more.
  std::filesystem::create_directory(tmp.file("flood.log.old"));
  std::vector<std::string> reports;
  {
    FileLog log(name.c_str(), 256, bound);
    log.setStopReport([&](const char* why) { reports.push_back(why); });
    fill(log, bound - header - 3, 'x');
    log.printf("\nlost\n");
  }
  const std::string why =
      "The log is full and cannot turn over: cannot remove .\\flood.log.old "
      "(access denied). Logging stopped.";
  EXPECT_EQ(reports, std::vector<std::string>{why});
  EXPECT_TRUE(
      holds(tmp.read("flood.log"), name,
            "-> " + std::string(static_cast<size_t>(bound - header - 3), 'x') + "\n" + why + "\n"));
  std::filesystem::current_path(oldCwd);
}

}  // namespace
