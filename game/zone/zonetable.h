// The static zone table: zones 0 to 70 and an all-zero record after them.
// Each record is eighteen signed words read by field id; the words are
// stored as fields 0..14, then 17 (the activity icon), 15 and 16.
#pragma once
#include "source/os/common/types.h"

enum {
  ZONE_TABLE_COUNT = 72,  // zones 0..70 and the zero record
  ZONE_FIELD_COUNT = 18,
  ZONE_FIELD_SURVIVORS_3 = 7,  // the highest survivor target
};

struct ZoneTableEntry {
  i32 words[ZONE_FIELD_COUNT];
};
static_assert(sizeof(ZoneTableEntry) == 72, "ZoneTableEntry layout");

extern ZoneTableEntry g_ZoneTable[ZONE_TABLE_COUNT];

// Field 0..17 of a zone's record; -1 for any other field. A zone outside
// 0..71 reads the zero record.
i32 ZoneTable_Get(i32 zone, i32 field);
