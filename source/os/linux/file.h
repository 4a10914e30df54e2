// The file layer: handles over stdio, whole-file helpers, the per-user folder
// and the INI value readers. Data paths may be written with backslashes
// ("data\zonemap1.dat"); they are opened with '/' relative to the current folder.
#pragma once
#include <climits>

#include "source/os/common/types.h"

// Every path we build or convert fits in this many bytes, terminator included.
#define FILE_PATH_MAX PATH_MAX

struct FileHandle;

FileHandle* File_Open(const char* path, const char* mode);
i32 File_Close(FileHandle* handle);
u32 File_Read(void* buffer, u32 elementSize, u32 count, FileHandle* handle);
u32 File_Write(const void* buffer, u32 elementSize, u32 count, FileHandle* handle);
i32 File_Seek(FileHandle* handle, i32 offset, i32 origin);
u32 File_Tell(FileHandle* handle);
u32 File_Exists(const char* path);
u32 File_GetSize(const char* path);
u32 File_ReadAll(const char* path, void* buffer, u32 capacity, u32* outSize, i32 offset);

// Length of an open file in bytes, or -1.
i64 File_GetLength(FileHandle* handle);

// Replaces the file at path with size bytes of data, safely: the bytes go to
// a temporary file in the same folder, which is flushed to disk and renamed
// over the old file. Returns 0, or a negative code with the old file as it was.
i32 File_WriteWhole(const char* path, const void* data, u32 size);

// Fault points of File_WriteWhole, for tests: a failing write, or a stop after
// the temporary file is complete and before the rename (as a crash would).
enum FileWriteFault : u32 {
  FILE_FAULT_NONE = 0,
  FILE_FAULT_WRITE = 1,
  FILE_FAULT_BEFORE_RENAME = 2,
};
void File_SetWriteFault(u32 fault);

// Makes one folder; an existing folder is fine. Returns 0 or -1.
i32 File_CreateFolder(const char* path);

// Appends part to path with one '/' between them ('\' in part becomes '/').
// Returns 0, or -1 when the result would not fit (path is then unchanged).
i32 Path_Append(char* path, u32 pathSize, const char* part);

// Result codes of the per-user path functions.
#define USERPATH_OK 0
#define USERPATH_QUERY_FAILED (-1)  // neither XDG_DATA_HOME nor HOME is set
#define USERPATH_TOO_LONG (-2)
#define USERPATH_CREATE_FAILED (-3)

// The per-user folder, a separator and the file name; creates nothing.
// Returns 0 on success, a negative code when the folder cannot be found or
// the path would not fit.
i32 UserPath_Build(const char* fileName, char* outPath, u32 outSize);

// The per-user folder itself ($XDG_DATA_HOME, else $HOME/.local/share, then
// "Halvern Studios" and the title). With create set, the base folder (and its
// parents) and the two folders below it are made when missing.
i32 UserPath_GetFolder(char* outPath, u32 outSize, u32 create);

void Ini_ReadInt(const char* iniPath, const char* section, const char* key, u32* inOutValue);
void Ini_ReadBool(const char* iniPath, const char* section, const char* key, u32* inOutValue);
