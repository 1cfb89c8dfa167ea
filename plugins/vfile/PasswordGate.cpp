#include "plugins/vfile/PasswordGate.h"

#include <algorithm>
#include <chrono>
#include <vector>

PasswordGate::PasswordGate(TransferSocket& listener, const std::string& password,
                           int perConnectionMs, int overallMs)
    : listener(listener),
      password(password),
      perConnectionMs(perConnectionMs),
      deadlineMs(clockMs() + overallMs) {}

int64_t PasswordGate::clockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

PasswordGate::Outcome PasswordGate::next(TransferSocket& link) {
  for (;;) {
    int64_t now = clockMs();
    dropExpired(now);
    if (listener.getState() != TransferSocket::Listening) return Stopped;
    if (now >= deadlineMs) return TimeUp;
    bool taking = accepted < kAcceptsInAll;
    if (!taking && waiting.empty()) return TooManyConnections;
    bool newcomer = waitForBytes(taking, now);
    for (auto it = waiting.begin(); it != waiting.end();) {
      if (it->ready && !readSome(*it)) {
        it = waiting.erase(it);
      } else if (it->given.size() < password.size()) {
        ++it;
      } else {
        bool right = it->given == password;
        if (right) link.takeOver(*it->socket);
        waiting.erase(it);
        if (!right) return WrongPassword;
        // The link is closed when the transfer was stopped meanwhile.
        return link.isConnected() ? Admitted : Stopped;
      }
    }
    if (newcomer) takeNew(clockMs());
  }
}

bool PasswordGate::waitForBytes(bool taking, int64_t nowMs) {
  std::vector<TransferSocket*> sockets;
  for (Waiting& connection : waiting) sockets.push_back(connection.socket.get());
  if (taking) sockets.push_back(&listener);
  std::vector<char> ready;
  TransferSocket::waitReadable(sockets, waitFor(nowMs), ready);
  for (size_t i = 0; i < waiting.size(); ++i) waiting[i].ready = ready[i] != 0;
  return taking && ready.back() != 0;
}

// Never more than the password: what follows it belongs to the link.
bool PasswordGate::readSome(Waiting& connection) {
  size_t have = connection.given.size();
  connection.given.resize(password.size());
  long got = connection.socket->receiveWaiting(&connection.given[have], password.size() - have);
  connection.given.resize(have + static_cast<size_t>(std::max(got, 0L)));
  return got >= 0;
}

void PasswordGate::takeNew(int64_t nowMs) {
  // A failed accept counts too: a port that keeps failing (no descriptor left) ends the wait
  // rather than spinning on it.
  ++accepted;
  std::unique_ptr<TransferSocket> socket(new TransferSocket);
  if (!listener.acceptWaiting(*socket)) return;
  if (waiting.size() >= kWaitingAtOnce) waiting.pop_front();
  Waiting connection;
  connection.socket = std::move(socket);
  connection.deadlineMs = nowMs + perConnectionMs;
  waiting.push_back(std::move(connection));
}

void PasswordGate::dropExpired(int64_t nowMs) {
  waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                               [nowMs](const Waiting& connection) {
                                 return nowMs >= connection.deadlineMs;
                               }),
                waiting.end());
}

int PasswordGate::waitFor(int64_t nowMs) const {
  int64_t until = deadlineMs;
  for (const Waiting& connection : waiting) until = std::min(until, connection.deadlineMs);
  return static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(100, until - nowMs)));
}
