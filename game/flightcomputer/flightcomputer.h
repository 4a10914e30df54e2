// The flight computer (game state 39): a fake operating system whose shell
// dispatches on a page number kept in g_ScreenPhase. Page 0 (every value
// below 18) is the desktop; the other pages are the concept-art gallery
// (18..29), the medal grid (39) and detail (40), the hostiles viewer
// (41..52), the calculator (54), mines (55), comms (60), the clock (61), the
// art gallery (62..89), statistics (90) and the pre-flight diary (91).
// Like every screen it frees and rebuilds its sprites, buttons and texts
// each frame.
#pragma once
#include "source/os/common/types.h"

struct LocalTime;

enum {
  FC_WIDGETS = 200,
  FC_WIDGET_LAST = 199,  // the count never passes it; later widgets overwrite it
  FC_STATE = 39,
  FC_PAGE_DESKTOP = 0,
  FC_PAGE_DESKTOP_END = 18,  // pages below count as the desktop
  FC_PAGE_CONCEPT_FIRST = 18,
  FC_PAGE_CONCEPT_LAST = 29,
  FC_PAGE_CONCEPT_END = 38,  // the concept handler's range
  FC_PAGE_MEDAL_GRID = 39,
  FC_PAGE_MEDAL_DETAIL = 40,
  FC_PAGE_HOSTILES_FIRST = 41,
  FC_PAGE_HOSTILES_LAST = 52,
  FC_PAGE_CALCULATOR = 54,
  FC_PAGE_MINES = 55,
  FC_PAGE_COMMS = 60,
  FC_PAGE_CLOCK = 61,
  FC_PAGE_GALLERY_FIRST = 62,
  FC_PAGE_GALLERY_LAST = 83,  // the last picture ("cs21")
  FC_PAGE_GALLERY_END = 89,
  FC_PAGE_STATS = 90,
  FC_PAGE_DIARY = 91,
  FC_UI_VOLUME = 70,
  FC_TOGGLE_VOLUME = 120,  // hidden toggles chime at this volume
  FC_ICON_HOLD_FRAMES = 600,
  FC_CLOCK_CONTROL_FRAMES = 300,
  FC_HIDDEN_HOLD_FRAMES = 300,
  MEDAL_GRID_TOP = 100,
  MEDAL_GRID_BOTTOM = -1756,
  MEDAL_LAST = 146,
  HOSTILES = 12,
  DIARY_ENTRIES = 202,
  DIARY_SLOT = 160,
  DIARY_LAST = 201,
  STATS_ROWS = 27,
  COMMS_MAILS = 6,
  COMMS_DIARY_ROW = 6,
  MINE_CELLS = 100,
  MINE_COLUMNS = 10,
  MINE_MAX = 20,
  MINE_TRIES = 60,
  MINE_HISTORY = 4,
  CALC_KEYS = 16,
  CALC_LIMIT = 99999999,
  CALC_DIGIT_LIMIT = 10000000,
};

// Button ids of the desktop.
enum {
  FC_ID_BACK = 1,
  FC_ID_MISSIONS = 9,
  FC_ID_CONCEPT = 76,
  FC_ID_HOSTILES = 77,
  FC_ID_MINES = 78,
  FC_ID_PROGRESS = 79,
  FC_ID_INVADERS = 81,
  FC_ID_MEMORY = 82,
  FC_ID_CALC = 83,
  FC_ID_BOMBS = 84,
  FC_ID_COMMS = 85,
  FC_ID_ART = 86,
  FC_ID_TITLE = 87,
  FC_ID_CLOCK = 88,
  FC_ID_MUSIC = 89,
  FC_ID_CHEATS = 94,
  FC_ID_BEYOND = 98,
};

