// Space coconuts: rows of pick-ups and hazards fall from a level map onto
// the ship, which slides along the bottom catching the one and dodging the
// other. Six levels, each ended by its marker row; the best score is kept.
#include <cstdio>
#include <cstring>

#include "game/flightcomputer/flightcomputer.h"
#include "game/flightcomputer/minigame.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/savedata.h"
#include "source/os/common/assert.h"
#include "source/os/linux/file.h"
#include "source/os/linux/trace.h"

// Keeps its contents until a complete new map is copied in, so a failed load leaves the earlier
// one playable.
u8 g_CocoMapBuffer[COCO_MAP_BYTES] = {};
// A ring shared by the falling objects and the ship's exhaust.
CocoObject g_CocoObjects[COCO_OBJECTS] = {};
// Kept apart and never negative, so holding both directions inside the limits cancels out.
float g_CocoSpeedLeft = 0.0f, g_CocoSpeedRight = 0.0f;
i32 g_CocoRowTimer = 0;

enum {
  COCO_DEF_HAZARD = 333,
  COCO_DEF_GOLD = 341,
  COCO_DEF_GEM = 159,
  COCO_DEF_SHIP = 302,
  COCO_DEF_EXHAUST = 346,
  COCO_STARS = 40,
  COCO_SHIP_Y = 226,
  COCO_LINE_Y = 230,  // the ship's catching line
  COCO_X_MAX = 464,
  COCO_ID_SELECT = 8,
  COCO_ID_BACK = 1,
};

static const float k_StickEdge = 10.0f;
// Indexed by the map cell's value: 1 is a hazard, 2 gold and 3 a gem.
static const i32 k_CellSprites[5] = {-1, COCO_DEF_HAZARD, COCO_DEF_GOLD, COCO_DEF_GEM, -1};

// Returns -1 for null or short data without touching the buffer, and 0 once the map is copied.
i32 Coconuts_SetMap(const u8* data, u32 size) {
  if (!data || size < COCO_MAP_BYTES) return -1;
  memcpy(g_CocoMapBuffer, data, COCO_MAP_BYTES);  // a longer file is cut
  return 0;
}

i32 Coconuts_LoadMap(i32 level) {
  // Loading goes through this separate buffer, so the live map isn't overwritten until the length
  // has been checked.
  static u8 s_File[COCO_MAP_BYTES];
  char path[64];
  snprintf(path, sizeof path, "%s%d%s", "data\\cocomap", level, ".dat");
  u32 size = 0;
  const u32 got = File_ReadAll(path, s_File, sizeof s_File, &size, 0);
  if (!File_Exists(path)) return -1;  // missing: the previous map plays again
  // Uses the smaller of the bytes read and the reported size, so a partial read can't pass for a
  // full map.
  if (Coconuts_SetMap(s_File, got < size ? got : size) != 0) {
    // A short file would leave the tail of the previous map in the buffer.
    ENGINE_ASSERT(0, "%s holds %u bytes, not %d", path, size, COCO_MAP_BYTES);
    return -1;
  }
  return 0;
}

// Starts a round with the ship in the middle of its 0 to 464 range and the map position at 499.
// Score and level are left alone, so they carry over between levels.
static void Coconuts_ResetRound(void) {
  Sfx_PlaySound(9, UI_SOUND_VOLUME);
  g_ScratchX = 232.0f;
  g_ScratchY = 499.0f;
  g_MinigameTimer = 0;
  g_MinigameCounter = 0;
  for (CocoObject& o : g_CocoObjects) o.used = 0;
  g_ScreenPhase = 1;
}

static void Coconuts_Leave(i32 sound) {
  // Only mission select starts space coconuts, so it always returns there.
  g_FlightComputerLaunched = 0;
  MinigameExit(sound);
}

static void Coconuts_KeepBest(void) {
  // An equal score returns early. The end screens call this on each frame, and after the first
  // write the score equals the record, so only one save is asked for.
  if (g_MinigameScore <= Profile_GetWord(PROFILE_WORD_COCONUTS_BEST)) return;
  Profile_SetWord(PROFILE_WORD_COCONUTS_BEST, g_MinigameScore);
  g_SaveDirty = 1;
}

