/*
 * Checks what the zone's HUD and overlay put on screen for given game state. A test sets the zone
 * globals, calls one update or draw function and reads the result from the glyph queue, the sprite
 * pool, the strip records or the flash counters. Both fixtures apply the zone fixture before a
 * test, but within a test the state carries over from step to step, so the order of the steps
 * matters. Prim_Init empties the strip records between the overlay drawings so that strip numbers
 * start from 0 again.
 */
#include <gtest/gtest.h>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/overlay.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/zone/hud.h"
#include "game/zone/results.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "tests/support/zone_fixture.h"

namespace {

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override { ZoneFixture_Apply(); }
  // Colour of the first queued glyph left of x (the HUD's items sit apart).
  static u32 GlyphColourNear(float x0, float x1, float y0, float y1) {
    // The cursor is checked against the array size as well, so a cursor past the end cannot lead
    // to a read outside the queue. The box includes its lower edges and excludes its upper ones; 0
    // means no glyph was found.
    for (i32 i = 0; i < g_Text.cursor && i < TEXT_QUEUE_SIZE; ++i) {
      const GlyphQuad& g = g_Text.glyphs[i];
      if (g.x >= x0 && g.x < x1 && g.y >= y0 && g.y < y1) return g.colour;
    }
    return 0;
  }
};

TEST_F(HudTest, TimeSurvivorsAndGauge) {
  // The fixture's limit is 300 seconds and the timer counts up at 60 frames a second. Ten seconds
  // left still show white, nine show the low-time colour, and so does a timer one second past the
  // limit.
  struct TimeCase {
    i32 timer;
    u32 colour;
  } times[] = {{(300 - 10) * 60, 0xFFFFFFFFu}, {(300 - 9) * 60, HUD_TIME_LOW_COLOUR}, {301 * 60, HUD_TIME_LOW_COLOUR}};
  for (const TimeCase& c : times) {
    g_ZoneTimer = c.timer;
    Hud_Update(1);
    EXPECT_EQ(GlyphColourNear(70, 140, 0, 40), c.colour) << c.timer;
  }
  struct RescueCase {
    i32 survivors;
    u32 colour;
  } rescues[] = {{4, 0xFFFFFFFFu}, {5, g_UiTextColour}};  // one engineer on top
  for (const RescueCase& c : rescues) {
    g_Survivors = c.survivors;
    Hud_Update(1);
    EXPECT_EQ(GlyphColourNear(415, 480, 250, 272), c.colour) << c.survivors;
  }
  // A gauge of 21 parks the sprite off screen at x -200; anything lower brings it to 45. The frame
  // is the whole part of the gauge, so 20.9 shows frame 20.
  struct GaugeCase {
    float gauge;
    float x, frame;
  } gauges[] = {{21.0f, -200, 21}, {20.9f, 45, 20}, {12.5f, 45, 12}};
  for (const GaugeCase& c : gauges) {
    g_WeaponGauge = c.gauge;
    Hud_Update(1);
    EXPECT_FLOAT_EQ(g_SpritePool[g_HudGaugeSprite].x, c.x) << c.gauge;
    EXPECT_FLOAT_EQ(Sprite_GetFrame(g_HudGaugeSprite), c.frame) << c.gauge;
  }
  // Frame 0 is full energy and 49 is none. An energy of 150 is held at frame 0 instead of giving a
  // negative one.
  struct EnergyCase {
    i32 energy;
    float frame;
  } energies[] = {{100, 0}, {0, 49}, {150, 0}, {51, 24}};
  for (const EnergyCase& c : energies) {
    g_HudEnergy = c.energy;
    Hud_Update(1);
    EXPECT_FLOAT_EQ(Sprite_GetFrame(g_HudEnergySprite), c.frame) << c.energy;
  }
}

TEST_F(HudTest, FlashColoursFadeAndTheMessagesFollow) {
  g_TypewriterColour = 0xFF00FF00u;
  g_MessageFlashColour = 0x11FFFFFFu;
  Hud_Update(1);
  // The typewriter colour loses 2 of alpha a frame, from 0xFF to 0xFD, and the colour bits stay.
  // The flash, at 0x11, runs out in one frame and becomes 0 as a whole.
  EXPECT_EQ(g_TypewriterColour, 0xFD00FF00u);
  EXPECT_EQ(g_MessageFlashColour, 0u);
  g_Paused = 1;
  Hud_Update(1);
  EXPECT_EQ(g_TypewriterColour, 0xFD00FF00u);
  // The pause has to end first, because message timers stand still while g_Paused is set.
  g_Paused = 0;
  const i32 before = g_ZoneMessages[0].timer;
  Hud_Update(0);
  EXPECT_EQ(g_ZoneMessages[0].timer, before - 1);
}

