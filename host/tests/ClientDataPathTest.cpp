// A client's data path with fake sessions: lines cut from chunks, the order and interception
// rules of the event dispatch, the send road, system events, re-entrant chunks and faults.
#include <chrono>
#include <functional>
#include <thread>

#include "host/ClientList.h"
#include "host/SystemInput.h"
#include "host/SystemWindow.h"
#include "host/tests/ClientFixture.h"

namespace clienttest {
namespace {

// Every event handed out, whoever got it.
Lines events() {
  Lines out;
  for (const std::string& line : journal())
    if (line.find(" event ") != std::string::npos) out.push_back(line);
  return out;
}

TEST_F(ClientTest, ChunksAreCutAfterEachLineFeedAndOnlyConnectionResultsResetTheCount) {
  struct Case {
    std::vector<std::pair<std::string, int>> chunks;  // bytes and count, -1: the whole text
    Lines lines;
  } cases[] = {
      {{{"a\nb\n", -1}}, {"0 [Unknown] a\n", "1 [Unknown] b\n"}},
      {{{"abc", -1}, {"def\n", -1}}, {"0 [Unknown] abc", "1 [Unknown] def\n"}},
      {{{"x\r\ny", -1}}, {"0 [Unknown] x\r\n", "1 [Unknown] y"}},
      {{{std::string("ab\0cd\n", 6), 6}}, {"0 [Unknown] ab"}},
      {{{"abcdef", 3}}, {"0 [Unknown] abc"}},
      {{{"", 0}, {"zz", -1}}, {"0 [Unknown] zz"}},
  };
  Client& c = makeClient();
  FakeMain main("main");
  use(plug("Main", 7), &main);
  for (const Case& test : cases) {
    journal().clear();
    c.onConnected("h", 1);  // line numbers from 0
    for (const auto& [bytes, count] : test.chunks)
      c.onSocketData(bytes.data(), count < 0 ? (int)bytes.size() : count);
    Lines expected;
    for (const std::string& line : test.lines) expected.push_back("main event " + line);
    EXPECT_EQ(expected, only("main event")) << test.lines[0];
    EXPECT_EQ((int)test.lines.size(), c.getLineCount());
  }
  c.onConnectionClosed(false);
  c.onSocketError("The connection has been broken.", false);
  EXPECT_EQ(1, c.getLineCount());
  c.onConnected(nullptr, -1);
  EXPECT_EQ(0, c.getLineCount());
}

TEST_F(ClientTest, ReceivedDataPassesSystemThenInOutsInOrderAndSentDataTheOtherWay) {
  Client& c = makeClient();
  FakeInOut first("A"), second("B");
  FakeMain main("main");
  use(plug("First", 9), &first);
  use(plug("Second", 9), &second);
  use(plug("Main", 7), &main);
  c.onSocketData("hi\n", 3);
  EXPECT_EQ((Lines{"system received alpha hi\n", "A received hi\n", "B received Ahi\n",
                   "system event alpha 0 [Unknown]", "main event 0 [Unknown] BAhi\n"}),
            journal());
  journal().clear();
  c.sendData("hello\n");
  EXPECT_EQ((Lines{"B sending hello\n", "A sending Bhello\n", "system sending alpha ABhello\n"}),
            journal());
}

TEST_F(ClientTest, InterceptionStopsOnlyWhatComesAfterIt) {
  Client& c = makeClient();
  FakeAddin takes("A1"), sees("A2");
  FakeMain main("main");
  use(plug("Takes", 8), &takes);
  use(plug("Sees", 8), &sees);
  use(plug("Main", 7), &main);
  c.onSocketData("one\n", 4);
  EXPECT_EQ((Lines{"system event alpha 0 [Unknown]", "A1 event 0 [Unknown] one\n",
                   "A2 event 0 [Unknown] one\n", "main event 0 [Unknown] one\n"}),
            events());
  // An add-in intercepts: the next add-in still hears of it, the main plug-in does not.
  journal().clear();
  takes.intercept = true;
  c.onSocketData("two\n", 4);
  EXPECT_EQ((Lines{"system event alpha 1 [Unknown]", "A1 event 1 [Unknown] two\n",
                   "A2 event 1 [Unknown] two\n (so far)"}),
            events());
  // A system plug-in intercepts: nobody else is called, and the line still counts.
  journal().clear();
  system->intercept = true;
  c.onSocketData("three\n", 6);
  EXPECT_EQ(Lines{"system event alpha 2 [Unknown]"}, events());
  EXPECT_EQ(3, c.getLineCount());
}

TEST_F(ClientTest, HappeningsPrintTheirLineAndReachEverySessionInOrder) {
  struct Case {
    std::function<void(Client&)> act;
    const char* console;  // "" for none
    std::string event;    // as each session journals it, without the session's tag
  } cases[] = {
      {[](Client& c) { c.onTryConnect("chat.example", 4000); },
       "<alpha> Try to connect to chat.example:4000\n #800080",
       "sys 1 chat.example:4000 [Port=4000 Server=chat.example]"},
      {[](Client& c) { c.onConnected("chat.example", 4000); },
       "<alpha> Connection established ! (chat.example:4000)\n #008000",
       "sys 2 chat.example:4000 [Port=4000 Server=chat.example]"},
      {[](Client& c) { c.onConnected(nullptr, -1); }, "<alpha> All connection failed !\n #000080",
       "sys 4 (none) []"},
      {[](Client& c) { c.onSocketError("Lost.", false); }, "<alpha> Socket error : Lost.\n #000080",
       "sys 5 Lost. [Error=Lost.]"},
      {[](Client& c) { c.onConnectionClosed(false); }, "<alpha> Connection closed !\n #800000",
       "sys 3 (none) []"},
      {[](Client& c) { c.sendQuitEvent(); }, "", "sys 0 (none) []"},
  };
  Client& c = makeClient();
  FakeAddin addin("addin");
  FakeInOut inOut("inout");
  FakeMain main("main");
  // Listed main first: the order must come from the walk, not from the configuration.
  use(plug("Main", 7), &main);
  use(plug("Addin", 8), &addin);
  use(plug("InOut", 9), &inOut);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.event);
    journal().clear();
    clearConsole();
    test.act(c);
    EXPECT_EQ((Lines{"system " + test.event, "addin " + test.event, "inout " + test.event,
                     "main " + test.event}),
              journal());
    EXPECT_EQ(*test.console ? Lines{test.console} : Lines{}, runs());
  }
}

