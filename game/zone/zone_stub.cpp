// Stand-in for zone play until it lands: a zone that ends on its first step
// back to the main menu, and the globals other modules read.
#include "game/frontend/game.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"

i32 g_Paused = 0;
i32 g_ObjectiveHold = 0;
i32 g_BriefingCountdown = 0;
i32 g_CurrentZone = 0;
i32 g_KeepMusic = 0;
i32 g_Score = 0;
i32 g_TutorialPage = -1;
i32 g_TutorialPageLoaded = -1;
i32 g_BackdropTimeSaved = 0;
i32 g_BriefingBackdropRunning = 0;
i32 g_BriefingShown[BRIEFING_ZONES] = {};
i32 g_ZoneCompleteToSelect = 0;
i32 g_ZoneCompleteCountdown = 0;
i32 g_GhostToggleEnabled = 0;
float g_ShipX = 0.0f;
float g_ShipY = 0.0f;
i32 g_Weapon = 0;
i32 g_WeaponGauge = 0;
i32 g_ShipSprite = -1;
i32 g_DeathTimer = 0;
i32 g_MapViewOpen = 0;
i32 g_TeleportThisFrame = 0;

i32 Zone_Step(i32) { return ZONE_RESULT_MENU; }
void Zone_Start(void) {}
void EnemyPath_ClearLoaded(void) {}
void Physics_Reset(void) {}
