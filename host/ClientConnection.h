// ClientConnection: a client's list of chat servers and the receive thread that connects to
// them in turn and reads the socket, reporting every happening to the GUI thread as a request.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "host/ConnectionRequest.h"
#include "host/RefusedLines.h"
#include "host/SendQueue.h"
#include "host/ServerEntry.h"
#include "lib/CriticalSection.h"
#include "lib/IniFile.h"
#include "lib/List.h"
#include "lib/Socket.h"
#include "lib/Thread.h"

class Client;
class ListView;

class ClientConnection : public Thread {
 public:
  // Every request goes to notifyWindow (the system window).
  explicit ClientConnection(HWND notifyWindow);
  ~ClientConnection() override;
  ClientConnection(const ClientConnection&) = delete;
  ClientConnection& operator=(const ClientConnection&) = delete;

  void setOwner(Client* owner, ListView* serverView);
  // The client's name: its section of the settings file and the name console errors give.
  void setClientName(const char* name);

  // The list lives in the client's section of the host's settings file.
  void loadServers();
  void saveServers();

  bool addServer(const char* host, int port, bool atFront);
  void setDefaultServer(const char* host, int port);
  bool removeServer(const char* host, int port);
  void clearServers();
  ServerEntry* findServer(const char* host, int port);
  ServerEntry* getDefaultServer();
  // Refills the server view from the list; the first server, null for an empty list.
  ServerEntry* fillServerList();

  using Clock = std::chrono::steady_clock;
  // A connect while connected tries the servers after the connected one first and the
  // connected one last, each once.
  void connect();
  // A live connection ends in order, here as in connect: the receive thread goes on writing
  // what waits, for at most CloseGraceMs (or until the given time), then closes; what it
  // could not write is told as a socket error. The GUI thread never waits for it.
  void disconnect();
  void disconnectBy(Clock::time_point deadline);
  bool isConnected();
  // An orderly close still writing what waits.
  bool isClosing();
  // Ends an orderly close now: what still waits is lost, and told.
  void abandonClose();
  // Never waits on the server: what the socket does not take at once is queued and written
  // by the receive thread, in order. A queue past its bound, or one the server takes nothing
  // of for too long, ends the connection with a socket error that says why and what was
  // lost. A line refused for want of a connection is told at most once per RefusedLines gap.
  void send(const char* text);
  SendQueue& getSendQueue() { return outgoing; }
  RefusedLines& getRefusedLines() { return refused; }
  // What was lost while no window took the requests (the program is ending): taken once.
  std::string takeUntoldLosses();
  static constexpr int CloseGraceMs = 2000;
  // False when the window is gone; the record is then freed.
  bool postRequest(ConnectionRequest* request);
  // The GUI thread took one received chunk off the queue. The receive thread stops reading
  // while MaxPendingChunks chunks wait, so a fast server cannot fill memory.
  void chunkHandled();
  static constexpr int MaxPendingChunks = 4;

  // Asks the thread to stop and wakes it from its idle wait, without waiting for it: a quit
  // asks every client's thread before it joins the first.
  void askToStop();
  // Ends the thread even while it is still connecting or closing: disconnects, aborts a
  // blocked connect and joins; what still waits to be written is lost and told. Nothing is
  // posted after it returns.
  void term();

  // Biggest chunk one receive hands over; the buffer keeps a byte for the terminator.
  static constexpr int MaxChunk = 65533;

 protected:
  void run() override;

 private:
  void readState(bool* wanted, bool* connected);
  // Under linkLock: the socket of a connection that ends now, closed or left to drain.
  void endLinkLocked(bool wasConnected, Clock::time_point deadline);
  void serveClosing();
  // Ends an orderly close (from either thread, once): closes and tells what was not written.
  void finishClosing(const char* why, bool onReceiveThread);
  void discardReceived();
  void tellRefusedLines();
  void waitIdle(int milliseconds);
  bool takeNextServer(char* host, int size, int* port);
  void connectNextServer();
  void serveConnection();
  void receiveChunk();
  // GUI thread: ends the connection after a failed or refused send, saying why and what was
  // lost (the refused line with what waited).
  void dropConnection(const char* why, SendQueue::Unsent refusedLine);
  // Receive thread: ends the connection it serves, saying why and what was lost.
  void loseConnection(const char* why);
  // A socket error naming what was thrown away unsent, after why (may be null); nothing when
  // nothing was lost and there is no why. endedLink: the link the GUI thread ended, if any.
  void tellLoss(const char* why, SendQueue::Unsent lost, int endedLink = 0);
  void post(int kind, const char* text, int value, int link = 0);
  bool loadServer(IniFile& ini, int index);
  void addViewItem(ServerEntry* entry);

  static const char* const SettingsFile;

  Client* owner;
  HWND notifyWindow;
  Socket socket;
  char* receiveBuffer;
  bool wanted;
  bool connected;
  // The idle thread waits on these, so that a stop needs no wait for its next round.
  std::mutex idleLock;
  std::condition_variable idleWake;
  CriticalSection linkLock;  // guards wanted, connected, closing, closeBy and link
  bool closing = false;      // an orderly close is writing what waits
  // The number of the last link made: its data carry it, and so does the GUI thread's own
  // close of it, so that what the link sent before is not handled after that close.
  int link = 0;
  Clock::time_point closeBy;
  List<ServerEntry*> servers;
  CriticalSection serverLock;  // guards servers and the walk over them
  ListIteratorBase<ServerEntry*>* walk;
  int walkLeft = -1;  // servers the walk has still to try; -1 until it counts them
  ListView* serverView;
  char* clientName;
  std::atomic<int> pendingChunks{0};
  SendQueue outgoing;
  RefusedLines refused;
  CriticalSection untoldLock;
  std::string untoldLosses;
};
