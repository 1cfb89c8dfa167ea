// The GUI thread answering requests to a server that stops reading: the server sends request
// lines and reads nothing for a while, the client answers each line with one line of its own
// through its send road, then the server reads again. Prints the longest trip away from the
// message loop (the sends included) and whether every answer arrived, in order.
//   overflow: a NevChat client whose server never reads; the send queue's bound drops the link
//             while answers are still due. Prints the longest trip, memory, the socket error
//             lines in the chat and whether the reason of the drop is still there.
//   quit:     the client quits with megabytes waiting for a server that reads only after
//             0.5 s. Prints the time the quit took and whether everything, the goodbye last,
//             arrived. quit-never: the same with a server that never reads.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "bench/ChatBench.h"
#include "bench/LoopSteps.h"
#include "bench/ProcessMemory.h"
#include "host/Client.h"
#include "host/ClientList.h"
#include "host/Host.h"
#include "platform/testing.h"
#include "platform/tests/Loopback.h"
#include "platform/tests/TempFolder.h"
#include "platform/win32.h"

namespace {

const int kRequests = 8000;
const int kPerBurst = 40;
const int kBurstGapMs = 10;
const int kStallMs = 4000;
const std::string kAnswerBody(2000, 'a');

// Accepts one client, sends it the requests in bursts, reads nothing until the stall is over
// (a negative stall: until it goes), with readAfterMs, reads from then on without sending.
class StallingServer {
 public:
  explicit StallingServer(int stallMs = kStallMs, int perBurst = kPerBurst,
                          int requests = kRequests, const char* asks = "peer asks ")
      : listener(loopback::listening(&port)),
        stallMs(stallMs),
        perBurst(perBurst),
        requests(requests),
        asks(asks) {
    thread = std::thread([this] { run(); });
  }
  ~StallingServer() {
    stopping = true;
    closesocket(listener);
    if (client != INVALID_SOCKET) shutdown(client, SD_BOTH);
    thread.join();
    closesocket(client);
  }
  std::string received() {
    std::lock_guard<std::mutex> hold(lock);
    return got;
  }
  u_short port = 0;
  std::atomic<bool> connected{false};