// A nested message loop inside a plug-in call dispatches the next requests of the receive
// thread: they wait until the running chunk is done, then run in their order. A send from
// inside the event is not deferred.
TEST_F(ClientTest, RequestsArrivingDuringTheDataPathWaitTheirTurn) {
  Client& c = makeClient();
  FakeAddin addin("addin");
  FakeMain main("main");
  use(plug("Addin", 8), &addin);
  use(plug("Main", 7), &main);
  bool once = true;
  addin.hook = [&](EventData*) {
    if (!once) return;
    once = false;
    c.onSocketData("c\n", 2);
    c.onConnected("h", 1);
    c.onSocketData("d\n", 2);
    c.sendData("pong\n");
  };
  c.onSocketData("a\nb\n", 4);
  EXPECT_EQ((Lines{"main event 0 [Unknown] a\n", "main event 1 [Unknown] b\n",
                   "main event 2 [Unknown] c\n", "main sys 2 h:1 [Port=1 Server=h]",
                   "main event 0 [Unknown] d\n"}),
            only("main"));
  EXPECT_EQ("system sending alpha pong\n", journal()[3]);
  EXPECT_EQ(1, c.getLineCount());
}

// A pass of the loop handles a bounded share of a chunk; the rest, and whatever comes after
// it (chunks, a closed connection), follows in later passes in its order.
TEST_F(ClientTest, AChunkOfManyLinesIsHandledAcrossLoopPassesInOrder) {
  ClientTestAccess::setStepShare(0);
  Client& c = makeClient();
  FakeMain main("main");
  use(plug("Main", 7), &main);
  c.onSocketData("1\n2\n3\n4\n5\n6\n7", 13);
  EXPECT_EQ(1, c.getLineCount());
  c.onSocketData("8\n", 2);
  c.onConnectionClosed(false);
  EXPECT_EQ(1, c.getLineCount());
  ASSERT_TRUE(vorntest::pumpUntil([&] { return only("main sys").size() == 1; }, 5000));
  Lines expected;
  for (int i = 1; i <= 8; ++i)
    expected.push_back("main event " + std::to_string(i - 1) + " [Unknown] " + std::to_string(i) +
                       (i == 7 ? "" : "\n"));
  expected.push_back("main sys 3 (none) []");
  EXPECT_EQ(expected, only("main"));
}

