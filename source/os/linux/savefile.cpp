// Save files: the whole file is one RC4 stream from its first byte, with the
// cipher started afresh for every read and write. A write deciphers the old
// file, merges the new window into it and replaces the file safely.
#include "source/os/linux/savefile.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "source/os/common/memory.h"
#include "source/os/common/rc4.h"
#include "source/os/linux/file.h"
#include "steam/steam.h"

u32 g_SaveResult = 0;

static const u32 SAVE_SLOT = 0;

u32 Save_GetLastResult(void) { return g_SaveResult; }

u32 Save_FormatKey(u64 userId, char* out, u32 outSize) {
  if (!out || outSize == 0) return 0;
  int n = snprintf(out, outSize, "\\%" PRIu64 "\\", userId);
  return n > 0 && static_cast<u32>(n) < outSize ? static_cast<u32>(n) : 0;
}

i32 Save_BuildPath(char* outPath, u32 outSize, u32 create) {
  char path[FILE_PATH_MAX];
  i32 r = UserPath_GetFolder(path, sizeof path, create);
  if (r != USERPATH_OK) return r;
  char idFolder[32];
  char fileName[32];
  if (Save_FormatKey(Steam_GetUserId(), idFolder, sizeof idFolder) == 0) return USERPATH_TOO_LONG;
  snprintf(fileName, sizeof fileName, "data_%u.bin", SAVE_SLOT);
  const char* folders[2] = {"savedata", idFolder};
  for (const char* folder : folders) {
    if (Path_Append(path, sizeof path, folder) != 0) return USERPATH_TOO_LONG;
    if (create && File_CreateFolder(path) != 0) return USERPATH_CREATE_FAILED;
  }
  if (Path_Append(path, sizeof path, fileName) != 0) return USERPATH_TOO_LONG;
  size_t n = strlen(path);
  if (!outPath || n + 1 > outSize) return USERPATH_TOO_LONG;
  memcpy(outPath, path, n + 1);
  return USERPATH_OK;
}

// Reads the first count bytes of an open file; 0 when they all arrived.
static i32 Save_ReadPrefix(FileHandle* h, u8* buffer, u32 count) {
  return File_Read(buffer, 1, count, h) == count ? 0 : -1;
}

u32 Save_Write(const void* data, u32 offset, u32 size) {
  g_SaveResult = 0;
  u64 end = static_cast<u64>(offset) + size;
  if ((size && !data) || end > SAVE_MAX_BYTES) return 0;
  char path[FILE_PATH_MAX];
  if (Save_BuildPath(path, sizeof path, 1) != USERPATH_OK) return 0;
  char key[32];
  u32 keyLength = Save_FormatKey(Steam_GetUserId(), key, sizeof key);

  // The old contents, deciphered, padded with zeros up to the new window's end.
  u32 oldLength = 0;
  u8* buffer = nullptr;
  u32 length = static_cast<u32>(end);
  FileHandle* h = File_Open(path, "rb");
  if (h) {
    i64 fileLength = File_GetLength(h);
    if (fileLength < 0 || fileLength > SAVE_MAX_BYTES) {
      File_Close(h);
      return 0;
    }
    oldLength = static_cast<u32>(fileLength);
    if (oldLength > length) length = oldLength;
    buffer = static_cast<u8*>(MEMORY_ALLOC(length ? length : 1));
    if (!buffer || Save_ReadPrefix(h, buffer, oldLength) != 0) {
      File_Close(h);
      if (buffer) Memory_FreePtr(buffer);
      return 0;
    }
    File_Close(h);
    Rc4_Crypt(buffer, buffer, oldLength, key, keyLength);
  } else {
    // Only a missing file starts afresh; one we cannot read must not be replaced.
    if (errno != ENOENT) return 0;
    buffer = static_cast<u8*>(MEMORY_ALLOC(length ? length : 1));
    if (!buffer) return 0;
  }
  memset(buffer + oldLength, 0, length - oldLength);
  if (size) memcpy(buffer + offset, data, size);

  Rc4_Crypt(buffer, buffer, length, key, keyLength);
  g_SaveResult = File_WriteWhole(path, buffer, length) == 0 ? 1u : 0u;
  Memory_FreePtr(buffer);
  return g_SaveResult;
}

u32 Save_Read(void* destination, u32 offset, u32 size) {
  g_SaveResult = 0;
  u64 end = static_cast<u64>(offset) + size;
  if ((size && !destination) || end > SAVE_MAX_BYTES) return 0;
  char path[FILE_PATH_MAX];
  if (Save_BuildPath(path, sizeof path, 0) != USERPATH_OK) return 0;
  FileHandle* h = File_Open(path, "rb");
  if (!h) return 0;
  // The cipher runs from the first byte, so we read up to the window's end
  // and no further.
  i64 fileLength = File_GetLength(h);
  if (fileLength >= 0 && static_cast<u64>(fileLength) >= end) {
    u32 count = static_cast<u32>(end);
    u8* buffer = static_cast<u8*>(MEMORY_ALLOC(count ? count : 1));
    if (buffer && Save_ReadPrefix(h, buffer, count) == 0) {
      char key[32];
      u32 keyLength = Save_FormatKey(Steam_GetUserId(), key, sizeof key);
      Rc4_Crypt(buffer, buffer, count, key, keyLength);
      if (size) memcpy(destination, buffer + offset, size);
      g_SaveResult = 1;
    }
    if (buffer) Memory_FreePtr(buffer);
  }
  File_Close(h);
  return g_SaveResult;
}
