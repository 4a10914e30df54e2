// Zone select (state 8), mission select (state 37) and the progress queries
// over the profile that these screens, the results, the briefing and the
// flight computer read: total XP, zone rating, player rank, online score and
// the milestone states behind the story mail.
#pragma once
#include "source/os/common/types.h"

enum {
  ZONE_MINIMAP_BYTES = 10240,  // 80 rows of 64 little-endian u16 tile codes
  ZONE_MINIMAP_ROWS = 80,
  ZONE_MINIMAP_COLUMNS = 64,
  ZONE_MINIMAP_EMPTY = 65535,
  ZONE_SELECT_LAST = 50,      // the last main zone
  ZONE_SELECT_SLIDE_HIDDEN = -10,
  ZONE_SELECT_SLIDE_SHOWN = 204,
  MISSION_COUNT = 20,          // bonus missions 1..20 are zones 51..70
  PROGRESS_MILESTONES = 6,
};

extern i32 g_ZoneSelectConfirm;  // SELECT was pressed on the zone-select screen
extern i32 g_ZoneSelectCursor;   // zone 1..50 (0 with designer access), or mission 1..20
extern i32 g_ZoneSelectHoldLeft;  // d-pad hold counters, one per direction
extern i32 g_ZoneSelectHoldRight;
extern float g_ZoneSelectStickTime;  // seconds the stick or an arrow has been held
extern float g_ZoneSelectStepTime;   // clock of the last repeat step, 0 none
extern i32 g_TotalXp;
extern i32 g_MiniMapShown;
extern i32 g_MiniMapSlide;  // -10 hidden .. 204 shown
extern u8 g_MiniMapBuffer[ZONE_MINIMAP_BYTES];
extern i32 g_MissionJustCleared;
extern const i32 k_MilestoneZones[PROGRESS_MILESTONES];  // 1, 10, 20, 30, 40, 50

// Per frame in state 8: draws the screen, moves the cursor and unlocks the
// zone under it (the start itself is the dispatcher's).
void ZoneSelect_Update(void);
// Reads the miniature map of a zone into g_MiniMapBuffer; a missing or short
// file gives an empty picture. Returns 1 when the whole picture was read.
i32 ZoneSelect_ReadMiniMap(i32 zone);
// The hidden combination: 1 while its four actions are held on its zone.
i32 ZoneSelect_HiddenComboHeld(void);

// Per frame in state 37 with 0; once with 1 from the set-up (draws only).
// 15 starts zone play of zone cursor + 50, else 0.
i32 MissionSelect_Update(i32 setup);

// Recomputes g_TotalXp (zones 0..50 and the bonus word) and resets the zone
// select's panel; damaged zone XP words are put back to 0.
void Progress_UpdateTotalXp(void);
// XP 0..150 that the zone record's best values earn.
i32 Progress_GetZoneRating(i32 zone);
// The zone's online score from its best values, or with live set from the
// zone being played; drawn at the foot of the screen when asked.
i32 Progress_ComputeOnlineScore(i32 zone, i32 live, i32 draw, i32 dim);
// 1..12 by the furthest zone reached, 21 once the game was won.
i32 Progress_GetPlayerRank(void);
// 0 none, 1 read, 2 new.
i32 Progress_GetMilestoneState(i32 zone);
// High word 1; low word 2 when new story mail waits, else 1.
u64 Progress_GetNewContentState(void);
// n 1..6: milestone zone 1, 10, 20, 30, 40 or 50 read.
void Progress_MarkMilestoneSeen(i32 n);
