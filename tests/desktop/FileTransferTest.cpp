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
    dialog = session.waitForWindow(
        "Select File ... - carol wants to transfert file report.txt (29.30 KB)", 3000);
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

}  // namespace
