#include "tests/desktop/OfferingPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

bool readExactly(int fd, char* into, size_t size) {
  for (size_t got = 0; got < size;) {
    ssize_t n = recv(fd, into + got, size - got, 0);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

const char* const OfferingPeer::Password = "open sesame%s";

OfferingPeer::OfferingPeer(std::string data) : data(std::move(data)) {
  listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in own{};
  own.sin_family = AF_INET;
  own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof own;
  if (bind(listener, reinterpret_cast<sockaddr*>(&own), sizeof own) == 0 &&
      getsockname(listener, reinterpret_cast<sockaddr*>(&own), &length) == 0 &&
      ::listen(listener, 1) == 0)
    port = ntohs(own.sin_port);
  serving = std::thread([this] { serve(); });
}

OfferingPeer::~OfferingPeer() {
  shutdown(listener, SHUT_RDWR);
  serving.join();
  close(listener);
}

std::string OfferingPeer::offerLine(const std::string& nick, const std::string& file) const {
  return "[data] " + nick + " [Varazir][Send][" + file + "][" + std::to_string(data.size()) +
         "][0][127.0.0.1][" + std::to_string(port) + "][" + Password + "]";
}

void OfferingPeer::serve() {
  pollfd entry{listener, POLLIN, 0};
  if (poll(&entry, 1, 30000) != 1) return;
  int link = accept(listener, nullptr, nullptr);
  if (link < 0) return;
  std::string given(std::strlen(Password), '\0');
  uint32_t offset = 0;
  passwordRight = readExactly(link, &given[0], given.size()) && given == Password;
  if (passwordRight && readExactly(link, reinterpret_cast<char*>(&offset), 4))
    send(link, data.data() + ntohl(offset), data.size() - ntohl(offset), MSG_NOSIGNAL);
  close(link);
}