// The client "alpha" of the host's client list, which deletes it on a kill, and the system
// window's dispatcher of requests.
class ListedClientTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    if (IsSkipped()) return;
    list.reset(new ClientList);
    clientList = list.get();
    listed = list->addClient("alpha");
    dispatcher.reset(new SystemWindow);
  }
  void TearDown() override {
    dispatcher.reset();
    clientList = nullptr;
    list.reset();
    ClientTest::TearDown();
  }
  // Requests made by a thread of its own, as the receive thread makes them (Data on link),
  // not dispatched yet.
  std::vector<ConnectionRequest*> sent(std::vector<std::pair<int, const char*>> requests,
                                       int link = 0) {
    std::vector<ConnectionRequest*> made;
    std::thread([&] {
      for (const auto& [kind, text] : requests) {
        int length = text ? (int)std::strlen(text) : 0;
        made.push_back(ConnectionRequest::create(kind, listed, text, length,
                                                 kind == ConnectionRequest::Data ? link : 0));
      }
    }).join();
    return made;
  }
  // Such requests dispatched as the system window's nested loop does.
  void receive(std::vector<std::pair<int, const char*>> requests, int link = 0) {
    for (ConnectionRequest* request : sent(requests, link)) dispatcher->dispatchRequest(request);
  }
  // The GUI thread's own close of link, as a disconnect or a failed send makes it.
  void closeOwn(int kind, const char* text, int link) {
    dispatcher->dispatchRequest(ConnectionRequest::create(kind, listed, text, 0, link));
  }

  std::unique_ptr<ClientList> list;
  std::unique_ptr<SystemWindow> dispatcher;
  Client* listed = nullptr;
};

// An add-in's dialog runs a loop while the rest of the connection arrives: the lines come
// first, then the close, as the server sent them.
TEST_F(ListedClientTest, AClosePostedAfterDataWaitsBehindItInsideARunningCall) {
  FakeAddin addin("addin");
  FakeMain main("main");
  use(plug("Addin", 8), &addin, listed);
  use(plug("Main", 7), &main, listed);
  bool once = true;
  addin.hook = [&](EventData*) {
    if (!once) return;
    once = false;
    receive({{ConnectionRequest::Data, "c\n"}, {ConnectionRequest::Closed, nullptr}});
    receive({{ConnectionRequest::SocketError, "Gone."}});
  };
  listed->onSocketData("a\nb\n", 4);
  EXPECT_EQ((Lines{"main event 0 [Unknown] a\n", "main event 1 [Unknown] b\n",
                   "main event 2 [Unknown] c\n", "main sys 3 (none) []",
                   "main sys 5 Gone. [Error=Gone.]"}),
            only("main"));
}

// A failed send or a disconnect inside a running call: the plug-ins hear of it before that call
// returns, and the rest of what the ended link sent is never shown.
TEST_F(ListedClientTest, TheGuiThreadsOwnCloseActsAtOnceInsideARunningCall) {
  FakeAddin addin("addin");
  FakeMain main("main");
  use(plug("Addin", 8), &addin, listed);
  use(plug("Main", 7), &main, listed);
  const std::string error = "Too much. Not sent: 1 line (4 bytes). Not handled: 4 received bytes";
  const struct {
    int kind;
    const char* text;
    std::string heard;
  } cases[] = {
      {ConnectionRequest::SocketError, "Too much. Not sent: 1 line (4 bytes)",
       "main sys 5 " + error + " [Error=" + error + "]"},
      {ConnectionRequest::Closed, nullptr, "main sys 3 (none) []"},
  };
  int link = 0;
  for (const auto& test : cases) {
    listed->onConnected("h", 1);
    journal().clear();
    ++link;
    Lines heardInside;
    bool once = true;
    addin.hook = [&](EventData*) {
      if (!once) return;
      once = false;
      receive({{ConnectionRequest::Data, "c\n"}}, link);
      closeOwn(test.kind, test.text, link);
      heardInside = only("main");
    };
    listed->onSocketData("a\nb\n", 4, link);
    EXPECT_EQ(Lines{test.heard}, heardInside);
    // The line under way still ends its round.
    EXPECT_EQ((Lines{test.heard, "main event 0 [Unknown] a\n"}), only("main"));
  }
}

