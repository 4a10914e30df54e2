// The file layer over stdio. A FileHandle is the stream itself.
#include "source/os/linux/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Data paths are written with '\' as on the original platform; we open them
// with '/'. A path that does not fit is refused, never cut.
static bool File_ConvertPath(const char* path, char* out) {
  if (!path) return false;
  size_t n = strlen(path);
  // A length equal to FILE_PATH_MAX is refused too, because the terminator needs a byte.
  if (n >= FILE_PATH_MAX) return false;
  for (size_t i = 0; i < n; ++i) out[i] = path[i] == '\\' ? '/' : path[i];
  out[n] = 0;
  return true;
}

static FILE* File_Stream(FileHandle* handle) { return reinterpret_cast<FILE*>(handle); }

FileHandle* File_Open(const char* path, const char* mode) {
  char native[FILE_PATH_MAX];
  if (!mode || !File_ConvertPath(path, native)) {
    // Ini_Load looks at errno after a failed open and takes ENOENT for a missing file, so a
    // refused path must leave a different value.
    errno = ENAMETOOLONG;
    return nullptr;
  }
  FILE* f = fopen(native, mode);
  if (!f) return nullptr;
  // stdio opens folders for reading here; a folder is not a file to us.
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    fclose(f);
    // Set after fclose, which may change errno itself.
    errno = EISDIR;
    return nullptr;
  }
  return reinterpret_cast<FileHandle*>(f);
}

i32 File_Close(FileHandle* handle) {
  if (handle) fclose(File_Stream(handle));
  return 0;
}

u32 File_Read(void* buffer, u32 elementSize, u32 count, FileHandle* handle) {
  if (!handle || !buffer) return 0;
  // The result counts whole elements, not bytes; the two agree only when elementSize is 1.
  return static_cast<u32>(fread(buffer, elementSize, count, File_Stream(handle)));
}

u32 File_Write(const void* buffer, u32 elementSize, u32 count, FileHandle* handle) {
  if (!handle || !buffer) return 0;
  return static_cast<u32>(fwrite(buffer, elementSize, count, File_Stream(handle)));
}

i32 File_Seek(FileHandle* handle, i32 offset, i32 origin) {
  if (!handle) return -1;
  // Origins 0, 1 and 2 mean start, current position and end.
  static const int origins[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < 0 || origin > 2) return -1;
  return fseeko(File_Stream(handle), offset, origins[origin]) == 0 ? 0 : -1;
}

u32 File_Tell(FileHandle* handle) {
  if (!handle) return 0;
  off_t pos = ftello(File_Stream(handle));
  if (pos < 0) return 0;
  return pos > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<u32>(pos);
}

i64 File_GetLength(FileHandle* handle) {
  if (!handle) return -1;
  struct stat st;
  if (fstat(fileno(File_Stream(handle)), &st) != 0) return -1;
  return static_cast<i64>(st.st_size);
}

static u32 File_ClampLength(i64 length) {
  // A failed length of -1 becomes 0, and a length of 5 GB becomes 0xFFFFFFFF.
  if (length < 0) return 0;
  return length > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<u32>(length);
}

u32 File_Exists(const char* path) {
  // This tests whether the file can be opened for reading, so a folder or an unreadable file
  // counts as absent.
  FileHandle* h = File_Open(path, "r");
  if (!h) return 0;
  File_Close(h);
  return 1;
}

u32 File_GetSize(const char* path) {
  FileHandle* h = File_Open(path, "rb");
  if (!h) return 0;
  u32 size = File_ClampLength(File_GetLength(h));
  File_Close(h);
  return size;
}

u32 File_ReadAll(const char* path, void* buffer, u32 capacity, u32* outSize, i32 offset) {
  FileHandle* h = File_Open(path, "rb");
  if (!h) return 0;
  i64 length = File_GetLength(h);
  // Reports the length of the whole file, whatever the offset. A null buffer therefore turns the
  // call into a size query.
  if (outSize) *outSize = File_ClampLength(length);
  u32 got = 0;
  if (buffer && offset >= 0 && offset < length && File_Seek(h, offset, 0) == 0) {
    i64 left = length - offset;
    // For a 100-byte file and a capacity of 64, offset 0 reads 64 bytes and offset 90 reads the
    // remaining 10.
    u32 want = left < capacity ? static_cast<u32>(left) : capacity;
    got = File_Read(buffer, 1, want, h);
  }
  File_Close(h);
  return got;
}