// Page button ids.
enum {
  FC_ID_LEFT = 2,
  FC_ID_RIGHT = 3,
  FC_ID_UP = 16,
  FC_ID_DOWN = 17,
  FC_ID_GRID_CELL = 100,  // 100..109: the visible grid cells
  CLOCK_ID_SAVE = 8,
  CLOCK_ID_HOUR_UP = 16,
  CLOCK_ID_HOUR_DOWN = 17,
  CLOCK_ID_BELL = 100,
  CLOCK_ID_SETTING = 101,
  CLOCK_ID_MINUTE_UP = 102,
  CLOCK_ID_MINUTE_DOWN = 103,
  COMMS_ID_ROW = 39,  // 39 + row
  COMMS_ID_DIARY = 58,
  CALC_ID_BACK = 73,
  CALC_ID_CLEAR = 11,
  CALC_ID_EQUALS = 12,
  CALC_ID_MULTIPLY = 13,
  CALC_ID_DIVIDE = 14,
  CALC_ID_ADD = 15,
  CALC_ID_SUBTRACT = 16,
  MINES_ID_BACK = 201,
  MINES_ID_TOP_RIGHT = 204,
  MINES_ID_RESET_BUTTON = 207,
  MINES_ID_MODE = 215,
  MINES_ID_RESET = 217,
};

enum CalcOp { CALC_OP_NONE = 0, CALC_OP_ADD = 1, CALC_OP_SUBTRACT = 2, CALC_OP_DIVIDE = 3, CALC_OP_MULTIPLY = 4 };
enum MineCellState { MINE_HIDDEN = 0, MINE_SHOWN = 1, MINE_FLAGGED = 2, MINE_REVEALED = 3 };  // 3 + neighbours
enum MineResult { MINES_PLAYING = 0, MINES_LOST = 1, MINES_WON = 2 };
enum MineMode { MINES_MODE_TEST = 0, MINES_MODE_FLAG = 1 };

// A pointer hit box of the widget list.
struct FcWidget {
  i32 used;
  float x, y;      // top-left corner, logical units
  i32 definition;  // 0 or less draws nothing
  i32 id;          // reported as the pressed id
  i32 size;        // the box is square
  i32 state;       // 0 idle, 1 held since a press over it
};

struct FcPoint {
  float x, y;
};

struct HostileInfo {
  i32 definition;
  i32 width;
  i32 shields;
  i32 speed;
  i32 agility;
  i32 firepower;
};

// Shell and desktop.
extern FcWidget g_FcWidgets[FC_WIDGETS];
extern i32 g_FcWidgetCount;
extern FcPoint g_FcPointer;
extern i32 g_FcHoverId;  // -1 none
extern i32 g_FcDesktopWallpaper;  // 0..10
extern i32 g_FcDesktopNewComms;  // the COMMS icon shows "new"
extern i32 g_FcDesktopNewArt;    // the ART icon shows "new"
extern i32 g_FcHoldCounter;      // frames of a held hidden combination
extern i32 g_FcHoldCounter2;
extern i32 g_FlightComputerLaunched;  // a minigame was started from the flight computer
extern u32 g_UiTextColour;    // 0xAABBGGRR
extern u32 g_UiAccentColour;  // the text colour with a zero alpha byte
extern float g_SelectHintX;   // where Frontend_DrawSelectHint draws
extern float g_SelectHintY;
extern float g_SelectHintScale;
// The fire flag has been seen released since the screen was entered.
extern i32 g_FcFireLatch;
extern i32 g_FcListSelection;  // list row, or the grid's move-repeat counter
extern i32 g_FcCommsShown;     // one flag of the pages, cleared at start-up

// Clock.
extern i32 g_ClockControlsTimer;
extern i32 g_ClockSettingMode;
extern i32 g_ClockFrames;

// Medal grid and detail. g_ScratchX/Y is the grid cursor (the memory test
// starts from it too).
extern float g_ScratchX;
extern float g_ScratchY;
extern i32 g_MedalGridScroll;
extern i32 g_MedalGridScrollState;  // 0 idle, 1 at rest, 2 scrolling, 3 pointer
extern i32 g_MedalGridScrollStep;
extern i32 g_MedalGridStickCentred;
extern i32 g_MedalGridPointerMiss;
extern i32 g_FcSelectedMedal;
extern i32 g_MedalComboCounters[4];
extern i32 g_MedalComboStage;

