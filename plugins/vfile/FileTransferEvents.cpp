// The five events of the peer's control lines. Every field from the peer is read strictly; an
// offer that fails a check is refused, an accept that fails one is treated as unknown.
#include <cstring>

#include "plugins/vfile/FileTransferSession.h"
#include "plugins/vfile/TransferNames.h"

namespace {

const char* valueOf(const EventData& event, const char* name) {
  const char* value = event.getValue(name);
  return value != nullptr ? value : "";
}

// The fields an offer carries, checked; reason says what was wrong, null when all is well.
struct Offer {
  const char* nick;
  int id = 0;
  bool idKnown = false;
  std::string name;
  int size = 0;
  const char* reason = nullptr;

  explicit Offer(const EventData& event) : nick(valueOf(event, "nick")) {
    idKnown = transfer::parseId(valueOf(event, "id"), id);
    name = transfer::safeOfferedName(valueOf(event, "filename"));
    if (!idKnown)
      reason = "bad id";
    else if (name.empty())
      reason = "bad file name";
    else if (!transfer::parseSize(valueOf(event, "size"), size))
      reason = "bad size";
  }
};

// The peer's listening address; false when the address or port is not acceptable.
bool readLink(const EventData& event, std::string& ip, int& port, std::string& password) {
  ip = valueOf(event, "ip");
  password = valueOf(event, "password");
  return transfer::isDottedAddress(ip.c_str()) && transfer::parsePort(valueOf(event, "port"), port) &&
         !password.empty();
}

}  // namespace

// Refusals the add-in makes on its own are paced, so that a peer's flood is not echoed to the
// server; the next refusal sent says how many were dropped.
bool FileTransferSession::mayRefuse(const char* nick, std::string& note) {
  int dropped = 0;
  if (!refusals.allow(nick, Transfer::clockMs(), dropped)) return false;
  note = dropped > 0 ? "offers dropped unanswered since the last refusal sent: " +
                           std::to_string(dropped)
                     : "";
  return true;
}

void FileTransferSession::refuseOffer(const char* nick, int id, bool idKnown,
                                      const std::string& reason) {
  std::string note;
  if (!mayRefuse(nick, note)) return;
  if (idKnown && nick[0] != '\0' && strpbrk(nick, " \r\n") == nullptr)
    sendData("senddata %s [Varazir][Refuse][%d]\n", nick, id);
  printSystem("File offer from %s refused: %s%s\n", nick, reason.c_str(),
              note.empty() ? "" : ("; " + note).c_str());
}

void FileTransferSession::keepIncoming(std::unique_ptr<Transfer> transfer) {
  releaseFinished();
  Transfer& started = *transfer;
  incoming.push_back(std::move(transfer));
  run(started);
}

bool FileTransferSession::queueOffer(IncomingOffer offer) {
  std::string tooMany = offers.refusal(offer.nick);
  if (!tooMany.empty()) {
    refuseOffer(offer.nick.c_str(), offer.id, true, tooMany);
    return false;
  }
  std::string notice = offer.nick + " wants to send file \"" + offer.name + "\" ";
  noticeText(offer.nick, notice);
  offers.add(std::move(offer));
  askNextOffer();
  return true;
}

// One save dialog at a time, the next once it is answered; it says who offers what.
void FileTransferSession::askNextOffer() {
  const IncomingOffer* next = offers.nextToAsk();
  if (next == nullptr) return;
  std::string title = "Select File ... - " + next->nick + " wants to transfert file " +
                      next->name + " (" + transfer::sizeText(next->size) + ")";
  handOff->askSaveTarget(next->key, title, next->name, saveFolder.current());
}

void FileTransferSession::targetChosen(int key, const std::string& path) {
  IncomingOffer offer;
  if (!offers.take(key, offer)) return;
  if (path.empty()) {
    sendData("senddata %s [Varazir][Refuse][%d]\n", offer.nick.c_str(), offer.id);
  } else {
    saveFolder.chosen(path);
    writeClientString(SaveFolder::kSettingKey, saveFolder.remembered().c_str());
    acceptOffer(offer, path);
  }
  askNextOffer();
}

// Only now does the offer get its thread, and its listening socket when the peer connects.
void FileTransferSession::acceptOffer(const IncomingOffer& offer, const std::string& path) {
  std::unique_ptr<Transfer> receiver;
  if (offer.withAddress) {
    receiver.reset(new ClientTransfer(*handOff));
    receiver->setup({path, offer.id, offer.ip, offer.port, offer.password, false, offer.nick});
  } else {
    receiver.reset(new ServerTransfer(*handOff));
    receiver->setup({path, offer.id, ownAddress(), 0, transfer::makePassword(), false, offer.nick});
  }
  receiver->setSize(offer.size);
  receiver->setOfferedName(offer.name);
  // No port or no thread: the peer hears no rather than an address nobody listens on.
  if (!receiver->prepare() || !receiver->start()) {
    sendData("senddata %s [Varazir][Refuse][%d]\n", offer.nick.c_str(), offer.id);
    printSystem("cannot open socket\n");
    return;
  }
  keepIncoming(std::move(receiver));
}

