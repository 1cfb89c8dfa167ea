// ConnectionRequest: what the receive thread tells the GUI thread, one heap record per
// happening, sent to the system window with ConnectionRequestMessage; the receiver frees it.
#pragma once

#include "platform/win32.h"

class Client;

// lParam carries the record, wParam is 0.
const UINT ConnectionRequestMessage = 5123;

struct ConnectionRequest {
  // Dropped: Data of a link the GUI thread ended before the record was taken; freed unhandled.
  enum Kind { TryConnect = 0, Connected = 1, Closed = 2, Data = 3, SocketError = 4, Dropped = 5 };

  int kind;
  Client* client;
  char* text;  // heap, owned by the record; may be null
  int value;
  DWORD thread;  // the thread that made it
  // Data: the link its bytes came on (links are numbered from 1). A Closed or SocketError of
  // the GUI thread's own close of a link: that link. Otherwise 0.
  int link;
  bool taken;  // the system window is handling it

  // Made by the GUI thread itself (a disconnect, a failed send), not by a receive thread.
  bool madeOnThisThread() const { return thread == GetCurrentThreadId(); }

  // A record holding a copy of the first length bytes of text plus a NUL (no text for null).
  static ConnectionRequest* create(int kind, Client* client, const char* text, int length,
                                   int value, int link);
  // The same for a NUL-terminated text.
  static ConnectionRequest* create(int kind, Client* client, const char* text, int value,
                                   int link = 0);
  // Turns the client's Data records of link that are not taken yet into Dropped ones; how many
  // there were, and their bytes through the pointer.
  static int dropUntaken(Client* client, int link, int* bytes);
  // Frees the text and the record; null is ignored.
  static void destroy(ConnectionRequest* request);
  // Frees the records a receive thread sent that the system window never took: the program
  // ended first. Only once every receive thread stopped and the system window is gone.
  static void destroyUndelivered();
};
