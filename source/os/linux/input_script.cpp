// Parsing and replay of the headless input script.
#include "source/os/linux/input_script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "source/os/common/memory.h"
#include "source/os/linux/input.h"

// Turns a text of timed input lines into an array of events and later plays them into the
// backend's raw state. Loading reads the file and hands it to the parser, which looks each control
// up in the tables below, checks its value and appends one event; a bad line ends the parse with a
// message. Replay only moves script->next forward, so the parser's rule that frames do not
// decrease is what lets it stop at the first later event.
struct ScriptName {
  const char* name;
  u16 kind;
  u16 index;
};

static const ScriptName s_KeyNames[] = {
    {"RETURN", SCRIPT_KEY, 0x0D}, {"ESCAPE", SCRIPT_KEY, 0x1B},    {"SPACE", SCRIPT_KEY, 0x20},
    {"TAB", SCRIPT_KEY, 0x09},    {"BACKSPACE", SCRIPT_KEY, 0x08}, {"LSHIFT", SCRIPT_KEY, 0xA0},
    {"RSHIFT", SCRIPT_KEY, 0xA1}, {"LCTRL", SCRIPT_KEY, 0xA2},     {"RCTRL", SCRIPT_KEY, 0xA3},
    {"LALT", SCRIPT_KEY, 0xA4},   {"RALT", SCRIPT_KEY, 0xA5},      {"LEFT", SCRIPT_KEY, 0x25},
    {"UP", SCRIPT_KEY, 0x26},     {"RIGHT", SCRIPT_KEY, 0x27},     {"DOWN", SCRIPT_KEY, 0x28},
};

static const ScriptName s_PadNames[] = {
    {"UP", SCRIPT_PAD_BUTTON, 0x0001},    {"DOWN", SCRIPT_PAD_BUTTON, 0x0002},
    {"LEFT", SCRIPT_PAD_BUTTON, 0x0004},  {"RIGHT", SCRIPT_PAD_BUTTON, 0x0008},
    {"START", SCRIPT_PAD_BUTTON, 0x0010}, {"BACK", SCRIPT_PAD_BUTTON, 0x0020},
    {"LS", SCRIPT_PAD_BUTTON, 0x0040},    {"RS", SCRIPT_PAD_BUTTON, 0x0080},
    {"LB", SCRIPT_PAD_BUTTON, 0x0100},    {"RB", SCRIPT_PAD_BUTTON, 0x0200},
    {"A", SCRIPT_PAD_BUTTON, 0x1000},     {"B", SCRIPT_PAD_BUTTON, 0x2000},
    {"X", SCRIPT_PAD_BUTTON, 0x4000},     {"Y", SCRIPT_PAD_BUTTON, 0x8000},
    {"LT", SCRIPT_PAD_TRIGGER, 0},        {"RT", SCRIPT_PAD_TRIGGER, 1},
    {"LX", SCRIPT_PAD_STICK, 0},          {"LY", SCRIPT_PAD_STICK, 1},
    {"RX", SCRIPT_PAD_STICK, 2},          {"RY", SCRIPT_PAD_STICK, 3},
    {"CONNECTED", SCRIPT_PAD_CONNECTED, 0},
};

static const ScriptName s_MouseNames[] = {
    {"X", SCRIPT_MOUSE_X, 0},           {"Y", SCRIPT_MOUSE_Y, 0},
    {"LEFT", SCRIPT_MOUSE_BUTTON, 1},   {"MIDDLE", SCRIPT_MOUSE_BUTTON, 2},
    {"RIGHT", SCRIPT_MOUSE_BUTTON, 4},  {"WHEEL", SCRIPT_MOUSE_WHEEL, 0},
};

static const ScriptName s_WindowNames[] = {
    {"close", SCRIPT_WINDOW_CLOSE, 0},
    {"focus", SCRIPT_WINDOW_FOCUS, 0},
    {"size", SCRIPT_WINDOW_SIZE, 0},
};

static const ScriptName* Script_FindName(const ScriptName* names, u32 count, const char* name) {
  for (u32 i = 0; i < count; ++i)
    if (strcmp(names[i].name, name) == 0) return &names[i];
  return nullptr;
}

#define SCRIPT_COUNT(a) static_cast<u32>(sizeof(a) / sizeof((a)[0]))

