// A second start of the program from the same folder finds the running one on the desktop,
// asks whether to open another session, and on No brings the first window back and ends; on
// Yes its own window takes the keys.
#include <chrono>
#include <string>
#include <thread>

#include "tests/desktop/DesktopTest.h"

namespace {

const char* const kQuestionTitle = "Vornith Message";

class SecondStartTest : public DesktopTest {
 protected:
  void SetUp() override {
    session.addClientSettings(DesktopSession::DemoPlugIns, "");
    session.addClient("demo2");
    ASSERT_TRUE(session.start()) << session.why();
  }
  // Starts the program again in the same folder and waits for its question.
  DesktopDisplay::WindowId startSecond() {
    ChildOptions options;
    options.environment = session.environment();
    options.environment.push_back("QT_QPA_PLATFORM=xcb");
    options.workingFolder = session.programFolder();
    options.outputFile = session.programFolder() + "/second.log";
    if (!second.start({session.programFolder() + "/vornith"}, options)) return 0;
    DesktopDisplay::WindowId question = session.waitForWindow(kQuestionTitle, 10000);
    if (question != 0) session.waitUntilStill(session.display().geometry(question), 3000);
    return question;
  }

  ChildProcess second;
};

TEST_F(SecondStartTest, NoToAnotherSessionRestoresTheRunningWindowAndEnds) {
  DesktopDisplay& display = session.display();
  DesktopDisplay::WindowId main = display.findWindow(DesktopSession::MainTitle);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(xdotool({"windowminimize", std::to_string(main)}));
  ASSERT_TRUE(DesktopSession::waitFor([&] { return display.windowState(main) == 3; }, 5000));

  DesktopDisplay::WindowId question = startSecond();
  ASSERT_NE(question, 0u) << "the second start asked nothing";
  session.saveScreen(std::string(DESKTOP_SCREENSHOT_FOLDER) + "/SecondStartTest.Question.png");
  ASSERT_TRUE(xdotool({"windowactivate", "--sync", std::to_string(question)}));
  ASSERT_TRUE(session.input().keys({"n"}));

  ASSERT_TRUE(second.wait(10000)) << "the second copy kept running";
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(DesktopSession::waitFor([&] { return display.windowState(main) == 1; }, 5000))
      << "the first window stayed minimised";
  EXPECT_TRUE(DesktopSession::waitFor([&] { return display.activeWindow() == main; }, 5000))
      << "the first window is not active";
  EXPECT_FALSE(session.programEnded(0)) << "the first copy ended";
}

// Enter takes the default, Yes. The first program holds the logins, so the second one's chats
// ask for one: the login typed a few seconds later with no click reaches the chat in front.
TEST_F(SecondStartTest, YesToAnotherSessionGivesItsChatInputTheKeys) {
  ASSERT_NE(startSecond(), 0u) << "the second start asked nothing";
  ASSERT_TRUE(session.input().keys({"Return"}));
  auto answered = [this] { return session.display().findWindow(kQuestionTitle) == 0; };
  ASSERT_TRUE(DesktopSession::waitFor(answered, 5000)) << "the question stayed";
  session.waitUntilStill(session.display().screen(), 5000, 500);  // it asked for a login
  ASSERT_TRUE(second.running()) << "the second copy ended";
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the window manager has had its say
  ASSERT_TRUE(session.typeLine("second"));
  auto loggedIn = [this] { return session.server().isLoggedIn("second"); };
  EXPECT_TRUE(DesktopSession::waitFor(loggedIn, 4000)) << "the typed login went nowhere";
}

}  // namespace
