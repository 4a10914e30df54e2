// Building the in-game overlay's strips.
#include "game/foundation/overlay.h"

#include <cmath>

#include "game/flightcomputer/cheats.h"
#include "game/foundation/prim.h"
#include "game/zone/hud.h"
#include "game/zone/results.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "game/zone/zonetable.h"

// Builds the in-game frame, corner panels, beams, notch glow and energy bars as vertex strips in
// g_Prim. Prim_DrawInGameOverlay first settles the frame colour from the flash counters, then runs
// the passes, which add vertices with Put and close each strip with End. The passes share the
// frame colour, kept in g_Prim.defaultStripColour, and lower it while a vector fade runs. Colours
// carry alpha in the top byte, which is why plain integer comparisons can order them by opacity.
i32 g_FlashAlarm = 0;
i32 g_FlashDamage = 0;
i32 g_FlashHeal = 0;
i32 g_HealthBarValue = -1;

namespace {

u32& FrameColour() { return g_Prim.defaultStripColour; }

bool VectorFadeRuns() { return g_Prim.fadingIn || g_Prim.fadingOut; }

// Limits the frame to a quarter of the fade's alpha: fadeAlpha 100 gives 25, so the colour becomes
// 0x19FFFFFF. Repeating the call changes nothing, so each pass may make it.
void CapFrameColour(void) {
  const u32 cap = (g_Prim.fadeAlpha / 4) << 24;
  if (VectorFadeRuns() && cap < FrameColour()) FrameColour() = cap + 0x00FFFFFFu;
}

// Strips written straight into the vector table: every vertex counts.
void Put(float x, float y, u32 colour) {
  StripRecord& s = g_Prim.strips[g_Prim.stripCursor];
  s.used = 1;
  // Vertices beyond the strip's capacity are dropped, so the write stays inside the table.
  if (g_Prim.vertexCursor >= PRIM_STRIP_VERTICES) return;
  s.vertices[g_Prim.vertexCursor++] = {colour, x, y, 0};
  s.count = g_Prim.vertexCursor;
}

void End(void) { Prim_EndStrip(); }

// Corners are in strip order, giving triangles 0-1-2 and 1-2-3; going round the edge would fold
// the shape.
void Quad4(const float (*v)[2], u32 c0, u32 c1, u32 c2, u32 c3) {
  Put(v[0][0], v[0][1], c0);
  Put(v[1][0], v[1][1], c1);
  Put(v[2][0], v[2][1], c2);
  Put(v[3][0], v[3][1], c3);
  End();
}

void DrawOutline(void) {
  // Each row pairs an outer with an inner point, and the strip zigzags between them. The last pair
  // lies just past the first, so the band closes.
  static const float k_Outline[13][4] = {
      {140, -7, 145, 0},   {378, -7, 373, 0},   {405, 20, 400, 27}, {480, 20, 473, 27}, {480, 251, 473, 244},
      {391, 251, 386, 244}, {363, 279, 358, 272}, {120, 279, 125, 272}, {92, 251, 97, 244}, {0, 251, 7, 244},
      {0, 25, 7, 32},      {115, 25, 120, 32},  {147, -7, 152, 0},
  };
  CapFrameColour();
  for (const auto& p : k_Outline) {
    Put(p[0], p[1], FrameColour());
    Put(p[2], p[3], FrameColour());
  }
  End();
}

void DrawCornerPanels(void) {
  static const float k_Corners[4][4][2] = {
      {{0, 0}, {0, 25}, {140, 0}, {115, 25}},
      {{385, 0}, {405, 20}, {480, 0}, {480, 20}},
      {{391, 251}, {370, 272}, {480, 251}, {480, 272}},
      {{0, 251}, {0, 272}, {91, 251}, {113, 272}},
  };
  const i32 flash[4] = {g_CornerFlashTime, g_CornerFlashScore, g_CornerFlashRescue, g_CornerFlashWeapon};
  for (i32 k = 0; k < 4; ++k) {
    CapFrameColour();
    u32 c = 0x77000000u;
    if (g_CheatCornerFlashes) {
      // Only the counter's low byte is used: 100 gives red 100, green 80 and blue 14, so c is
      // 0x7764500E.
      const u32 i = (u32)flash[k] & 0xFFu;
      c += (i << 16) + ((u32)std::trunc(0.8f * (float)i) << 8) + i / 7;
    }
    Quad4(k_Corners[k], c, c, c, c);
  }
}

void DrawBeamPass(BeamEntry* list, i32 half) {
  CapFrameColour();
  bool open = false;
  for (i32 e = 0; e < PRIM_BEAMS; ++e) {
    BeamHalf& b = list[e].half[half];
    if (!b.used) continue;
    u32 centre = b.colour, outer = 0x00FFFFFFu;
    const u32 fadeTop = g_Prim.fadeAlpha << 24;
    if (VectorFadeRuns() && fadeTop < centre) {
      centre = (centre & 0x00FFFFFFu) | fadeTop;
      outer = fadeTop + 0x00FFFFFFu;
    }
    // The first used entry supplies all four points and later ones only their last two, so the
    // entries form one continuous strip.
    if (!open) {
      Put(b.x[0], b.y[0], outer);
      Put(b.x[1], b.y[1], centre);
      open = true;
    }
    Put(b.x[2], b.y[2], outer);
    Put(b.x[3], b.y[3], centre);
    // A beam lasts for one drawing; clearing the flag frees the entry for QueueBeam.
    b.used = 0;
  }
  if (open) End();
}

void DrawNotchGlow(void) {
  if (!g_TypewriterColour) return;
  CapFrameColour();
  // Hidden while the fade keeps the frame's alpha below 0x30: fadeAlpha 191 gives 47 and hides the
  // glow, 192 gives 48 and shows it. The energy bars use the same test.
  const u32 c = FrameColour() < 0x30000000u ? 0 : g_TypewriterColour;
  static const float k_Notch[4][2] = {{97, 244}, {125, 272}, {386, 244}, {358, 272}};
  Quad4(k_Notch, 0, c, 0, c);
}

void DrawEnergyBars(void) {
  if (g_CheatHealthBar) g_HealthBarValue = g_HudEnergy;
  if (g_HealthBarValue <= 0) return;
  // Half the bar's width about x = 240: a value of 50 gives 120, and 100 gives 240, which spans
  // 0..480.
  const float w = (float)g_HealthBarValue * 2.4f;
  for (i32 bar = 0; bar < 2; ++bar) {
    CapFrameColour();
    const u32 c = FrameColour() < 0x30000000u ? 0 : 0xAA0000FFu;
    const float inner = bar ? 262.0f : 10.0f, edge = bar ? 272.0f : 0.0f;
    const float v[4][2] = {{240 - w, inner}, {233 - w, edge}, {240 + w, inner}, {247 + w, edge}};
    Quad4(v, 0, c, 0, c);
  }
}

}  // namespace

