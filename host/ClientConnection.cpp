// ClientConnection: the server list under its lock, the two flags under theirs, and the
// receive thread that walks the list, connects, reads and posts requests.
#include "host/ClientConnection.h"
#include "lib/TextCopy.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/Console.h"
#include "lib/ListView.h"

namespace {

const int kReceiveBufferSize = ClientConnection::MaxChunk + 3;
const int kHostSize = 512;
// How long the receive thread waits on the socket per round; bytes queued meanwhile by the
// GUI thread are written after at most this.
const int kWaitMs = 50;
const char* const kClosedEarly = "Closed before the server took everything.";

bool sameHost(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
    if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
    if (x != y) return false;
  }
  return *a == *b;
}

void CALLBACK requestDelivered(HWND, UINT, ULONG_PTR, LRESULT) {}

// Shared by every client's load and save, which hold loadLock while they use it.
const int kTextSize = 512;
char text[kTextSize];
CriticalSection loadLock;

void formatItem(char* out, int size, const ServerEntry* entry) {
  snprintf(out, size, "%s (%i)", entry->host, entry->port);
}

// A NUL byte would end the chunk's text early and lose every line after it: drop it.
int dropNulBytes(char* bytes, int count) {
  char* end = bytes + count;
  char* out = static_cast<char*>(std::memchr(bytes, 0, (size_t)count));
  if (!out) return count;
  for (const char* in = out; in < end; ++in)
    if (*in) *out++ = *in;
  *out = '\0';
  return static_cast<int>(out - bytes);
}

// The notice of lines refused for want of a connection, past the first one.
std::string refusedText(bool stillOff, int lines) {
  char text[128];
  snprintf(text, sizeof text, "%s%i line%s",
           stillOff ? "You are not connected. Not sent since the last notice: "
                    : "Not sent while not connected: ",
           lines, lines == 1 ? "" : "s");
  return text;
}

}  // namespace

ClientConnection::ClientConnection(HWND notifyWindow)
    : owner(nullptr),
      notifyWindow(notifyWindow),
      receiveBuffer(new char[kReceiveBufferSize]),
      wanted(false),
      connected(false),
      walk(nullptr),
      serverView(nullptr),
      clientName(nullptr) {}

ClientConnection::~ClientConnection() {
  term();
  clearServers();
  delete[] receiveBuffer;
  delete[] clientName;
}

const char* const ClientConnection::SettingsFile = ".\\Vornith.ini";

void ClientConnection::setClientName(const char* name) {
  delete[] clientName;
  clientName = copyText(name);
}

void ClientConnection::loadServers() {
  loadLock.enter();
  clearServers();
  IniFile ini(SettingsFile);
  ini.setSection(clientName);
  for (int i = 0; loadServer(ini, i); ++i) {
  }
  loadLock.leave();
}

// One "Server%i" key (or, for the first, the older "Server" and "Port" pair); false where the
// list ends. Caller holds loadLock.
bool ClientConnection::loadServer(IniFile& ini, int index) {
  char key[32];
  snprintf(key, sizeof key, "Server%i", index);
  ini.getString(key, text, kTextSize, "");
  // The older form names a single server: nothing follows it.
  bool older = !text[0];
  if (older) {
    if (index > 0) return false;
    ini.getString("Server", text, kTextSize, "");
    if (!text[0]) return false;
    size_t used = std::strlen(text);
    snprintf(text + used, kTextSize - used, ":%i", ini.getInt("Port", 0));
  }
  char* separator = std::strchr(text, ':');
  if (!separator) separator = std::strchr(text, ',');
  if (!separator) return false;
  *separator = '\0';
  int port = std::atoi(separator + 1);
  addServer(text, port, false);
  setSystemColorRgb(64, 64, 64);
  printSystem(". Server added : %s:%i\n", text, port);
  return !older;
}

