// The credits game (state 14): the names scroll up under a ship that shoots
// their letters off; a hundred points a letter, and a bonus for the total.
#include "game/frontend/credits.h"

#include <cstdio>
#include <cstring>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/trophies.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/zone/zone.h"
#include "source/os/linux/trace.h"

// Runs the credits as a shooting game in which text rows, ship, shots, sparks and stars are all
// cleared and drawn again while the state is active. Credits_Update fires, moves, draws the rows,
// scrolls and then draws the stars, so the rows show the scroll left by the frame before. In other
// states the same call puts the ship and scroll back to their start. A row's place is
// g_CreditsScroll plus the heights of the rows above it, and g_Score links the sparks, the verdict
// row and the countdown.
CreditsShot g_CreditsShots[CREDITS_SHOTS];
CreditsSpark g_CreditsSparks[CREDITS_SPARKS];
float g_CreditsScroll = 150.0f;
float g_CreditsShipX = 235.0f;
float g_CreditsSpeedLeft = 0.0f;
float g_CreditsSpeedRight = 0.0f;
i32 g_CreditsFireDelay = 0;
char g_CreditsGreatScoreText[32] = "GREAT SCORE! XP ADDED";

enum {
  CREDITS_ID_BACK = 1,
  CREDITS_MEDAL = 3,
  CREDITS_TROPHY = 13,
  CREDITS_FIRST_SMALL_ROW = 92,  // rows 90..100 are names, 92..100 small
  CREDITS_FIRST_NAME_ROW = 90,
  CREDITS_LAST_NAME_ROW = 100,
  CREDITS_LONG_ROW = 30,  // longer name rows are drawn at half size
  DEF_SHIP = 70,
  DEF_SHOT = 195,
  DEF_SPARK = 122,
  DEF_STAR = 96,
  DEF_PLANET = 276,
};

// The start puts row 0 inside the band that Credits_DrawRows shows, 48 to 219. The wrap puts it at
// 250, just below that band, so it scrolls in.
static const float k_ScrollStart = 150.0f;
static const float k_ScrollWrapBelow = -5400.0f;
static const float k_ScrollWrapTo = 250.0f;
static const float k_ShipTop = 50.0f;
static const float k_ShotStart = 60.0f;
static const float k_StickEdge = 10.0f;
static const u32 k_PlanetColours[7] = {0xFFF6FF32u, 0xFFFF248Eu, 0xFF66CC33u, 0xFF9933FFu,
                                       0xFF3366FFu, 0xFFFF6600u, 0xFFFFAC2Fu};

static i32 s_FirstRow = -1;  // the row drawn first last frame, -1 none

enum CreditsStyle { STYLE_HEADING, STYLE_NAME, STYLE_NAME_SMALL };


// Adds up the same heights as the running sum in Credits_DrawRows, so the two must change
// together. Row 0 gives 0, and a row past CREDITS_ROWS gives the height of the whole text.
i32 Credits_RowOffset(i32 row) {
  i32 sum = 0;
  for (i32 r = 0; r < row && r < CREDITS_ROWS; ++r) sum += Loc_Get(LOC_CREDITS, r)[0] == '&' ? 7 : 32;
  return sum;
}

// A fresh press fires whatever the delay; a held button waits for 0. The delay is set to 5 and
// drops to 4 in the same frame, so holding fires on frames 0, 5, 10 and so on.
static void Credits_Fire(void) {
  const i32 fire = g_Input.fire && (!g_InputPrev.fire || g_CreditsFireDelay == 0);
  if (fire) {
    g_CreditsFireDelay = CREDITS_FIRE_DELAY;
    // With all 20 slots in flight no shot leaves and no sound plays, though the delay has started
    // again.
    for (CreditsShot& shot : g_CreditsShots) {
      if (shot.active) continue;
      shot = {1, g_CreditsShipX, k_ShotStart};
      Sfx_PlaySound(2, UI_SOUND_VOLUME);
      break;
    }
  }
  if (g_CreditsFireDelay > 0) g_CreditsFireDelay -= 1;
}

static void Credits_MoveShotsAndSparks(void) {
  for (CreditsShot& shot : g_CreditsShots) {
    if (!shot.active) continue;
    shot.y += 4.0f;
    // The shot is centred on its x, as the ship is.
    Sprite_CreateByDef(DEF_SHOT, static_cast<i32>(shot.x) - 4, static_cast<i32>(shot.y), 0.0f);
    // From 60 in steps of 4, a shot reaches 276 on its 54th move and frees its slot.
    if (shot.y > 272.0f) shot.active = 0;
  }
  for (i32 k = 0; k < CREDITS_SPARKS; ++k) {
    CreditsSpark& spark = g_CreditsSparks[k];
    if (spark.timer <= 0) continue;
    // The points are paid while the spark plays: a timer of 20 gives 20 frames of 5 points, which
    // makes the 100 for a letter.
    g_Score += CREDITS_SPARK_POINTS;
    spark.timer -= 1;
    const i32 id = Sprite_CreateByDef(DEF_SPARK + k % 4, static_cast<i32>(spark.x), static_cast<i32>(spark.y), 9.0f);
    Sprite_SetRotation(id, static_cast<float>(Random_Next() % 6282) * 0.001f);
    Sprite_SetAnimMode(id, SPRITE_ANIM_NONE);
    Sprite_SetFrame(id, static_cast<float>(CREDITS_SPARK_FRAMES - spark.timer));
  }
}