static u32 s_WriteFault = FILE_FAULT_NONE;

void File_SetWriteFault(u32 fault) { s_WriteFault = fault; }

// Makes the folder part of path durable after a rename into it.
static void File_SyncFolderOf(const char* path) {
  char folder[FILE_PATH_MAX];
  snprintf(folder, sizeof folder, "%s", path);
  char* slash = strrchr(folder, '/');
  // For "/a.ini" the slash itself is the folder and is kept; "save/a.ini" gives "save", and a bare
  // name gives the current folder.
  if (slash == folder) slash[1] = 0;
  else if (slash) *slash = 0;
  else snprintf(folder, sizeof folder, ".");
  int fd = open(folder, O_RDONLY | O_DIRECTORY);
  // Failure is ignored, as the rename has already taken effect by now.
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

i32 File_WriteWhole(const char* path, const void* data, u32 size) {
  u32 fault = s_WriteFault;
  // The fault is cleared as it is picked up, so it affects one call only, even if that call
  // returns early.
  s_WriteFault = FILE_FAULT_NONE;
  char target[FILE_PATH_MAX];
  char temp[FILE_PATH_MAX];
  if (!File_ConvertPath(path, target) || (size && !data)) return -1;
  // The temporary name is four characters longer than the target and must fit as well.
  if (snprintf(temp, sizeof temp, "%s.tmp", target) >= static_cast<int>(sizeof temp)) return -1;

  FILE* f = fopen(temp, "wb");
  if (!f) return -2;
  size_t written = fault == FILE_FAULT_WRITE ? 0 : fwrite(data, 1, size, f);
  bool ok = written == size;
  // Each call stands to the left of ok, so it still runs after an earlier failure and the stream
  // is closed in every case.
  ok = fflush(f) == 0 && ok;
  // fflush hands the bytes to the kernel and fsync sends them to disk. Renaming before that could
  // leave the new name on incomplete data after a power loss.
  ok = fsync(fileno(f)) == 0 && ok;
  ok = fclose(f) == 0 && ok;
  if (!ok) {
    unlink(temp);
    return -3;
  }
  // The finished temporary file stays behind, just as after a crash at this point.
  if (fault == FILE_FAULT_BEFORE_RENAME) return -4;
  if (rename(temp, target) != 0) {
    unlink(temp);
    return -5;
  }
  File_SyncFolderOf(target);
  return 0;
}

i32 File_CreateFolder(const char* path) {
  char native[FILE_PATH_MAX];
  if (!File_ConvertPath(path, native)) return -1;
  if (mkdir(native, 0755) == 0) return 0;
  struct stat st;
  // EEXIST is also given for a plain file of that name, so stat must confirm that it is a folder.
  return errno == EEXIST && stat(native, &st) == 0 && S_ISDIR(st.st_mode) ? 0 : -1;
}

i32 Path_Append(char* path, u32 pathSize, const char* part) {
  if (!path || !part) return -1;
  // A path with no terminator within pathSize is refused.
  size_t len = strnlen(path, pathSize);
  if (len >= pathSize) return -1;
  // Leading separators are dropped only when something precedes them: "data" and "\maps" give
  // "data/maps", while an empty path keeps an absolute part absolute.
  if (len > 0)
    while (*part == '/' || *part == '\\') ++part;
  bool separator = len > 0 && path[len - 1] != '/' && *part;
  size_t partLen = strlen(part);
  // Checked before the first write, so a refusal leaves path untouched. "data" and "maps" need 4 +
  // 1 + 4 + 1 = 10 bytes.
  if (len + (separator ? 1 : 0) + partLen + 1 > pathSize) return -1;
  if (separator) path[len++] = '/';
  for (size_t i = 0; i < partLen; ++i) path[len + i] = part[i] == '\\' ? '/' : part[i];
  path[len + partLen] = 0;
  return 0;
}
