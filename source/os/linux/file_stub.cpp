// Stand-in file layer until the real one lands.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "source/os/linux/config.h"
#include "source/os/linux/file.h"

// Serves the file calls directly from stdio, with the FileHandle pointer being the FILE pointer
// itself. Paths get forward slashes on the way in, and file sizes come from seeking to the end and
// reading the position. The per-user path is put together from the environment and the game title,
// while the INI readers do nothing.
static std::string File_FixPath(const char* path) {
  std::string p = path ? path : "";
  for (char& c : p) if (c == '\\') c = '/';
  return p;
}

FileHandle* File_Open(const char* path, const char* mode) {
  return reinterpret_cast<FileHandle*>(fopen(File_FixPath(path).c_str(), mode));
}
i32 File_Close(FileHandle* h) { if (h) fclose(reinterpret_cast<FILE*>(h)); return 0; }
u32 File_Read(void* b, u32 s, u32 n, FileHandle* h) { return static_cast<u32>(fread(b, s, n, reinterpret_cast<FILE*>(h))); }
u32 File_Write(const void* b, u32 s, u32 n, FileHandle* h) { return static_cast<u32>(fwrite(b, s, n, reinterpret_cast<FILE*>(h))); }
// The origin goes to fseek unchanged, so callers may pass the SEEK_ constants.
i32 File_Seek(FileHandle* h, i32 off, i32 origin) { return fseek(reinterpret_cast<FILE*>(h), off, origin); }
u32 File_Tell(FileHandle* h) { return static_cast<u32>(ftell(reinterpret_cast<FILE*>(h))); }
u32 File_Exists(const char* path) {
  FileHandle* h = File_Open(path, "r");
  if (!h) return 0;
  File_Close(h);
  return 1;
}
u32 File_GetSize(const char* path) {
  FileHandle* h = File_Open(path, "rb");
  if (!h) return 0;
  File_Seek(h, 0, SEEK_END);
  u32 size = File_Tell(h);
  File_Close(h);
  return size;
}
u32 File_ReadAll(const char* path, void* buffer, u32 capacity, u32* outSize, i32 offset) {
  FileHandle* h = File_Open(path, "rb");
  if (!h) return 0;
  File_Seek(h, 0, SEEK_END);
  u32 size = File_Tell(h);
  if (outSize) *outSize = size;
  u32 n = 0;
  if (offset >= 0 && static_cast<u32>(offset) < size) {
    File_Seek(h, offset, SEEK_SET);
    u32 want = size - static_cast<u32>(offset);
    // For a 100-byte file, offset 40 leaves 60 bytes, and a capacity of 32 cuts the read to 32.
    if (want > capacity) want = capacity;
    n = File_Read(buffer, 1, want, h);
  }
  File_Close(h);
  return n;
}
i32 UserPath_Build(const char* fileName, char* outPath, u32 outSize) {
  const char* xdg = getenv("XDG_DATA_HOME");
  const char* home = getenv("HOME");
  std::string base;
  if (xdg && *xdg) base = xdg;
  else if (home && *home) base = std::string(home) + "/.local/share";
  else return -1;
  // Only the text is built; no folder is created. The title comes from g_GameTitle, so changing it
  // moves the folder.
  std::string p = base + "/Halvern Studios/" + g_GameTitle + "/" + File_FixPath(fileName);
  // The extra byte is the terminator, and outPath is not written when the path does not fit.
  if (p.size() + 1 > outSize) return -2;
  memcpy(outPath, p.c_str(), p.size() + 1);
  return 0;
}
// The caller's value stays as it was, so defaults remain in force.
void Ini_ReadInt(const char*, const char*, const char*, u32*) {}
void Ini_ReadBool(const char*, const char*, const char*, u32*) {}