// Keys: a name, a single letter or digit, or a key-table row of two or more
// digits ("key:03" is row 3, "key:3" the digit 3).
static u32 Script_ParseKey(const char* name, ScriptName* out) {
  const ScriptName* named = Script_FindName(s_KeyNames, SCRIPT_COUNT(s_KeyNames), name);
  if (named) {
    *out = *named;
    return 1;
  }
  size_t length = strlen(name);
  // For these characters the virtual key equals the ASCII code, so key:A becomes 0x41. A
  // lower-case letter matches nothing and fails the length test below.
  if (length == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    *out = {name, SCRIPT_KEY, static_cast<u16>(name[0])};
    return 1;
  }
  // At most three digits, so atoi cannot overflow; the last accepted row is 147.
  if (length < 2 || length > 3 || strspn(name, "0123456789") != length) return 0;
  u32 row = static_cast<u32>(atoi(name));
  if (row >= INPUT_KEYBOARD_ELEMENTS) return 0;
  *out = {name, SCRIPT_KEY, g_KeyTable[row].virtualKey};
  return 1;
}

// Splits at the first colon and compares the length of the device part as well, so "keys:A" and
// "pad12:A" are refused. port stays 0 for everything but a pad. Returns 0 for an unknown device or
// name.
static u32 Script_ParseControl(const char* control, ScriptName* out, u16* port) {
  *port = 0;
  const char* colon = strchr(control, ':');
  if (!colon) return 0;
  size_t deviceLength = static_cast<size_t>(colon - control);
  const char* name = colon + 1;
  if (deviceLength == 3 && strncmp(control, "key", 3) == 0) return Script_ParseKey(name, out);
  if (deviceLength == 4 && strncmp(control, "pad", 3) == 0 && control[3] >= '0' && control[3] <= '3') {
    *port = static_cast<u16>(control[3] - '0');
    const ScriptName* found = Script_FindName(s_PadNames, SCRIPT_COUNT(s_PadNames), name);
    if (found) *out = *found;
    return found ? 1u : 0u;
  }
  const ScriptName* found = nullptr;
  if (deviceLength == 5 && strncmp(control, "mouse", 5) == 0)
    found = Script_FindName(s_MouseNames, SCRIPT_COUNT(s_MouseNames), name);
  else if (deviceLength == 6 && strncmp(control, "window", 6) == 0)
    found = Script_FindName(s_WindowNames, SCRIPT_COUNT(s_WindowNames), name);
  if (found) *out = *found;
  return found ? 1u : 0u;
}

static u32 Script_ParseNumber(const char* text, float* out) {
  if (!text || !text[0]) return 0;
  errno = 0;
  char* end = nullptr;
  float value = strtof(text, &end);
  // Text left over after the number, overflow, infinities and NaN all fail; "0.5x" stops at the x
  // and is refused.
  if (errno != 0 || *end != 0 || !std::isfinite(value)) return 0;
  *out = value;
  return 1;
}