static void Coconuts_Intro(void) {
  Minigame_ClearScreen();
  Minigame_DrawLevelCaption(120.0f, 0xFFFFFFFFu);
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, -4, 8.0f);
  Text_DrawCentred(0, "SPACE COCONUTS!", 0.0f, 60.0f, 1.0f, 0, 0xFFFFCB26u);
  Minigame_AddSelectButton();
  Frontend_AddBackButton();
  const i32 id = Button_Update();
  if (id == COCO_ID_BACK) {
    Button_Reset(1);
    Coconuts_Leave(1);
    return;
  }
  // The intro runs on each frame, so the flag limits it to one load. It is set even when the load
  // fails, which avoids a retry per frame, and it comes before the select test so that a round
  // starts with its map in place.
  if (!g_MinigameFileLoaded) {
    Coconuts_LoadMap(g_MinigameLevel);
    g_MinigameFileLoaded = 1;
  }
  if (id == COCO_ID_SELECT) Coconuts_ResetRound();
}

static void Coconuts_Stars(void) {
  for (i32 i = 0; i < COCO_STARS; ++i) {
    StarRecord& s = g_StarRecords[i];
    s.y += static_cast<float>(s.speed);
    if (s.y > 276.0f) {
      s.speed = 1 + Random_Next() % 4;
      s.x = static_cast<float>(Random_Next() % 480);
      // Subtracting keeps the overshoot: a star at 279 restarts at 3, not at 0.
      s.y -= 276.0f;
      s.kind = Random_Next() % 7;
    }
    const i32 id = Sprite_CreateByDef(96 + s.kind, static_cast<i32>(s.x), static_cast<i32>(s.y), 0.0f);
    // The product raises the top byte, the alpha, with the speed: 1 gives 0x33FFFFFF and 4 gives
    // 0xCFFFFFFC, so faster stars are more solid. A speed of 5 would overflow and come out almost
    // transparent.
    Sprite_SetColour(id, static_cast<u32>(s.speed) * 0x33FFFFFFu);
  }
}

// Takes the next slot in turn, whether or not its object is still in use, so a full ring loses its
// oldest entry. The counter must stay within the ring, as the remainder ensures.
static void Coconuts_Spawn(i32 sprite, float x, float y) {
  CocoObject& o = g_CocoObjects[g_MinigameCounter];
  o = {1, x, y, sprite, 0.0f};
  g_MinigameCounter = (g_MinigameCounter + 1) % COCO_OBJECTS;
}

static void Coconuts_ReadRow(void) {
  g_CocoRowTimer += 1;
  // The count has to exceed COCO_ROW_FRAMES, so one row is read every COCO_ROW_FRAMES + 1 calls.
  if (g_CocoRowTimer <= COCO_ROW_FRAMES) return;
  g_CocoRowTimer = 0;
  // The map is read from its high rows down. The step comes before the read, so a round that
  // starts at 499 reads row 498 first; at 0 the same row is read again each time.
  if (g_ScratchY > 0.0f) g_ScratchY -= 1.0f;
  const i32 row = static_cast<i32>(g_ScratchY);
  const u8* cells = g_CocoMapBuffer + row * COCO_MAP_COLUMNS;
  // Columns are 24 apart from x -4, so column 10 spawns at 236. The marker starts the end
  // countdown and spawns nothing.
  for (i32 c = 0; c < COCO_MAP_COLUMNS; ++c) {
    if (cells[c] == COCO_MARKER) g_MinigameTimer = COCO_END_FRAMES;
    // Cells above the marker's value read as empty.
    else if (cells[c] > COCO_EMPTY && cells[c] < COCO_MARKER)
      Coconuts_Spawn(k_CellSprites[cells[c]], static_cast<float>(-4 + 24 * c), -32.0f);
  }
}

static void Coconuts_CountDown(void) {
  // Zero means no marker has been met, so the level-end steps run once, on the call that brings
  // the count down to zero.
  if (g_MinigameTimer <= 0) return;
  g_MinigameTimer -= 1;
  if (g_MinigameTimer > 0) return;
  Sfx_PlaySound(22, UI_SOUND_VOLUME);
  g_MinigameLevel += 1;
  g_ScreenPhase = 0;
  g_ScratchY = 499.0f;
  // Makes the intro load the map of the new level.
  g_MinigameFileLoaded = 0;
  // A level number within COCO_LEVELS goes back to the intro; past the last one the game moves on
  // to the medals and the winning screen.
  if (g_MinigameLevel <= COCO_LEVELS) return;
  Medal_Unlock(39);
  Medal_Unlock(118);
  g_SaveDirty = 1;
  Sfx_PlaySound(5, UI_SOUND_VOLUME);
  Sprite_ClearFrom(0);
  Text_Clear();
  g_ScreenPhase = 3;
}

