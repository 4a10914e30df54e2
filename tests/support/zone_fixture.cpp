/*
 * Puts the globals that zone play reads into a known state, without running the game's own zone
 * start. Apply begins with Reset, then writes the two fixture zones and lays fixed values,
 * sprites, messages and lines on top. The input helpers fill in the current and previous input
 * frames by hand, so a test calls one of them before each update it wants to drive. All of this
 * state is global and carries over from test to test until the next Reset.
 */
#include "tests/support/zone_fixture.h"

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/effects.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/batch.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/overlay.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/shapes.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/frontend/savedata.h"
#include "game/zone/briefing.h"
#include "game/zone/hud.h"
#include "game/zone/linelist.h"
#include "game/zone/pause.h"
#include "game/zone/results.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/trail.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "game/zone/zonetable.h"

// number, category, limit, surv 1, time 2, surv 2, time 3, surv 3, music,
// (9), telepods, score 1..3, XP required, first page, pages, activities
const i32 k_FixtureZone1[FIXTURE_FIELDS] = {1, 0, 300, 5, 240, 8, 180, 10, 1, 0, 3, 1000, 2000, 3000, 0, 0, 2, 5};
// Only the category, field 9, telepods and pages match zone 1. In the other fields, a read of the
// wrong zone shows up in the value.
const i32 k_FixtureZone2[FIXTURE_FIELDS] = {2, 0, 360, 6, 300, 9, 220, 12, 2, 0, 3, 1500, 2500, 4000, 20, 1, 2, 6};

// Learns the word order by probing: with one word set to 1 and the rest 0, the fields that
// ZoneTable_Get reports as 1 are the ones that word feeds. If word 7 makes field 2 read 1, then
// wordOf[2] becomes 7, and zone 1's limit of 300 goes into words[7]. The zone's earlier contents
// are lost.
void ZoneFixture_SetZone(i32 zone, const i32 fields[FIXTURE_FIELDS]) {
  ZoneTableEntry& e = g_ZoneTable[zone];
  i32 wordOf[FIXTURE_FIELDS];
  for (i32& w : wordOf) w = -1;
  // Find which word each field reads, then write the fields there.
  for (i32 w = 0; w < ZONE_FIELD_COUNT; ++w) {
    for (i32& x : e.words) x = 0;
    e.words[w] = 1;
    for (i32 f = 0; f < FIXTURE_FIELDS; ++f)
      if (ZoneTable_Get(zone, f) == 1) wordOf[f] = w;
  }
  // The last probe leaves a 1 behind, so the words are cleared again before the real values go in.
  for (i32& x : e.words) x = 0;
  // A field that no word fed still has -1 here and is skipped, which keeps the write inside the
  // array.
  for (i32 f = 0; f < FIXTURE_FIELDS; ++f)
    if (wordOf[f] >= 0) e.words[wordOf[f]] = fields[f];
}

