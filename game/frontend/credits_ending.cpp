// The ending (state 17): ten picture pages with their captions and, between
// them, the flight through the rift; CREDITS on the last page leads into
// the credits game.
#include <cstdio>

#include "game/foundation/buttons.h"
#include "game/foundation/profile.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spritedefs.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/foundation/tooltips.h"
#include "game/frontend/credits.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/zone/zone.h"
#include "source/os/linux/trace.h"

// Steps the ending through its pages and animates a shared star field during two of them.
// Ending_Update redraws the page, reads the button and moves g_EndingStep on; during the flight
// there is no button, and Ending_Flight moves the step on by time instead. The end of the flight
// gives the stars the positions and motion that Ending_Burst uses two steps later. Leaving the
// last page sets the credits state and calls Frontend_EnterState, which also seeds the stars
// again.
i32 g_EndingStep = 0;
i32 g_EndingTimer = 0;

enum {
  ENDING_ID_NEXT = 8,
  ENDING_FLIGHT = 7,
  ENDING_GATHERED = 8,
  ENDING_BURST = 9,
  ENDING_FIRST_PAGE = 13,  // tooltip page of step 0
  STAR_DRIFTING = 0,
  STAR_SHIP = 1,
  STAR_EXPLODING = 2,
  STAR_PARKED = 3,
  DEF_STAR = 96,
  DEF_ENEMY = 319,
  DEF_BANG = 122,
  DEF_PLAYER = 302,
  DEF_RIFT = 371,
};

// Steps 0 to 6 map to pictures 40 to 46. The flight uses 55, after which the run goes on with 47
// and 48.
static i32 Ending_Picture(i32 step) {
  if (step <= 6) return 40 + step;
  return step == ENDING_FLIGHT ? 55 : step == ENDING_GATHERED ? 47 : 48;
}

static float RandomMotion(void) { return static_cast<float>(Random_Next() % 501) * 0.01f - 2.5f; }

static void Ending_Respawn(StarRecord& s) {
  s.x = static_cast<float>(Random_Next() % 480);
  // Keeps the star's overshoot instead of using a fixed line: one that left at -40.5 returns at
  // 305.5.
  s.y += 346.0f;
  s.speed = Random_Next() % 4 + 1;
  s.kind = Random_Next() % 6;
  s.dx = 0.0f;
  s.dy = 2.0f;
  s.life = 200;
  s.mode = STAR_DRIFTING;
  // 50 in 4000, so about one respawn in 80 brings an enemy ship.
  if (Random_Next() % 4000 < 50) {
    s.mode = STAR_SHIP;
    s.speed = 4;
  }
}

static void Ending_DrawStar(const StarRecord& s) {
  if (s.mode == STAR_SHIP) {
    const i32 id = Sprite_CreateByDef(DEF_ENEMY, static_cast<i32>(s.x), static_cast<i32>(s.y), 1.0f);
    Sprite_SetAnimMode(id, SPRITE_ANIM_NONE);
    Sprite_SetFrame(id, s.frame);
  } else if (s.mode == STAR_EXPLODING) {
    const i32 id = Sprite_CreateByDef(DEF_BANG, static_cast<i32>(s.x) - 8, static_cast<i32>(s.y) - 8, 2.0f);
    Sprite_SetAnimMode(id, SPRITE_ANIM_NONE);
    // Life runs from 20 down to 1 while this is drawn, which gives frames 0 to 19.
    Sprite_SetFrame(id, static_cast<float>(20 - s.life));
  } else if (s.mode == STAR_DRIFTING) {
    const i32 id = Sprite_CreateByDef(DEF_STAR + s.kind, static_cast<i32>(s.x), static_cast<i32>(s.y), 0.0f);
    Sprite_SetColour(id, static_cast<u32>(s.speed) * 0x33FFFFFFu);
  }
}