// Moves, draws and tests each object in one pass. The ship counts as a single point, p on the
// catching line, tested against a box around the object.
static void Coconuts_Objects(void) {
  const i32 p = static_cast<i32>(g_ScratchX + 4.0f);
  const float line = static_cast<float>(COCO_LINE_Y);
  for (CocoObject& o : g_CocoObjects) {
    if (!o.used) continue;
    o.y += 4.0f;
    const i32 id = Sprite_CreateByDef(o.sprite, static_cast<i32>(o.x), static_cast<i32>(o.y), 5.0f);
    Minigame_SetFrame(id, o.frame);
    o.frame += 0.5f;
    if (o.frame > 19.0f) o.frame = 0.0f;
    if (o.y > 280.0f) o.used = 0;
    const float X = o.x, Y = o.y, fp = static_cast<float>(p);
    // An object at x 236 is met with p from 233 to 271 while its y lies between 200 and 228.
    // Falling 4 per call from -32, it is tested there six times.
    const i32 onLine = X - 4.0f < fp && fp < X + 36.0f && Y + 2.0f < line && line < Y + 30.0f;
    if (o.sprite == COCO_DEF_GOLD || o.sprite == COCO_DEF_GEM) {
      if (onLine) {
        o.used = 0;
        Sfx_PlaySound(1, UI_SOUND_VOLUME);
        g_MinigameScore += o.sprite == COCO_DEF_GOLD ? 1000 : 5000;
      } else if (X - 44.0f < fp && fp < X + 76.0f && Y - 26.0f < line && line < Y + 58.0f) {
        // A pick-up in the wider box is drawn towards the ship; hazards fall straight. The tests
        // use the position from before the pull. Above the line it drops 8 per call in all, while
        // below it the 6 upwards beats the fall of 4.
        if (X + 16.0f < fp) o.x += 4.0f;
        if (fp < X + 16.0f) o.x -= 4.0f;
        if (Y + 16.0f < line) o.y += 4.0f;
        if (Y + 16.0f > line) o.y -= 6.0f;
      }
    } else if (o.sprite == COCO_DEF_HAZARD && onLine) {
      Sfx_PlaySound(23, UI_SOUND_VOLUME);
      // Stops a level-end countdown that may be running and makes the losing screen load the first
      // map. The loop still finishes its pass over the other objects.
      g_ScreenPhase = 2;
      g_MinigameTimer = 0;
      g_MinigameFileLoaded = 0;
    }
  }
}

static void Coconuts_DrawScore(float x, float y, i32 centred, u32 colour) {
  char text[24];
  snprintf(text, sizeof text, "%07d", g_MinigameScore);
  if (centred) Text_DrawCentred(2, text, 0.0f, y, 1.0f, 0, colour);
  else Text_Draw(2, text, x, y, 1.0f, 0, colour);
}

// There is no gliding: a speed drops to zero as soon as its direction is released or its edge is
// reached.
static void Coconuts_Move(void) {
  const i32 left = g_Input.left || g_Input.lx < -k_StickEdge;
  const i32 right = g_Input.right || g_Input.lx > k_StickEdge;
  const float speed = g_Input.boost || g_Input.fire ? 12.0f : 6.0f;
  if (left && g_ScratchX > 0.0f) g_CocoSpeedLeft = speed;
  else if (g_CocoSpeedLeft > 0.0f) g_CocoSpeedLeft = 0.0f;
  if (right && g_ScratchX < static_cast<float>(COCO_X_MAX)) g_CocoSpeedRight = speed;
  else if (g_CocoSpeedRight > 0.0f) g_CocoSpeedRight = 0.0f;
  // A step may carry the ship past the left edge, for instance from 1 to -5. The next move to the
  // right first puts it back at 0 and only then, a call later, moves it.
  if (right && g_ScratchX < 0.0f) {
    g_ScratchX = 0.0f;
    g_CocoSpeedRight = 0.0f;
  }
  if (g_CocoSpeedLeft < 0.0f) g_CocoSpeedLeft = 0.0f;
  if (g_CocoSpeedRight < 0.0f) g_CocoSpeedRight = 0.0f;
  // The limit is tested before the step, so the ship can end slightly beyond it: 463 plus 12 gives
  // 475.
  if (g_ScratchX <= static_cast<float>(COCO_X_MAX)) g_ScratchX += g_CocoSpeedRight;
  if (g_ScratchX >= 0.0f) g_ScratchX -= g_CocoSpeedLeft;
}

static void Coconuts_Play(void) {
  // Must come before the clearing, so that a paused frame changes neither the picture nor the game
  // state.
  if (MinigamePause_Update()) return;
  g_MinigamePlayFrames += 1;
  Sprite_ClearFrom(0);
  Text_Clear();
  Coconuts_Stars();
  Coconuts_ReadRow();
  Coconuts_CountDown();
  // Runs after the row is read, so new objects already move on this call, and before the ship
  // moves, so hits use its position from the previous call.
  Coconuts_Objects();
  Coconuts_DrawScore(400.0f, 30.0f, 0, 0xFFFFFFFFu);
  Coconuts_Move();
  Sprite_CreateByDef(COCO_DEF_SHIP, static_cast<i32>(g_ScratchX), COCO_SHIP_Y, 9.0f);
  // One piece per call, drawn from the next call on. It falls from 236 and is freed at 284, so
  // about 12 of the ring's slots are exhaust during play.
  Coconuts_Spawn(COCO_DEF_EXHAUST, g_ScratchX, 236.0f);
}

