// The per-frame trace of the headless runs (QUELT_TRACE=FILE): one line per
// frame, "frame=N state=S ..." with the named fields that modules set. A
// field keeps its value until set again; fields print in the order they were
// first set. Without QUELT_TRACE every call does nothing.
#pragma once
#include "source/os/common/types.h"

void Trace_SetField(const char* name, i64 value);
// A field printed as one word of text (spaces become '_'; at most 4 such
// fields, 16383 characters each).
void Trace_SetText(const char* name, const char* text);
// 1 when QUELT_TRACE_OBJECTS=1 asks for the text fields listing objects.
i32 Trace_WantsObjects(void);

// Platform only: opens QUELT_TRACE's file (0, or -1 with the reason), writes
// the line of the frame that just ran, and closes it.
i32 Trace_Open(const char* path, char* error, u32 errorSize);
void Trace_EndFrame(void);
void Trace_Close(void);
