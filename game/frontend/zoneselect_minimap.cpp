// The zone-select screen's miniature map: one file per zone, read whole.
#include <cstdio>
#include <cstring>

#include "game/frontend/zoneselect.h"
#include "source/os/linux/file.h"

u8 g_MiniMapBuffer[ZONE_MINIMAP_BYTES] = {};

i32 ZoneSelect_ReadMiniMap(i32 zone) {
  char path[64];
  snprintf(path, sizeof path, "%s%d%s", "data\\zonemini", zone, ".dat");
  u32 size = 0;
  // A longer file gives its first picture's worth; a missing or short one
  // shows nothing rather than a mix of this zone and the last.
  const u32 got = File_ReadAll(path, g_MiniMapBuffer, sizeof g_MiniMapBuffer, &size, 0);
  if (got == sizeof g_MiniMapBuffer) return 1;
  memset(g_MiniMapBuffer, 0xFF, sizeof g_MiniMapBuffer);
  return 0;
}