// Checks the value of one event; returns the reason it is wrong, or null.
static const char* Script_CheckValue(InputScriptEvent* event, const char* valueText) {
  float v = 0.0f;
  // Two kinds need no ordinary number: close may stand without a value, and size has its own form.
  // They return from this switch; the others go on to the shared checks.
  switch (event->kind) {
    case SCRIPT_WINDOW_CLOSE:
      if (valueText && (!Script_ParseNumber(valueText, &v) || v != 1.0f)) return "window:close takes no value (or 1)";
      event->value = 1.0f;
      return nullptr;
    case SCRIPT_WINDOW_SIZE: {
      int w = 0, h = 0, used = 0;
      // %n stores how many characters were read and is not counted in the result of 2. For
      // "800x600" used is 7 and points at the terminator; "800x600px" leaves text over and fails.
      if (!valueText || sscanf(valueText, "%dx%d%n", &w, &h, &used) != 2 || valueText[used] != 0)
        return "window:size wants WIDTHxHEIGHT";
      if (w < 1 || h < 1 || w > 16384 || h > 16384) return "window size out of range 1..16384";
      event->width = w;
      event->height = h;
      return nullptr;
    }
    default:
      break;
  }
  if (!valueText) return "missing value";
  if (!Script_ParseNumber(valueText, &v)) return "value is not a number";
  event->value = v;
  switch (event->kind) {
    case SCRIPT_KEY:
    case SCRIPT_PAD_BUTTON:
    case SCRIPT_PAD_CONNECTED:
    case SCRIPT_MOUSE_BUTTON:
    case SCRIPT_WINDOW_FOCUS:
      return v == 0.0f || v == 1.0f ? nullptr : "value must be 0 or 1";
    case SCRIPT_PAD_TRIGGER:
      return v >= 0.0f && v <= 1.0f ? nullptr : "trigger value must lie in 0..1";
    case SCRIPT_PAD_STICK:
      return v >= -1.0f && v <= 1.0f ? nullptr : "stick value must lie in -1..1";
    case SCRIPT_MOUSE_X:
    case SCRIPT_MOUSE_Y:
      return v >= -4.0f && v <= 4.0f ? nullptr : "mouse position must lie in -4..4 (fractions of the client area)";
    case SCRIPT_MOUSE_WHEEL:
      return v == std::floor(v) && v != 0.0f && v >= -100.0f && v <= 100.0f ? nullptr
                                                                            : "wheel wants a whole number of notches";
    default:
      return "unknown control";
  }
}

static i32 Script_Fail(char* error, u32 errorSize, const char* name, u32 line, const char* reason, const char* text) {
  snprintf(error, errorSize, "%s:%u: %s: \"%s\"", name, line, reason, text);
  return -1;
}

// Doubles the event block (the first one holds 1,024 events).
static u32 Script_Grow(InputScript* script) {
  // Sizes run 1024, 2048 and so on up to 67,108,864 records; the next doubling is refused. The
  // script's fields change only once the new block is in hand, so capacity never claims more than
  // was allocated.
  const u32 capacity = script->capacity ? script->capacity * 2 : 1024;
  if (capacity > (1u << 26)) return 0;
  const size_t bytes = static_cast<size_t>(capacity) * sizeof(InputScriptEvent);
  void* block = script->events ? Memory_Realloc(script->events, bytes, 0) : MEMORY_ALLOC(bytes);
  if (!block) return 0;
  script->events = static_cast<InputScriptEvent*>(block);
  script->capacity = capacity;
  return 1;
}

void InputScript_Free(InputScript* script) {
  if (script->events) Memory_Free(script->events, 0);
  script->events = nullptr;
  script->capacity = script->count = script->next = 0;
}

i32 InputScript_Parse(const char* text, const char* name, InputScript* out, char* error, u32 errorSize) {
  // Only the counters are reset: capacity and events must come in either zeroed or from an earlier
  // parse, whose block is reused. After a failure out still holds the events of the lines before
  // the bad one.
  out->count = 0;
  out->next = 0;
  u32 lineNumber = 0;
  u32 lastFrame = 1;
  const char* cursor = text;
  while (*cursor) {
    const char* end = strchr(cursor, '\n');
    size_t length = end ? static_cast<size_t>(end - cursor) : strlen(cursor);
    ++lineNumber;
    char line[256];
    if (length >= sizeof line) {
      snprintf(line, sizeof line, "%.40s...", cursor);
      return Script_Fail(error, errorSize, name, lineNumber, "line too long", line);
    }
    memcpy(line, cursor, length);
    line[length] = 0;
    if (length && line[length - 1] == '\r') line[length - 1] = 0;
    cursor = end ? end + 1 : cursor + length;

    // strtok_r writes terminators into its text, so it works on a copy and line stays whole for
    // the error message.
    char copy[256];
    memcpy(copy, line, sizeof copy);
    char* save = nullptr;
    char* tokens[4] = {};
    u32 tokenCount = 0;
    for (char* token = strtok_r(copy, " \t", &save); token; token = strtok_r(nullptr, " \t", &save)) {
      if (tokenCount == 4) break;
      tokens[tokenCount++] = token;
    }
    // Tested before the field counts, so a comment may have any number of words. A # is special
    // only at the start of the first field.
    if (tokenCount == 0 || tokens[0][0] == '#') continue;
    if (tokenCount > 3) return Script_Fail(error, errorSize, name, lineNumber, "too many fields", line);
    if (tokenCount < 2) return Script_Fail(error, errorSize, name, lineNumber, "expected <frame> <control> <value>", line);
    size_t digits = strspn(tokens[0], "0123456789");
    // strtoul alone would accept a sign; requiring nothing but digits, nine at most, keeps the
    // frame within 999,999,999 and inside a u32.
    if (digits == 0 || digits != strlen(tokens[0]) || digits > 9)
      return Script_Fail(error, errorSize, name, lineNumber, "frame is not a number", line);
    u32 frame = static_cast<u32>(strtoul(tokens[0], nullptr, 10));
    if (frame < 1) return Script_Fail(error, errorSize, name, lineNumber, "frames count from 1", line);
    // Equal frames are fine and keep their line order; InputScript_Apply relies on frames never
    // decreasing.
    if (frame < lastFrame) return Script_Fail(error, errorSize, name, lineNumber, "frame goes backwards", line);
    ScriptName control = {};
    u16 port = 0;
    if (!Script_ParseControl(tokens[1], &control, &port))
      return Script_Fail(error, errorSize, name, lineNumber, "unknown control", line);
    if (out->count == out->capacity && !Script_Grow(out))
      return Script_Fail(error, errorSize, name, lineNumber, "too many events", line);
    // Taken only after a possible growth, which can move the block. The record is filled in beyond
    // count and joins the script only when count is raised after a passed check.
    InputScriptEvent* event = &out->events[out->count];
    *event = {frame, control.kind, control.index, port, 0.0f, 0, 0};
    const char* reason = Script_CheckValue(event, tokenCount == 3 ? tokens[2] : nullptr);
    if (reason) return Script_Fail(error, errorSize, name, lineNumber, reason, line);
    ++out->count;
    lastFrame = frame;
  }
  return 0;
}

