// Stand-in for the zone table until zone play lands: every record zero.
#include "game/zone/zonetable.h"

ZoneTableEntry g_ZoneTable[ZONE_TABLE_COUNT] = {};

// Fields 0..14 and 17 lie in order; 15 and 16 come after the activity icon.
i32 ZoneTable_Get(i32 zone, i32 field) {
  static constexpr i32 k_FieldWord[ZONE_FIELD_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 15};
  if (zone < 0 || zone >= ZONE_TABLE_COUNT || field < 0 || field >= ZONE_FIELD_COUNT) return 0;
  return g_ZoneTable[zone].words[k_FieldWord[field]];
}