void ClientConnection::saveServers() {
  loadLock.enter();
  serverLock.enter();
  IniFile ini(SettingsFile);
  ini.setSection(clientName);
  char key[32];
  int i = 0;
  for (ListNode<ServerEntry*>* node = servers.headNode(); node; node = node->next, ++i) {
    snprintf(text, kTextSize, "%s:%i", node->value->host, node->value->port);
    snprintf(key, sizeof key, "Server%i", i);
    ini.writeString(key, text);
  }
  // A shorter list than last time: the key after it ends what is read back.
  snprintf(key, sizeof key, "Server%i", i);
  ini.writeString(key, nullptr);
  serverLock.leave();
  loadLock.leave();
}

void ClientConnection::addViewItem(ServerEntry* entry) {
  if (!serverView) return;
  char item[kTextSize + 16];
  formatItem(item, sizeof item, entry);
  serverView->addItem(item, reinterpret_cast<LPARAM>(entry));
}

ServerEntry* ClientConnection::fillServerList() {
  serverLock.enter();
  if (serverView) serverView->clear();
  for (ListNode<ServerEntry*>* node = servers.headNode(); node; node = node->next)
    addViewItem(node->value);
  ServerEntry* first = servers.frontValue(true);
  serverLock.leave();
  return first;
}

void ClientConnection::setOwner(Client* owner, ListView* serverView) {
  this->owner = owner;
  this->serverView = serverView;
}

ServerEntry* ClientConnection::findServer(const char* host, int port) {
  if (!host) return nullptr;
  ServerEntry* found = nullptr;
  serverLock.enter();
  for (ListNode<ServerEntry*>* node = servers.headNode(); node && !found; node = node->next) {
    if (node->value->port == port && sameHost(node->value->host, host)) found = node->value;
  }
  serverLock.leave();
  return found;
}

ServerEntry* ClientConnection::getDefaultServer() {
  serverLock.enter();
  ServerEntry* first = servers.frontValue(true);
  serverLock.leave();
  return first;
}

bool ClientConnection::addServer(const char* host, int port, bool atFront) {
  if (!host) return false;
  if (findServer(host, port)) {
    setSystemColorRgb(192, 0, 0);
    printSystem("Error in %s : ", clientName ? clientName : "");
    setSystemColorRgb(0, 0, 0);
    printSystem("You can't add the server : %s:%i because\nit is already present in the list.\n",
                host, port);
    return false;
  }
  ServerEntry* entry = ServerEntry::create(host, port);
  serverLock.enter();
  servers.add(entry, atFront);
  serverLock.leave();
  addViewItem(entry);
  return true;
}

void ClientConnection::setDefaultServer(const char* host, int port) {
  ServerEntry* entry = findServer(host, port);
  if (!entry) {
    addServer(host, port, true);
    return;
  }
  serverLock.enter();
  servers.remove(entry);
  servers.add(entry, true);
  serverLock.leave();
}

bool ClientConnection::removeServer(const char* host, int port) {
  serverLock.enter();
  bool last = servers.headNode() == servers.tailNode();
  serverLock.leave();
  if (last) {
    MessageBoxA(NULL, "You can't remove the last server !", "Server Error", MB_ICONHAND);
    return false;
  }
  ServerEntry* entry = findServer(host, port);
  if (!entry) return false;
  serverLock.enter();
  servers.remove(entry);
  serverLock.leave();
  if (serverView) {
    char item[kTextSize + 16];
    formatItem(item, sizeof item, entry);
    serverView->removeItem(item);
  }
  ServerEntry::destroy(entry);
  return true;
}

// Under the server lock: the receive thread may be walking the list.
void ClientConnection::clearServers() {
  serverLock.enter();
  while (!servers.isEmpty()) {
    ServerEntry* entry = servers.frontValue(true);
    servers.removeEnd(true);
    ServerEntry::destroy(entry);
  }
  if (serverView) serverView->clear();
  serverLock.leave();
}

// The old link is ended under the flag lock, so the thread never sees the new state while
// it is still open, nor starts a connection that this close would cut; a live one first
// writes what waits.
void ClientConnection::connect() {
  serverLock.enter();
  walkLeft = -1;  // a new walk: every server once
  serverLock.leave();
  linkLock.enter();
  bool was = connected;
  wanted = true;
  connected = false;
  endLinkLocked(was, Clock::now() + std::chrono::milliseconds(CloseGraceMs));
  linkLock.leave();
}

