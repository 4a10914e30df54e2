// The game-over screen: built once when the state is entered, then only its
// two buttons run.
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/zone/zone.h"
#include "game/zone/zonetable.h"

// Builds the screen shown after a failed mission and runs its buttons. The build wipes text,
// sprites and buttons, then lays out the pictures, the reason for the failure taken from the last
// zone result and, for one zone only, a table of target figures. The update polls the buttons and
// either reports a replay through its return value or changes the state itself.
enum { MEDAL_TARGET_ZONE = 70 };

static void GameOver_MedalTargets(void) {
  static const u32 k_Colours[3] = {0xFF44FFFFu, 0xFF999999u, 0xFF4499FFu};
  static const char* const k_Scores[3] = {"110000", "118450", "120600"};
  // Hardest row first, as the challenge's results screen shows them.
  static const char* const k_Rescues[3] = {"139/139", "137/139", "135/139"};
  // Row i reads zone-table field 2 + 2 * i, so the rows take fields 2, 4 and 6, at y 130, 160 and
  // 190.
  for (i32 i = 0; i < 3; ++i) {
    const float y = 130.0f + 30.0f * static_cast<float>(i);
    Text_DrawTime(2, ZoneTable_Get(MEDAL_TARGET_ZONE, 2 + 2 * i) + 1, 20.0f, y, 1.0f, 0, k_Colours[i]);
    Text_DrawCentred(2, k_Scores[i], 0.0f, y, 1.0f, 0, k_Colours[i]);
    Text_DrawRight(2, k_Rescues[i], 460.0f, y, 1.0f, 0, k_Colours[i]);
  }
}

void GameOver_Build(void) {
  Text_Clear();
  Sprite_ClearFrom(0);
  Button_FreeAll();
  Button_AddText(39, 38, 408, 257, 0, 0, GAMEOVER_ID_REPLAY, 0, "REPLAY", 1.0f, 0xFF000000u, 0, 9);
  Button_AddDir(24, 23, 34, 257, 0, 0, GAMEOVER_ID_BACK, 5);
  Sprite_SetPosF(Sprite_CreateByDef(7, 0, 0, 8.0f), 0.0f, 220.5f);
  if (g_CurrentZone == MEDAL_TARGET_ZONE) GameOver_MedalTargets();
  Sprite_CreateByDef(8, 0, 29, 8.0f);
  Sprite_CreateByDef(6, 0, 0, 8.0f);
  // Stays null for other results, and then no reason line is drawn.
  const char* reason = nullptr;
  if (g_LastZoneResult == ZONE_RESULT_OUT_OF_TIME) reason = "OUT OF TIME!";
  else if (g_LastZoneResult == ZONE_RESULT_TOO_FEW_RESCUED) reason = "RESCUE MORE SURVIVORS";
  else if (g_LastZoneResult == ZONE_RESULT_SCORE_MISSED) reason = "DESTROY MORE ENEMIES";
  if (reason) Text_DrawCentred(2, reason, 0.0f, 170.0f, 1.0f, 0, 0xFFFFCB26u);
  Text_DrawCentred(0, "MISSION FAILED", 0.0f, 92.0f, 1.0f, 0, 0xFFFFFFFFu);
  g_MissionFailed = 0;
}

i32 GameOver_Update(void) {
  if (g_GameState != GAME_OVER) return 0;
  const i32 id = Button_Update();
  if (id == GAMEOVER_ID_REPLAY) {
    Sfx_PlaySound(0, UI_SOUND_VOLUME);
    // The state is left alone here; the code 16 hands the replay to the caller.
    return 16;
  }
  if (id == GAMEOVER_ID_BACK) {
    Sfx_PlaySound(0, UI_SOUND_VOLUME);
    // Zone 50 leads to the main menu, zone 51 to the missions screen.
    g_GameState = g_CurrentZone < BONUS_ZONE_FIRST ? GAME_MENU : GAME_MISSIONS;
    Frontend_EnterState();
    return 1;
  }
  return 0;
}
