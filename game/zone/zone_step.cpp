// The in-zone frame: briefing, death and game over, the objective hold, the
// pause menu, the designer warp grid, the map view and the normal frame, each
// decided at the top of the frame in this order.
#include <cstdio>

#include "game/flightcomputer/cheats.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/frontend/msgbox.h"
#include "game/zone/hud.h"
#include "game/zone/objects.h"
#include "game/zone/pause.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/tiles.h"
#include "game/zone/trail.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "game/zone/zonemsg.h"
#include "game/zone/zonetable.h"

namespace {

// The ZONE_FIELD values are field numbers for ZoneTable_Get, the PAUSE_RESULT values are compared
// with what Pause_Update returns, and the SOUND values go to Sfx_PlaySound.
enum {
  ZONE_FIELD_TIME_LIMIT = 2,
  ZONE_FIELD_MUSIC = 8,
  PAUSE_RESULT_RESTART = 18,
  PAUSE_RESULT_ZONE_SELECT = 24,
  PAUSE_RESULT_MAIN_MENU = 28,
  SOUND_GLASS_A = 34,
  SOUND_GLASS_B = 35,
  SOUND_GHOST = 10,
  SOUND_HEARTBEAT = 13,
  HEARTBEAT_PERIOD = 12,
  GLASS_SOUND_ARM = 20,
};

// True only in the frame an input goes down: held now and not held in the frame before. A button
// kept down does not repeat.
i32 Fresh(i32 now, i32 before) { return now && !before; }

// Both ends count, so 51 and 69 are bonus worlds while zone 70 is not and needs its own tests
// below.
i32 Zone_IsBonusWorld(i32 zone) { return zone >= 51 && zone <= 69; }

// What every way out of a running zone does first.
void Zone_LeaveCommon(void) {
  g_MissionFailed = 0;
  Prim_ClearBatches();
  g_ObjectiveHold = 0;
}

// Undoes Zone_OpenPause: the layers pushed there are popped here and the music it paused goes on.
// The two must stay paired.
void Zone_ClosePause(void) {
  Button_FreeAll();
  for (i32 i = 0; i < PAUSE_SPRITES; ++i) {
    Sprite_Destroy(g_PauseSprites[i]);
    // -1 marks the slot as empty, so no handle to a destroyed sprite stays behind.
    g_PauseSprites[i] = -1;
  }
  Sprite_PopLayers();
  g_Paused = 0;
  Music_Resume();
  Button_Reset(1);
}

void Zone_OpenPause(void) {
  Profile_SetSlotValue(PROFILE_VALUE_PAUSED_GAME, Profile_GetSlotValue(PROFILE_VALUE_PAUSED_GAME) + 1);
  Sfx_StopAll();
  g_PauseConfirm = 0;
  g_Paused = 1;
  Music_Pause();
  Sprite_PushLayers();
  Button_Reset(1);
  g_PauseSprites[0] = Sprite_CreateByDef(6, 0, 0, 8.0f);
  g_PauseSprites[1] = Sprite_CreateByDef(7, 0, 272, 8.0f);
  Sprite_SetPosF(g_PauseSprites[1], 0.0f, 220.5f);
  g_PauseSprites[2] = Sprite_CreateByDef(8, 0, 86, 8.0f);
  // The press that opened the menu is still down. The latch makes Zone_StepFrame ignore start
  // until the buttons have been let go.
  g_PauseInputLatch = 1;
}

// The designer warp grid: 50 cells, the second fifty while drop_teleport is held.
i32 Zone_UpdateWarpGrid(void) {
  Text_Clear();
  // Added to the cell number for both the label and the choice: cell 12 means zone 12, or zone 62
  // while the button is held.
  const i32 upper = g_Input.drop_teleport ? ZONE_WARP_CELLS : 0;
  char label[16];
  for (i32 i = 0; i < ZONE_WARP_CELLS; ++i) {
    std::snprintf(label, sizeof label, "%d", i + upper);
    // Ten cells to a row, 40 apart, with rows 50 apart from y 50 down. Cell 23 lands at x 120, y
    // 150.
    const float x = (float)((i % 10) * 40), y = (float)((i / 10 + 1) * 50);
    if (i == g_WarpCursor)
      Text_Draw(0, label, x, y, 1.0f, 0, 0xFF00FFFFu);
    else
      Text_Draw(0, label, x, y, 0.5f, 0, 0xFF999999u);
  }
  // Left and right walk the cells in number order and so cross rows, from 10 back to 9. Up and
  // down move by ten, keep the column and stop at the grid's edge.
  if (Fresh(g_Input.left, g_InputPrev.left) && g_WarpCursor > 0) --g_WarpCursor;
  if (Fresh(g_Input.right, g_InputPrev.right) && g_WarpCursor < ZONE_WARP_CELLS - 1) ++g_WarpCursor;
  if (Fresh(g_Input.up, g_InputPrev.up) && g_WarpCursor >= 10) g_WarpCursor -= 10;
  if (Fresh(g_Input.down, g_InputPrev.down) && g_WarpCursor < 40) g_WarpCursor += 10;
  if (Fresh(g_Input.fire, g_InputPrev.fire)) {
    // A cursor carried over from a bonus zone could point past the table.
    const i32 zone = g_WarpCursor + upper;
    // In the upper fifty only cells 0 to 20 can be chosen, because 20 + 50 is zone 70.
    if (g_WarpCursor >= 0 && g_WarpCursor < ZONE_WARP_CELLS && zone <= 70) {
      // Path files are read once per id until these marks are cleared, so the chosen zone's map
      // gets its paths read again.
      EnemyPath_ClearLoaded();
      g_SelectedZone = zone;
      // State 2 is answered by Zone_StepFrame in the next frame, which then leaves the zone.
      g_WarpGridState = 2;
    }
  }
  return 0;
}

// The paused frame: the pause menu's choice.
i32 Zone_UpdatePaused(void) {
  // Runs once per paused frame, so this total counts frames, not seconds.
  Profile_SetSlotValue(PROFILE_VALUE_PAUSE_TIME, Profile_GetSlotValue(PROFILE_VALUE_PAUSE_TIME) + 1);
  const i32 r = Pause_Update();
  if (r == PAUSE_RESULT_RESTART) {
    if (g_CheatDesignerAccess) {
      // The game stays paused under the grid. Zone_StepFrame tests the grid before the pause, so
      // the grid takes over from the menu.
      g_WarpGridState = 1;
      return 0;
    }
    g_WarpGridState = 0;
    Music_Resume();
    Music_Reset();
    Music_Request(ZoneTable_Get(g_SelectedZone, ZONE_FIELD_MUSIC));
    Zone_LeaveCommon();
    Sprite_ClearFrom(0);
    Text_Clear();
    g_Paused = 0;
    g_KeepMusic = 0;
    // The abandoned run is added to the profile before Zone_Start begins the next one.
    Zone_AddTotalsToProfile();
    Zone_Start();
    return 0;
  }
  if (r == PAUSE_RESULT_MAIN_MENU || r == PAUSE_RESULT_ZONE_SELECT) {
    Music_Resume();
    Music_Stop();
    Zone_LeaveCommon();
    Zone_AddTotalsToProfile();
    if (r == PAUSE_RESULT_MAIN_MENU) return ZONE_RESULT_MENU;
    // The main menu was answered above, so this is the zone select choice: zones up to 50 go one
    // way, the higher ones the other.
    return g_CurrentZone <= 50 ? ZONE_RESULT_BRIEFING_SELECT : ZONE_RESULT_QUIT_BONUS;
  }
  return 0;
}

}  // namespace

