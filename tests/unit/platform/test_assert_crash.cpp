/*
 * Checks what the player and the calling process see when an assertion fails or a crash signal
 * arrives. The box tests script the answers through QUELT_MSGBOX, open the headless backend, call
 * Assert_MessageBox and then read back the last box or the exit status. The answers have to be set
 * before the backend opens. The crash tests raise real signals in child processes and parse sample
 * process status texts.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "source/os/common/assert.h"
#include "source/os/linux/backend_ops.h"
#include "source/os/linux/crash.h"

class AssertBoxTest : public ::testing::Test {
 protected:
  // The threadsafe style runs each death test in a freshly started process, so SetUp runs there
  // again.
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QUELT_HEADLESS", "1", 1);
    unsetenv("QUELT_INPUT");
  }
  void Open(const char* answers) {
    setenv("QUELT_MSGBOX", answers, 1);
    char error[256];
    ASSERT_EQ(Backend_Open(error, sizeof error), 0) << error;
  }
  void TearDown() override {
    Backend_Close();
    unsetenv("QUELT_MSGBOX");
  }
};

TEST_F(AssertBoxTest, IgnoreReturnsAfterShowingTheStandardBox) {
  Open("ignore,ignore");
  g_AssertFile = "game/zone/zone.cpp";
  g_AssertLine = 42;
  ::testing::internal::CaptureStderr();
  // A true condition shows no box, so the last text is still empty.
  Assert_MessageBox(1, "never shown");
  EXPECT_STREQ(Backend_HeadlessLastBoxText(), "");
  Assert_MessageBox(0, "slot %d of %d", 7, 650);
  ::testing::internal::GetCapturedStderr();
  EXPECT_STREQ(Backend_HeadlessLastBoxCaption(), "Korvane Runtime");
  EXPECT_STREQ(Backend_HeadlessLastBoxText(),
               "Assertion Failed!\n\nFile: game/zone/zone.cpp\nLine: 42\n\nslot 7 of 650\n\n"
               "( Press Retry to Launch Debugger )\n");
}

TEST_F(AssertBoxTest, LongPathAndMessageAreTruncatedToTheBox) {
  Open("ignore");
  std::string path(1000, 'p');
  std::string message(600, 'm');
  g_AssertFile = path.c_str();
  g_AssertLine = 1;
  ::testing::internal::CaptureStderr();
  Assert_MessageBox(0, "%s", message.c_str());
  ::testing::internal::GetCapturedStderr();
  std::string text = Backend_HeadlessLastBoxText();
  // The text is cut to 383 characters, which with the terminator fills 384 bytes.
  EXPECT_EQ(text.size(), 383u);
  EXPECT_EQ(text.rfind("Assertion Failed!\n\nFile: ppp", 0), 0u);
  // The path belongs to a local string, so the global must not keep pointing at it after the test.
  g_AssertFile = "";
}

TEST_F(AssertBoxTest, AbortEndsTheProcessWithStatusThree) {
  Open("abort");
  EXPECT_EXIT(Assert_MessageBox(0, "boom"), ::testing::ExitedWithCode(3), "");
}

TEST_F(AssertBoxTest, RetryWithoutADebuggerIsReportedAsACrash) {
  Open("retry");
  EXPECT_EXIT(Assert_MessageBox(0, "boom"), ::testing::ExitedWithCode(255), "");
}

TEST(Crash, CrashSignalsExitWith255) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    EXPECT_EXIT(
        {
          Crash_Install();
          raise(signal);
        },
        ::testing::ExitedWithCode(255), "")
        << signal;
  }
}

TEST(Crash, TracerPidNamesADebugger) {
  struct Case {
    const char* status;
    u32 attached;
  } cases[] = {
      {"Name:\tquelt\nState:\tR (running)\nTracerPid:\t0\nUid:\t0\n", 0},
      {"Name:\tquelt\nTracerPid:\t4711\n", 1},
      {"TracerPid: 12\n", 1},
      {"Name:\tquelt\nUid:\t0\n", 0},
      {"Name:\tNotTracerPid:\t5\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Crash_ParseTracerPid(c.status), c.attached) << c.status;
  // Holds only while the test itself is not run under a debugger.
  EXPECT_EQ(Crash_IsDebuggerAttached(), 0u);
}
