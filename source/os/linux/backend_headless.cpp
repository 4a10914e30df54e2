// The headless backend: no window and no devices. Window events, keys,
// mouse and pads come from the input script (QUELT_INPUT) or from tests
// writing the raw state; message boxes take their answers from QUELT_MSGBOX.
// The display offers no full-screen modes.
//
// In lockstep (QUELT_INPUT_LOCKSTEP=1) the script is a stream, usually a
// pipe from a program playing the game: before the polls of frame N the
// pump reads the stream up to the line "N sync", so the player can read the
// trace of frame N - 1 before it chooses the input of frame N.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "source/os/linux/backend_ops.h"
#include "source/os/linux/input_script.h"

// Static storage starts as zero, so before an open the cursor query fails until a test sets
// cursorValid.
static BackendRawInput s_Raw = {};
static InputScript s_Script = {};
static u32 s_ScriptLoaded = 0;
static FILE* s_Lockstep = nullptr;  // the lockstep stream, until its end
static InputScript s_LockstepStep = {};
static char s_LockstepName[256];
static char s_HeadlessWindow;  // the window handle is its address
// Last client rectangle handed out by Headless_GetClientRect; the cursor test and the input script
// work from it.
static ScreenRect s_Client = {};
static i32 s_CursorCount = 0;
static u32 s_Grabbed = 0;

#define HEADLESS_EVENT_RING 256
static BackendEvent s_Events[HEADLESS_EVENT_RING];
static u32 s_EventHead = 0;
static u32 s_EventCount = 0;

#define HEADLESS_MAX_ANSWERS 64
static u32 s_Answers[HEADLESS_MAX_ANSWERS];
static u32 s_AnswerCount = 0;
static u32 s_AnswerNext = 0;
static u32 s_AnswersParsed = 0;
static char s_LastCaption[256];
static char s_LastText[512];

BackendRawInput* Backend_HeadlessInput(void) { return &s_Raw; }
const char* Backend_HeadlessLastBoxCaption(void) { return s_LastCaption; }
const char* Backend_HeadlessLastBoxText(void) { return s_LastText; }
i32 Backend_HeadlessCursorCount(void) { return s_CursorCount; }
u32 Backend_HeadlessGrabbed(void) { return s_Grabbed; }

void Backend_HeadlessPostEvent(const BackendEvent* event) {
  if (s_EventCount == HEADLESS_EVENT_RING) return;  // a flood of events drops the newest
  // The free slot follows the newest event and wraps: head 250 with 10 events queued gives slot
  // 260 % 256 = 4.
  s_Events[(s_EventHead + s_EventCount) % HEADLESS_EVENT_RING] = *event;
  ++s_EventCount;
}

struct AnswerName {
  const char* name;
  u32 answer;
};
static const AnswerName s_AnswerNames[] = {
    {"ok", BACKEND_ID_OK},         {"yes", BACKEND_ID_YES},       {"no", BACKEND_ID_NO},
    {"abort", BACKEND_ID_ABORT},   {"retry", BACKEND_ID_RETRY},   {"ignore", BACKEND_ID_IGNORE},
};

static i32 Headless_ParseAnswers(char* error, u32 errorSize) {
  s_AnswerCount = 0;
  s_AnswerNext = 0;
  // Set before the list is checked, so a bad list is reported once and not parsed again at the
  // next box.
  s_AnswersParsed = 1;
  const char* list = getenv("QUELT_MSGBOX");
  if (!list || !list[0]) return 0;
  // strtok_r writes into its input, and the environment string must stay intact. Text past 1023
  // characters is cut.
  char copy[1024];
  snprintf(copy, sizeof copy, "%s", list);
  char* save = nullptr;
  // A run of commas and spaces counts as one separator, so "retry, ignore" gives two words.
  for (char* token = strtok_r(copy, ", ", &save); token; token = strtok_r(nullptr, ", ", &save)) {
    u32 answer = 0;
    for (const AnswerName& a : s_AnswerNames)
      if (strcmp(a.name, token) == 0) answer = a.answer;
    // One unknown word or a 65th answer rejects the list as a whole.
    if (!answer || s_AnswerCount == HEADLESS_MAX_ANSWERS) {
      snprintf(error, errorSize, "QUELT_MSGBOX: \"%s\" is not one of ok, yes, no, abort, retry, ignore (at most %u)",
               token, HEADLESS_MAX_ANSWERS);
      s_AnswerCount = 0;
      return -1;
    }
    s_Answers[s_AnswerCount++] = answer;
  }
  return 0;
}