// The flight: the stars are pulled toward the middle as they rise; now and
// then an enemy ship flies in and bursts at the rift.
static void Ending_Flight(void) {
  for (StarRecord& s : g_StarRecords) {
    if (s.mode == STAR_EXPLODING) {
      if (--s.life <= 0) Ending_Respawn(s);
      else Ending_DrawStar(s);
      continue;
    }
    // dx is pulled toward x 240. A positive dy means rising, so a star slows while it climbs to
    // 130 and gathers speed above it.
    s.dx += s.x < 240.0f ? 0.01f : s.x > 240.0f ? -0.01f : 0.0f;
    s.dy += s.y < 130.0f ? 0.01f : s.y > 130.0f ? -0.01f : 0.0f;
    s.x += s.dx * static_cast<float>(s.speed);
    s.y -= s.dy * static_cast<float>(s.speed);
    s.life -= 1;
    if (s.mode == STAR_SHIP) {
      // For a ship, brightness serves as the animation step; Frontend_SeedStars sets it between
      // 0.25 and 0.74 frames.
      s.frame += s.brightness;
      if (s.frame >= static_cast<float>(g_SpriteDefs[DEF_ENEMY].frames)) s.frame = 0.0f;
      if (s.x > 128.0f && s.x < 288.0f && s.y > 18.0f && s.y < 178.0f) {
        s.mode = STAR_EXPLODING;
        s.life = 20;
      }
    }
    if (s.mode != STAR_EXPLODING && (s.y < -40.0f || s.life <= 0)) Ending_Respawn(s);
    Ending_DrawStar(s);
  }
  Sprite_CreateByDef(DEF_PLAYER, 232, 272 - g_EndingTimer / 2, 9.0f);
  Sprite_CreateByDef(DEF_RIFT, 176, 72, 9.0f);
  g_EndingTimer += 1;
  if (g_EndingTimer < ENDING_FLIGHT_FRAMES) return;
  // The next page shows no stars; these positions and motions wait for the burst. The mode is
  // reset so that leftover ships and explosions fly out as plain stars.
  g_EndingStep = ENDING_GATHERED;
  for (StarRecord& s : g_StarRecords) {
    s.x = 236.0f;
    s.y = 136.0f;
    s.dx = RandomMotion();
    s.dy = RandomMotion();
    s.mode = STAR_DRIFTING;
  }
}

static void Ending_Burst(void) {
  for (StarRecord& s : g_StarRecords) {
    if (s.mode == STAR_PARKED) continue;
    s.x += s.dx * static_cast<float>(s.speed);
    s.y -= s.dy * static_cast<float>(s.speed);
    if (s.x < -8.0f || s.x > 480.0f || s.y < -8.0f || s.y > 272.0f) {
      // A parked star is skipped from now on, until Frontend_SeedStars sets its mode back to 0.
      s.mode = STAR_PARKED;
      s.x = -1000.0f;
      s.y = -1000.0f;
      continue;
    }
    Ending_DrawStar(s);
  }
}

i32 Ending_Update(void) {
  if (g_GameState != GAME_WIN) return 0;
  Sprite_ClearFrom(0);
  Text_Clear();
  Button_FreeAll();
  Screen_Load(Ending_Picture(g_EndingStep));
  Sprite_Create(1.0f, 0, 0, SPRITE_DEF_PICTURE, 0, 0, 0xFFFFFFFFu, 0.0f);
  if (g_EndingStep <= 6 || g_EndingStep == ENDING_BURST) Tooltip_DrawForState(ENDING_FIRST_PAGE + g_EndingStep);
  if (g_EndingStep != ENDING_FLIGHT)
    Button_AddTextButton(39, 38, 408, 257, 0, 0, ENDING_ID_NEXT, 0,
                         g_EndingStep == ENDING_BURST ? "CREDITS" : "CONTINUE", 1.0f, 0xFF000000u);
  const i32 id = Button_Update();
  g_PressedButtonId = id;

  if (g_EndingStep == ENDING_FLIGHT) Ending_Flight();
  else if (g_EndingStep == ENDING_BURST) Ending_Burst();
  Trace_SetField("ending", g_EndingStep);

  if (id != ENDING_ID_NEXT || g_EndingStep == ENDING_FLIGHT) return 0;
  g_EndingStep += 1;
  // The timer still holds 210 after an earlier flight, which would end this one on its first
  // frame.
  if (g_EndingStep == ENDING_FLIGHT) g_EndingTimer = 0;
  if (g_EndingStep < ENDING_LEAVE) return 0;
  g_GameState = GAME_CREDITS;
  g_BackdropTime = BACKDROP_RESTART;
  g_Score = 0;
  // A bonus already in the profile is not added again, so the line must not promise XP.
  if (Profile_GetWord(PROFILE_WORD_BONUS_XP) == CREDITS_BONUS_XP)
    snprintf(g_CreditsGreatScoreText, sizeof g_CreditsGreatScoreText, "%s", "GREAT SCORE!");
  Frontend_EnterState();
  return 1;
}