// Once the GUI thread has ended a link, nothing it sent that waits (the rest of a chunk, the
// backlog, requests not taken yet) reaches the plug-ins, and the close says how much; the next
// link's data go through.
TEST_F(ListedClientTest, WhatAnEndedLinkSentIsDroppedAndCountedButNotTheNextLinks) {
  ClientTestAccess::setStepShare(0);
  FakeMain main("main");
  use(plug("Main", 7), &main, listed);
  receive({{ConnectionRequest::Data, "a\nb\nc\n"}, {ConnectionRequest::Data, "d\n"}}, 1);
  std::vector<ConnectionRequest*> untaken =
      sent({{ConnectionRequest::Data, "e\n"}, {ConnectionRequest::Connected, "h"}}, 1);
  untaken.push_back(sent({{ConnectionRequest::Data, "f\n"}}, 2)[0]);
  clearConsole();
  closeOwn(ConnectionRequest::Closed, nullptr, 1);
  EXPECT_EQ("<alpha> Connection closed ! Not handled: 8 received bytes\n", console());
  for (ConnectionRequest* request : untaken) dispatcher->dispatchRequest(request);
  EXPECT_EQ((Lines{"main event 0 [Unknown] a\n", "main sys 3 (none) []",
                   "main sys 2 h:1 [Port=1 Server=h]", "main event 0 [Unknown] f\n"}),
            only("main"));
}

// The command line's "/send" to a client not connected answers every time, also while the
// connection's own notice keeps quiet, and nothing goes down the send road.
TEST_F(ListedClientTest, SendingFromTheCommandLineWhileNotConnectedIsRefusedEachTime) {
  FakeInOut inOut("io");
  use(plug("Filter", 9), &inOut, listed);
  SystemInput input(nullptr);
  input.createIn(panel);
  for (int i = 0; i < 2; ++i) {
    clearConsole();
    SetWindowTextA(input.getHwnd(), "/send alpha hi");
    input.onEnter();
    EXPECT_EQ("Send error : Not sent, client not connected (alpha).\n", console()) << i;
  }
  EXPECT_TRUE(only("io").empty());
}

// An add-in that faults when told a colour changed: a call nested in its onEvent.
class NestedFaultAddin : public FakeAddin {
 public:
  using FakeAddin::FakeAddin;
  void onSystemEvent(int id, EventData* data) override {
    if (id == 6) throw 1;
    FakeAddin::onSystemEvent(id, data);
  }
};

// An owned box of an add-in's onEvent leaves the system window's menu, the plug-ins manager and
// the plugs list usable (the hook does what they would): neither the client nor the plug-in
// goes while that call runs.
TEST_F(ListedClientTest, NeitherTheClientNorThePluginGoesUnderARunningCall) {
  NestedFaultAddin addin("addin");
  FakeMain main("main");
  PlugRecord* record = plug("Addin", 8);
  use(record, &addin, listed);
  use(plug("Main", 7), &main, listed);
  bool unloaded = true, removed = true, faultUnloaded = true, stillListed = false;
  addin.hook = [&](EventData*) {
    clearConsole();
    unloaded = managers->unloadPlug(record);
    EXPECT_NE(std::string::npos, console().find("Unload failed : The plugin 'Addin' can't be "
                                                "unloaded while one of its calls runs"));
    listed->removePlug(record);
    removed = !listed->findSessionRecord(record, nullptr);
    EXPECT_NE(std::string::npos, console().find("Remove failed : The plugin 'Addin' can't be "
                                                "removed while a plug-in call of 'alpha' runs."));
    // A fault in a nested call of the same plug-in: its unload waits for the outer call.
    vorntest::answerNextMessageBox(IDOK);
    EventRecord colour;
    listed->sendSystemEvent(6, &colour);
    faultUnloaded = !only("unload").empty();
    vorntest::answerNextMessageBox(IDYES);
    listed->onMenuCommand(8);  // Kill
    stillListed = list->contains(listed);
  };
  listed->onSocketData("x\n", 2);
  EXPECT_FALSE(unloaded);
  EXPECT_FALSE(removed);
  EXPECT_FALSE(faultUnloaded);
  EXPECT_TRUE(stillListed);
  EXPECT_EQ(Lines{"unload Addin"}, only("unload"));
  // The call went on to its end: the main plug-in still had the line.
  EXPECT_EQ(Lines{"main event 0 [Unknown] x\n"}, only("main event"));
  ASSERT_TRUE(vorntest::pumpUntil([&] { return !list->contains(listed); }, 5000));
  EXPECT_NE(std::string::npos, console().find("Client 'alpha' has been destroyed !\n"));
}

