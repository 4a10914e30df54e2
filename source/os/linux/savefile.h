// Save files: one file per signed-in user, savedata/<user id>/data_0.bin in
// the per-user folder, enciphered whole with RC4 under a key made from the
// user id. Read and written synchronously in byte windows (offset, size).
#pragma once
#include "source/os/common/types.h"

// The largest save file we read or write; anything longer is refused.
#define SAVE_MAX_BYTES (16u * 1024u * 1024u)

extern u32 g_SaveResult;  // 1 when the last read or write succeeded

// Both return 1 on success and 0 on failure (also kept in g_SaveResult).
// A failed write leaves the old file as it was; a failed read leaves the
// destination untouched.
u32 Save_Write(const void* data, u32 offset, u32 size);
u32 Save_Read(void* destination, u32 offset, u32 size);
u32 Save_GetLastResult(void);

// The user-id folder text "\<decimal id>\", which is also the cipher key
// (without its terminator). Returns its length, 0 when it does not fit.
u32 Save_FormatKey(u64 userId, char* out, u32 outSize);

// The save file's path for the signed-in user; with create set, every folder
// on the way is made. Returns 0 or a negative code.
i32 Save_BuildPath(char* outPath, u32 outSize, u32 create);