// Zone 70 keeps its plain window under RETRO WORLD too: the outlined one is
// not drawn there, and without either the zone would have no tiles or walls.
i32 Zone_UsesPlainWindow(i32 zone) { return (zone <= 50 && !g_CheatRetroWorld) || zone == 70; }

// For zones 0 to 70 this is the exact opposite of Zone_UsesPlainWindow, so one window is in use
// and never both. Zone 12 is plain without the cheat and outlined with it, zone 60 is outlined
// either way.
i32 Zone_UsesOutlinedWindow(i32 zone) { return Zone_IsBonusWorld(zone) || (g_CheatRetroWorld && zone != 70); }

void Zone_AddTotalsToProfile(void) {
  Profile_SetSlotValue(PROFILE_VALUE_TOTAL_POINTS, Profile_GetSlotValue(PROFILE_VALUE_TOTAL_POINTS) + g_Score);
  Profile_SetSlotValue(PROFILE_VALUE_DISTANCE, Profile_GetSlotValue(PROFILE_VALUE_DISTANCE) + (i32)g_DistanceFlown);
  Profile_SetSlotValue(PROFILE_VALUE_FUEL, Profile_GetSlotValue(PROFILE_VALUE_FUEL) + (i32)g_SteeringAmount);
}

// Returns -1 to let Zone_StepFrame go on with the frame; a result of 0 or more ends the frame
// there.
i32 Zone_UpdateDeath(void) {
  if (g_EndingRequested > 0) return ZONE_RESULT_LAST_ZONE_DONE;
  // Until this reaches 0 the code below still runs, so a death can play out while the game over is
  // counting down.
  if (g_GameOverCountdown > 0 && --g_GameOverCountdown == 0) {
    g_DeathTimer = 0;
    Music_Stop();
    Prim_ClearBatches();
    return ZONE_RESULT_GAME_OVER;
  }
  // A complete countdown of 1 is its resting value: the results screen is run from here each frame
  // until it sets the countdown to 0.
  if (g_DeathTimer < 1) return g_ZoneCompleteCountdown == 1 ? ZoneComplete_Update() : -1;
  --g_DeathTimer;
  Prim_ClearBatches();
  Beam_UpdateLaserFields();
  if (Zone_IsBonusWorld(g_CurrentZone)) Tile_UpdateWindowOutlined();
  if (g_DeathTimer == 0) {
    // Back to the checkpoint.
    g_TravellingBack = 1;
    // The trip starts in the frame the timer runs out. From the next frame on the timer is below
    // 1, so the normal frame runs again and carries it out.
    g_TeleportState = 0;
    g_TeleportTarget = TELEPOD_CHECKPOINT;
    g_TravelMode = 3;
    g_TravelSpeed = 1.0f;
  } else if (g_TravellingBack) {
    // A new death during the trip back cancels that trip; it is started afresh when the timer
    // ends.
    g_TravellingBack = 0;
    g_TravelMode = 0;
    g_TeleportState = 0;
  }
  return 0;
}

