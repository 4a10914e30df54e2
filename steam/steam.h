// The Steam layer: start-up and shutdown of the online service, the
// per-frame callback pump, and the crash-dump entry.
#pragma once
#include "source/os/common/types.h"

extern u32 g_SteamInitialised;

i32 Steam_Init(void);
i32 Steam_Shutdown(void);
i32 Steam_Update(void);

// The signed-in user's 64-bit id; a fixed fallback id when nobody is signed in.
u64 Steam_GetUserId(void);

// The engine language code of the client's current game language, 405 when
// the name is not one the engine knows (French 119, Italian 172, German 131,
// Spanish 339).
i32 Language_FromSteam(void);

// Called from the crash handler: must not allocate, safe in a signal handler.
void Steam_WriteMiniDump(u32 code, void* pointers);
