// The static zone table: zones 0 to 70 and an all-zero record after them.
#pragma once
#include "source/os/common/types.h"

enum {
  ZONE_TABLE_COUNT = 72,
  ZONE_FIELD_COUNT = 18,
  ZONE_FIELD_SURVIVORS_3 = 7,  // the highest survivor target
};

struct ZoneTableEntry {
  i32 words[ZONE_FIELD_COUNT];
};
static_assert(sizeof(ZoneTableEntry) == 72, "ZoneTableEntry layout");

extern ZoneTableEntry g_ZoneTable[ZONE_TABLE_COUNT];

// A field of a zone's record by field id.
i32 ZoneTable_Get(i32 zone, i32 field);