static void Coconuts_Lost(void) {
  Minigame_ClearScreen();
  Coconuts_DrawScore(0.0f, 60.0f, 1, 0xFFFFCB26u);
  Text_DrawCentred(0, "TRY FOR A BETTER SCORE...", 0.0f, 120.0f, 1.0f, 0, 0xFFFFFFFFu);
  char reached[48];
  snprintf(reached, sizeof reached, "%s %d", "REACHED LEVEL", g_MinigameLevel);
  Text_DrawCentred(2, reached, 0.0f, 180.0f, 1.0f, 0, 0xFFFFCB26u);
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, 56, 8.0f);
  Minigame_AddSelectButton();
  Frontend_AddBackButton();
  // The record is checked before a restart can set the score back to zero.
  Coconuts_KeepBest();
  const i32 id = Button_Update();
  if (id == COCO_ID_BACK) {
    Coconuts_Leave(1);
    return;
  }
  if (!g_MinigameFileLoaded) {
    Coconuts_LoadMap(1);
    g_MinigameFileLoaded = 1;
  }
  if (id == COCO_ID_SELECT) {
    // The round reset keeps score and level, so a new game sets both itself afterwards.
    Coconuts_ResetRound();
    g_MinigameScore = 0;
    g_MinigameLevel = 1;
  }
}

static void Coconuts_Won(void) {
  // On the winning path the score reaches the profile only here; nothing stores it between levels.
  Coconuts_KeepBest();
  Medal_Unlock(39);
  Medal_Unlock(118);
  Minigame_ClearScreen();
  Minigame_DrawMedal(70.0f, 134.0f);
  Text_DrawCentred(0, "CONGRATULATIONS!", 0.0f, 35.0f, 1.0f, 0, 0xFFFFFFFFu);
  Text_DrawCentred(0, "MISSION CLEARED", 0.0f, 160.0f, 1.0f, 0, 0xFFFFFFFFu);
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, -29, 8.0f);
  Minigame_AddButton(COCO_ID_SELECT, 240, 257, "CONFIRM");
  if (Button_Update() == COCO_ID_SELECT) Coconuts_Leave(0);
}

// The objects of the trace: "kind:x:y" of every used one but the exhaust.
static void Coconuts_TraceObjects(void) {
  static char s_Text[COCO_OBJECTS * 16 + 1];
  u32 n = 0;
  for (const CocoObject& o : g_CocoObjects) {
    if (!o.used || o.sprite == COCO_DEF_EXHAUST) continue;
    const char kind = o.sprite == COCO_DEF_HAZARD ? 'X' : o.sprite == COCO_DEF_GOLD ? 'o' : 'O';
    n += static_cast<u32>(snprintf(s_Text + n, sizeof s_Text - n, "%s%c:%d:%d", n ? "," : "", kind,
                                   static_cast<i32>(o.x), static_cast<i32>(o.y)));
    // snprintf returns the length it wanted, so n can pass the end of the buffer. Stopping here
    // keeps the remaining size from wrapping round to a huge value.
    if (n >= sizeof s_Text) break;
  }
  s_Text[n < sizeof s_Text ? n : sizeof s_Text - 1] = 0;
  Trace_SetText("objects", n ? s_Text : "-");
}

// Runs the phase's screen: 0 intro, 1 play, 2 lost, 3 won. The trace comes after it, so it records
// the values this step left behind, including a phase just changed.
void Coconuts_Update(void) {
  if (g_GameState != GAME_COCONUTS) return;
  switch (g_ScreenPhase) {
    case 0: Coconuts_Intro(); break;
    case 1: Coconuts_Play(); break;
    case 2: Coconuts_Lost(); break;
    case 3: Coconuts_Won(); break;
    default: break;
  }
  Minigame_Trace();
  Trace_SetField("px", static_cast<i64>(g_ScratchX));
  Trace_SetField("row", static_cast<i64>(g_ScratchY));
  Trace_SetField("endcount", g_MinigameTimer);
  Trace_SetField("best", Profile_GetWord(PROFILE_WORD_COCONUTS_BEST));
  if (Trace_WantsObjects()) Coconuts_TraceObjects();
}
