/*
 * Gives the cheat switches and the shader mode their storage and a starting value of zero; the
 * cheats page and the code that reads them share these variables, so each is defined once.
 */
#include "game/flightcomputer/cheats.h"

i32 g_CheatAllLives = 0;
i32 g_CheatRisingPoints = 0;
i32 g_CheatBbcMicroPalette = 0;
i32 g_CheatMapPreview = 0;
i32 g_CheatBendyMap = 0;
i32 g_CheatHomingBullets = 0;
i32 g_CheatDualShot = 0;
i32 g_CheatExperimentalGun = 0;
i32 g_CheatSillyRabbitMode = 0;
i32 g_CheatHealthBar = 0;
i32 g_CheatOsIcons = 0;
i32 g_CheatRetroWorld = 0;
i32 g_CheatCornerFlashes = 0;
i32 g_CheatLeccyGrids = 0;
i32 g_CheatTvLines = 0;
i32 g_CheatDesignerAccess = 0;
i32 g_CheatCollisionBoxes = 0;
i32 g_CheatMenuPolys = 0;
i32 g_CheatOldBombRings = 0;
i32 g_CheatAltExplosions = 0;
i32 g_CheatPreFlightComms = 0;
i32 g_CheatApexChallenger = 0;
i32 g_CheatsPageShaderMode = 0;