static i32 Headless_Open(char* error, u32 errorSize) {
  // This wipes raw state written before the open, so tests must write theirs afterwards.
  memset(&s_Raw, 0, sizeof s_Raw);
  s_Raw.cursorValid = 1;
  s_EventHead = s_EventCount = 0;
  s_CursorCount = 0;
  s_Grabbed = 0;
  s_LastCaption[0] = s_LastText[0] = 0;
  s_ScriptLoaded = 0;
  s_Script.count = s_Script.next = 0;
  if (Headless_ParseAnswers(error, errorSize) != 0) return -1;
  const char* script = getenv("QUELT_INPUT");
  const char* lockstep = getenv("QUELT_INPUT_LOCKSTEP");
  if (script && script[0] && lockstep && lockstep[0] == '1') {
    // On a named pipe this open waits until the other side opens it for writing.
    s_Lockstep = fopen(script, "rb");
    if (!s_Lockstep) {
      snprintf(error, errorSize, "cannot open the lockstep input %s", script);
      return -1;
    }
    snprintf(s_LockstepName, sizeof s_LockstepName, "%s", script);
  } else if (script && script[0]) {
    if (InputScript_Load(script, &s_Script, error, errorSize) != 0) return -1;
    s_ScriptLoaded = 1;
  }
  return 0;
}

static void Headless_EndLockstep(void) {
  if (s_Lockstep) fclose(s_Lockstep);
  s_Lockstep = nullptr;
}

// Reads the lockstep stream up to "frame sync" and applies what came. A
// broken line ends the run as a closed window would.
static void Headless_PumpLockstep(u32 frame) {
  static char s_Text[1 << 16];
  u32 used = 0;
  char line[256];
  u32 synced = 0;
  // fgets blocks until the player has written a line, and that wait is what holds the game in
  // step.
  while (!synced && fgets(line, sizeof line, s_Lockstep)) {
    u32 lineFrame = 0;
    char word[16] = {};
    if (sscanf(line, "%u %15s", &lineFrame, word) == 2 && strcmp(word, "sync") == 0) {
      // Syncs for earlier frames are passed over: at frame 10, "9 sync" leaves synced at 0 and
      // reading goes on, while "10 sync" or "12 sync" ends it. Lines before the skipped sync are
      // still kept.
      synced = lineFrame >= frame;
      continue;
    }
    const size_t length = strlen(line);
    // The reserve leaves room for the terminator. A full buffer leaves synced at 0, so the stream
    // is closed below.
    if (used + length + 1 >= sizeof s_Text) break;
    memcpy(s_Text + used, line, length);
    used += static_cast<u32>(length);
  }
  s_Text[used] = 0;
  // Without its sync the stream is over, but the lines already read are still parsed and applied
  // to this frame.
  if (!synced) Headless_EndLockstep();
  char error[512];
  if (InputScript_Parse(s_Text, s_LockstepName, &s_LockstepStep, error, sizeof error) != 0) {
    fprintf(stderr, "%s\n", error);
    Headless_EndLockstep();
    BackendEvent close = {};
    close.type = BACKEND_EVENT_CLOSE;
    Backend_HeadlessPostEvent(&close);
    return;
  }
  InputScript_Apply(&s_LockstepStep, frame, &s_Raw, &s_Client, Backend_HeadlessPostEvent);
}

static void Headless_Close(void) {
  Headless_EndLockstep();
  InputScript_Free(&s_Script);
  InputScript_Free(&s_LockstepStep);
  s_ScriptLoaded = 0;
  // Lets a box shown after the close read QUELT_MSGBOX afresh.
  s_AnswersParsed = 0;
}

static i32 Headless_SetDisplayMode(u32, u32) { return -1; }
static void Headless_RestoreDisplayMode(void) {}
// The address is a non-null handle, so window creation succeeds although no window exists.
static void* Headless_CreateWindow(const char*, u32, u32, u32) { return &s_HeadlessWindow; }
static void Headless_DestroyWindow(void*) {}

static void Headless_BeginPump(u32 frame) {
  // Input is applied before the frame's polls, so events it posts can be returned in the same
  // frame. Headless_Open sets up a script or a stream, not both.
  if (s_ScriptLoaded) InputScript_Apply(&s_Script, frame, &s_Raw, &s_Client, Backend_HeadlessPostEvent);
  if (s_Lockstep) Headless_PumpLockstep(frame);
}

static u32 Headless_PollEvent(BackendEvent* out) {
  if (!s_EventCount) return 0;
  *out = s_Events[s_EventHead];
  s_EventHead = (s_EventHead + 1) % HEADLESS_EVENT_RING;
  --s_EventCount;
  return 1;
}

static void Headless_GetClientRect(void*, u32 width, u32 height, ScreenRect* out) {
  s_Client = {0, 0, static_cast<i32>(width), static_cast<i32>(height)};
  *out = s_Client;
}

