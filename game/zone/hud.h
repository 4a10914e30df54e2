// The in-zone HUD: time left, score, lives, survivors, telepods, the energy
// bar and the weapon gauge, queued anew every frame; and the four corner
// flash intensities the in-game overlay lights the HUD corners with.
#pragma once
#include "source/os/common/types.h"

enum {
  HUD_ENERGY_DEF = 347,
  HUD_GAUGE_DEF = 339,
  HUD_WEAPON_DEF = 272,  // the basic weapon's icon
  HUD_FONT = 1,
};

#define HUD_WEAPON_GAUGE_FULL 21.0f
#define HUD_TIME_LOW_COLOUR 0xFF5555FFu

extern i32 g_HudEnergySprite;  // made by zone start, -1 none
extern i32 g_HudGaugeSprite;
extern i32 g_HudWeaponSprite;
extern i32 g_CornerFlashTime;  // 0..255
extern i32 g_CornerFlashWeapon;
extern i32 g_CornerFlashScore;
extern i32 g_CornerFlashRescue;
extern i32 g_CornerFlashLastScore;

// Zone_Step passes 0: the update then ends with the in-zone messages.
void Hud_Update(i32 flag);
void Hud_UpdateCornerFlashes(void);
// The trace fields of the in-zone screens (pauseconfirm, briefing,
// tutorialpage, newzone, zonexp, messages, framecolour).
void Hud_TraceFields(void);