TEST_F(HudTest, CornerFlashes) {
  // The time pulse at its crest is kept to 255.
  struct TimeCase {
    i32 framesLeft;
    i32 flash;
  } times[] = {{541, 0}, {-60, 0}, {540, 0}, {0, 0}};
  for (TimeCase& c : times) {
    g_ZoneTimer = 300 * 60 - c.framesLeft;
    Hud_UpdateCornerFlashes();
    // The flash runs only from 540 frames before the limit to 59 after it. Inside that window the
    // value depends on the pulse, so only its range is checked here.
    if (c.framesLeft > 540 || c.framesLeft < -59) EXPECT_EQ(g_CornerFlashTime, 0);
    else EXPECT_GE(g_CornerFlashTime, 0);
    EXPECT_LE(g_CornerFlashTime, 255);
  }
  // Visits every frame of the window to show that the pulse really reaches 255, which the single
  // samples above cannot prove.
  i32 highest = 0;
  for (i32 f = -59; f <= 540; ++f) {
    g_ZoneTimer = 300 * 60 - f;
    Hud_UpdateCornerFlashes();
    highest = g_CornerFlashTime > highest ? g_CornerFlashTime : highest;
  }
  EXPECT_EQ(highest, 255);
  // A score that changes every frame keeps its flash at 247.
  for (i32 i = 0; i < 5; ++i) {
    // A change sets the flash to 255 and the same call takes 8 off, giving 247. The first call
    // without a change gives 239.
    g_Score += 10;
    Hud_UpdateCornerFlashes();
  }
  EXPECT_EQ(g_CornerFlashScore, 247);
  Hud_UpdateCornerFlashes();
  EXPECT_EQ(g_CornerFlashScore, 239);
  // Taking 8 from 5 must stop at 0 and not go negative. The weapon flash, by contrast, drops from
  // 255 to 0 in one call.
  g_CornerFlashRescue = 5;
  g_CornerFlashWeapon = 255;
  g_Weapon = 1;
  Hud_UpdateCornerFlashes();
  EXPECT_EQ(g_CornerFlashRescue, 0);
  EXPECT_EQ(g_CornerFlashWeapon, 0);
}

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { ZoneFixture_Apply(); }
  static i32 UsedStrips() {
    i32 n = 0;
    for (const StripRecord& s : g_Prim.strips) n += s.used != 0;
    return n;
  }
};

TEST_F(OverlayTest, FrameColours) {
  struct Step {
    u32 colour;
    i32 counter;
  };
  // A hit with energy and time to spare.
  g_ShipEnergy = 50;
  g_FlashDamage = OVERLAY_FLASH_DAMAGE;
  // The counter falls by 3 a frame, while the colour uses its value before the step. Alpha is
  // twice that value, 200 and then 194, and green and blue are half of it, 50 and then 48.
  const Step hit[] = {{0xC83232FFu, 97}, {0xC23030FFu, 94}};
  for (const Step& s : hit) {
    Overlay_UpdateFrameColour();
    EXPECT_EQ(g_Prim.defaultStripColour, s.colour);
    EXPECT_EQ(g_FlashDamage, s.counter);
  }
  // Eighteen steps of 3 would leave the counter at 46, yet it must read 0: the flash is ended
  // early and the frame takes its resting colour.
  for (i32 f = 3; f <= 18; ++f) Overlay_UpdateFrameColour();
  EXPECT_EQ(g_Prim.defaultStripColour, OVERLAY_FRAME_COLOUR);
  EXPECT_EQ(g_FlashDamage, 0);

  // Low energy: the pulse runs between 50 and 250 and never settles.
  g_ShipEnergy = 20;
  g_FlashDamage = OVERLAY_FLASH_DAMAGE;
  // The starting values lie outside the pulse on the far side, so the first frame replaces both.
  i32 low = 1000, high = 0;
  for (i32 f = 0; f < 300; ++f, ++g_ZoneTimer) {
    Overlay_UpdateFrameColour();
    low = g_FlashDamage < low ? g_FlashDamage : low;
    high = g_FlashDamage > high ? g_FlashDamage : high;
    // Alpha is the counter itself over opaque-looking red bits of 0xFF. The cast matters: 250
    // shifted by 24 does not fit a signed 32-bit integer.
    ASSERT_EQ(g_Prim.defaultStripColour, ((u32)g_FlashDamage << 24) + 0xFFu);
  }
  EXPECT_EQ(low, 50);
  EXPECT_EQ(high, 250);

  // A heal and an alarm over the whole counter range (32-bit wrap-around).
  g_FlashDamage = 0;
  g_FlashHeal = OVERLAY_FLASH_HEAL;
  Overlay_UpdateFrameColour();
  // Worked out, this is 0xC669FF69. The top byte is 0xC6, or 198, so the multiplication carries
  // the counter into alpha as well as changing the colour bits.
  EXPECT_EQ(g_Prim.defaultStripColour, 198u * 0x00FEFFFFu + 0x0130002Fu);
  EXPECT_EQ(g_Prim.defaultStripColour >> 24, 198u);
  while (g_FlashHeal) Overlay_UpdateFrameColour();
  EXPECT_EQ(g_Prim.defaultStripColour, OVERLAY_FRAME_COLOUR);
  g_FlashAlarm = OVERLAY_FLASH_ALARM;
  Overlay_UpdateFrameColour();
  EXPECT_EQ(g_Prim.defaultStripColour, 0xC5FFCB26u);
  // The frame creeps back up one alpha step a frame.
  g_FlashAlarm = 0;
  g_Prim.defaultStripColour = 0x2EFFFFFFu;
  Overlay_UpdateFrameColour();
  EXPECT_EQ(g_Prim.defaultStripColour, 0x2FFFFFFFu);
  // While g_ObjectiveHold is set, the call leaves the frame colour as it is.
  g_ObjectiveHold = 5;
  Overlay_UpdateFrameColour();
  EXPECT_EQ(g_Prim.defaultStripColour, 0x2FFFFFFFu);
}

