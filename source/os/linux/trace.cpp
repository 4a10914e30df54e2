// The per-frame trace: named integer fields, one line per frame.
#include "source/os/linux/trace.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#define TRACE_MAX_FIELDS 64
#define TRACE_NAME_SIZE 32

struct TraceField {
  char name[TRACE_NAME_SIZE];
  i64 value;
};

static TraceField s_Fields[TRACE_MAX_FIELDS];
static u32 s_FieldCount = 0;
static FILE* s_TraceFile = nullptr;

void Trace_SetField(const char* name, i64 value) {
  if (!s_TraceFile || !name) return;
  for (u32 i = 0; i < s_FieldCount; ++i) {
    if (strcmp(s_Fields[i].name, name) == 0) {
      s_Fields[i].value = value;
      return;
    }
  }
  if (s_FieldCount == TRACE_MAX_FIELDS) return;
  snprintf(s_Fields[s_FieldCount].name, TRACE_NAME_SIZE, "%s", name);
  s_Fields[s_FieldCount].value = value;
  ++s_FieldCount;
}

i32 Trace_Open(const char* path, char* error, u32 errorSize) {
  Trace_Close();
  s_FieldCount = 0;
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
  for (u32 i = 0; i < s_FieldCount; ++i)
    fprintf(s_TraceFile, "%s%s=%" PRId64, i ? " " : "", s_Fields[i].name, s_Fields[i].value);
  fputc('\n', s_TraceFile);
}

void Trace_Close(void) {
  if (s_TraceFile) fclose(s_TraceFile);
  s_TraceFile = nullptr;
  s_FieldCount = 0;
}
