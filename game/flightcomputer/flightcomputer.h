// Flight computer shell, desktop and pages. Only what the game spine calls,
// reads and clears so far.
#pragma once
#include "source/os/common/types.h"

enum { FC_WIDGETS = 200 };

struct FcWidget {
  i32 used;
  i32 kind;
  float x, y;
};

extern i32 g_FcHoldCounter;
extern i32 g_FcHoldCounter2;
extern i32 g_FcDesktopNewComms;  // the COMMS icon shows "new"
extern i32 g_FcDesktopNewArt;    // the ART icon shows "new"
// The fire flag has been seen released since the screen was entered.
extern i32 g_FcFireLatch;
// The medal grid's cursor, scroll and selection (the memory test starts
// from them too).
extern float g_ScratchX;
extern float g_ScratchY;
extern i32 g_MedalGridScroll;
extern i32 g_FcSelectedMedal;
extern i32 g_FcDesktopWallpaper;
extern i32 g_FlightComputerLaunched;  // a minigame was started from the flight computer
extern i32 g_StatsScroll;
extern i32 g_FcWidgetCount;
extern FcWidget g_FcWidgets[FC_WIDGETS];
extern i32 g_CalcFireLatch;
extern i32 g_FcCommsShown;  // one flag of the pages, cleared at start-up
extern u32 g_UiTextColour;    // 0xAABBGGRR
extern u32 g_UiAccentColour;  // the text colour with a zero alpha byte
extern float g_SelectHintX;   // where Frontend_DrawSelectHint draws
extern float g_SelectHintY;
extern float g_SelectHintScale;

// Non-zero when it left the screen this frame.
i32 FlightComputer_Update(void);
void FcDesktop_Update(i32 enter);
void CheatsPage_Update(void);
