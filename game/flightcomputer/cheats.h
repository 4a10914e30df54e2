// Cheat flags: plain globals, 0 off and non-zero on, read directly by the
// code they change. None is saved; all start off.
#pragma once
#include "source/os/common/types.h"

extern i32 g_CheatAllLives;
extern i32 g_CheatRisingPoints;
extern i32 g_CheatBbcMicroPalette;
extern i32 g_CheatMapPreview;
extern i32 g_CheatBendyMap;
extern i32 g_CheatHomingBullets;
extern i32 g_CheatDualShot;
extern i32 g_CheatExperimentalGun;
extern i32 g_CheatSillyRabbitMode;
extern i32 g_CheatHealthBar;
extern i32 g_CheatOsIcons;
extern i32 g_CheatRetroWorld;
extern i32 g_CheatCornerFlashes;
extern i32 g_CheatLeccyGrids;
extern i32 g_CheatTvLines;
extern i32 g_CheatDesignerAccess;
extern i32 g_CheatCollisionBoxes;
extern i32 g_CheatMenuPolys;
extern i32 g_CheatOldBombRings;
extern i32 g_CheatAltExplosions;
extern i32 g_CheatPreFlightComms;
extern i32 g_CheatApexChallenger;
// 0 none; 1..5 and 7..9 pick an experimental shader for the sprite pass.
extern i32 g_CheatsPageShaderMode;
