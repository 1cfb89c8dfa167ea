#include "plugins/vfile/Transfer.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "plugins/vfile/PasswordGate.h"
#include "plugins/vfile/TransferNames.h"
#include "plugins/vfile/TransferSettings.h"

void Transfer::setup(const Fields& given) {
  fields = given;
  int64_t bytes = transfer::fileSize(fields.path);
  size = bytes > 0 && bytes <= INT32_MAX ? static_cast<int>(bytes) : 0;
  TransferSettings& settings = transferSettings();
  if (settings.fixedPort && fields.port == 0 && settings.fixedPortNumber != 0)
    fields.port = settings.fixedPortNumber;
}

void Transfer::stop() {
  close();
  join();
}

// Lines are formatted here and handed on finished, never used as a format again.
void Transfer::sendLine(const char* format, ...) {
  char text[4096];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  lines.sendLine(text);
}

void Transfer::printLine(const char* format, ...) {
  char text[4096];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  lines.printLine(text);
}

void Transfer::sendRefuse() {
  sendLine("senddata %s [Varazir][Refuse][%d]\n", fields.nick.c_str(), fields.id);
}

std::string Transfer::shownName() const {
  return offeredName.empty() ? transfer::baseName(path()) : offeredName;
}

int64_t Transfer::clockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t Transfer::bytesPerSecond(int64_t nowMs) const {
  int64_t start = pumpStartMs, elapsed = nowMs - start;
  if (start <= 0 || elapsed <= 0) return 0;
  return std::max<int64_t>(0, transferred - resumedAt) * 1000 / elapsed;
}

void Transfer::reportEnd(const std::string& failure) {
  std::string name = shownName();
  std::string text = "File \"" + name + "\" " + (isSending() ? "to " : "from ") + nick() + " (" +
                     std::to_string(size) + " bytes) ";
  if (!failure.empty())
    text += "failed: " + failure;
  else
    text += isSending() ? std::string("sent") : "received into " + savedAs;
  if (resumedAt > 0) text += ", resumed at " + std::to_string(resumedAt.load()) + " bytes";
  // The sender's end is told in the console too, beside its protocol lines.
  if (isSending()) lines.printLine(text + "\n");
  lines.noticeLine(nick(), text);
}

bool ServerTransfer::prepare() {
  if (!listenSocket.listen(port(), 5)) return false;
  fields.port = listenSocket.port();
  return true;
}

void ServerTransfer::close() {
  listenSocket.interrupt();
  dataSocket.interrupt();
}

// Connections are read side by side and only a wrong password ends one as a wrong try:
// whoever finds the port, silent or slow, cannot end the transfer for the peer offered it.
bool ServerTransfer::acceptPeer(std::string& failure) {
  TransferSettings& settings = transferSettings();
  PasswordGate gate(listenSocket, password(), settings.passwordTimeoutMs,
                    settings.acceptTimeoutMs);
  for (int wrong = 0; wrong < settings.wrongPasswordLimit;) {
    switch (gate.next(dataSocket)) {
      case PasswordGate::Admitted:
        return true;
      case PasswordGate::WrongPassword:
        printLine("Bad Password");
        ++wrong;
        break;
      case PasswordGate::TooManyConnections:
        failure = std::to_string(PasswordGate::kAcceptsInAll) +
                  " connections came without the password";
        return false;
      default:
        failure = "the peer never connected";
        return false;
    }
  }
  failure = "the peer gave a wrong password";
  return false;
}

// A receiving side runs only once the user chose where to save: it answers yes at once.
void ServerTransfer::run() {
  if (!isSending())
    sendLine("senddata %s [Varazir][Accept][%d][%s][%d][%s]\n", nick().c_str(), id(),
             address().c_str(), port(), password().c_str());
  // One peer only: the port closes once it came, or when it never comes (refused, timed out).
  std::string failure;
  bool accepted = acceptPeer(failure);
  listenSocket.close();
  if (!accepted) {
    reportEnd(failure);
    return;
  }
  reportEnd(pump());
}

void ClientTransfer::run() {
  if (!isSending()) sendLine("senddata %s [Varazir][Accept][%d]\n", nick().c_str(), id());
  if (!dataSocket.connect(address().c_str(), port(), transferSettings().connectTimeoutMs)) {
    dataSocket.close();
    sendRefuse();
    printLine("Could not connect to server(%s:%d)", address().c_str(), port());
    reportEnd("could not connect to " + address() + ":" + std::to_string(port()));
    return;
  }
  if (!dataSocket.sendAll(password().data(), password().size())) {
    dataSocket.close();
    reportEnd(lostAfter(0));
    return;
  }
  reportEnd(pump());
}
