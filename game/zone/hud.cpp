// The HUD's frame and the corner flashes.
#include "game/zone/hud.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "game/zone/results.h"
#include "game/zone/zonetable.h"
#include "source/os/linux/backend.h"

// Redraws the HUD's text each frame and works out how strongly the screen corners flash.
// Hud_Update picks its counters by the zone's category, sets the frames of sprites made elsewhere,
// fades two message colours and, when flag is 0, ends with the zone messages.
// Hud_UpdateCornerFlashes is separate: it derives the time flash from the clock and lets the
// others run down.
i32 g_HudEnergySprite = -1;
i32 g_HudGaugeSprite = -1;
i32 g_HudWeaponSprite = -1;
i32 g_CornerFlashTime = 0;
i32 g_CornerFlashWeapon = 0;
i32 g_CornerFlashScore = 0;
i32 g_CornerFlashRescue = 0;
i32 g_CornerFlashLastScore = 0;

namespace {

constexpr u32 k_White = 0xFFFFFFFFu;
constexpr float k_Scale = 0.5f;
constexpr i32 k_ChallengeZone = 70;

void Write(const char* text, float x, float y, u32 colour) { Text_Draw(HUD_FONT, text, x, y, k_Scale, 0, colour); }

// Each flash colour loses 2 of alpha a frame; a faint one goes out.
void FadeFlash(u32& colour) {
  if (!colour || g_Paused) return;
  colour -= 0x02000000u;
  // Cutting off below alpha 0x10 keeps the subtraction from wrapping: 0x10 drops to 0x0E and
  // becomes 0 at once.
  if (colour < 0x10000000u) colour = 0;
}

void RunDown(i32& flash) {
  if (flash == 0) return;
  flash -= 8;
  if (flash < 0) flash = 0;
}

i32 ActiveTelepods(void) {
  i32 n = 0;
  for (const TelepodRecord& t : g_Telepods) n += t.active != 0;
  return n;
}

// Headless test runs may pass the zone's exit after N frames of play
// (QUELT_EXIT_AFTER), one survivor counted every 30 frames until then.
void HeadlessExit(void) {
  static i32 s_Frames = -1;
  // -1 means that the variable has not been read yet. After the first call s_Frames is 0 for off
  // or the frame count.
  if (s_Frames < 0) {
    const char* value = Backend_IsHeadless() ? getenv("QUELT_EXIT_AFTER") : nullptr;
    s_Frames = value ? atoi(value) : 0;
    if (s_Frames < 0) s_Frames = 0;
  }
  if (s_Frames == 0 || g_ZoneCompleteCountdown != 0 || g_ZoneTimer <= 0) return;
  if (g_ZoneTimer % 30 == 0) ++g_Survivors;
  // The countdown set here also makes the test above return on later frames, so the exit is
  // triggered once.
  if (g_ZoneTimer >= s_Frames) g_ZoneCompleteCountdown = 60;
}

}  // namespace

void Hud_Update(i32 flag) {
  Text_Clear();
  if (g_ZoneTimer < 0) g_ZoneTimer = 0;
  if (!g_MapViewOpen) HeadlessExit();
  const i32 zone = g_CurrentZone, category = ZoneTable_Get(zone, 1);
  char text[48];
  if (zone == k_ChallengeZone || category == 0 || category == 3 || category == 14 || category == 15) {
    // The timer counts frames, 60 to a second: a limit of 120 with the timer at 3000 leaves 70.
    const i32 seconds = ZoneTable_Get(zone, 2) - g_ZoneTimer / 60;
    Text_DrawTime(HUD_FONT, seconds, 78, 15, k_Scale, 0, seconds < 10 ? HUD_TIME_LOW_COLOUR : k_White);
  }
  if (category == 0 || category == 2) {
    snprintf(text, sizeof text, "%07d", g_Score);
    Write(text, 412, 12, k_White);
  }
  // Full energy is the first frame: 98 gives 0, 0 gives 49, and 100 would give -1, which is
  // clamped.
  const i32 frame = 49 - g_HudEnergy / 2;
  Sprite_SetFrame(g_HudEnergySprite, (float)(frame < 0 ? 0 : frame));
  snprintf(text, sizeof text, "x%d", g_Lives);
  Write(text, 25, 15, k_White);
  if (category == 0 || category == 1 || zone == k_ChallengeZone) {
    const i32 rescued = g_Survivors + g_Engineers;
    snprintf(text, sizeof text, "%03d/%03d", rescued, ZoneTable_Get(zone, 7));
    Write(text, 421, 265, rescued <= ZoneTable_Get(zone, 3) ? k_White : g_UiTextColour);
  }
  if (category == 0 || category == 3) {
    snprintf(text, sizeof text, "%d", ZoneTable_Get(zone, 10) - ActiveTelepods());
    Write(text, 19, 265, k_White);
  }
  // A full gauge is hidden by parking its sprite off the screen.
  if (g_WeaponGauge == HUD_WEAPON_GAUGE_FULL) Sprite_SetPos(g_HudGaugeSprite, -200, -100);
  else Sprite_SetPos(g_HudGaugeSprite, 45, 254);
  // Values outside 0 to 22 leave the sprite on the frame it had.
  if (g_WeaponGauge >= 0.0f && g_WeaponGauge < 22.0f) Sprite_SetFrame(g_HudGaugeSprite, std::trunc(g_WeaponGauge));
  if (g_WeaponGauge <= 0.0f) Sprite_SetDef(g_HudWeaponSprite, HUD_WEAPON_DEF);
  FadeFlash(g_TypewriterColour);
  FadeFlash(g_MessageFlashColour);
  if (flag == 0) ZoneMsg_UpdateDraw();
}

void Hud_UpdateCornerFlashes(void) {
  const i32 framesLeft = ZoneTable_Get(g_CurrentZone, 2) * 60 - g_ZoneTimer;
  // The flash runs from 540 frames before the limit to 59 after it, pulsing about every 126
  // frames.
  if (framesLeft > 540 || framesLeft < -59) {
    g_CornerFlashTime = 0;
  } else {
    // 128 + 128 sin reaches 256 at the crest: kept to the byte the panels use.
    const i32 v = (i32)std::lround(128.0 + 128.0 * std::sin((double)(framesLeft + 60) * 0.05));
    g_CornerFlashTime = v > 255 ? 255 : v;
  }
  if (g_Weapon < 2) g_CornerFlashWeapon = 0;
  else RunDown(g_CornerFlashWeapon);
  // A changed score sets 247, which RunDown takes to 0 in 31 frames.
  if (g_Score != g_CornerFlashLastScore) g_CornerFlashScore = 255 - 8;
  else RunDown(g_CornerFlashScore);
  g_CornerFlashLastScore = g_Score;
  RunDown(g_CornerFlashRescue);
}
