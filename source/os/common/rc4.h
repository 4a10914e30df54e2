// RC4, the standard stream cipher. One routine enciphers and deciphers;
// source and destination may be the same buffer.
#pragma once
#include "source/os/common/types.h"

// Returns 0, or -1 (and writes nothing) for a missing buffer or an empty key.
i32 Rc4_Crypt(const void* source, void* destination, u32 length, const void* key, u32 keyLength);
i32 Rc4_Apply(const void* source, void* destination, u32 length, const void* key, u32 keyLength);
