// The file-transfer add-in on a desktop: added to the client from the System command line, an
// offer from another user brings up the save dialog titled with who offers what, in the
// desktop's download folder, and the name a person types there receives the file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/OfferingPeer.h"

namespace {

const char* const kSaveTitle =
    "Select File ... - carol wants to transfert file report.txt (29.30 KB)";

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of name=... among the program's environment entries.
std::string entryOf(const std::vector<std::string>& environment, const std::string& name) {
  for (const std::string& entry : environment)
    if (entry.rfind(name + "=", 0) == 0) return entry.substr(name.size() + 1);
  return "";
}

using FileTransferTest = DesktopTest;

TEST_F(FileTransferTest, AnOfferOpensTheSaveDialogAndTheTypedPathGetsTheFile) {
  std::string home = entryOf(session.environment(), "HOME");
  std::string config = entryOf(session.environment(), "XDG_CONFIG_HOME");
  ASSERT_FALSE(home.empty() || config.empty());
  std::filesystem::create_directories(config);
  std::filesystem::create_directories(home + "/Downloads");
  std::ofstream(config + "/user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n";
  clickSystemCommandLine();
  ASSERT_TRUE(session.typeLine("/add demo vfile"));

  std::string data;
  for (int i = 0; i < 30000; ++i) data += static_cast<char>('a' + i % 26);
  OfferingPeer peer(data);
  ASSERT_NE(0, peer.port);
  std::string offer = peer.offerLine("carol", "report.txt");
  // The add-in may still be loading: offer until the dialog comes.
  DesktopDisplay::WindowId dialog = 0;
  for (int i = 0; i < 5 && dialog == 0; ++i) {
    ASSERT_TRUE(fromServer(offer));
    dialog = session.waitForWindow(kSaveTitle, 3000);
  }
  ASSERT_NE(0u, dialog) << "no save dialog came up";
  session.waitUntilStill(session.display().geometry(dialog), 3000);

  // A bare name: the dialog shows the download folder, not the program's.
  std::string target = home + "/Downloads/saved report.txt";
  ASSERT_TRUE(session.input().keys({"ctrl+a"}));
  ASSERT_TRUE(session.typeLine("saved report.txt"));
  EXPECT_TRUE(receives("senddata carol [Varazir][Accept][0]"));
  EXPECT_TRUE(DesktopSession::waitFor([&] { return contentOf(target) == data; }, 10000))
      << "got " << contentOf(target).size() << " bytes";
  EXPECT_TRUE(peer.passwordRight);
}

// The offer's save dialog runs under the add-in's own window. Unticking the add-in in the
// plug-ins manager and pressing "Apply" meanwhile must leave it loaded: answering the dialog
// returns into its code, and the program goes on and quits normally with its settings.
TEST_F(FileTransferTest, TheAddinStaysLoadedUnderItsSaveDialogAndTheProgramGoesOn) {
  clickSystemCommandLine();
  ASSERT_TRUE(session.typeLine("/add demo vfile"));
  DesktopDisplay::WindowId dialog = 0;
  for (int i = 0; i < 5 && dialog == 0; ++i) {
    ASSERT_TRUE(fromServer("[data] carol [Varazir][Send][report.txt][30000][0][127.0.0.1][9][x]"));
    dialog = session.waitForWindow(kSaveTitle, 3000);
  }
  ASSERT_NE(0u, dialog) << "no save dialog came up";

  ASSERT_TRUE(session.chooseMenuItem(session.main().systemMenu(), 3));
  DesktopDisplay::WindowId manager = session.waitForWindow("Plugins Manager...");
  ASSERT_NE(0u, manager) << "the plug-ins manager did not open";
  SetupLayout setup{session.display().geometry(manager)};
  session.waitUntilStill(setup.window, 2000);
  std::vector<int> pages = session.display().grab(setup.tree()).bands();
  ASSERT_FALSE(pages.empty());
  // The add-ins' page comes first; vfile last in its sorted list.
  ASSERT_TRUE(session.input().click(setup.tree().at(setup.tree().width / 2, pages[0])));
  session.waitUntilStill(setup.page(), 2000);
  ManagerPageLayout page{setup.page()};
  ASSERT_TRUE(session.input().click(page.list()));
  // The first key only makes an item current.
  ASSERT_TRUE(session.input().keys({"Home", "End", "space"}));
  session.waitUntilStill(setup.window, 2000);
  ASSERT_TRUE(session.input().click(page.apply()));
  session.waitUntilStill(setup.window, 2000);
  ASSERT_TRUE(session.input().click(setup.close()));

  ASSERT_TRUE(xdotool({"windowactivate", "--sync", std::to_string(dialog)}));
  ASSERT_TRUE(session.input().keys({"Escape"}));
  ASSERT_TRUE(
      DesktopSession::waitFor([&] { return !session.display().findWindow(kSaveTitle); }, 3000));
  EXPECT_FALSE(session.programEnded(1000)) << "the program ended when the dialog returned";
  ASSERT_TRUE(session.chooseMenuItem(session.main().systemMenu(), 7));  // Quit
  ASSERT_TRUE(session.programEnded(5000)) << "the program did not quit";
  // The settings are written, with the add-in still switched on.
  EXPECT_NE(session.setting("Vornith.ini", "System", "Plugs0000").find("+vfile"),
            std::string::npos);
}

}  // namespace