void FileTransferSession::onSendServer(const EventData& event) {
  Offer offer(event);
  std::string ip, password;
  int port = 0;
  if (offer.reason == nullptr && !readLink(event, ip, port, password)) offer.reason = "bad address";
  if (offer.reason != nullptr) {
    refuseOffer(offer.nick, offer.id, offer.idKnown, offer.reason);
    return;
  }
  if (!queueOffer({offer.nick, offer.id, offer.name, offer.size, true, ip, port, password, 0}))
    return;
  printSystem("evt:vfilesendserver from %s sending %s(%d bytes)[id:%d] , from %s:%d [%s]\n",
              offer.nick, offer.name.c_str(), offer.size, offer.id, ip.c_str(), port,
              password.c_str());
}

void FileTransferSession::onSend(const EventData& event) {
  Offer offer(event);
  if (offer.reason != nullptr) {
    refuseOffer(offer.nick, offer.id, offer.idKnown, offer.reason);
    return;
  }
  if (connectMode) {
    std::string note;
    if (!mayRefuse(offer.nick, note)) return;
    sendData("senddata %s [Varazir][Refuse][%d]\n", offer.nick, offer.id);
    printSystem("We must refuse file.\n");
    if (!note.empty()) printSystem("%s\n", note.c_str());
    return;
  }
  if (!queueOffer({offer.nick, offer.id, offer.name, offer.size, false, "", 0, "", 0})) return;
  printSystem("evt:vfilesend from %s sending %s(%d bytes)[id:%d]\n", offer.nick,
              offer.name.c_str(), offer.size, offer.id);
}

Transfer* FileTransferSession::findWaiting(const char* nick, int id, bool listening) {
  for (auto& transfer : transfers) {
    if (transfer->id() != id) continue;
    bool matches = equalsNoCase(transfer->nick().c_str(), nick) &&
                   transfer->isListening() == listening && !transfer->isResumed();
    return matches ? transfer.get() : nullptr;
  }
  return nullptr;
}

void FileTransferSession::onAcceptServer(const EventData& event) {
  const char* nick = valueOf(event, "nick");
  int id = -1;
  bool idKnown = transfer::parseId(valueOf(event, "id"), id);
  printSystem("evt:vfileacceptserver looking for id(%d) ...\n", id);
  std::string ip, password;
  int port = 0;
  Transfer* found = idKnown ? findWaiting(nick, id, false) : nullptr;
  if (found == nullptr || !readLink(event, ip, port, password)) {
    printSystem("evt:vfileacceptserver ...id not found\n");
    return;
  }
  found->setup({found->path(), found->id(), ip, port, password, true, nick});
  if (found->start()) run(*found);
  printSystem("evt:vfileacceptserver from %s sending %s(%d bytes)[id:%d] , from %s:%d [%s]\n",
              nick, found->path().c_str(), found->fileSize(), id, ip.c_str(), port,
              password.c_str());
}

void FileTransferSession::onAccept(const EventData& event) {
  const char* nick = valueOf(event, "nick");
  int id = -1;
  bool idKnown = transfer::parseId(valueOf(event, "id"), id);
  printSystem("evt:vfileaccept from %s looking if id(%d) exist ...\n", nick, id);
  Transfer* found = idKnown ? findWaiting(nick, id, true) : nullptr;
  if (found == nullptr) {
    printSystem("evt:vfileaccept ... id not in queue\n");
    return;
  }
  if (found->start()) run(*found);
  printSystem("evt:vfileaccept from %s sending %s(%d bytes)[id:%d] , from %s:%d [%s]\n", nick,
              found->path().c_str(), found->fileSize(), id, found->address().c_str(),
              found->port(), found->password().c_str());
}

void FileTransferSession::onRefuse(const EventData& event) {
  const char* nick = valueOf(event, "nick");
  int id = -1;
  bool idKnown = transfer::parseId(valueOf(event, "id"), id);
  printSystem("evt:vfilerefuse looking for id(%d) ...\n", id);
  for (auto it = transfers.begin(); it != transfers.end(); ++it) {
    Transfer& transfer = **it;
    if (!idKnown || transfer.id() != id || !equalsNoCase(transfer.nick().c_str(), nick)) continue;
    transfer.close();
    // Told among the protocol lines, and where the offer was made.
    std::string refused = std::string(nick) + " refuse File transfert (" + transfer.path() + ")";
    printSystem("%s\n", refused.c_str());
    noticeText(transfer.nick(), refused);
    // A running one goes once its thread has ended; one never started can go now.
    if (!transfer.isStarted()) transfers.erase(it);
    return;
  }
  printSystem("evt:vfilerefuse ... id not in queue\n");
}