// One flash runs at a time, alarm before damage before heal; the counters of the others wait
// unchanged. With no flash active, a dimmed frame gains one step of alpha per call until it is
// back to normal.
void Overlay_UpdateFrameColour(void) {
  if (g_ObjectiveHold) return;
  u32& colour = FrameColour();
  if (g_FlashAlarm > 0) {
    g_FlashAlarm -= 3;
    colour = ((u32)g_FlashAlarm << 24) + 0xFFCB26u;
    if (g_FlashAlarm < OVERLAY_FLASH_END) {
      colour = OVERLAY_FRAME_COLOUR;
      g_FlashAlarm = 0;
    }
  } else if (g_FlashDamage > 0) {
    const i32 limit = ZoneTable_Get(g_CurrentZone, 2);
    // With low energy or the timer near the zone's limit, the counter is rewritten from a cosine
    // between about 50 and 250, one swing per 100 ticks. It therefore does not run out while the
    // condition holds.
    if (g_ShipEnergy < 30 || g_ZoneTimer / 60 > limit - 5) {
      const float phase = (float)(g_ZoneTimer % 200) * 0.06283186f;
      g_FlashDamage = (i32)std::trunc((std::cos(phase) + 1.0f) * 100.0f + 50.0f);
      colour = ((u32)g_FlashDamage << 24) + 0xFFu;
    } else {
      const u32 v = (u32)g_FlashDamage;
      // The counter is doubled into alpha and halved into red and green: 100 gives 0xC83232FF.
      colour = (v / 2) * 0x10100u + (v << 25) + 0xFFu;
      g_FlashDamage -= 3;
      if (g_FlashDamage < OVERLAY_FLASH_END) {
        g_FlashDamage = 0;
        colour = OVERLAY_FRAME_COLOUR;
      }
    }
  } else if (g_FlashHeal > 0) {
    g_FlashHeal -= 2;
    // Adds alpha while taking equally from red and blue: 100 gives 0x64CBFFCB, a pale green. At 48
    // it gives 0x30FFFFFF, the colour Prim_Init sets, so the flash blends into the frame.
    colour = (u32)g_FlashHeal * 0x00FEFFFFu + 0x0130002Fu;
    if (g_FlashHeal < OVERLAY_FLASH_END) {
      colour = OVERLAY_FRAME_COLOUR;
      g_FlashHeal = 0;
    }
  } else if (colour < OVERLAY_FRAME_COLOUR) {
    colour += 0x01000000u;
  } else {
    colour = OVERLAY_FRAME_COLOUR;
  }
}

void Prim_DrawInGameOverlay(void) {
  g_Prim.vertexCursor = 0;
  if (g_Paused) return;
  // Must precede the passes, which read the colour. It comes after the pause test, so flashes
  // stand still during a pause.
  Overlay_UpdateFrameColour();
  DrawOutline();
  if (g_ZoneCompleteCountdown == 0) DrawCornerPanels();
  DrawBeamPass(g_Prim.beamCore, 0);
  DrawBeamPass(g_Prim.beamCore, 1);
  DrawBeamPass(g_Prim.beamGlow, 0);
  DrawBeamPass(g_Prim.beamGlow, 1);
  DrawNotchGlow();
  DrawEnergyBars();
  if (g_DeathTimer > 0) Prim_DrawDeathRings();
}
