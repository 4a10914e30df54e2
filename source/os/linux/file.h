// The file layer: handles over stdio, whole-file helpers, the per-user folder
// and the INI value readers. Data paths may be written with backslashes
// ("data\zonemap1.dat"); they are opened with '/' relative to the current folder.
#pragma once
#include "source/os/common/types.h"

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

// The per-user folder, a separator and the file name; creates nothing.
// Returns 0 on success, a negative code when the folder cannot be found or
// the path would not fit.
i32 UserPath_Build(const char* fileName, char* outPath, u32 outSize);

void Ini_ReadInt(const char* iniPath, const char* section, const char* key, u32* inOutValue);
void Ini_ReadBool(const char* iniPath, const char* section, const char* key, u32* inOutValue);