void ZoneFixture_Reset(void) {
  Profile_Init();
  Profile_ResetDefaults(MUSIC_DEFAULT_VOLUME);
  Loc_Reset();
  Sprite_InitPool();
  Text_Clear();
  Button_InitAll();
  Prim_Init();
  Batch_ResetAll();
  // Both input frames are cleared, so no press or release from an earlier test shows up as a
  // change on the first update.
  g_Input = {};
  g_InputPrev = {};
  g_Touch = {};
  g_ButtonLock = 0;
  g_GameState = GAME_PLAY;
  g_SelectedZone = g_CurrentZone = 1;
  g_ZoneTimer = 0;
  g_ZoneFrameCounter = 0;
  g_Score = g_Survivors = g_Engineers = 0;
  g_Lives = 3;
  g_ShipEnergy = g_HudEnergy = 100;
  g_DeathTimer = g_ObjectiveHold = g_Paused = 0;
  g_PauseConfirm = 0;
  g_PauseInputLatch = 0;
  for (i32& s : g_PauseSprites) s = -1;
  g_BriefingCountdown = 0;
  g_TutorialPagerActive = 0;
  g_TutorialPage = g_TutorialPageLoaded = -1;
  for (i32& t : g_TutorialShown) t = 0;
  g_ZoneCompleteCountdown = 0;
  Results_ClearAll();
  g_WarpGridState = 0;
  g_KeepMusic = 0;
  g_SaveDirty = 0;
  g_FcDesktopNewArt = g_FcDesktopNewComms = 0;
  g_TeleportState = 0;
  g_TravellingBack = 0;
  g_MapViewOpen = 0;
  g_ShipX = 236.0f;
  g_ShipY = 200.0f;
  g_CameraX = 0.0f;
  g_ScrollSpeed = 0.5f;
  g_ShipSpeedLeft = g_ShipSpeedRight = 0.0f;
  g_Weapon = 0;
  g_WeaponGauge = 0.0f;
  g_HeartbeatVolume = 0;
  g_TrailChoice = 0;
  g_TrailResetDelay = 0;
  g_ShipLayerHold = 0;
  g_FlashAlarm = g_FlashDamage = g_FlashHeal = 0;
  g_HealthBarValue = -1;
  g_CheatCornerFlashes = g_CheatHealthBar = g_CheatMenuPolys = 0;
  g_CornerFlashTime = g_CornerFlashWeapon = g_CornerFlashScore = g_CornerFlashRescue = 0;
  g_CornerFlashLastScore = 0;
  g_ShieldSize = 1.0f;
  g_ShieldCountdown = 0;
  g_VectorSpin = 0.0f;
  g_MessageBandStyle = 0;
  for (TelepodRecord& t : g_Telepods) t.active = 0;
  ZoneMsg_ClearAll();
  ZoneMsg_Reset();
  g_MessageBandColour = 0;
  g_PageTurn = 0;
  LineList_Clear();
}

// Reset has to come first: it renews the sprite pool, the profile, the messages and the line list,
// and would wipe out what the lines below add to them.
void ZoneFixture_Apply(void) {
  ZoneFixture_Reset();
  ZoneFixture_SetZone(1, k_FixtureZone1);
  ZoneFixture_SetZone(2, k_FixtureZone2);
  Profile_SetSlotWord(1, ZONE_WORD_STATE, 1);
  g_ZoneTimer = 60 * 42;
  g_Score = 1234;
  g_Survivors = 4;
  g_Engineers = 1;
  g_Weapon = 3;
  g_WeaponGauge = 12.5f;
  g_HudEnergySprite = Sprite_CreateByDef(HUD_ENERGY_DEF, 5, 4, 8.0f);
  g_HudGaugeSprite = Sprite_CreateByDef(HUD_GAUGE_DEF, 45, 254, 8.0f);
  g_HudWeaponSprite = Sprite_CreateByDef(HUD_WEAPON_DEF, 36, 254, 8.0f);
  g_Telepods[0].active = 1;
  Trail_Reset();
  ZoneMsg_ShowById(2, 0, 0, 120, 0.5f, 0xFFFFCB26u);
  ZoneMsg_ShowObjective(15, 100, 111, 190, 0.5f, 0xFFFFFFFFu, 0);
  LineList_Add(100, 60, 300, 60, 2, 0xFFFF4040u);
  LineList_Add(100, 90, 300, 90, 2, 0xFF40FF40u);
  Prim_QueueShapeEffect(SHAPE_RING, 240, 136, 0.0f, 20, 20, 0x80FFFFFFu, 0);
}

// Selects the slot directly and lets fire activate it, with the button lock cleared first and
// touch blocked.
void ZoneFixture_PressSlot(i32 slot) {
  g_ButtonLock = 0;
  g_ButtonTouchBlocked = 1;
  g_SelectedButton = slot;
  ZoneFixture_Press(&InputState::fire);
}

// With the previous frame all zero and one flag set in the current one, code that compares the two
// frames sees a new press, even if the same flag was already held.
void ZoneFixture_Press(i32 InputState::*flag) {
  g_InputPrev = {};
  g_Input = {};
  g_Input.*flag = 1;
}

// After a press of fire, the previous frame has fire at 1 and the current one has 0, which reads
// as a release. A second call clears the previous frame too.
void ZoneFixture_Release(void) {
  g_InputPrev = g_Input;
  g_Input = {};
}
