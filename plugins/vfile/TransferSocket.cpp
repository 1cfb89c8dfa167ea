#include "plugins/vfile/TransferSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

// Waits in short slices, so a wake-up from another thread is seen even when shutdown alone
// would not end the wait (a connect still in progress).
bool waitFor(int fd, short events, int timeoutMs, const std::atomic<bool>& interrupted) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (interrupted) return false;
    pollfd entry{fd, events, 0};
    int result = poll(&entry, 1, 100);
    if (result > 0) return true;
    if (result < 0 && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= end) return false;
  }
}

}  // namespace

TransferSocket::~TransferSocket() { close(); }

bool TransferSocket::open() {
  std::lock_guard<std::mutex> guard(lock);
  if (interrupted) return false;
  if (fd < 0) fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  state = Created;
  return true;
}

bool TransferSocket::connect(const char* address, int port, int timeoutMs) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(static_cast<uint16_t>(port));
  if (address == nullptr || port <= 0 || port > 65535 ||
      inet_pton(AF_INET, address, &peer.sin_addr) != 1 || !open())
    return false;
  int flags = fcntl(fd, F_GETFL, 0);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int result = ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
  if (result != 0 && errno == EINPROGRESS && waitFor(fd, POLLOUT, timeoutMs, interrupted)) {
    int error = 0;
    socklen_t length = sizeof error;
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
    result = error == 0 ? 0 : -1;
  } else if (result != 0) {
    result = -1;
  }
  fcntl(fd, F_SETFL, flags);
  std::lock_guard<std::mutex> guard(lock);
  if (result != 0 || interrupted) {
    state = Closed;
    return false;
  }
  state = Connected;
  idle = false;
  return true;
}

bool TransferSocket::listen(int port, int backlog) {
  if (!open()) return false;
  int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in own{};
  own.sin_family = AF_INET;
  own.sin_port = htons(static_cast<uint16_t>(port));
  own.sin_addr.s_addr = htonl(INADDR_ANY);
  socklen_t length = sizeof own;
  // Taking a connection never blocks: one that went away before it was taken leaves no wait.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length) != 0 ||
      ::listen(fd, backlog) != 0)
    return false;
  boundPort = ntohs(own.sin_port);
  std::lock_guard<std::mutex> guard(lock);
  if (interrupted) return false;
  state = Listening;
  return true;
}

bool TransferSocket::accept(TransferSocket& other, int timeoutMs) {
  other.close();
  if (state != Listening || !waitFor(fd, POLLIN, timeoutMs, interrupted)) return false;
  return acceptWaiting(other);
}

bool TransferSocket::acceptWaiting(TransferSocket& other) {
  other.close();
  if (state != Listening) return false;
  int taken = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
  if (taken < 0) return false;
  std::lock_guard<std::mutex> guard(other.lock);
  other.fd = taken;
  other.idle = false;
  other.state = other.interrupted ? Closed : Connected;
  return other.state == Connected;
}

// A socket woken meanwhile does not take the connection: it is closed instead.
void TransferSocket::takeOver(TransferSocket& other) {
  close();
  std::scoped_lock guard(lock, other.lock);
  fd = other.fd;
  other.fd = -1;
  bool connected = other.state == Connected && !interrupted;
  other.state = Closed;
  if (!connected && fd >= 0) ::close(fd);
  if (!connected) fd = -1;
  idle = false;
  state = connected ? Connected : Closed;
}

bool TransferSocket::sendAll(const void* data, size_t size) {
  const char* next = static_cast<const char*>(data);
  while (size > 0 && state == Connected) {
    if (!readyFor(POLLOUT)) break;
    ssize_t sent = ::send(fd, next, size, MSG_NOSIGNAL | waitFlag());
    if (sent < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (sent <= 0) break;
    next += sent;
    size -= static_cast<size_t>(sent);
  }
  if (size > 0) fail();
  return size == 0;
}

size_t TransferSocket::receiveExact(void* data, size_t size) {
  char* next = static_cast<char*>(data);
  size_t got = 0;
  while (got < size && state == Connected) {
    if (!readyFor(POLLIN)) break;
    ssize_t result = ::recv(fd, next + got, size - got, waitFlag());
    if (result < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (result <= 0) {
      fail();
      break;
    }
    got += static_cast<size_t>(result);
  }
  return got;
}

bool TransferSocket::sendInt(uint32_t value) {
  uint32_t wire = htonl(value);
  return sendAll(&wire, sizeof wire);
}

bool TransferSocket::receiveInt(uint32_t& value) {
  uint32_t wire = 0;
  if (receiveExact(&wire, sizeof wire) != sizeof wire) {
    fail();
    return false;
  }
  value = ntohl(wire);
  return true;
}

long TransferSocket::receiveWaiting(void* data, size_t size) {
  if (state != Connected) return -1;
  ssize_t result = ::recv(fd, data, size, MSG_DONTWAIT);
  if (result < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  if (result <= 0 && size > 0) {
    fail();
    return -1;
  }
  return static_cast<long>(result);
}

void TransferSocket::waitReadable(const std::vector<TransferSocket*>& sockets, int timeoutMs,
                                  std::vector<char>& ready) {
  std::vector<pollfd> entries;
  for (TransferSocket* socket : sockets) entries.push_back({socket->fd, POLLIN, 0});
  ready.assign(sockets.size(), 0);
  if (poll(entries.data(), entries.size(), timeoutMs) <= 0) return;
  for (size_t i = 0; i < entries.size(); ++i) ready[i] = entries[i].revents != 0;
}

// Without a limit the blocking call itself waits, as before; with one, a link whose peer went
// silent without closing ends instead of hanging.
bool TransferSocket::readyFor(short events) {
  if (idleLimitMs <= 0) return true;
  if (waitFor(fd, events, idleLimitMs, interrupted)) return true;
  if (!interrupted) idle = true;
  fail();
  return false;
}

int TransferSocket::waitFlag() const { return idleLimitMs > 0 ? MSG_DONTWAIT : 0; }

void TransferSocket::fail() {
  std::lock_guard<std::mutex> guard(lock);
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  state = Closed;
}

void TransferSocket::interrupt() {
  std::lock_guard<std::mutex> guard(lock);
  interrupted = true;
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  state = Closed;
}

void TransferSocket::close() {
  std::lock_guard<std::mutex> guard(lock);
  if (fd >= 0) ::close(fd);
  fd = -1;
  state = Closed;
}