void ClientConnection::disconnect() {
  disconnectBy(Clock::now() + std::chrono::milliseconds(CloseGraceMs));
}

// Both flags go down first: the receive thread reports nothing more of this link, and only
// this Closed appears.
void ClientConnection::disconnectBy(Clock::time_point deadline) {
  linkLock.enter();
  bool was = connected;
  int ended = link;
  wanted = false;
  connected = false;
  endLinkLocked(was, deadline);
  linkLock.leave();
  if (was) post(ConnectionRequest::Closed, nullptr, 0, ended);
}

// A live link is left to the receive thread to finish; anything else (a connect under way)
// is cut at once, unless an orderly close is still writing.
void ClientConnection::endLinkLocked(bool wasConnected, Clock::time_point deadline) {
  if (wasConnected) {
    closing = true;
    closeBy = deadline;
  } else if (closing) {
    if (deadline < closeBy) closeBy = deadline;
  } else {
    socket.close();
  }
}

bool ClientConnection::isClosing() {
  linkLock.enter();
  bool state = closing;
  linkLock.leave();
  return state;
}

bool ClientConnection::isConnected() {
  linkLock.enter();
  bool state = connected;
  linkLock.leave();
  return state;
}

void ClientConnection::send(const char* text) {
  if (!isConnected()) {
    int untold = 0;
    if (!refused.refuse(&untold)) return;
    if (untold == 0)
      post(ConnectionRequest::SocketError, "You are not connected.", 0);
    else
      post(ConnectionRequest::SocketError, refusedText(true, untold).c_str(), 0);
    return;
  }
  const char* bytes = text ? text : "";
  size_t length = std::strlen(bytes);
  SendQueue::Result result = outgoing.send(socket, bytes, length);
  if (result == SendQueue::Taken) return;
  // Neither a failed nor a refused send keeps any of the line.
  SendQueue::Unsent line;
  line.add(bytes, length);
  if (result == SendQueue::Failed) return dropConnection(socket.getErrorText(), line);
  char why[128];
  snprintf(why, sizeof why, "More than %i KB wait to be sent: disconnected.",
           static_cast<int>(outgoing.maxBytes() / 1024));
  dropConnection(why, line);
}

// A link the receive thread saw end first is not this close's: its Closed is on its way.
void ClientConnection::dropConnection(const char* why, SendQueue::Unsent lost) {
  linkLock.enter();
  int ended = connected ? link : 0;
  wanted = false;
  connected = false;
  socket.close();
  linkLock.leave();
  SendQueue::Unsent waiting = outgoing.clear();
  lost.lines += waiting.lines;
  lost.bytes += waiting.bytes;
  tellLoss(why, lost, ended);
}

void ClientConnection::tellLoss(const char* why, SendQueue::Unsent lost, int endedLink) {
  if (!why && lost.bytes == 0) return;
  std::string text = why ? why : "";
  if (lost.bytes > 0) {
    char part[96];
    snprintf(part, sizeof part, "Not sent: %zu line%s (%zu bytes)", lost.lines,
             lost.lines == 1 ? "" : "s", lost.bytes);
    text += text.empty() ? "" : " ";
    text += part;
  }
  if (postRequest(ConnectionRequest::create(ConnectionRequest::SocketError, owner, text.c_str(), 0,
                                            endedLink)) ||
      lost.bytes == 0)
    return;
  untoldLock.enter();
  untoldLosses += text + "\n";
  untoldLock.leave();
}

std::string ClientConnection::takeUntoldLosses() {
  untoldLock.enter();
  std::string taken;
  taken.swap(untoldLosses);
  untoldLock.leave();
  return taken;
}

// Receive thread: lines refused unsaid are told once the gap since the last notice is over,
// while still not connected (a connection tells them before its Connected: a socket error
// after it would end the plug-ins' login).
void ClientConnection::tellRefusedLines() {
  if (isConnected()) return;
  int due = refused.takeDue();
  if (due > 0) post(ConnectionRequest::SocketError, refusedText(true, due).c_str(), 0);
}

void ClientConnection::chunkHandled() {
  if (pendingChunks.load() > 0) --pendingChunks;
}

