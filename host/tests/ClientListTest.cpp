// The client list: which sections of the settings file become clients and in what order, the
// config loading transcript with the system plug-ins told of each client before any client is
// initialised, and look-ups among case twins.
#include "host/ClientList.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "host/Client.h"
#include "host/Host.h"
#include "host/IniSectionReader.h"
#include "host/PlugsManagers.h"
#include "host/SystemPluginsSession.h"
#include "host/SystemSettings.h"
#include "host/SystemWindow.h"
#include "host/tests/ConsolePane.h"
#include "platform/tests/Loopback.h"

namespace {

TEST(IniSectionReaderTest, EverySystemSectionIsSkippedAndTheRestComeInFileOrder) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {nullptr, {}},
      {"[System]\nPosX=1\n", {}},
      {"[SYSTEM]\n[system]\n[alpha]\n[sYsTeM]\n[beta]\n[SyStEm]\n", {"alpha", "beta"}},
      {"[Systems]\n[System ]\n[alpha]\n", {"Systems", "alpha"}},
      {"[alpha]\nServer0=a:1\n[beta]\n[Alpha]\n", {"alpha", "beta", "Alpha"}},  // case twins
  };
  for (const auto& [file, names] : cases) {
    InFolder here;
    if (file != nullptr) {
      ASSERT_TRUE(here.folder.write("Vornith.ini", file));
    }
    IniSectionReader reader;
    for (int round = 0; round < 2; ++round, reader.rewind()) {
      std::vector<std::string> read;
      while (reader.hasNext()) read.push_back(reader.next());
      EXPECT_EQ(names, read) << (file ? file : "(no file)");
      EXPECT_STREQ("", reader.next()) << "reading past the end stays at the end";
    }
  }
}

// Notes each new client in the console, so the transcript shows when the plug-ins hear of it.
class AnnouncedSession : public SystemPluginsSession {
 public:
  using SystemPluginsSession::SystemPluginsSession;
  void onNewClient(const char* clientName) override { printSystem("<new %s>", clientName); }
};

// The host objects a client may reach while it is built.
class ClientListTest : public ConsolePaneTest {
 protected:
  void SetUp() override {
    ConsolePaneTest::SetUp();
    if (IsSkipped()) return;
    here.reset(new InFolder());
    systemSettings = new SystemSettings();
    systemWindow = new SystemWindow();
    root->addChild(systemWindow);
    setConsole(pane);
    table.size = sizeof table;
    plugsManagers = new PlugsManagers(&table, ".\\Plugs-registry.ini");
    systemPluginsSession = new AnnouncedSession(*plugsManagers);
  }
  void TearDown() override {
    if (here != nullptr) {
      list.reset();
      delete systemPluginsSession;
      systemPluginsSession = nullptr;
      delete plugsManagers;
      plugsManagers = nullptr;
      delete systemWindow;
      systemWindow = nullptr;
      setConsole(pane);
      delete systemSettings;
      systemSettings = nullptr;
      here.reset();
    }
    ConsolePaneTest::TearDown();
  }
  std::vector<Client*> build(const char* file) {
    EXPECT_TRUE(here->folder.write("Vornith.ini", file));
    list.reset(new ClientList());
    std::vector<Client*> all;
    list->getClients().forEach([&all](Client*& client) { all.push_back(client); });
    return all;
  }

  std::unique_ptr<InFolder> here;
  SdkFunctions table = {};
  std::unique_ptr<ClientList> list;
};

TEST_F(ClientListTest, EveryClientIsReadAndAnnouncedBeforeAnyIsInitialised) {
  EXPECT_TRUE(build("[System]\nPosX=3\n").empty());
  EXPECT_EQ(Lines({"- Config loading step :\n- Init all loaded config...\n"
                   "- End of Config loading step\n\n #ff4000"}),
            runs());
  clearConsole();
  EXPECT_EQ(2u, build("[System]\n[beta]\n[alpha]\n").size());
  std::string all = console();
  size_t at = 0;
  for (const char* step : {"- Config loading step :\n", "Read beta... \n", "<new beta>",
                           "Read alpha... \n", "<new alpha>", "- Init all loaded config...\n"}) {
    size_t found = all.find(step, at);
    ASSERT_NE(std::string::npos, found) << step << " in " << all;
    at = found;
  }
}