void Zone_Tick(void) {
  // Sounds only at exactly this value. The line below then counts on, so setting the timer once
  // gives one sound.
  if (g_GlassSoundTimer == GLASS_SOUND_ARM) Sfx_PlaySound((Random_Next() & 1) ? SOUND_GLASS_B : SOUND_GLASS_A, 115);
  if (g_GlassSoundTimer > 0) --g_GlassSoundTimer;
  if (g_CheatCornerFlashes) Hud_UpdateCornerFlashes();
  if (Fresh(g_Input.back, g_InputPrev.back) && g_GhostToggleEnabled) {
    g_GhostMode = !g_GhostMode;
    Sfx_PlaySound(SOUND_GHOST, 127);
  }
  if (++g_ZoneFrameCounter > ZONE_FRAME_COUNTER_WRAP) g_ZoneFrameCounter = 0;
  if (g_HitCooldown > 0) --g_HitCooldown;
  if (g_HudEnergy != g_ShipEnergy) g_HudEnergy = g_ShipEnergy;
  // The volume moves by 10 a frame. With a target of 100, a volume of 95 goes to 105 and back
  // within the same frame, so it rests just below the target instead of swinging around it.
  if (g_HeartbeatVolume < g_HeartbeatTarget) g_HeartbeatVolume += 10;
  if (g_HeartbeatVolume > g_HeartbeatTarget) g_HeartbeatVolume -= 10;
  if (g_ZoneFrameCounter % HEARTBEAT_PERIOD == 0) Sfx_PlaySound(SOUND_HEARTBEAT, g_HeartbeatVolume);
  ZoneMsg_TickCooldown();
  const i32 gunCheat = g_CheatExperimentalGun || g_CheatDualShot || g_CheatHomingBullets;
  // The gauge drains for each frame fire is held, not for each shot. Weapons below 3 cost nothing,
  // 6 to 8 drain slowest and 15 upward fastest: one unit lasts about 40 frames at 0.025 and 10 at
  // 0.1.
  if (g_WeaponGauge > 0.0f && !g_Paused && g_Input.fire && !gunCheat) {
    if (g_Weapon >= 15)
      g_WeaponGauge -= 0.1f;
    else if (g_Weapon >= 6 && g_Weapon <= 8)
      g_WeaponGauge -= 0.025f;
    else if (g_Weapon >= 3)
      g_WeaponGauge -= 0.05f;
  }
  if (g_WeaponGauge < 0.0f) {
    g_WeaponGauge = 0.0f;
    g_Weapon = Ship_BasicWeapon(g_CurrentZone);
  }
  for (i32 i = 0; i < SECURITY_COLOURS; ++i)
    Sprite_SetPos(g_SecurityMarkers[i].sprite, (i32)(g_SecurityMarkers[i].x - 16.0f),
                  (i32)(g_SecurityMarkers[i].y - 16.0f));
}

