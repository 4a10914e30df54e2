// The engine and game entry points that Platform_Main calls, in one table.
// g_PlatformChain starts as g_PlatformChainDefault (the real modules); tests
// replace single entries to record the order or make a step fail, and put
// the default back afterwards. Nothing else writes it.
#pragma once
#include "source/os/common/types.h"

struct PlatformChain {
  u32 (*installMouseHook)(void);  // 1 when installed
  void (*removeMouseHook)(void);
  void (*configLoad)(void);
  void (*configSave)(void);
  i32 (*jobInit)(void);
  void (*jobUpdate)(void);
  i32 (*jobShutdown)(void);
  i32 (*steamInit)(void);
  i32 (*steamUpdate)(void);
  i32 (*steamShutdown)(void);
  void (*inputInit)(void);
  u32 (*inputShutdown)(void);
  i32 (*gameInit)(void);
  void (*gameTick)(float seconds);
  void (*gameRenderFrame)(void);
  void (*gameShutdown)(void);
  i32 (*swapBuffers)(void);
};

extern PlatformChain g_PlatformChain;
extern const PlatformChain g_PlatformChainDefault;

// Exit status of a failed start-up (the process keeps only 8 bits).
#define PLATFORM_EXIT_STARTUP_FAILED 1

// The mouse hook: on Linux the confinement is the window grab, so the hook
// is a flag that enables it.
extern u32 g_MouseHook;
u32 Platform_InstallMouseHook(void);
void Platform_RemoveMouseHook(void);

// The reason the last Platform_Init failed ("" after a success).
const char* Platform_GetInitError(void);

// The real window size for a stored setting: 0 or absurd sizes are clamped,
// the setting itself is left alone.
#define PLATFORM_MIN_WINDOW_SIZE 16u
#define PLATFORM_MAX_WINDOW_SIZE 8192u
u32 Platform_ClampWindowSize(u32 size);
