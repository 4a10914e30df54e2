// Stand-in Steam layer until the online-service stand-in lands.
#include "steam/steam.h"

u32 g_SteamInitialised = 0;

i32 Steam_Init(void) { g_SteamInitialised = 1; return 0; }
i32 Steam_Shutdown(void) { g_SteamInitialised = 0; return 0; }
i32 Steam_Update(void) { return 0; }
u64 Steam_GetUserId(void) { return 76561197960265729ull; }
i32 Language_FromSteam(void) { return 405; }
void Steam_WriteMiniDump(u32, void*) {}
