// The per-frame trace: named integer fields, one line per frame.
#include "source/os/linux/trace.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Every module adds its own fields: room for all of them with some to spare.
#define TRACE_MAX_FIELDS 256
#define TRACE_NAME_SIZE 32
#define TRACE_MAX_TEXTS 4
#define TRACE_TEXT_SIZE 4096

struct TraceField {
  char name[TRACE_NAME_SIZE];
  i64 value;
  i32 text;  // -1, or the text slot the field prints
};

static TraceField s_Fields[TRACE_MAX_FIELDS];
static u32 s_FieldCount = 0;
static char s_Texts[TRACE_MAX_TEXTS][TRACE_TEXT_SIZE];
static i32 s_TextCount = 0;
static FILE* s_TraceFile = nullptr;

static TraceField* Trace_FindField(const char* name) {
  if (!s_TraceFile || !name) return nullptr;
  for (u32 i = 0; i < s_FieldCount; ++i)
    if (strcmp(s_Fields[i].name, name) == 0) return &s_Fields[i];
  if (s_FieldCount == TRACE_MAX_FIELDS) {
    static u32 s_Warned = 0;
    if (!s_Warned) fprintf(stderr, "quelt: trace: no room for field \"%s\" (%d fields)\n", name, TRACE_MAX_FIELDS);
    s_Warned = 1;
    return nullptr;
  }
  TraceField* f = &s_Fields[s_FieldCount++];
  snprintf(f->name, TRACE_NAME_SIZE, "%s", name);
  f->value = 0;
  f->text = -1;
  return f;
}

void Trace_SetField(const char* name, i64 value) {
  TraceField* f = Trace_FindField(name);
  if (f) f->value = value;
}

void Trace_SetText(const char* name, const char* text) {
  TraceField* f = Trace_FindField(name);
  if (!f) return;
  if (f->text < 0) {
    if (s_TextCount == TRACE_MAX_TEXTS) return;
    f->text = s_TextCount++;
  }
  // One word: a space would split the field.
  char* out = s_Texts[f->text];
  u32 n = 0;
  for (; text && text[n] && n + 1 < TRACE_TEXT_SIZE; ++n) out[n] = text[n] == ' ' ? '_' : text[n];
  out[n] = 0;
}

i32 Trace_WantsObjects(void) {
  static i32 s_Wanted = -1;
  if (s_Wanted < 0) {
    const char* v = getenv("QUELT_TRACE_OBJECTS");
    s_Wanted = v && v[0] == '1' ? 1 : 0;
  }
  return s_TraceFile && s_Wanted;
}

i32 Trace_Open(const char* path, char* error, u32 errorSize) {
  Trace_Close();
  s_FieldCount = 0;
  s_TextCount = 0;
  if (!path || !path[0]) return 0;
  s_TraceFile = fopen(path, "w");
  if (!s_TraceFile) {
    snprintf(error, errorSize, "QUELT_TRACE: cannot write %s: %s", path, strerror(errno));
    return -1;
  }
  // Every line starts with the frame and the game state.
  Trace_SetField("frame", 0);
  Trace_SetField("state", 0);
  return 0;
}

void Trace_EndFrame(void) {
  if (!s_TraceFile) return;
  for (u32 i = 0; i < s_FieldCount; ++i) {
    const TraceField& f = s_Fields[i];
    if (f.text >= 0) fprintf(s_TraceFile, "%s%s=%s", i ? " " : "", f.name, s_Texts[f.text]);
    else fprintf(s_TraceFile, "%s%s=%" PRId64, i ? " " : "", f.name, f.value);
  }
  fputc('\n', s_TraceFile);
  // A bot reading the trace as the game runs sees every frame at once.
  fflush(s_TraceFile);
}

void Trace_Close(void) {
  if (s_TraceFile) fclose(s_TraceFile);
  s_TraceFile = nullptr;
  s_FieldCount = 0;
  s_TextCount = 0;
}