i32 InputScript_Load(const char* path, InputScript* out, char* error, u32 errorSize) {
  FILE* file = fopen(path, "rb");
  if (!file) {
    snprintf(error, errorSize, "cannot open input script %s: %s", path, strerror(errno));
    return -1;
  }
  // Read in chunks rather than by the file's size: a pipe has none.
  size_t size = 0, capacity = 1 << 16;
  char* text = static_cast<char*>(MEMORY_ALLOC(capacity));
  for (;;) {
    // One byte is kept back for the terminator written below, so the first round reads at most
    // 65,535.
    size += fread(text + size, 1, capacity - 1 - size, file);
    if (size < capacity - 1 || capacity >= INPUT_SCRIPT_MAX_BYTES + 1) break;
    // The last step goes from 64 MB to just one byte more, so the buffer never grows past the
    // limit plus a terminator.
    capacity = capacity * 2 > INPUT_SCRIPT_MAX_BYTES + 1 ? INPUT_SCRIPT_MAX_BYTES + 1 : capacity * 2;
    text = static_cast<char*>(Memory_Realloc(text, capacity, 0));
  }
  const u32 tooBig = !feof(file);
  fclose(file);
  i32 result = -1;
  if (tooBig) {
    snprintf(error, errorSize, "input script %s is larger than %u MB", path, INPUT_SCRIPT_MAX_BYTES >> 20);
  } else {
    text[size] = 0;
    // The parser stops at the first zero byte, so without this check everything after one would be
    // dropped silently.
    if (strlen(text) != size) snprintf(error, errorSize, "input script %s holds a zero byte", path);
    else result = InputScript_Parse(text, path, out, error, errorSize);
  }
  Memory_Free(text, 0);
  return result;
}

static i16 Script_StickValue(float v) {
  // Each side has its own scale, so 1 reaches 32767 and -1 reaches -32768. 0.5 gives 16383.5,
  // which rounds away from zero to 16384.
  float scaled = v >= 0.0f ? v * 32767.0f : v * 32768.0f;
  return static_cast<i16>(std::lround(scaled));
}

static u32 Script_CursorInside(const BackendRawInput* raw, const ScreenRect* client) {
  return raw->cursorX >= client->left && raw->cursorX <= client->right && raw->cursorY >= client->top &&
         raw->cursorY <= client->bottom;
}