// Left and right keep separate speeds, and the ship moves by their difference. A released side
// loses 0.5 a frame, so from 8 it takes 16 frames to come to rest.
static void Credits_MoveShip(void) {
  const i32 left = g_Input.left || g_Input.lx < -k_StickEdge;
  const i32 right = g_Input.right || g_Input.lx > k_StickEdge;
  float& vl = g_CreditsSpeedLeft;
  float& vr = g_CreditsSpeedRight;
  if (left && g_CreditsShipX >= 1.0f) vl = vl + 0.5f > 8.0f ? 8.0f : vl + 0.5f;
  else vl = vl - 0.5f < 0.0f ? 0.0f : vl - 0.5f;
  if (right && g_CreditsShipX <= 463.0f) vr = vr + 0.5f > 8.0f ? 8.0f : vr + 0.5f;
  else vr = vr - 0.5f < 0.0f ? 0.0f : vr - 0.5f;
  if (g_CreditsShipX < 465.0f) g_CreditsShipX += vr;
  if (g_CreditsShipX >= 0.0f) g_CreditsShipX -= vl;
  // The edge is tested before the step, so the ship can end a little below 0, where the left speed
  // no longer moves it. Pushing right from there puts it at exactly 0 with no speed.
  if (right && g_CreditsShipX < 0.0f) {
    g_CreditsShipX = 0.0f;
    vr = 0.0f;
  }
}

// The bonus, once per profile; it is kept at once.
static void Credits_GiveBonus(void) {
  // This runs on each frame that shows the winning verdict, so it has to stop here once word,
  // medal and trophy are all in place.
  if (Profile_GetWord(PROFILE_WORD_BONUS_XP) == CREDITS_BONUS_XP && Medal_IsUnlocked(CREDITS_MEDAL) &&
      IsTrophyUnlocked(CREDITS_TROPHY))
    return;
  // Tested before the writes below, which would hide that anything was missing. A missing trophy
  // alone asks for no save.
  if (Profile_GetWord(PROFILE_WORD_BONUS_XP) != CREDITS_BONUS_XP || !Medal_IsUnlocked(CREDITS_MEDAL))
    g_SaveRequest = 1;
  Profile_SetWord(PROFILE_WORD_BONUS_XP, CREDITS_BONUS_XP);
  Medal_Unlock(CREDITS_MEDAL);
  Trophy_Unlock(CREDITS_TROPHY);
}

static void Credits_DrawRows(void) {
  i32 style = STYLE_HEADING;
  i32 sum = 0;
  i32 first = -1;
  for (i32 row = 0; row < CREDITS_ROWS; ++row) {
    const char* text = Loc_Get(LOC_CREDITS, row);
    const float y = static_cast<float>(sum) + g_CreditsScroll;
    // Added before any row is skipped, because marker rows and rows off the screen still take up
    // their height.
    sum += text[0] == '&' ? 7 : 32;
    const char marker = text[0];
    // A marker row draws nothing; it sets the style for the rows after it until the next marker.
    if (marker == '&' || marker == '*' || marker == '^') {
      style = marker == '&' ? STYLE_NAME : marker == '*' ? STYLE_HEADING : STYLE_NAME_SMALL;
      continue;
    }
    if (y < 48.0f || y > 219.0f) continue;
    if (first < 0) first = row;
    i32 rowStyle = style;
    if (row >= CREDITS_FIRST_NAME_ROW && row <= CREDITS_LAST_NAME_ROW)
      rowStyle = row >= CREDITS_FIRST_SMALL_ROW ? STYLE_NAME_SMALL : STYLE_NAME;
    // Rows fade out over the last 16 units at the top: y 56 gives 128. At 64 the formula would
    // reach 256 and no longer fit in eight bits.
    const u32 alpha = y < 64.0f ? static_cast<u32>((y - 48.0f) * 16.0f) : 0xFFu;
    if (marker == '!') {
      // The score is judged while this row is in the band, so the bonus is given as the verdict
      // passes and not when the target is reached.
      const i32 great = g_Score > CREDITS_TARGET;
      const char* verdict = great ? g_CreditsGreatScoreText : "TRY FOR A BETTER SCORE...";
      Text_DrawCentred(1, verdict, 0.0f, y + 50.0f, 1.0f, 0, alpha << 24 | (g_UiTextColour & 0xFFFFFFu));
      if (great) Credits_GiveBonus();
      continue;
    }
    if (rowStyle == STYLE_HEADING) {
      Text_DrawCentred(0, text, 0.0f, y + 50.0f, 1.0f, 0, (alpha << 24) + g_UiAccentColour);
    } else {
      float scale = rowStyle == STYLE_NAME_SMALL ? 0.6f : 1.0f;
      if (strlen(text) > CREDITS_LONG_ROW) scale = 0.5f;
      Text_DrawCentred(1, text, 0.0f, y + 50.0f, scale, 0, (alpha << 24) + 0xFFFFFFu);
    }
  }
  // The letters' hit state lives in the text queue's slots: when a row
  // scrolls off the top, the slots after it move down by its length.
  if (first != s_FirstRow && s_FirstRow >= 0 && first > s_FirstRow)
    g_Text.hitShift = static_cast<i32>(strlen(Loc_Get(LOC_CREDITS, s_FirstRow)));
  // With no row in the band this becomes -1, and the next frame then makes no shift.
  s_FirstRow = first;
}