 private:
  void run() {
    client = accept(listener, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    connected = true;
    if (requests > 0) Sleep(300);  // the client settles
    for (int sent = 0; sent < requests;) {
      std::string burst;
      for (int i = 0; i < perBurst && sent < requests; ++i, ++sent)
        burst += asks + std::to_string(sent) + "\n";
      if (::send(client, burst.data(), (int)burst.size(), 0) != (int)burst.size()) return;
      Sleep(kBurstGapMs);
    }
    if (stallMs >= 0) Sleep(stallMs);
    while (stallMs < 0 && !stopping) Sleep(10);
    char buffer[65536];
    int n;
    while ((n = recv(client, buffer, sizeof buffer, 0)) > 0) {
      std::lock_guard<std::mutex> hold(lock);
      got.append(buffer, n);
    }
  }
  SOCKET listener;
  int stallMs, perBurst, requests;
  std::string asks;
  std::atomic<bool> stopping{false};
  SOCKET client = INVALID_SOCKET;
  std::thread thread;
  std::mutex lock;
  std::string got;
};

std::string answer(int index) { return "answer " + std::to_string(index) + " " + kAnswerBody + "\n"; }

bool waitForConnection(StallingServer& server, Client* client) {
  if (client != nullptr && vorntest::pumpUntil([&] { return server.connected.load(); }, 10000))
    return true;
  std::fprintf(stderr, "the client did not connect\n");
  return false;
}

// Starts the host in folder with one client "bench" of server; null when it did not connect.
Client* startConnected(StallingServer& server, TempFolder& folder) {
  folder.write("Vornith.ini", "[System]\n[bench]\nAutoconnect=On\nServer0=127.0.0.1:" +
                                  std::to_string(server.port) + "\n");
  std::filesystem::current_path(folder.path());
  startUp(GetModuleHandleA(nullptr));
  Client* client = clientList != nullptr ? clientList->findClient("bench") : nullptr;
  return waitForConnection(server, client) ? client : nullptr;
}

int runStall() {
  StallingServer server;
  TempFolder folder;
  Client* client = startConnected(server, folder);
  if (client == nullptr) return 1;
#if __has_include("host/SendQueue.h")
  // Loopback takes megabytes before a server's window is full: room for what waits beyond.
  client->getConnection().getSendQueue().setLimits(64 * 1024 * 1024, 30000);
#endif
  std::string expected;
  for (int i = 0; i < kRequests; ++i) expected += answer(i);
  chatbench::StepTimes steps;
  double longestSend = 0;
  int answered = 0;
  int base = client->getLineCount();
  chatbench::Clock::time_point start = chatbench::Clock::now();
  while (chatbench::since(start) < 60.0 && server.received().size() < expected.size()) {
    chatbench::Clock::time_point stepStart = chatbench::Clock::now();
    chatbench::LoopStep step = chatbench::runLoopStep();
    if (step.quit) break;
    // Every request line gets its answer from the GUI thread, as a plug-in's would.
    for (int lines = client->getLineCount() - base; answered < lines && answered < kRequests;) {
      chatbench::Clock::time_point sendStart = chatbench::Clock::now();
      client->sendData(answer(answered++).c_str());
      longestSend = std::max(longestSend, chatbench::since(sendStart));
    }
    steps.add(chatbench::since(stepStart));
    if (!step.got) std::this_thread::yield();
  }
  std::string got = server.received();
  std::printf("answers: %d sent, %zu of %zu bytes arrived (%s) in %.2f s\n", answered, got.size(),
              expected.size(), got == expected ? "in order" : "NOT as sent",
              chatbench::since(start));
  std::printf("longest trip away from the message loop: %.1f ms (99%%: %.2f ms)\n",
              steps.longest() * 1e3, steps.percentile(0.99) * 1e3);
  std::printf("longest answer sent: %.2f ms\n", longestSend * 1e3);
  shutDown();
  return got == expected ? 0 : 1;
}

// How often part occurs in the pane's text.
int countIn(HWND pane, const char* part) {
  int length = GetWindowTextLengthA(pane);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(pane, &text[0], length + 1);
  int found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

int runOverflow() {
  // All the requests at once, and never a byte read: most answers come after the drop. The
  // requests are peers' data lines, which the chat does not show.
  const int kOverflowRequests = 30000;
  StallingServer server(-1, kOverflowRequests, kOverflowRequests, "[data] peer VNOP asks ");
  TempFolder folder;
  chatbench::writeFolder(folder, server.port, {"bench"});
  std::filesystem::current_path(folder.path());
  startUp(GetModuleHandleA(nullptr));
  Client* client = clientList != nullptr ? clientList->findClient("bench") : nullptr;
  if (!waitForConnection(server, client)) return 1;
  long residentBefore = statusField("VmRSS:");
  chatbench::StepTimes steps;
  int answered = 0;
  int base = client->getLineCount();
  chatbench::Clock::time_point start = chatbench::Clock::now(), lastAnswer = start;
  // Until no answer has been due for 2 s: the link is gone and the backlog handled.
  while (chatbench::since(start) < 60.0 && chatbench::since(lastAnswer) < 2.0) {
    chatbench::Clock::time_point stepStart = chatbench::Clock::now();
    chatbench::LoopStep step = chatbench::runLoopStep();
    if (step.quit) break;
    for (int lines = client->getLineCount() - base;
         answered < lines && answered < kOverflowRequests;) {
      client->sendData(answer(answered++).c_str());
      lastAnswer = chatbench::Clock::now();
    }
    steps.add(chatbench::since(stepStart));
    if (!step.got) std::this_thread::yield();
  }
  HWND pane = chatbench::outputPane(client);
  int errors = countIn(pane, "Socket Error :");
  bool reason = countIn(pane, "wait to be sent: disconnected") > 0;
  std::printf("answers: %d of %d in %.2f s\n", answered, kOverflowRequests,
              chatbench::since(start));
  std::printf("longest trip away from the message loop: %.1f ms (99%%: %.2f ms)\n",
              steps.longest() * 1e3, steps.percentile(0.99) * 1e3);
  std::printf("memory: resident %ld MB before the answers, %ld MB after, peak %ld MB\n",
              residentBefore / 1024, statusField("VmRSS:") / 1024, statusField("VmHWM:") / 1024);
  std::printf("chat: %d socket error lines, the drop's reason %s\n", errors,
              reason ? "still shown" : "GONE");
  shutDown();
  return 0;
}

int runQuit(bool neverRead) {
  const int kQuitAnswers = 2500;  // 5 MB: more than loopback takes, less than the queue's bound
  StallingServer server(neverRead ? -1 : 500, 1, 0);
  TempFolder folder;
  Client* client = startConnected(server, folder);
  if (client == nullptr) return 1;
  std::string expected;
  for (int i = 0; i < kQuitAnswers; ++i) {
    client->sendData(answer(i).c_str());
    expected += answer(i);
  }
  client->sendData("goodbye\n");
  expected += "goodbye\n";
  chatbench::Clock::time_point start = chatbench::Clock::now();
  shutDown();
  double took = chatbench::since(start);
  // What the server still takes after the client's end.
  Sleep(1500);
  std::string got = server.received();
  std::printf("quit: %.2f s; %zu of %zu bytes arrived, the goodbye %s\n", took, got.size(),
              expected.size(), got == expected ? "last" : "LOST");
  return got == expected || neverRead ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string mode = argc > 1 ? argv[1] : "";
  std::string previous = std::filesystem::current_path().string();
  int result = mode == "overflow"     ? runOverflow()
               : mode == "quit"       ? runQuit(false)
               : mode == "quit-never" ? runQuit(true)
                                      : runStall();
  std::filesystem::current_path(previous);
  return result;
}
