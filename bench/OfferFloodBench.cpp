// A peer floods the file-transfer add-in with offers (both forms, alternating) that the user
// does not answer: threads, open descriptors, resident memory and refusals sent to the server
// before the flood, while the offers wait, and once every dialog was answered (cancelled). Counts come
// from /proc/self/task and /proc/self/fd. Run by hand: OfferFloodBench [offers].
// OfferFloodBench refusals [seconds]: offers the add-in refuses on its own, sent without pause
// for 9.9 s each (just under one pacing interval of 10 s): empty files from one nick, bad
// addresses from one nick, empty files from 65 nicks in turn; the refusals that reach the
// server and the console lines in that time.
#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/ProcessMemory.h"
#include "platform/testing.h"
#include "tests/support/FakeHost.h"
#include "plugins/vfile/FileTransferSession.h"
#include "plugins/vfile/TransferSettings.h"

namespace {

size_t entriesOf(const char* path) {
  size_t count = 0;
  DIR* folder = opendir(path);
  while (folder != nullptr && readdir(folder) != nullptr) ++count;
  if (folder != nullptr) closedir(folder);
  return count > 2 ? count - 2 : 0;  // without "." and ".."
}

size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
  return count;
}

void report(const char* when, FakeHost& host) {
  printf("%-34s threads %5zu  descriptors %5zu  resident %7ld kB  refusals sent %5zu\n", when,
         entriesOf("/proc/self/task"), entriesOf("/proc/self/fd"), statusField("VmRSS:"),
         countOf(host.sent, "[Refuse]"));
}

// Offers from nicks (taken in turn) for seconds; badAddress: a listening offer at "evil",
// else an empty file.
void refusedFlood(const char* name, int nicks, bool badAddress, double seconds) {
  FakeHost host;
  FileTransferSession session("alice");
  session.init();
  size_t consoleBefore = host.console.size();
  auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  long offers = 0;
  for (; elapsed() < seconds; ++offers) {
    std::string nick = "mallory" + std::to_string(offers % nicks);
    std::string number = std::to_string(offers);
    if (badAddress)
      feedAddin(session, "vfilesendserver",
                {{"nick", nick.c_str()}, {"filename", "f.bin"}, {"size", "1000"},
                 {"id", number.c_str()}, {"ip", "evil"}, {"port", "9"},
                 {"password", "secret12"}});
    else
      feedAddin(session, "vfilesend", {{"nick", nick.c_str()}, {"filename", "f.bin"},
                                       {"size", "0"}, {"id", number.c_str()}});
  }
  double took = elapsed();
  printf("%-30s %9ld offers in %.2f s: refusals sent %8zu, console lines %8zu\n", name, offers,
         took, countOf(host.sent, "[Refuse]"), host.console.size() - consoleBefore);
  session.term();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc > 1 && std::string(argv[1]) == "refusals") {
    double seconds = argc > 2 ? atof(argv[2]) : 9.9;
    transferSettings().addressOverride = "127.0.0.1";
    refusedFlood("empty files, one nick", 1, false, seconds);
    refusedFlood("bad addresses, one nick", 1, true, seconds);
    refusedFlood("empty files, 65 nicks in turn", 65, false, seconds);
    return 0;
  }
  int offers = argc > 1 ? atoi(argv[1]) : 1000;
  transferSettings().addressOverride = "127.0.0.1";
  FakeHost host;
  FileTransferSession session("alice");
  session.init();
  vorntest::pumpFor(200);
  report("idle", host);

  for (int id = 0; id < offers; ++id) {
    std::string number = std::to_string(id);
    Vars vars = {{"nick", "mallory"}, {"filename", "f.bin"}, {"size", "1000"},
                 {"id", number.c_str()}};
    if (id % 2 == 1) {
      vars.insert(vars.end(), {{"ip", "127.0.0.1"}, {"port", "9"}, {"password", "secret12"}});
      feedAddin(session, "vfilesendserver", vars);
    } else {
      feedAddin(session, "vfilesend", vars);
    }
  }
  std::string after = std::to_string(offers) + " offers, none answered";
  report(after.c_str(), host);

  // Offscreen, every save dialog ends as cancelled: each waiting offer is refused once; those
  // past the bounds got one refusal per nick, the rest none.
  bool answered = vorntest::pumpUntil([&] { return session.waitingOffers() == 0; }, 120000);
  vorntest::pumpFor(200);
  report(answered ? "every offer answered" : "NOT every offer answered", host);
  session.term();
  return answered ? 0 : 1;
}
