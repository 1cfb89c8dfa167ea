// Another user offering a file through the file-transfer add-in: the offer line the server
// relays, and the offering side of the direct link, which serves the data once.
#pragma once

#include <string>
#include <thread>

class OfferingPeer {
 public:
  static const char* const Password;

  // Listens on a port the kernel picks; the data goes to whoever gives the password, from the
  // offset the receiver asks for.
  explicit OfferingPeer(std::string data);
  ~OfferingPeer();
  OfferingPeer(const OfferingPeer&) = delete;
  OfferingPeer& operator=(const OfferingPeer&) = delete;

  // The line from nick that offers the data as file.
  std::string offerLine(const std::string& nick, const std::string& file) const;

  int port = 0;
  bool passwordRight = false;

 private:
  void serve();

  std::string data;
  int listener = -1;
  std::thread serving;
};