TEST_F(ClientListTest, LookUpsAnswerForClientsOfTheListOnlyAndTheFirstOfCaseTwins) {
  std::vector<Client*> all = build("[beta]\n[alpha]\n[ALPHA]\n");
  ASSERT_EQ(3u, all.size());
  for (Client* client : all) EXPECT_TRUE(list->contains(client));
  EXPECT_FALSE(list->contains(reinterpret_cast<Client*>(list.get())));
  EXPECT_FALSE(list->contains(nullptr));
  EXPECT_EQ(nullptr, list->findClient(nullptr));
  EXPECT_EQ(nullptr, list->findClient("gamma"));
  list->removeClient("gamma");
  EXPECT_EQ(all[1], list->findClient("Alpha"));
  EXPECT_EQ(all[0], list->findClient("BETA"));
  list->removeClient("alpha");
  EXPECT_FALSE(list->contains(all[1]));
  EXPECT_EQ(all[2], list->findClient("alpha"));
  // By identity (as Kill removes): the named twin goes, not the first of its name.
  list->removeClient("beta");
  list->removeClient(all[2]);
  EXPECT_TRUE(list->getClients().isEmpty());
}

// A server of one connection that starts reading after readAfterMs (never when negative)
// and keeps what it reads until the client closes.
class LateReader {
 public:
  explicit LateReader(int readAfterMs) : listener(loopback::listening(&port)) {
    thread = std::thread([this, readAfterMs] {
      peer = accept(listener, nullptr, nullptr);
      while (readAfterMs < 0 && !done) Sleep(10);
      if (readAfterMs >= 0) Sleep(readAfterMs);
      char buffer[65536];
      for (int n; !done && (n = recv(peer, buffer, sizeof buffer, 0)) > 0;) got.append(buffer, n);
    });
  }
  // A case that failed early leaves the client connected: the reader is woken, not waited for.
  ~LateReader() {
    done = true;
    closesocket(listener);
    if (peer != INVALID_SOCKET) shutdown(peer, SD_BOTH);
    if (thread.joinable()) thread.join();
    if (peer != INVALID_SOCKET) closesocket(peer);
  }
  // What it read: once the client has closed, the reader ends by itself.
  const std::string& received() {
    thread.join();
    return got;
  }
  std::string settings(const char* name) const {
    return std::string("[") + name +
           "]\nAutoconnect=On\nServer0=127.0.0.1:" + std::to_string(port) + "\n";
  }
  u_short port = 0;

 private:
  std::string got;
  SOCKET listener;
  std::atomic<SOCKET> peer{INVALID_SOCKET};
  std::atomic<bool> done{false};
  std::thread thread;
};

// The quit: what waits to be sent still goes, every client within one grace period in
// total, and what a server never took is named in the client's log (the window is gone).
TEST_F(ClientListTest, AQuitLetsEveryClientFinishSendingWithinOneGrace) {
  LateReader late(500), never(-1), alsoNever(-1);
  std::vector<Client*> all = build(
      (late.settings("late") + never.settings("never") + alsoNever.settings("alsoNever")).c_str());
  ASSERT_EQ(3u, all.size());
  clientList = list.get();
  ASSERT_TRUE(vorntest::pumpUntil(
      [&] {
        for (Client* client : all)
          if (!client->getConnection().isConnected()) return false;
        return true;
      },
      5000));
  std::string line(4095, 'q'), expected;
  line += "\n";
  // More than loopback takes in, less than a queue's bound.
  for (int i = 0; i < 1500; ++i, expected += line)
    for (Client* client : all) client->sendData(line.c_str());
  // Only the servers that never read are sure to leave some waiting: the late one may have
  // begun on a slow machine.
  for (const char* name : {"never", "alsoNever"})
    ASSERT_TRUE(list->findClient(name)->getConnection().getSendQueue().hasPending()) << name;
  for (Client* client : all) client->sendData("goodbye\n");
  expected += "goodbye\n";
  // As at the program's end: the system window has closed.
  DestroyWindow(systemWindow->getHwnd());
  auto begin = std::chrono::steady_clock::now();
  list.reset();
  auto took = std::chrono::steady_clock::now() - begin;
  clientList = nullptr;
  EXPECT_LT(took, std::chrono::milliseconds(2500));
  const std::string& got = late.received();
  EXPECT_TRUE(got == expected) << got.size() << " of " << expected.size();
  const std::string lost = "Closed before the server took everything. Not sent: ";
  for (const char* name : {"never", "alsoNever"}) {
    std::string log = here->folder.read(std::string(name) + ".log");
    EXPECT_NE(std::string::npos, log.find(lost)) << log;
  }
  EXPECT_EQ(std::string::npos, here->folder.read("late.log").find("Not sent")) << "late";
}

}  // namespace
