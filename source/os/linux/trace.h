// The per-frame trace of the headless runs (QUELT_TRACE=FILE): one line per
// frame, "frame=N state=S ..." with the named fields that modules set. A
// field keeps its value until set again; fields print in the order they were
// first set. Without QUELT_TRACE every call does nothing.
#pragma once
#include "source/os/common/types.h"

void Trace_SetField(const char* name, i64 value);
