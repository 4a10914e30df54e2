/*
 * Feeds script text to the parser and checks either the events it yields or the error it reports,
 * then replays scripts frame by frame into a raw input record and a collecting callback. One
 * static script serves every test, and a new parse must replace what it held before. Replay keeps
 * its own position in the script, so the tests apply frames in rising order, and values set by an
 * earlier frame stay in the same raw record until a later line changes them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "source/os/linux/input_script.h"

static InputScript s_Script;

// Returns an empty string when the parse succeeds, leaving the events in s_Script for the caller
// to inspect; otherwise returns the parser's message.
static std::string ParseError(const std::string& text) {
  char error[512] = "";
  if (InputScript_Parse(text.c_str(), "s.txt", &s_Script, error, sizeof error) == 0) return "";
  return error;
}

TEST(InputScript, GoodLinesGiveTheirEvents) {
  // What index holds depends on the kind: a key code, a button bit such as 0x8000 for Y, or an
  // axis number. A single digit names the key itself, so key:7 gives '7', while 03 and 115 pick
  // rows of the key table. window:close has no value field, and its event carries 1.
  struct Case {
    const char* line;
    u16 kind;
    u16 index;
    u16 port;
    float value;
  } cases[] = {
      {"1 key:RETURN 1", SCRIPT_KEY, 0x0D, 0, 1.0f},
      {"2 key:Q 1", SCRIPT_KEY, 'Q', 0, 1.0f},
      {"2 key:7 0", SCRIPT_KEY, '7', 0, 0.0f},
      {"3 key:03 1", SCRIPT_KEY, 0x0D, 0, 1.0f},       // key-table row 3
      {"3 key:115 1", SCRIPT_KEY, 0xA5, 0, 1.0f},      // row 115, Right Alt
      {"4\tpad2:LT\t0.5", SCRIPT_PAD_TRIGGER, 0, 2, 0.5f},
      {"4 pad3:Y 1", SCRIPT_PAD_BUTTON, 0x8000, 3, 1.0f},
      {"4 pad0:LY -1", SCRIPT_PAD_STICK, 1, 0, -1.0f},
      {"5 pad1:CONNECTED 0", SCRIPT_PAD_CONNECTED, 0, 1, 0.0f},
      {"6 mouse:X 0.25", SCRIPT_MOUSE_X, 0, 0, 0.25f},
      {"6 mouse:RIGHT 1", SCRIPT_MOUSE_BUTTON, 4, 0, 1.0f},
      {"6 mouse:WHEEL -2", SCRIPT_MOUSE_WHEEL, 0, 0, -2.0f},
      {"7 window:close", SCRIPT_WINDOW_CLOSE, 0, 0, 1.0f},
      {"7 window:focus 0", SCRIPT_WINDOW_FOCUS, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    // The comment line, the blank line and the carriage return must leave no trace: each case
    // still yields exactly one event.
    ASSERT_EQ(ParseError(std::string("# comment\n\n") + c.line + "\r\n"), "") << c.line;
    ASSERT_EQ(s_Script.count, 1u) << c.line;
    const InputScriptEvent& e = s_Script.events[0];
    EXPECT_EQ(e.kind, c.kind) << c.line;
    EXPECT_EQ(e.index, c.index) << c.line;
    EXPECT_EQ(e.port, c.port) << c.line;
    // Exact comparison works because each value in the table has an exact binary form, such as 0.5
    // or 0.25.
    EXPECT_EQ(e.value, c.value) << c.line;
  }
  // A size travels in width and height instead of value, so it is checked outside the table.
  ASSERT_EQ(ParseError("9 window:size 800x600"), "");
  EXPECT_EQ(s_Script.events[0].width, 800);
  EXPECT_EQ(s_Script.events[0].height, 600);
}

TEST(InputScript, MalformedLinesNameTheLineAndTheReason) {
  // Several rows sit just past a limit: pad4 where pad3 is accepted, row 148, and -1.01 for a
  // stick. 0x600 is not read as hexadecimal but as width 0 and height 600, so it fails on range,
  // not on form.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 key:RETURN 1\nx key:RETURN 0", "s.txt:2: frame is not a number"},
      {"0 key:RETURN 1", "s.txt:1: frames count from 1"},
      {"5 key:A 1\n4 key:A 0", "s.txt:2: frame goes backwards"},
      {"1 key:F13 1", "s.txt:1: unknown control"},
      {"1 key:148 1", "s.txt:1: unknown control"},
      {"1 pad4:A 1", "s.txt:1: unknown control"},
      {"1 joystick:A 1", "s.txt:1: unknown control"},
      {"1 key:A", "s.txt:1: missing value"},
      {"1 key:A 2", "s.txt:1: value must be 0 or 1"},
      {"1 key:A on", "s.txt:1: value is not a number"},
      {"1 pad0:RT 1.5", "s.txt:1: trigger value must lie in 0..1"},
      {"1 pad0:RX -1.01", "s.txt:1: stick value must lie in -1..1"},
      {"1 mouse:WHEEL 0.5", "s.txt:1: wheel wants a whole number"},
      {"1 window:size 800", "s.txt:1: window:size wants WIDTHxHEIGHT"},
      {"1 window:size 0x600", "s.txt:1: window size out of range"},
      {"1 window:close 3", "s.txt:1: window:close takes no value"},
      {"1 key:A 1 extra", "s.txt:1: too many fields"},
      {"1", "s.txt:1: expected <frame> <control> <value>"},
  };
  for (const Case& c : cases) {
    std::string error = ParseError(c.text);
    // Searching from position 0 alone makes this a prefix test; the quoted line text that follows
    // is checked separately below.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    EXPECT_NE(error.find('"'), std::string::npos) << "the line's text is quoted: " << error;
  }
  // The line is also a bare number with no control, but the length error must win.
  EXPECT_EQ(ParseError(std::string(300, '1')).rfind("s.txt:1: line too long", 0), 0u);
}

static std::vector<BackendEvent> s_Posted;
// Stores a copy, so the checks can read the events after the replay call has returned.
static void Collect(const BackendEvent* e) { s_Posted.push_back(*e); }

TEST(InputScript, ApplyHoldsValuesAndPostsWindowEvents) {
  ASSERT_EQ(ParseError("1 key:LALT 1\n"
                       "1 key:RALT 1\n"
                       "2 key:LALT 0\n"
                       "2 mouse:X 0.5\n"
                       "2 mouse:Y 1\n"
                       "3 mouse:LEFT 1\n"
                       "4 mouse:LEFT 0\n"
                       "4 mouse:X -0.1\n"
                       "5 mouse:LEFT 1\n"
                       "5 mouse:WHEEL -2\n"
                       "6 pad1:LX 1\n"
                       "6 pad1:LY -1\n"
                       "6 pad1:RT 1\n"
                       "7 pad1:CONNECTED 0\n"
                       "8 window:size 320x200\n"),
            "");
  // Kept across all the apply calls below, because the test is about values that hold from frame
  // to frame.
  BackendRawInput raw = {};
  // 640 wide and 480 high, with an origin away from zero so that a missing offset would show.
  ScreenRect client = {100, 50, 740, 530};
  s_Posted.clear();
  auto apply = [&](u32 frame) { InputScript_Apply(&s_Script, frame, &raw, &client, Collect); };

  apply(1);
  // Each Alt key sets its own code and also the shared code 0x12, which must stay down until both
  // are up.
  EXPECT_EQ(raw.keys[0xA4], 1);
  EXPECT_EQ(raw.keys[0x12], 1);
  apply(2);
  EXPECT_EQ(raw.keys[0xA4], 0);
  EXPECT_EQ(raw.keys[0x12], 1) << "Right Alt still holds Alt";
  // 100 + 0.5 * 640 = 420, and 50 + 1 * 480 = 530, which is the bottom bound itself.
  EXPECT_EQ(raw.cursorX, 420);
  EXPECT_EQ(raw.cursorY, 530);
  apply(3);
  ASSERT_EQ(s_Posted.size(), 1u) << "a click inside the client area, bounds included";
  EXPECT_EQ(s_Posted[0].type, BACKEND_EVENT_LBUTTON_DOWN);
  EXPECT_EQ(raw.mouseButtons, 1u);
  // X becomes 100 - 0.1 * 640 = 36, left of the client area. The press in frame 5 therefore posts
  // nothing, and only the wheel's two single notches join the first click.
  apply(4);
  apply(5);
  ASSERT_EQ(s_Posted.size(), 3u) << "no click outside, two notches down";
  EXPECT_EQ(raw.cursorX, 36);
  EXPECT_EQ(s_Posted[1].type, BACKEND_EVENT_WHEEL);
  EXPECT_EQ(s_Posted[1].a, -1);
  EXPECT_EQ(s_Posted[2].a, -1);
  apply(6);
  // The script has no CONNECTED line for this pad before frame 7; using its controls is enough to
  // connect it.
  EXPECT_EQ(raw.padConnected[1], 1u);
  // The two stick directions scale differently, 1 to 32767 and -1 to -32768, to fill the signed
  // 16-bit range.
  EXPECT_EQ(raw.pads[1].leftX, 32767);
  EXPECT_EQ(raw.pads[1].leftY, -32768);
  EXPECT_EQ(raw.pads[1].rightTrigger, 255);
  apply(7);
  EXPECT_EQ(raw.padConnected[1], 0u);
  EXPECT_EQ(raw.pads[1].leftX, 32767) << "values hold while disconnected";
  // Jumps well past frame 8: events from skipped frames are still applied.
  apply(100);
  ASSERT_EQ(s_Posted.size(), 4u);
  EXPECT_EQ(s_Posted[3].type, BACKEND_EVENT_SIZE);
  EXPECT_EQ(s_Posted[3].a, 320);
  EXPECT_EQ(s_Posted[3].b, 200);
}

// A whole-zone run of a bot holds far more events than any fixed table
// would: the script grows as it is parsed and replays to its last event.
TEST(InputScript, LongScriptsLoadWhole) {
  const u32 frames = 150000;
  std::string text;
  text.reserve(frames * 34);
  for (u32 f = 1; f <= frames; ++f) {
    // LEFT is down on odd frames and up on even ones, so the last frame, 150000, releases it.
    text += std::to_string(f) + (f % 2 ? " pad0:LEFT 1\n" : " pad0:LEFT 0\n");
    text += std::to_string(f) + " pad0:A " + (f % 3 ? "1\n" : "0\n");
  }
  const std::string path = testing::TempDir() + "long_script.txt";
  FILE* file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  fwrite(text.data(), 1, text.size(), file);
  fclose(file);
  char error[512] = "";
  ASSERT_EQ(InputScript_Load(path.c_str(), &s_Script, error, sizeof error), 0) << error;
  EXPECT_EQ(s_Script.count, 2 * frames);
  BackendRawInput raw = {};
  ScreenRect client = {0, 0, 480, 272};
  // One call catches up on 299998 events, and the last event for a control decides its state.
  InputScript_Apply(&s_Script, frames - 1, &raw, &client, Collect);
  EXPECT_EQ(raw.pads[0].buttons & 0x0004, 0x0004) << "LEFT held on an odd frame";
  InputScript_Apply(&s_Script, frames, &raw, &client, Collect);
  EXPECT_EQ(raw.pads[0].buttons & 0x0004, 0);
  // The final frame's two events bring the position to the end of the script.
  EXPECT_EQ(s_Script.next, s_Script.count);
  InputScript_Free(&s_Script);
  EXPECT_EQ(s_Script.events, nullptr);
  remove(path.c_str());
}
