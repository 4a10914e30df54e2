// The zone-level state that every part of zone play shares.
#include "game/zone/zone.h"

// Defines the shared zone globals and holds no logic; these values stand until Zone_Start
// overwrites most of them for the zone being entered.
i32 g_CurrentZone = 0;
i32 g_ZoneMapResult = 0;
i32 g_ZoneTimer = 0;
i32 g_ZoneFrameCounter = 0;
i32 g_Lives = 3;
i32 g_ShipEnergy = 100;
i32 g_HudEnergy = 100;
i32 g_Score = 0;
i32 g_Survivors = 0;
i32 g_Engineers = 0;
i32 g_DeathTimer = 0;
i32 g_GameOverCountdown = 0;
i32 g_ObjectiveHold = 0;
i32 g_Paused = 0;
i32 g_PauseInputLatch = 0;
i32 g_WarpGridState = 0;
i32 g_WarpCursor = 0;
i32 g_KeepMusic = 0;
i32 g_GhostMode = 0;
i32 g_GhostToggleEnabled = 0;
i32 g_HitCooldown = 0;
i32 g_RespawnInvulnerable = 0;
i32 g_HeartbeatVolume = 20;
i32 g_HeartbeatTarget = 0;
float g_DistanceFlown = 0.0f;
float g_SteeringAmount = 0.0f;
i32 g_ZoneShotsFired = 0;
i32 g_ZoneBombsThrown = 0;
// Minus one means no sprite yet; Zone_Start stores the real sprite numbers.
i32 g_ZoneHudSprites[ZONE_HUD_SPRITES] = {-1, -1, -1, -1, -1, -1, -1};
