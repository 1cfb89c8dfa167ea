// The client's popup menu in the system window's menu bar: connecting, autoconnect, the setup
// window, configuration, the plugs list, the events file and killing the client.
#include "host/Client.h"
#include "host/ClientList.h"
#include "host/Console.h"
#include "host/EventsFile.h"
#include "host/Host.h"
#include "host/PlugRecord.h"
#include "host/PlugsListDialog.h"
#include "host/SystemWindow.h"

namespace {

const int kMenuIds = 9;
// "#" is a separator and takes no id.
const char* const kMenuItems[] = {"Connect",
                                  "Close",
                                  "#",
                                  "Autoconnect",
                                  "#",
                                  "Client setup...",
                                  "Reload setup",
                                  "Write setup",
                                  "#",
                                  "Plugins list...",
                                  "#",
                                  "Reload events file.",
                                  "#",
                                  "Kill"};

enum MenuItem {
  ConnectItem,
  CloseItem,
  AutoconnectItem,
  SetupItem,
  ReloadSetupItem,
  WriteSetupItem,
  PlugsListItem,
  ReloadEventsItem,
  KillItem,
};

const char* orEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

void Client::buildMenu() {
  if (systemWindow != nullptr) firstCommandId = systemWindow->nextCommandId();
  int id = firstCommandId;
  for (const char* item : kMenuItems) {
    if (item[0] == '#')
      popupMenu.appendSeparator();
    else
      popupMenu.appendItem(item, id++);
  }
  if (systemWindow != nullptr) systemWindow->addMenu(orEmpty(name), &popupMenu, kMenuIds);
}

bool Client::ownsCommandId(int id) const {
  return id >= firstCommandId && id < firstCommandId + kMenuIds;
}

void Client::reloadEventsFile() {
  setSystemColorRgb(0, 64, 255);
  if (eventsFile.length() > 0) {
    printSystem("<%s> Reload events file : %s\n", orEmpty(name), eventsFile.text());
    loadEventsFile(events, eventsFile.text());
  } else {
    printSystem("<%s> There is no events' files : %s\n", orEmpty(name), eventsFile.text());
  }
}

// Deletes this client once it is sure: nothing may touch it after the client list has removed
// it. A plug-in call of the client, or other code of one of its plug-ins (a window procedure of
// it that opened a dialog), may be running under a dialog that leaves this menu usable: the kill
// then waits until that returns.
void Client::killClient() {
  HWND owner = systemWindow != nullptr ? systemWindow->getHwnd() : nullptr;
  int answer = IDNO;
  {
    // A kill asked for before must not run inside this box's loop, under this very call.
    BusyScope busy(*this);
    answer = MessageBoxA(owner,
                         "Are you sure you want to kill the client ?\n(Warning : all settings "
                         "will be destroyed too !)",
                         "Kill Action", MB_YESNO | MB_ICONEXCLAMATION);
  }
  if (answer != IDYES) return;
  if (!isBusy() && !pluginCodeRunning()) return killNow();
  killWanted = true;
  if (!isBusy()) killTimer.start(kIdleCheckPeriod);
  setSystemColorRgb(192, 0, 0);
  printSystem("<%s> A plug-in call of the client is running: it is killed when that returns.\n",
              orEmpty(name));
}

void Client::killNow() {
  killWanted = false;
  killTimer.stop();
  term();
  hostIni.clearSection();
  setSystemColorRgb(192, 0, 0);
  printSystem("Client '%s' has been destroyed !\n", orEmpty(name));
  // By identity, not by name: a client named like another but for case must not take it along.
  if (clientList != nullptr) clientList->removeClient(this);
}

// The kill runs from the message loop, where none of the client's code is on the stack any
// more; the frames that just returned still use the client.
void Client::busyEnded() {
  if (killWanted && !isBusy()) killTimer.start();
}

void Client::killTimerFired() {
  killTimer.stop();
  // Busy again (the timer came inside a new call's loop): the end of that call brings it back.
  if (!killWanted || isBusy()) return;
  if (pluginCodeRunning())
    killTimer.start(kIdleCheckPeriod);
  else
    killNow();
}

void Client::onMenuCommand(int id) {
  switch (id - firstCommandId) {
    case ConnectItem:
      connection.connect();
      break;
    case CloseItem:
      connection.disconnect();
      break;
    case AutoconnectItem:
      // Written with the rest of the configuration.
      autoconnect = !autoconnect;
      popupMenu.check(firstCommandId + AutoconnectItem, autoconnect);
      break;
    case SetupItem:
      showSetup();
      break;
    case ReloadSetupItem:
      readConfig();
      reloadPlugsSetup();
      break;
    case WriteSetupItem:
      writeConfig();
      writePlugsSetup();
      break;
    case PlugsListItem:
      if (plugsListDialog == nullptr) break;
      plugsListDialog->create(this);
      plugsListDialog->show();
      break;
    case ReloadEventsItem:
      reloadEventsFile();
      break;
    case KillItem:
      killClient();
      break;
    default:
      break;
  }
}