bool ClientConnection::postRequest(ConnectionRequest* request) {
  if (!request) return false;
  LPARAM record = reinterpret_cast<LPARAM>(request);
  if (SendMessageCallbackA(notifyWindow, ConnectionRequestMessage, 0, record, requestDelivered,
                           static_cast<ULONG_PTR>(record)))
    return true;
  ConnectionRequest::destroy(request);
  return false;
}

void ClientConnection::post(int kind, const char* text, int value, int link) {
  postRequest(ConnectionRequest::create(kind, owner, text, value, link));
}

void ClientConnection::askToStop() {
  requestStop();
  std::lock_guard<std::mutex> guard(idleLock);
  idleWake.notify_all();
}

void ClientConnection::waitIdle(int milliseconds) {
  std::unique_lock<std::mutex> guard(idleLock);
  idleWake.wait_for(guard, std::chrono::milliseconds(milliseconds),
                    [this] { return stopRequested.load(); });
}

void ClientConnection::term() {
  askToStop();
  disconnect();
  abandonClose();
  // The close can come before a connect on the thread has made its socket; keep closing
  // until the thread has seen the stop flag, so an unanswered connect never holds us.
  while (!idle) {
    socket.close();
    Sleep(5);
  }
  join();
}

void ClientConnection::readState(bool* wantedNow, bool* connectedNow) {
  linkLock.enter();
  *wantedNow = wanted;
  *connectedNow = connected;
  linkLock.leave();
}

void ClientConnection::run() {
  serverLock.enter();
  walk = servers.iterator();
  serverLock.leave();
  while (!stopRequested) {
    tellRefusedLines();
    bool wantedNow, connectedNow;
    readState(&wantedNow, &connectedNow);
    if (isClosing()) {
      serveClosing();
    } else if (!wantedNow && !connectedNow) {
      serverLock.enter();
      walk->first();
      serverLock.leave();
      waitIdle(100);
    } else if (wantedNow && !connectedNow) {
      connectNextServer();
    } else if (connectedNow && !wantedNow) {
      serveConnection();
    }
  }
  serverLock.enter();
  walk->reset();
  walk = nullptr;
  serverLock.leave();
}

// Copies the next server of the walk, going round from the last to the first; false (and
// the walk rewound) once every server has been tried.
bool ClientConnection::takeNextServer(char* host, int size, int* port) {
  serverLock.enter();
  if (walkLeft < 0) {
    walkLeft = 0;
    for (ListNode<ServerEntry*>* node = servers.headNode(); node; node = node->next) ++walkLeft;
  }
  if (walkLeft > 0 && !walk->hasNext()) walk->first();
  bool found = walkLeft > 0 && walk->hasNext();
  if (found) {
    --walkLeft;
    ServerEntry* entry = walk->next();
    std::strncpy(host, entry->host, size - 2);
    host[size - 2] = '\0';
    *port = entry->port;
  } else {
    walk->first();
    walkLeft = -1;
  }
  serverLock.leave();
  return found;
}

void ClientConnection::connectNextServer() {
  char host[kHostSize];
  int port = 0;
  if (!takeNextServer(host, kHostSize, &port)) {
    linkLock.enter();
    wanted = false;
    linkLock.leave();
    post(ConnectionRequest::Connected, nullptr, -1);
    return;
  }
  bool wantedNow, connectedNow;
  readState(&wantedNow, &connectedNow);
  if (!wantedNow) return;
  post(ConnectionRequest::TryConnect, host, port);
  // A port that does not fit would silently reach another one: count it as a failure.
  bool made = port >= 0 && port <= 65535 && socket.connect(host, static_cast<unsigned short>(port));
  linkLock.enter();
  // The socket may have been closed by a connect() again between the call and the lock.
  if (made && wanted && socket.isConnected()) {
    socket.setKeepAlive(true);
    // Writes from the GUI thread must never wait on the server.
    socket.setNonBlocking(true);
    connected = true;
    wanted = false;
    ++link;
    int untold = refused.takeAll();
    if (untold > 0) post(ConnectionRequest::SocketError, refusedText(false, untold).c_str(), 0);
    // Posted under the lock so that a disconnect's Closed can never come before it.
    post(ConnectionRequest::Connected, host, port);
  } else {
    // A disconnect (or term) arrived while connecting: it wins, nothing is reported.
    if (made) socket.close();
    connected = false;
  }
  linkLock.leave();
}

