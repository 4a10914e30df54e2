// Display settings (config.ini) and the product title.
#pragma once
#include "source/os/common/types.h"

struct DisplaySettings {
  u32 width;       // default 1280
  u32 height;      // default 720
  u32 aamode;      // default 0, kept and written back only
  u32 fullscreen;  // default 0
};

extern DisplaySettings g_DisplaySettings;
extern char g_GameTitle[256];  // "Tarvenix®Quelt" (UTF-8 here)

void Config_Load(void);
void Config_Save(void);
