// The zone-complete screen, its exits, and the challenge zone's results.
#include <cstdio>

#include "game/flightcomputer/effects.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/credits.h"
#include "game/frontend/game.h"
#include "game/frontend/highscores.h"
#include "game/frontend/menus.h"
#include "game/frontend/savedata.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/briefing.h"
#include "game/zone/results.h"
#include "game/zone/zone.h"
#include "game/zone/zonetable.h"

namespace {

constexpr u32 k_White = 0xFFFFFFFFu;
constexpr i32 k_ChallengeZone = 70;
// Frames counted between a button press and Exit, during which the screen is still drawn.
constexpr i32 k_ExitFrames = 20;

// Entry 0 is the word that leads into the line; 1 to 3 are indexed directly by the rescue tier.
const char* const k_StripeTexts[4] = {"WITH", "ONE STRIPE", "TWO STRIPES", "THREE STRIPES"};

const char* Ui(i32 row) { return Loc_Get(LOC_ZONE_INTERFACE, row); }

void ClearScreen(void) {
  Text_Clear();
  Sprite_ClearFrom(0);
  Sprite_StopFade();
  Button_FreeAll();
}

void ShowPicture(i32 picture) {
  Screen_Load(picture);
  Sprite_Create(1.0f, 0, 0, 0, 0, 0, k_White, 0.0f);
}

void AddTextButton(i32 imageA, i32 imageB, i32 x, i32 y, i32 id, const char* label) {
  Button_AddTextButton(imageA, imageB, x, y, 0, 0, id, 0, label, 1.0f, 0xFF000000u);
}

// What every way off the screen resets before the zone is left.
void LeaveCommon(void) {
  Button_FreeAll();
  Prim_ClearBatches();
  g_RenderKeepFrame = 0;
  g_Prim.defaultStripColour = 0x00FFFFFFu;
  Text_Clear();
  Sprite_ClearFrom(0);
  // Stops Zone_UpdateDeath from running this screen again.
  g_ZoneCompleteCountdown = 0;
  // Tells Zone_StepFrame to leave the zone in its next frame, where the replay and lock flags
  // decide which result it returns.
  g_WarpGridState = 2;
}

i32 SumGains(void) { return g_ResultScoreXpGain + g_ResultRescueXpGain + g_ResultTimeXpGain; }

// Looks at this run alone: its three XP parts must add up to the full amount and all 3 lives must
// be left. Perfect runs from earlier are found through the profile word instead.
bool RunWasPerfect(void) {
  return g_ResultRunScoreXp + g_ResultRunRescueXp + g_ResultRunTimeXp == RESULTS_PERFECT_XP && g_Lives == 3;
}

void DrawMedalLines(void) {
  char text[96];
  snprintf(text, sizeof text, "%s ", g_MedalAlreadyHeld ? "YOU ALREADY HAVE A" : "YOU HAVE BEEN AWARDED A");
  // Text_Draw returns where the text ended, and the next piece starts at that x. That lets one
  // line mix two colours whatever the length of its words.
  float x = Text_Draw(2, text, 190, 90, 1.0f, 0, g_ResultValueColour);
  // Held to 1 to 3 so that the label row stays within 39 to 41: tier 2 gives row 40, and a tier of
  // 0 is shown as tier 1.
  const i32 tier = g_ResultBestTimeTier < 1 ? 1 : g_ResultBestTimeTier > 3 ? 3 : g_ResultBestTimeTier;
  Text_Draw(2, Ui(38 + tier), x, 90, 1.0f, 0, g_ResultLabelColour);

  x = Text_Draw(2, k_StripeTexts[0], 190, 110, 1.0f, 0, g_ResultValueColour);
  const i32 gains = SumGains();
  auto stripes = [](i32 t) { return k_StripeTexts[t < 0 || t > 3 ? 0 : t]; };
  // A run that gained nothing shows the rescue tier held before it and no XP. With a gain the line
  // shows the best tier and the amount.
  if (gains < 1) {
    snprintf(text, sizeof text, " %s ", stripes(g_ResultOldRescueTier));
    Text_Draw(2, text, x, 110, 1.0f, 0, g_ResultLabelColour);
    return;
  }
  snprintf(text, sizeof text, " %s ", stripes(g_ResultBestRescueTier));
  x = Text_Draw(2, text, x, 110, 1.0f, 0, g_ResultLabelColour);
  x = Text_Draw(2, "AND", x + 3, 110, 1.0f, 0, g_ResultValueColour);
  snprintf(text, sizeof text, " %d XP", gains);
  Text_Draw(2, text, x, 110, 1.0f, 0, g_ResultLabelColour);
}

void DrawTable(i32 zone) {
  char text[48];
  // While a new zone is being announced the rows at y 140 and 160 are left out, because the
  // message is drawn at y 149 between them.
  const bool unlocking = g_NewZoneUnlocked != 0;
  if (!unlocking) {
    Text_Draw(2, Ui(20), 190, 140, 1.0f, 0, g_ResultLabelColour);
    Text_Draw(2, Ui(21), 190, 160, 1.0f, 0, g_ResultLabelColour);
    snprintf(text, sizeof text, "%d/%d", g_Survivors + g_Engineers, ZoneTable_Get(zone, 7));
    Text_Draw(2, text, 300, 140, 1.0f, 0, g_ResultValueColour);
    Text_DrawTime(2, g_ZoneTimer / 60, 300, 160, 1.0f, 0, g_ResultValueColour);
  }
  Text_Draw(2, Ui(22), 190, 180, 1.0f, 0, g_ResultLabelColour);
  Text_Draw(2, Ui(23), 190, 200, 1.0f, 0, g_ResultLabelColour);
  snprintf(text, sizeof text, "%d", g_Score);
  Text_Draw(2, text, 300, 180, 1.0f, 0, g_ResultValueColour);
  // XP held before this run plus what it added: 90 before and a gain of 25 reads 115/150.
  snprintf(text, sizeof text, "%d/150", g_ResultPrevZoneXp + SumGains());
  Text_Draw(2, text, 300, 200, 1.0f, 0, g_ResultValueColour);
  // Each gain is drawn at the height of the row it belongs to. The flag marks the one whose row is
  // also shown during an unlock.
  const struct {
    i32 gain, y;
    bool always;
  } gainRows[3] = {{g_ResultRescueXpGain, 140, false}, {g_ResultTimeXpGain, 160, false}, {g_ResultScoreXpGain, 180, true}};
  for (const auto& g : gainRows) {
    // A row without a gain shows nothing rather than +0XP.
    if (g.gain <= 0 || (!g.always && unlocking)) continue;
    snprintf(text, sizeof text, "+%dXP", g.gain);
    Text_Draw(2, text, 361, (float)g.y, 1.0f, 0, g_ResultLabelColour);
  }
}

// Held map, boost and drop_teleport together show the efficiency rating.
bool EfficiencyHeld(void) { return g_Input.map && g_Input.boost && g_Input.drop_teleport; }

void DrawEfficiency(void) {
  ClearScreen();
  char text[96];
  Text_Draw(0, "Secret efficiency rating", 50, 50, 1.0f, 0, k_White);
  // The fraction is dropped before the factor is applied, so 12.9 is shown as 12 (120).
  const i32 steering = (i32)g_SteeringAmount;
  snprintf(text, sizeof text, "Joypad use %d (%d)", steering, steering * 10);
  Text_Draw(0, text, 50, 100, 1.0f, 0, 0xFFFFCB26u);
  snprintf(text, sizeof text, "Bullets fired %d (%d)", g_ZoneShotsFired, g_ZoneShotsFired * 100);
  Text_Draw(0, text, 50, 135, 1.0f, 0, 0xFFFFCB26u);
  snprintf(text, sizeof text, "Bombs fired %d (%d)", g_ZoneBombsThrown, g_ZoneBombsThrown * 40);
  Text_Draw(0, text, 50, 170, 1.0f, 0, 0xFFFFCB26u);
  const i64 total = ((i64)(g_ZoneBombsThrown + 2 * (i64)g_ZoneShotsFired) * 5 + steering) * 10;
  snprintf(text, sizeof text, "Total %lld", (long long)total);
  Text_Draw(0, text, 50, 205, 1.0f, 0, 0xFFFFCB26u);
}

// Ends the screen once the countdown has run out. It only sets flags; the zone is really left when
// Zone_StepFrame reads them in the next frame.
void Exit(i32 zone) {
  g_SelectedZone = g_ReplayRequested ? zone : zone + 1;
  // Only going on from zone 50 leads to the ending; replaying it or asking for the zone select
  // does not.
  const bool toEnding = zone == 50 && !g_ReplayRequested && !g_ZoneSelectRequested;
  LeaveCommon();
  // 1 means the button was pressed, 2 that the exit countdown is over. Zone_StepFrame answers only
  // to 2.
  if (g_ZoneSelectRequested == 1) g_ZoneSelectRequested = 2;
  // When both zones name the same music it plays on. A replay compares the zone with itself and so
  // keeps it as well.
  if (ZoneTable_Get(zone, 8) == ZoneTable_Get(g_SelectedZone, 8)) g_KeepMusic = 1;
  if (toEnding) {
    g_KeepMusic = 1;
    g_EndingStep = 0;
    // Zone_UpdateDeath tests this first and returns the last-zone result before the warp state set
    // by LeaveCommon is looked at.
    g_EndingRequested = 255;
  }
  Medal_Evaluate(0);
}

}  // namespace