// One round of a live connection: write what waits, end a connection whose server takes
// nothing, read what came.
void ClientConnection::serveConnection() {
  // The GUI thread has not caught up with the chunks: read nothing, queue nothing more.
  bool canRead = pendingChunks.load() < MaxPendingChunks;
  bool pending = outgoing.hasPending();
  if (!canRead && !pending) {
    Sleep(1);
    return;
  }
  int ready = socket.wait(canRead, pending, canRead ? kWaitMs : 1);
  if (pending && !outgoing.drain(socket)) return loseConnection(socket.getErrorText());
  if (outgoing.stalled()) {
    char why[128];
    snprintf(why, sizeof why, "The server has taken no data for %i s: disconnected.",
             outgoing.stallSeconds());
    return loseConnection(why);
  }
  if (canRead && (ready & Socket::Readable)) receiveChunk();
}

void ClientConnection::loseConnection(const char* why) {
  linkLock.enter();
  bool was = connected;
  if (was) {
    connected = false;
    socket.close();
  }
  linkLock.leave();
  if (was) tellLoss(why, outgoing.clear());
}

// One round of an orderly close: write what waits, read and drop what came (closing with
// unread bytes would reset the link and lose what is still on its way), and close once the
// queue is empty, the link is gone or the time is up.
void ClientConnection::serveClosing() {
  bool pending = outgoing.hasPending();
  if (pending) socket.wait(true, true, kWaitMs);
  if (pending && !outgoing.drain(socket)) return finishClosing(socket.getErrorText(), true);
  discardReceived();
  linkLock.enter();
  bool late = Clock::now() >= closeBy;
  linkLock.leave();
  if (!outgoing.hasPending()) return finishClosing(nullptr, true);
  if (!socket.isConnected()) return finishClosing("The server closed the connection.", true);
  if (late) finishClosing(kClosedEarly, true);
}

void ClientConnection::discardReceived() {
  // Bounded, so a server that never stops sending cannot hold the close.
  for (int i = 0; i < 16 && socket.receive(receiveBuffer, MaxChunk + 1) > 0; ++i) {
  }
}

// Once, from whichever thread comes first. The receive thread queues its notice before the
// close counts as done, so whoever waits for isClosing() to turn false finds it queued; the
// GUI thread's is handled at once, outside the lock.
void ClientConnection::finishClosing(const char* why, bool onReceiveThread) {
  linkLock.enter();
  if (!closing) {
    linkLock.leave();
    return;
  }
  socket.close();
  SendQueue::Unsent lost = outgoing.clear();
  if (onReceiveThread && lost.bytes > 0) tellLoss(why, lost);
  closing = false;
  linkLock.leave();
  if (!onReceiveThread && lost.bytes > 0) tellLoss(why, lost);
}

void ClientConnection::abandonClose() { finishClosing(kClosedEarly, false); }

void ClientConnection::receiveChunk() {
  int received = socket.receive(receiveBuffer, MaxChunk + 1);
  if (received < 0) return;  // nothing yet after all
  if (received > 0) {
    received = dropNulBytes(receiveBuffer, received);
    if (received == 0) return;  // only NUL bytes came
  }
  SendQueue::Unsent lost;
  linkLock.enter();
  if (received > 0) {
    if (connected) {
      // Counted before it is sent: the GUI thread may take it off the queue at once.
      ++pendingChunks;
      if (!postRequest(ConnectionRequest::create(ConnectionRequest::Data, owner, receiveBuffer,
                                                 received, received, link)))
        --pendingChunks;
    }
  } else if (connected) {
    connected = false;
    if (socket.getErrorCode() == 0)
      post(ConnectionRequest::Closed, nullptr, 0);
    else
      post(ConnectionRequest::SocketError, socket.getErrorText(), 0);
    socket.close();
    lost = outgoing.clear();
  }
  linkLock.leave();
  tellLoss(nullptr, lost);
}