void InputScript_Apply(InputScript* script, u32 frame, BackendRawInput* raw, const ScreenRect* client,
                       void (*post)(const BackendEvent* event)) {
  // Also catches up on skipped frames: a call for frame 10 applies everything still waiting up to
  // 10, in script order.
  while (script->next < script->count && script->events[script->next].frame <= frame) {
    const InputScriptEvent* e = &script->events[script->next++];
    u32 on = e->value != 0.0f ? 1u : 0u;
    BackendPadState* pad = &raw->pads[e->port];
    BackendEvent event = {};
    switch (e->kind) {
      case SCRIPT_KEY:
        raw->keys[e->index] = static_cast<u8>(on);
        // A sided shift, control or alt key also holds the side-less one, as
        // Windows reports it.
        if (e->index >= 0xA0 && e->index <= 0xA5) {
          // Clearing the low bit finds the left key of the pair: 0xA3 gives 0xA2 and side-less
          // slot 0x11. Joining both sides keeps that slot held when one of two held keys is
          // released.
          u32 left = e->index & ~1u;
          raw->keys[0x10 + (left - 0xA0) / 2] = static_cast<u8>(raw->keys[left] | raw->keys[left + 1]);
        }
        break;
      case SCRIPT_PAD_BUTTON:
        // Any button, trigger or stick event, even a release, plugs the pad in; CONNECTED with 0
        // unplugs it but leaves those values as they were.
        raw->padConnected[e->port] = 1;
        pad->buttons = static_cast<u16>(on ? pad->buttons | e->index : pad->buttons & ~e->index);
        break;
      case SCRIPT_PAD_TRIGGER: {
        raw->padConnected[e->port] = 1;
        u8 byte = static_cast<u8>(std::lround(e->value * 255.0f));
        (e->index == 0 ? pad->leftTrigger : pad->rightTrigger) = byte;
        break;
      }
      case SCRIPT_PAD_STICK: {
        raw->padConnected[e->port] = 1;
        i16* axes[4] = {&pad->leftX, &pad->leftY, &pad->rightX, &pad->rightY};
        *axes[e->index] = Script_StickValue(e->value);
        break;
      }
      case SCRIPT_PAD_CONNECTED:
        raw->padConnected[e->port] = on;
        break;
      case SCRIPT_MOUSE_X:
        // Computed from the client area as it is now: left 100, right 900 and 0.25 give 300. Later
        // changes to the area do not move the cursor here.
        raw->cursorX = client->left + static_cast<i32>(static_cast<float>(client->right - client->left) * e->value);
        break;
      case SCRIPT_MOUSE_Y:
        raw->cursorY = client->top + static_cast<i32>(static_cast<float>(client->bottom - client->top) * e->value);
        break;
      case SCRIPT_MOUSE_BUTTON:
        // Only a new left press inside the area posts a click, judged by the cursor as set so far,
        // so within one frame the position lines must come before the button line. The old button
        // state has to be read before the update below.
        if (on && !(raw->mouseButtons & e->index) && e->index == 1 && Script_CursorInside(raw, client)) {
          event.type = BACKEND_EVENT_LBUTTON_DOWN;
          post(&event);
        }
        raw->mouseButtons = on ? raw->mouseButtons | e->index : raw->mouseButtons & ~static_cast<u32>(e->index);
        break;
      case SCRIPT_MOUSE_WHEEL: {
        i32 notches = static_cast<i32>(e->value);
        event.type = BACKEND_EVENT_WHEEL;
        // Direction goes in the event and the amount in the number of events: -3 posts three
        // events with a set to -1.
        event.a = notches > 0 ? 1 : -1;
        for (i32 i = 0; i < (notches > 0 ? notches : -notches); ++i) post(&event);
        break;
      }
      case SCRIPT_WINDOW_CLOSE:
        event.type = BACKEND_EVENT_CLOSE;
        post(&event);
        break;
      case SCRIPT_WINDOW_FOCUS:
        event.type = BACKEND_EVENT_ACTIVATE;
        event.a = static_cast<i32>(on);
        post(&event);
        break;
      case SCRIPT_WINDOW_SIZE:
        // Like close and focus, a resize is only posted; this branch changes neither raw nor
        // client.
        event.type = BACKEND_EVENT_SIZE;
        event.a = e->width;
        event.b = e->height;
        post(&event);
        break;
      default:
        break;
    }
  }
}