static u32 Headless_IsCursorOverClient(void*) {
  return s_Raw.cursorValid && s_Raw.cursorX >= s_Client.left && s_Raw.cursorX <= s_Client.right &&
         s_Raw.cursorY >= s_Client.top && s_Raw.cursorY <= s_Client.bottom;
}

static void Headless_ShowCursor(u32 show) { s_CursorCount += show ? 1 : -1; }
static void Headless_SetGrab(void*, u32 grab) { s_Grabbed = grab; }

// Picks the button the desktop box would list first.
static u32 Headless_DefaultAnswer(u32 buttons) {
  if (buttons == BACKEND_MB_YESNO) return BACKEND_ID_YES;
  if (buttons == BACKEND_MB_ABORTRETRYIGNORE) return BACKEND_ID_ABORT;
  return BACKEND_ID_OK;
}

static u32 Headless_AnswerFits(u32 buttons, u32 answer) {
  if (buttons == BACKEND_MB_YESNO) return answer == BACKEND_ID_YES || answer == BACKEND_ID_NO;
  if (buttons == BACKEND_MB_ABORTRETRYIGNORE)
    return answer == BACKEND_ID_ABORT || answer == BACKEND_ID_RETRY || answer == BACKEND_ID_IGNORE;
  return answer == BACKEND_ID_OK;
}

static u32 Headless_MessageBox(const char* caption, const char* text, u32 buttons) {
  // A box may appear before any open, so the list is parsed on demand. If it is bad the count is 0
  // and the default button answers.
  if (!s_AnswersParsed) {
    char error[256];
    if (Headless_ParseAnswers(error, sizeof error) != 0) fprintf(stderr, "quelt: %s\n", error);
  }
  snprintf(s_LastCaption, sizeof s_LastCaption, "%s", caption ? caption : "");
  snprintf(s_LastText, sizeof s_LastText, "%s", text ? text : "");
  u32 answer = Headless_DefaultAnswer(buttons);
  if (s_AnswerNext < s_AnswerCount) {
    // An answer is used up even when it does not fit. With "ok,no" a yes/no box consumes ok and
    // answers Yes by default; the next yes/no box answers No.
    u32 given = s_Answers[s_AnswerNext++];
    if (Headless_AnswerFits(buttons, given)) answer = given;
  }
  const char* answerName = "?";
  for (const AnswerName& a : s_AnswerNames)
    if (a.answer == answer) answerName = a.name;
  fprintf(stderr, "quelt: message box \"%s\": %s -> %s\n", s_LastCaption, s_LastText, answerName);
  return answer;
}

static void* Headless_NativeDisplay(void*) { return nullptr; }
static unsigned long Headless_NativeWindow(void*) { return 0; }

static u32 Headless_IsVirtualKeyDown(u32 vk) { return vk < 256 && s_Raw.keys[vk] ? 1u : 0u; }

static u32 Headless_GetCursorPos(i32* x, i32* y) {
  if (!s_Raw.cursorValid) {
    *x = *y = 0;
    return 0;
  }
  *x = s_Raw.cursorX;
  *y = s_Raw.cursorY;
  return 1;
}

static void Headless_SetCursorPos(i32 x, i32 y) {
  // cursorValid is left as it is, so moving the cursor does not make a failing query succeed.
  s_Raw.cursorX = x;
  s_Raw.cursorY = y;
}

static u32 Headless_GetMouseButtons(void) { return s_Raw.mouseButtons; }

static i32 Headless_GetPadState(u32 port, BackendPadState* out) {
  // The port is checked before it indexes the arrays, which hold 4 pads.
  if (port >= 4 || !s_Raw.padConnected[port]) return -1;
  *out = s_Raw.pads[port];
  return 0;
}

// Positional like the desktop table, so the order must follow BackendOps. While no backend is
// open, Backend_Ops returns this table, so its device functions must work without Headless_Open
// having run.
const BackendOps g_BackendHeadless = {
    "headless",
    Headless_Open,
    Headless_Close,
    Headless_SetDisplayMode,
    Headless_RestoreDisplayMode,
    Headless_CreateWindow,
    Headless_DestroyWindow,
    Headless_BeginPump,
    Headless_PollEvent,
    Headless_GetClientRect,
    Headless_IsCursorOverClient,
    Headless_ShowCursor,
    Headless_SetGrab,
    Headless_MessageBox,
    Headless_NativeDisplay,
    Headless_NativeWindow,
    Headless_IsVirtualKeyDown,
    Headless_GetCursorPos,
    Headless_SetCursorPos,
    Headless_GetMouseButtons,
    Headless_GetPadState,
};