namespace {

// A zone whose map did not load is not played: the message box names the
// file and what is wrong with it, over the main menu.
i32 Zone_LeaveUnplayable(void) {
  char text[MSGBOX_TEXT_SIZE];
  std::snprintf(text, sizeof text, "Zone %d cannot be played: its map data/zonemap%d.dat is %s.", g_SelectedZone,
                g_SelectedZone, ZoneMap_LoadResultText(g_ZoneMapResult));
  // Reset only after the text was built from it, so the failure is reported once.
  g_ZoneMapResult = ZONE_MAP_LOADED;
  Music_Stop();
  Zone_LeaveCommon();
  MsgBox_Show(text);
  return ZONE_RESULT_MENU;
}

// Each early return skips all that follows, so the ship, the objects and the zone timer stand
// still during the briefing, a hold, the pause and the map view.
i32 Zone_StepFrame(i32 onlineAllowed) {
  (void)onlineAllowed;
  if (g_ZoneMapResult != ZONE_MAP_LOADED) return Zone_LeaveUnplayable();
  if (g_PauseInputLatch && !g_Input.start && !g_Input.bomb && !g_InputPrev.start && !g_InputPrev.bomb)
    g_PauseInputLatch = 0;
  if (g_BriefingCountdown > 0) return Briefing_Update();
  // The results screen raises this from 1 to 2 when its exit countdown ends; it is answered here
  // in the next frame.
  if (g_ZoneSelectRequested == 2) {
    g_ZoneSelectRequested = 0;
    return ZONE_RESULT_ZONE_SELECT;
  }
  const i32 death = Zone_UpdateDeath();
  if (death >= 0) return death;

  if (g_ObjectiveHold > 0) {
    Trail_UpdateDraw();
    // The ship stays under the pop-ups until the hold ends.
    if (g_ShipLayerHold < 2) g_ShipLayerHold = 2;
    // Counts down to 1 and waits there, so a press during the countdown is ignored and only a
    // fresh one at 1 ends the hold.
    if (g_ObjectiveHold > 1) {
      --g_ObjectiveHold;
      return 0;
    }
    if (Fresh(g_Input.fire, g_InputPrev.fire) || Touch_Began()) {
      ZoneMsg_Reset();
      Sprite_SetColour(g_ShipSprite, 0xFFFFFFFFu);
      g_ObjectiveHold = 0;
      g_GunLock = ZONE_OBJECTIVE_HOLD;
      Sprite_SetLayer(g_ShipSprite, 9.0f);
    }
    return 0;
  }

  if (Fresh(g_Input.start, g_InputPrev.start) && !g_MapViewOpen && g_ZoneCompleteCountdown <= 0 &&
      !g_PauseInputLatch) {
    if (g_Paused) {
      if (g_PauseConfirm < 3) Zone_ClosePause();
    } else {
      Zone_OpenPause();
    }
  }

  // Set by the warp grid and by the results screen as it leaves. A replay request wins over a
  // locked next zone.
  if (g_WarpGridState == 2) {
    Music_Resume();
    Zone_LeaveCommon();
    Sprite_ClearFrom(0);
    if (g_ReplayRequested) return ZONE_RESULT_REPLAY;
    if (g_NextZoneLocked) {
      g_KeepMusic = 0;
      return ZONE_RESULT_ZONE_SELECT;
    }
    return ZONE_RESULT_NEXT_ZONE;
  }
  if (g_WarpGridState == 1) return Zone_UpdateWarpGrid();
  if (g_Paused) return Zone_UpdatePaused();

  if (MapView_Update()) {
    Hud_Update(0);
    return 0;
  }

  const i32 plainWindow = Zone_UsesPlainWindow(g_CurrentZone);
  if (g_ZoneCompleteCountdown <= 0) {
    Ship_Update();
    Zone_UpdateBackground();
    if (plainWindow) Tile_UpdateWindow();
  }
  // Tested again rather than as an else, so a countdown started in the block above is handled in
  // this same frame.
  if (g_ZoneCompleteCountdown > 0) {
    // From 3 it goes to 2, where the results are computed, then to 1, where the text fades in. It
    // has to start above 2 for the results to be computed before Zone_UpdateDeath shows them.
    if (g_ZoneCompleteCountdown > 1) --g_ZoneCompleteCountdown;
    if (g_ZoneCompleteCountdown == 2) Results_Compute();
    if (g_ZoneCompleteCountdown == 1) Text_FadeIn();
    Trail_UpdateDraw();
    return 0;
  }

  const i32 r = Object_UpdateAll();
  if (g_ZoneCompleteCountdown <= 0) Zone_UpdateBackground();
  if (r != 0) return r;

  Hud_Update(0);
  Zone_Tick();
  ++g_ZoneTimer;
  // The timer counts 60 frames to the second and one extra second is allowed: a limit of 120 ends
  // the zone at 122 full seconds, frame 7320.
  if (g_ZoneTimer / 60 > ZoneTable_Get(g_CurrentZone, ZONE_FIELD_TIME_LIMIT) + 1) return ZONE_RESULT_OUT_OF_TIME;

  Trail_UpdateDraw();
  if (Zone_UsesOutlinedWindow(g_CurrentZone)) Tile_UpdateWindowOutlined();
  if (g_CheatTvLines) Scanline_Draw(0);
  return 0;
}

}  // namespace

i32 Zone_Step(i32 onlineAllowed) {
  // The inner function has many returns; wrapping it gets the trace fields written after each
  // frame, whichever way it ended.
  const i32 r = Zone_StepFrame(onlineAllowed);
  Zone_TraceFields();
  return r;
}
