// Stand-in for the flight computer until it lands: the screen returns at once.
#include "game/flightcomputer/flightcomputer.h"

// Holds the flight computer's shared state at fixed start values; FlightComputer_Update returns 0,
// meaning the screen was not left, and FcDesktop_Update does nothing, so neither function changes
// any of these variables.
i32 g_FcHoldCounter = 0;
i32 g_FcHoldCounter2 = 0;
i32 g_FcDesktopNewComms = 0;
i32 g_FcDesktopNewArt = 0;
i32 g_FcFireLatch = 0;
i32 g_MedalGridScroll = 100;
i32 g_FcSelectedMedal = 0;
i32 g_FcDesktopWallpaper = 0;
i32 g_FlightComputerLaunched = 0;
i32 g_StatsScroll = 0;
i32 g_FcWidgetCount = 0;
FcWidget g_FcWidgets[FC_WIDGETS] = {};
i32 g_CalcFireLatch = 0;
i32 g_FcCommsShown = 0;
u32 g_UiTextColour = 0xFFFFCB26u;
u32 g_UiAccentColour = 0x00FFCB26u;
float g_SelectHintX = 0.0f;
float g_SelectHintY = 0.0f;
float g_SelectHintScale = 1.0f;

i32 FlightComputer_Update(void) { return 0; }
void FcDesktop_Update(i32) {}
