/*
 * Gives a fuzz target a scratch folder for its input files and checks the ranges parsers return.
 * An empty folder name means none is made yet; the first request makes it and registers its
 * removal.
 */
#include "tests/fuzz/fuzz_support.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static char s_Folder[256];

static int FuzzScratch_RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

static void FuzzScratch_RemoveAll(void) {
  // Contents go before their folder, since remove fails on a folder that is not empty; symbolic
  // links are removed, not followed.
  if (s_Folder[0]) nftw(s_Folder, FuzzScratch_RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

const char* FuzzScratch_Folder(void) {
  if (!s_Folder[0]) {
    const char* tmp = getenv("TMPDIR");
    if (!tmp || !*tmp) tmp = "/tmp";
    // A name already taken, perhaps by an earlier process with the same id, only moves n on.
    for (int n = 0;; ++n) {
      snprintf(s_Folder, sizeof s_Folder, "%s/quelt_fuzz_%d_%d", tmp, static_cast<int>(getpid()), n);
      if (mkdir(s_Folder, 0700) == 0) break;
      if (errno != EEXIST) {
        perror(s_Folder);
        abort();
      }
    }
    atexit(FuzzScratch_RemoveAll);
  }
  return s_Folder;
}

const char* FuzzScratch_Path(const char* name) {
  static char path[512];
  snprintf(path, sizeof path, "%s/%s", FuzzScratch_Folder(), name);
  return path;
}

void FuzzScratch_Write(const char* path, const uint8_t* data, size_t size) {
  FILE* f = fopen(path, "wb");
  if (!f || (size && fwrite(data, 1, size, f) != size) || fclose(f) != 0) {
    perror(path);
    abort();
  }
}

uint32_t FuzzCheck_Inside(const uint8_t* image, size_t size, const uint8_t* data, uint64_t dataSize) {
  // Comparing with the bytes left avoids adding dataSize to a pointer: in a 10-byte image, data at
  // 8 leaves 2, so a dataSize of 3 aborts.
  if (data < image || data > image + size || dataSize > static_cast<uint64_t>(image + size - data)) abort();
  uint32_t sum = 0;
  for (uint64_t i = 0; i < dataSize; ++i) sum += data[i];
  return sum;
}