// The same under the add-in module's own window procedure (from where its window opens a
// dialog), which is no call the host made: found on the stack, it holds the unload, the removal,
// the unload a fault asks for and the kill; the loop runs the last two once it has returned.
TEST_F(ListedClientTest, NeitherTheClientNorThePluginGoesUnderItsWindowProcedure) {
  NestedFaultAddin addin("addin");
  FakeMain main("main");
  PlugRecord* record = plug("Addin", 8);
  record->module = LoadLibraryA(FIXTURE_PLUGINS_DIR "/GoodAddin.vad");
  use(record, &addin, listed);
  use(plug("Main", 7), &main, listed);
  auto fromWindow = reinterpret_cast<void (*)(void (*)(void*), void*)>(
      reinterpret_cast<void (*)()>(GetProcAddress(record->module, "fixtureFromWindow")));
  ASSERT_NE(nullptr, fromWindow);
  bool unloaded = true, removed = true, stillListed = false;
  std::function<void()> asks = [&] {
    clearConsole();
    unloaded = managers->unloadPlug(record);
    listed->removePlug(record);
    removed = !listed->findSessionRecord(record, nullptr);
    vorntest::answerNextMessageBox(IDOK);
    EventRecord colour;
    listed->sendSystemEvent(6, &colour);
    vorntest::answerNextMessageBox(IDYES);
    listed->onMenuCommand(8);  // Kill
    stillListed = list->contains(listed);
  };
  fromWindow([](void* call) { (*static_cast<std::function<void()>*>(call))(); }, &asks);
  EXPECT_FALSE(unloaded);
  EXPECT_FALSE(removed);
  EXPECT_TRUE(stillListed);
  EXPECT_TRUE(record->isLoaded());
  for (const char* line : {"Unload failed : The plugin 'Addin' can't be unloaded while one of its",
                           "Remove failed : The plugin 'Addin' can't be removed while one of its",
                           "<alpha> A plug-in call of the client is running"})
    EXPECT_NE(std::string::npos, console().find(line)) << line;
  listed->removePlug(record);
  EXPECT_EQ(nullptr, listed->findSessionRecord(record, nullptr));
  ASSERT_TRUE(
      vorntest::pumpUntil([&] { return !list->contains(listed) && !record->isLoaded(); }, 5000));
}

LRESULT CALLBACK paintNotingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wParam, lParam);
  PAINTSTRUCT paint;
  BeginPaint(hwnd, &paint);
  EndPaint(hwnd, &paint);
  note("paint");
  return 0;
}