// Runs each frame and builds the whole screen anew: clear, add the buttons, show the picture, read
// the buttons, draw the text. It returns 0 throughout, since leaving goes through the flags that
// Exit sets.
i32 ZoneComplete_Update(void) {
  g_ResultLabelColour = g_UiTextColour;
  g_ResultValueColour = k_White;
  // Nothing is cleared or drawn while the high scores are open, so they keep the screen to
  // themselves.
  if (g_HighScoresOpen) return 0;
  const i32 z = g_CurrentZone;
  if (z == k_ChallengeZone) {
    Results_UpdateChallenge();
    return 0;
  }
  ClearScreen();
  const bool unlocking = g_NewZoneUnlocked != 0;
  // During an unlock the continue button has an id of its own, so pressing it closes the
  // announcement and does not start the exit.
  if (unlocking) {
    AddTextButton(39, 38, 408, 257, RESULTS_ID_UNLOCK_CONTINUE, Ui(36));
  } else {
    AddTextButton(39, 38, 408, 257, RESULTS_ID_CONTINUE, Ui(36));
    if (Loc_GetLanguage() == LOC_LANG_FRENCH) AddTextButton(27, 26, 98, 257, RESULTS_ID_REPLAY, Ui(37));
    else AddTextButton(39, 38, 68, 257, RESULTS_ID_REPLAY, Ui(37));
    if (z >= 1) AddTextButton(39, 38, 408, 21, RESULTS_ID_HIGH_SCORES, Loc_Get(LOC_BUTTONS, 6));
    AddTextButton(39, 38, 68, 21, RESULTS_ID_ZONE_SELECT, Ui(10));
  }
  ShowPicture(RESULTS_PICTURE);
  // Has to follow the buttons being added, since they were freed at the top of this frame. The id
  // is acted on further down, after the text.
  const i32 id = Button_Update();
  // Three sprites for each time tier, one per rescue tier: time 2 with rescue 3 gives 49 + 3 + 2 =
  // 54. Tiers 1 to 3 cover 49 to 57.
  if (g_ResultBestRescueTier > 0)
    Sprite_CreateByDef(49 + 3 * (g_ResultBestTimeTier - 1) + (g_ResultBestRescueTier - 1), 10, 50, 7.0f);
  // The colours get a top byte of 0x33 instead of 0xFF, so the results are faint behind the
  // announcement, which is drawn in full white.
  if (unlocking) {
    g_ResultLabelColour = g_UiAccentColour + 0x33000000u;
    g_ResultValueColour = 0x33FFFFFFu;
    Sprite_CreateByDef(8, 0, 86, 7.0f);
  }
  char text[96];
  if (g_FinalZoneCompleted) snprintf(text, sizeof text, "TARVENIX COMPLETE!");
  else snprintf(text, sizeof text, "%s %d %s", Ui(18), z, "COMPLETE!");
  Text_Draw(0, text, 190, 64, 1.0f, 0, g_ResultValueColour);
  if (Profile_GetSlotWord(z, ZONE_WORD_PERFECT) == 1 || RunWasPerfect()) {
    const char* perfect = Ui(38);
    // Centred on x 93 by taking off half the measured width, then cut to a whole pixel: a width of
    // 101 gives 42.
    Text_Draw(0, perfect, (float)(i32)(93.0f - Text_Width(0, perfect, 0, 0, 1.0f) / 2.0f), 210, 1.0f, 0,
              g_ResultValueColour);
  }
  DrawMedalLines();
  if (z > 0) Progress_ComputeOnlineScore(z, 1, 1, unlocking ? 1 : 0);
  DrawTable(z);
  // A press only starts the countdown, and another press while it runs sets it back to 20. The
  // high scores open at once and skip the rest of the frame.
  switch (id) {
    case RESULTS_ID_HIGH_SCORES:
      Sfx_PlaySound(0, 70);
      HighScores_Open(z, 1);
      return 0;
    case RESULTS_ID_CONTINUE: g_CompleteExitCountdown = k_ExitFrames; break;
    case RESULTS_ID_REPLAY:
      g_ReplayRequested = 1;
      g_CompleteExitCountdown = k_ExitFrames;
      break;
    case RESULTS_ID_ZONE_SELECT:
      g_ZoneSelectRequested = 1;
      g_CompleteExitCountdown = k_ExitFrames;
      break;
    default: break;
  }
  // An exit or request in progress is dropped, so the screen cannot be left before the
  // announcement is closed. The usual buttons return in the frame after that.
  if (unlocking) {
    g_CompleteExitCountdown = 0;
    g_ReplayRequested = 0;
    g_ZoneSelectRequested = 0;
    Text_DrawCentred(0, g_FinalZoneCompleted ? Ui(43) : Ui(42), 0, 149, 1.0f, 0, k_White);
    if ((g_Input.fire && !g_InputPrev.fire) || id == RESULTS_ID_UNLOCK_CONTINUE) g_NewZoneUnlocked = 0;
  }
  snprintf(text, sizeof text, "%s %d", Ui(18), z);
  Text_Draw(2, text, 191, 32, 1.0f, 0, g_ResultLabelColour);
  Briefing_DrawActivityIcons(z, 0);
  // The frame of the press counts too: 20 becomes 19 at once, and Exit runs 19 frames later.
  if (g_CompleteExitCountdown > 0 && --g_CompleteExitCountdown == 0) Exit(z);
  // Comes last because it clears all that was drawn this frame. The results are back in the first
  // frame the buttons are let go.
  if (EfficiencyHeld()) DrawEfficiency();
  return 0;
}