TEST_F(OverlayTest, StripsOfTheOverlay) {
  // Outline and four corner panels.
  g_Prim.stripCursor = 0;
  Prim_DrawInGameOverlay();
  EXPECT_EQ(g_Prim.strips[0].count, 26);
  for (i32 i = 1; i <= 4; ++i) EXPECT_EQ(g_Prim.strips[i].count, 4);
  EXPECT_EQ(g_Prim.strips[1].vertices[0].colour, 0x77000000u);

  // A beam of 20 segments: one strip of 42 for each half.
  Prim_Init();
  // The segments join end to end, so 20 of them have 21 cross-sections. With two vertices each
  // that makes 42 for each half. The vertices alternate between the transparent edge and the full
  // colour.
  for (i32 i = 0; i < 20; ++i)
    Prim_QueueBeamCore(100.0f + 5 * i, 100, 105.0f + 5 * i, 100, 4, 0xFF00FFFFu, 1, 0);
  Prim_DrawInGameOverlay();
  EXPECT_EQ(g_Prim.strips[5].count, 42);
  EXPECT_EQ(g_Prim.strips[6].count, 42);
  EXPECT_EQ(g_Prim.strips[5].vertices[0].colour, 0x00FFFFFFu);
  EXPECT_EQ(g_Prim.strips[5].vertices[1].colour, 0xFF00FFFFu);
  // Drawing uses up the queued beams; otherwise they would appear again on the next frame.
  for (const BeamEntry& b : g_Prim.beamCore) EXPECT_FALSE(b.half[0].used || b.half[1].used);

  // Corner flashes, energy bars and the typewriter notch.
  Prim_Init();
  g_CheatCornerFlashes = 1;
  g_CornerFlashScore = 255;
  g_CheatHealthBar = 1;
  g_HudEnergy = 50;
  g_TypewriterColour = 0;
  Prim_DrawInGameOverlay();
  // The flash changes the panel's colour but keeps its alpha at 0x77.
  EXPECT_EQ(g_Prim.strips[2].vertices[0].colour, 0x77FFCC24u);
  EXPECT_EQ(g_HealthBarValue, 50);
  const StripRecord& top = g_Prim.strips[5];
  // The bar's two ends, 113 and 367, lie equally far from x 240.
  EXPECT_FLOAT_EQ(top.vertices[1].x, 113.0f);
  EXPECT_FLOAT_EQ(top.vertices[3].x, 367.0f);
  EXPECT_EQ(top.vertices[1].colour, 0xAA0000FFu);

  // Paused: nothing at all; the zone-complete countdown hides the panels.
  Prim_Init();
  g_Paused = 1;
  Prim_DrawInGameOverlay();
  EXPECT_EQ(UsedStrips(), 0);
  g_Paused = 0;
  // The health bar is switched off so that the outline is the only strip left to count. No
  // Prim_Init is needed here because the paused call drew nothing.
  g_CheatHealthBar = 0;
  g_HealthBarValue = -1;
  g_ZoneCompleteCountdown = 1;
  Prim_DrawInGameOverlay();
  EXPECT_EQ(UsedStrips(), 1);
}

}  // namespace