// Hostiles, comms, diary, statistics.
extern const HostileInfo g_HostileInfo[HOSTILES];
extern i32 g_CommsOpenMail;   // 1..6, 0 the list
extern i32 g_CommsFirstLine;
extern const char DiaryText[DIARY_ENTRIES][DIARY_SLOT];
extern i32 g_DiaryEntry;
extern i32 g_StatsScroll;

// Calculator.
extern i32 g_CalcEntry;
extern i32 g_CalcStored;
extern i32 g_CalcOp;
extern i32 g_CalcCursor;  // 0..15, 4 x column + row
extern i32 g_CalcFireLatch;
extern const i32 CalcKeyTable[CALC_KEYS];

// Mines.
extern i32 g_MineCells[MINE_CELLS];  // 1 mine
extern i32 g_MineState[MINE_CELLS];  // MineCellState, 3..11 revealed
extern i32 g_MineFlood[MINE_CELLS];  // revealed by the next board pass
extern i32 g_MineCount;
extern i32 g_MineFlagCount;
extern i32 g_MineResult;
extern i32 g_MineMode;
extern i32 g_MineFirstReveal;
extern i32 g_MineHistory[MINE_HISTORY];  // the last revealed cell ids, newest last

// Non-zero when it left the front end this frame.
i32 FlightComputer_Update(void);
// 1 when it left the front end (zone 70 started or the main menu).
i32 FcDesktop_Update(i32 drawOnly);
// What the desktop does for a pressed id; 1 when it left the front end.
i32 FcDesktop_Act(i32 id);
void FcDesktop_ClearWidgets(void);
// Appends one widget (the count stops at the last record).
void FcDesktop_AddWidget(float x, float y, i32 definition, i32 id, i32 size);
void FcDesktop_UpdateWidgets(void);
void CheatsPage_Update(void);
// The trace fields of the flight computer, once per frame.
void FlightComputer_Trace(void);

// Date helpers over the local time record.
void Clock_FormatTwoDigits(char* out, i32 n);
i32 Clock_DayOfYear(const LocalTime* date, i32 leap, i32* out);
void Clock_FormatWeekday(const LocalTime* date, char* out);
void Clock_FormatDateTime(char* out);
// The clock line of a given date (what Clock_FormatDateTime writes for it).
void Clock_FormatDateTimeOf(const LocalTime* date, char* out);

// Pages.
void ClockPage_Update(void);
// What the clock page does for a pressed id.
void ClockPage_Act(i32 id);
void MedalGrid_Update(void);
void MedalDetail_Update(void);
void MedalDetail_ClearCombos(void);
void Hostiles_Update(void);
void ConceptArt_Update(void);
void ArtGallery_Update(void);
void Comms_Update(void);
void Diary_Update(void);
void StatsPage_Update(void);
// The text of a statistics row's value (English keeps the units).
void StatsPage_FormatValue(i32 row, char* out, u32 size);

// Calculator.
void Calculator_Update(void);
void Calculator_MoveKeypadCursor(i32* cursor);
// One key of the keypad by id (1..16), as a press of it does.
void Calculator_PressKey(i32 id);

// Mines.
// fromDesktop: the first try lands on cell 0 and the flood marks are cleared.
void Mines_NewBoard(void);
void Mines_NewBoardFrom(i32 fromDesktop);
void Mines_Update(void);
void Mines_PointerStep(void);
// One board pass: reveals the marked cells and spreads out from empty ones.
void Mines_BoardPass(void);
// A flag or reveal action on cell id 1..100 (flag 1 flags).
void Mines_ActOnCell(i32 id, i32 flag);
void Fc_PlaySound(i32 sound, i32 volume);