// A shown window that notes each paint.
HWND paintNotingWindow() {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = paintNotingProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "PaintNoting";
  RegisterClassExA(&windowClass);
  return CreateWindowExA(0, "PaintNoting", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// A pass's share is time alone: with time to spare a chunk of thousands of lines goes in one
// pass. With none, each pass takes one line, the next pass follows at once, and what waits for
// the loop (here a window to repaint) is handled between two passes.
TEST_F(ClientTest, ManyShortLinesGoPassAfterPassWithTheLoopBetween) {
  Client& c = makeClient();
  FakeAddin addin("addin");
  use(plug("Addin", 8), &addin);
  auto lines = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "ok\n";
    return text;
  };
  std::string many = lines(5000);
  c.onSocketData(many.c_str(), (int)many.size());
  EXPECT_EQ(5000, c.getLineCount());

  HWND window = paintNotingWindow();
  ASSERT_TRUE(vorntest::pumpUntil([&] { return only("paint").size() == 1; }, 5000));
  journal().clear();
  addin.hook = [&](EventData*) {
    if (c.getLineCount() == 5000) InvalidateRect(window, nullptr, FALSE);
  };
  ClientTestAccess::setStepShare(0);
  std::string some = lines(200);
  c.onSocketData(some.c_str(), (int)some.size());
  // The loop as the program runs it; a slow timer only keeps a broken run from waiting forever.
  UINT_PTR watchdog = SetTimer(nullptr, 0, 100, nullptr);
  auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
  MSG msg;
  while (c.getLineCount() < 5200 && elapsed() < std::chrono::seconds(5) &&
         GetMessageA(&msg, nullptr, 0, 0) > 0)
    DispatchMessageA(&msg);
  KillTimer(nullptr, watchdog);
  EXPECT_EQ(5200, c.getLineCount());
  EXPECT_GT(1000, std::chrono::duration_cast<std::chrono::milliseconds>(elapsed()).count());
  Lines seen;
  for (const std::string& line : journal())
    if (line == "paint" || line.compare(0, 12, "addin event ") == 0) seen.push_back(line);
  ASSERT_LE(3u, seen.size());
  EXPECT_EQ((Lines{"addin event 5000 [Unknown] ok\n", "paint", "addin event 5001 [Unknown] ok\n"}),
            Lines(seen.begin(), seen.begin() + 3));
  DestroyWindow(window);
}

// Lines still waiting when the client goes away are dropped with it: nothing runs later.
TEST_F(ClientTest, AClientDeletedWithLinesWaitingLeavesNothingBehind) {
  ClientTestAccess::setStepShare(0);
  Client& c = makeClient();
  FakeMain main("main");
  use(plug("Main", 7), &main);
  c.onSocketData("a\nb\nc\n", 6);
  c.onSocketData("d\n", 2);
  EXPECT_EQ(1u, only("main event").size());
  client.reset();
  vorntest::pumpFor(100);
  EXPECT_EQ(1u, only("main event").size());
}

TEST_F(ClientTest, AFaultingPluginIsReportedUnloadedAndSkippedWhileOthersGoOn) {
  Client& c = makeClient();
  FakeAddin bad("bad"), good("good");
  FakeMain main("main");
  use(plug("Bad", 8), &bad);
  use(plug("Good", 8), &good);
  use(plug("Main", 7), &main);
  bad.hook = [](EventData*) { throw 1; };
  vorntest::answerNextMessageBox(IDOK);
  c.onSocketData("x\ny\n", 4);
  auto boxes = vorntest::shownMessageBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_NE(std::string::npos, boxes[0].text.find("onEvent"));
  EXPECT_EQ((Lines{"bad event 0 [Unknown] x\n"}), only("bad"));
  EXPECT_EQ((Lines{"good event 0 [Unknown] x\n", "good event 1 [Unknown] y\n"}), only("good"));
  EXPECT_EQ((Lines{"main event 0 [Unknown] x\n", "main event 1 [Unknown] y\n"}), only("main"));
  EXPECT_EQ(Lines{"unload Bad"}, only("unload"));
}

TEST_F(ClientTest, TheLogTellsEachStep) {
  Client& c = makeClient();
  FakeMain main("main");
  FakeInOut inOut("io");
  use(plug("Main", 7), &main);
  use(plug("Filter", 9), &inOut);
  inOut.unchanged = true;
  c.onSocketData("hi\n", 3);
  c.sendData("out\n");
  client.reset();
  std::string log = here->folder.read("alpha.log");
  for (const char* part :
       {"| -> Inout plugin: Filter - Data:\n|   -> hi\n+> Done.\n+> Analysed line, standart "
        "event:\n"
        "| -> Line: hi\n| -> Event found: [Unknown]\n",
        "| -> Inout plugin: Filter - Data: out\n| -> System plugins call with: ioout\n",
        "-> Client destroyed.\n"})
    EXPECT_NE(std::string::npos, log.find(part)) << part << "\nin:\n" << log;
}

}  // namespace
}  // namespace clienttest
