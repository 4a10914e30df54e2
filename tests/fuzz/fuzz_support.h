// Helpers shared by the fuzz targets: a private scratch folder per process
// and whole-file writes into it, for parsers that only read from a path.
#pragma once
#include <cstddef>
#include <cstdint>

// The process's scratch folder under $TMPDIR (or /tmp), made on first use
// and removed at a normal exit. Never null; aborts when it cannot be made.
const char* FuzzScratch_Folder(void);

// Builds "<scratch>/<name>" into a static buffer and returns it.
const char* FuzzScratch_Path(const char* name);

// Replaces the file at path with size bytes of data; aborts on failure, as a
// target that cannot write its input would test nothing.
void FuzzScratch_Write(const char* path, const uint8_t* data, size_t size);
