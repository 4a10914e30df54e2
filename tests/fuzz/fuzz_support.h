// Helpers shared by the fuzz targets: a private scratch folder per process
// and whole-file writes into it, for parsers that only read from a path, and
// the check that what a parser hands back lies inside its input.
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

// Aborts unless [data, data + dataSize) lies inside [image, image + size),
// then reads every byte of it so that the address sanitizer checks it too.
// Returns a sum of the bytes, to be kept by the caller.
uint32_t FuzzCheck_Inside(const uint8_t* image, size_t size, const uint8_t* data, uint64_t dataSize);
