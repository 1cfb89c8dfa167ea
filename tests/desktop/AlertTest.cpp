// The alert add-in on a desktop: with the program's window out of the way, a tell raises the
// pop-up with its line in the work area's corner, and the pop-up goes away by itself. It never
// takes the keyboard from where the user types: another program, or the program's save dialog.
#include <filesystem>
#include <string>

#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/OfferingPeer.h"
#include "tests/desktop/OtherClient.h"

namespace {

// Long enough to keep its pop-up up for seconds: 1000 ms plus 60 characters a second.
const std::string kLongTell =
    "bob tells you: are you there? I have the report you asked for, and a few questions about "
    "the figures on its second page, the ones in the table";

class AlertTest : public DesktopTest {
 protected:
  void SetUp() override { start("Vaware"); }
  void start(const std::string& addIns) {
    session.addClientSettings("Addins=" + addIns + "\n", "");
    ASSERT_TRUE(session.start()) << session.why();
    ASSERT_TRUE(desk.open(session.environment()));
  }
  // The corner the pop-up takes by default: the work area's top left.
  ScreenImage corner() { return session.display().grab(Rect{0, 0, 120, 16}); }
  // Whether the pop-up is mapped in that corner, whatever covers it.
  bool popUpShown() { return desk.smallWindowMappedAt(Point{4, 4}); }

  // Types before, lets a long tell come, and types during while its pop-up shows.
  void typeAcrossATell(const std::string& before, const std::string& during) {
    ASSERT_TRUE(session.input().type(before));
    ASSERT_TRUE(fromServer(kLongTell));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return popUpShown(); }, 5000)) << "no pop-up";
    ASSERT_TRUE(session.input().type(during));
    ASSERT_TRUE(popUpShown()) << "the pop-up hid before the typing ended";
  }

  OtherClient desk;  // another program on the desktop
};

TEST_F(AlertTest, ATellRaisesThePopUpInTheCornerAndItHidesItself) {
  DesktopDisplay::WindowId main = session.display().findWindow(DesktopSession::MainTitle);
  ASSERT_NE(main, 0u);
  // The user is away from the program: nothing would show while it is in front.
  ASSERT_TRUE(xdotool({"windowminimize", std::to_string(main)}));
  ASSERT_TRUE(DesktopSession::waitFor([&] { return session.display().windowState(main) == 3; }, 5000));
  session.waitUntilStill(session.display().screen(), 3000, 500);  // the focus has moved on
  ScreenImage before = corner();
  ASSERT_TRUE(fromServer("bob tells you: are you there?"));
  ASSERT_TRUE(DesktopSession::waitFor([&] { return corner().commonest() == 0xFFFFFF; }, 5000))
      << "no pop-up in the corner";
  EXPECT_GT(corner().countOther(0xFFFFFF), 20);  // the line's letters, in black
  session.saveScreen(std::string(DESKTOP_SCREENSHOT_FOLDER) + "/AlertTest.PopUp.png");
  // 1000 ms plus 60 characters a second for the line.
  EXPECT_TRUE(DesktopSession::waitFor([&] { return corner() == before; }, 6000))
      << "the pop-up stayed";
}

TEST_F(AlertTest, KeysTypedIntoAnotherProgramAllArriveThereWhileThePopUpShows) {
  DesktopDisplay::WindowId editor = desk.showTypingWindow(Rect{700, 500, 400, 200});
  ASSERT_NE(editor, 0u);
  ASSERT_TRUE(DesktopSession::waitFor(
      [&] { return session.display().activeWindow() == editor; }, 5000));
  session.waitUntilStill(session.display().screen(), 3000, 500);  // the program lost the focus
  const std::string before = "Typed into another program, ";
  const std::string during = "and on while a pop-up shows: each key counts.";
  typeAcrossATell(before, during);
  auto typed = [&] { return desk.typedText(); };
  EXPECT_TRUE(DesktopSession::waitFor([&] { return typed() == before + during; }, 2000))
      << "of " << during.size() << " keys typed during the pop-up, "
      << (typed().size() > before.size() ? typed().size() - before.size() : 0)
      << " arrived: \"" << typed() << "\"";
  EXPECT_EQ(session.display().activeWindow(), editor);
}

class SaveDialogAlertTest : public AlertTest {
 protected:
  void SetUp() override { start("vfile Vaware"); }
};

TEST_F(SaveDialogAlertTest, AFileNameTypedWhileThePopUpShowsArrivesWhole) {
  const std::string data(30000, 'v');
  OfferingPeer peer(data);
  ASSERT_NE(0, peer.port);
  ASSERT_TRUE(fromServer(peer.offerLine("carol", "report.txt")));
  DesktopDisplay::WindowId dialog = session.waitForWindow(
      "Select File ... - carol wants to transfert file report.txt (29.30 KB)", 5000);
  ASSERT_NE(0u, dialog) << "no save dialog came up";
  session.waitUntilStill(session.display().geometry(dialog), 3000);
  ASSERT_TRUE(session.input().keys({"ctrl+a"}));
  typeAcrossATell("saved while ", "a tell came in.txt");
  ASSERT_TRUE(session.input().keys({"Return"}));
  std::string target = session.homeFolder() + "/saved while a tell came in.txt";
  std::error_code ignored;
  EXPECT_TRUE(DesktopSession::waitFor(
      [&] { return std::filesystem::file_size(target, ignored) == data.size(); }, 10000))
      << "nothing saved under the whole name";
  // With the dialog gone the keys go back to the program's window, not to the pop-up.
  ASSERT_TRUE(popUpShown());
  ASSERT_TRUE(session.typeLine("typed after the dialog"));
  EXPECT_TRUE(receives("typed after the dialog"));
}

}  // namespace
