// Zone lifecycle and the in-zone frame: the zone-level state that every part
// of zone play shares, zone start, and the frame that runs them in order.
#pragma once
#include "source/os/common/types.h"
#include "game/zone/briefing.h"
#include "game/zone/results.h"

enum {
  ZONE_FRAME_COUNTER_WRAP = 100000,
  ZONE_DEATH_FRAMES = 43,
  ZONE_OBJECTIVE_HOLD = 20,
  ZONE_WARP_CELLS = 50,
  ZONE_HUD_SPRITES = 7,
  ZONE_START_LIVES = 3,
  ZONE_BONUS_LIVES = 1,
  ZONE_CHEAT_LIVES = 20,
};

extern i32 g_CurrentZone;         // the zone being played (copied from g_SelectedZone at zone start)
extern i32 g_ZoneTimer;           // frames of normal play (60 a second)
extern i32 g_ZoneFrameCounter;    // stamped into spawned objects; wraps from 100000 to 0
extern i32 g_Lives;
extern i32 g_ShipEnergy;
extern i32 g_HudEnergy;           // the energy the HUD shows
extern i32 g_Score;               // zone score
extern i32 g_Survivors;
extern i32 g_Engineers;
extern i32 g_DeathTimer;          // frames left of the death pause (43 when a life is lost)
extern i32 g_GameOverCountdown;   // frames left before game over (43 when the last life goes)
extern i32 g_ObjectiveHold;       // objective hold; sprites do not animate while it runs
extern i32 g_Paused;              // the pause menu is up
extern i32 g_PauseInputLatch;     // the pause press is ignored until start and bomb are released
extern i32 g_WarpGridState;       // 0 none, 1 designer warp grid open, 2 a next zone was chosen
extern i32 g_WarpCursor;          // warp grid cell
extern i32 g_KeepMusic;           // the next zone keeps the playing music
extern i32 g_GhostMode;           // the ship passes walls and takes no unforced damage
extern i32 g_GhostToggleEnabled;  // the back button toggles ghost mode
extern i32 g_HitCooldown;
extern i32 g_RespawnInvulnerable;
// g_GlassSoundTimer lives with the glass statistic (profile.h).
extern i32 g_HeartbeatVolume;     // boost engine sound volume
extern i32 g_HeartbeatTarget;
extern float g_DistanceFlown;
extern float g_SteeringAmount;
extern i32 g_ZoneShotsFired;
extern i32 g_ZoneBombsThrown;
extern i32 g_ZoneHudSprites[ZONE_HUD_SPRITES];  // the HUD's fixed sprites, made by zone start
extern i32 g_ZoneMapResult;  // the last zone start's map load: ZONE_MAP_LOADED, or why the map is empty

// Starts g_SelectedZone from scratch.
void Zone_Start(void);
// One frame of zone play; the zone result (0 stays in the zone). After a zone
// start whose map did not load, the first frame shows why in the message box
// and leaves for the main menu.
i32 Zone_Step(i32 onlineAllowed);
// Death pause, game-over countdown and the zone-complete screen: a result to
// return from the frame at once, or -1 to go on.
i32 Zone_UpdateDeath(void);
// The housekeeping of a normal frame.
void Zone_Tick(void);
// Which tile window the zone draws: the plain one in zones 0..50 (not under
// RETRO WORLD) and always in zone 70; the outlined one in 51..69 and, under
// RETRO WORLD, in every zone but 70.
i32 Zone_UsesPlainWindow(i32 zone);
i32 Zone_UsesOutlinedWindow(i32 zone);
// Sets this frame's zone trace fields.
void Zone_TraceFields(void);
// Adds the zone's score, distance and steering to the profile's totals.
void Zone_AddTotalsToProfile(void);