// Takes the place of the usual results for zone 70 and is rebuilt each frame in the same way. The
// run is set against three fixed rows, and time, score and survivors each earn a medal of their
// own.
void Results_UpdateChallenge(void) {
  const i32 z = k_ChallengeZone;
  Text_Clear();
  Sprite_ClearFrom(0);
  Sprite_StopFade();
  ShowPicture(49);
  Button_FreeAll();
  const i32 seconds = g_ZoneTimer / 60;
  struct Row {
    i32 y;
    u32 colour;
    i32 timeField;
    const char* score;
    const char* survivors;
  };
  // These scores and survivor counts are text for display only. The medal tests further down
  // repeat them as numbers, so change both together.
  static const Row k_Rows[3] = {
      {30, 0xFF44FFFFu, 6, "120600", "139/139"},
      {60, 0xFF999999u, 4, "118450", "137/139"},
      {90, 0xFF4499FFu, 2, "110000", "135/139"},
  };
  for (const Row& r : k_Rows) {
    // Shown one second above the table value. The medal test is below that same figure: a table
    // value of 90 shows 91 seconds, and a run of 90 earns the medal while 91 does not.
    Text_DrawTime(0, ZoneTable_Get(z, r.timeField) + 1, 20, (float)r.y, 1.0f, 0, r.colour);
    Text_DrawCentred(0, r.score, 0, (float)r.y, 1.0f, 0, r.colour);
    Text_DrawRight(0, r.survivors, 460, (float)r.y, 1.0f, 0, r.colour);
  }
  char text[32];
  Text_DrawTime(0, seconds, 20, 140, 1.0f, 0, k_White);
  snprintf(text, sizeof text, "%d", g_Score);
  Text_DrawCentred(0, text, 0, 140, 1.0f, 0, k_White);
  snprintf(text, sizeof text, "%d/139", g_Survivors);
  Text_DrawRight(0, text, 460, 140, 1.0f, 0, k_White);
  // The best medal is tested first, since a gold result passes the lower tests too; -1 means no
  // medal and no sprite.
  auto medal = [](bool gold, bool silver, bool bronze) { return gold ? 57 : silver ? 54 : bronze ? 51 : -1; };
  const i32 icons[3][2] = {
      {medal(g_Score >= 120600, g_Score >= 118450, g_Score >= 110000), 198},
      {medal(g_Survivors >= 139, g_Survivors >= 137, g_Survivors >= 135), 378},
      {medal(seconds < ZoneTable_Get(z, 6) + 1, seconds < ZoneTable_Get(z, 4) + 1, seconds < ZoneTable_Get(z, 2) + 1),
       22},
  };
  for (const auto& icon : icons) {
    if (icon[0] < 0) continue;
    const i32 s = Sprite_CreateByDef(icon[0], icon[1], 160, 9.0f);
    Sprite_SetScale(s, 0.5f, 0.5f);
  }
  AddTextButton(39, 38, 408, 257, RESULTS_ID_RESTART, Loc_Get(LOC_ZONE_INTERFACE, 9));
  Button_AddDir(24, 23, 35, 257, 0, 0, RESULTS_ID_BACK, BUTTON_TOUCH_ONLY);
  const i32 id = Button_Update();
  // Goes straight to the front end without LeaveCommon, so the complete countdown has to be
  // cleared here or this screen would run again. The state is set before Frontend_EnterState is
  // called.
  if (id == RESULTS_ID_BACK) {
    g_SaveDirty = 1;
    g_GameState = GAME_OS;
    Music_Request(-1);
    g_MissionJustCleared = 0;
    g_ZoneCompleteCountdown = 0;
    g_BackdropTime = 10000;
    Frontend_EnterState();
    g_SelectedZone = 0;
  } else if (id == RESULTS_ID_RESTART) {
    g_SaveDirty = 1;
    g_SelectedZone = z;
    // With the warp state that LeaveCommon sets, this makes the next Zone_StepFrame return the
    // replay result.
    g_ReplayRequested = 1;
    LeaveCommon();
  }
}