static void Credits_Scroll(void) {
  g_CreditsScroll -= g_Input.boost ? 2.0f : 0.5f;
  if (g_CreditsScroll >= k_ScrollWrapBelow) return;
  // The score and the shot letters start over here, so the target has to be beaten within one
  // pass.
  g_CreditsScroll = k_ScrollWrapTo;
  g_Score = 0;
  Text_ClearGlyphHits();
  s_FirstRow = -1;
  if (Profile_GetWord(PROFILE_WORD_BONUS_XP) == CREDITS_BONUS_XP)
    snprintf(g_CreditsGreatScoreText, sizeof g_CreditsGreatScoreText, "%s", "GREAT SCORE!");
}

static void Credits_DrawStars(void) {
  const float factor = g_Input.boost ? 2.0f : 0.5f;
  for (StarRecord& s : g_StarRecords) {
    s.y -= static_cast<float>(s.speed) * factor * 0.5f;
    if ((!s.planet && s.y < -4.0f) || (s.planet && s.y < -260.0f)) {
      s.planet = 0;
      s.speed = Random_Next() % 8 + 1;
      s.x = static_cast<float>(Random_Next() % 480);
      // Adding a distance keeps the stars from lining up: one at -4.5 returns at 271.5 and stays
      // hidden until it rises above 250.
      s.y += 276.0f;
      s.kind = Random_Next() % 4;
      s.life = 200;
      if (Random_Next() % 400 == 1) {
        s.planet = Random_Next() % 4 + 1;
        s.y += 256.0f;
        s.speed = 1;
        s.colour = k_PlanetColours[Random_Next() % 7];
      }
    }
    if (s.planet) {
      const i32 id = Sprite_CreateByDef(DEF_PLANET + s.planet, static_cast<i32>(s.x), static_cast<i32>(s.y) - 128, 0.0f);
      Sprite_SetColour(id, s.colour);
    } else if (s.y > 10.0f && s.y < 250.0f) {
      const i32 id = Sprite_CreateByDef(DEF_STAR + s.kind, static_cast<i32>(s.x), static_cast<i32>(s.y), 3.0f);
      Sprite_SetColour(id, static_cast<u32>(s.speed) * 0x33FFFFFFu);
      Sprite_SetScale(id, 0.5f, 0.5f);
    }
  }
}

void Credits_Update(void) {
  if (g_GameState != GAME_CREDITS) {
    // Every visit starts from the top with the ship at rest in the middle.
    g_CreditsScroll = k_ScrollStart;
    g_CreditsShipX = 235.0f;
    g_CreditsSpeedLeft = 0.0f;
    g_CreditsSpeedRight = 0.0f;
    g_CreditsFireDelay = 0;
    s_FirstRow = -1;
    return;
  }
  Text_Clear();
  Sprite_ClearFrom(0);
  Button_FreeAll();
  Frontend_AddBackButton();
  Sprite_CreateByDef(DEF_SHIP, static_cast<i32>(g_CreditsShipX) - 16, static_cast<i32>(k_ShipTop), 5.0f);
  Sprite_SetPosF(Sprite_CreateByDef(7, 0, 0, 8.0f), 0.0f, 220.5f);
  Sprite_CreateByDef(6, 0, 0, 8.0f);
  const i32 id = Button_Update();
  g_PressedButtonId = id;

  Credits_Fire();
  Credits_MoveShotsAndSparks();
  Credits_MoveShip();
  Credits_DrawRows();
  Credits_Scroll();
  Credits_DrawStars();
  // Counts down the points still missing, from 0140000. The bonus needs more than the target, so
  // exactly 140000 still shows 0000000.
  if (g_Score <= CREDITS_TARGET) {
    char text[16];
    snprintf(text, sizeof text, "%07d", CREDITS_TARGET - g_Score);
    Text_DrawCentred(2, text, 0.0f, 30.0f, 1.0f, 1, 0xFFFFFFFFu);
  }
  Trace_SetField("score", g_Score);
  Trace_SetField("scroll", static_cast<i64>(g_CreditsScroll));

  if (id == CREDITS_ID_BACK) {
    g_Score = 0;
    g_GameState = GAME_MENU;
    Sfx_PlaySound(0, UI_SOUND_VOLUME);
    Frontend_EnterState();
  }
}
