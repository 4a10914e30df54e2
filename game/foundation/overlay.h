// In-game overlay: the playfield's frame outline with the HUD notches, the
// dark HUD corner panels, the weapon beam's soft strips, the typewriter
// notch glow, the energy bars and the ship-death rings, built as vector
// strips once a frame in zone play. The frame colour (the vector layer's
// default strip colour) flashes on an alarm, a hit or a heal and pulses red
// while energy or time runs low.
#pragma once
#include "source/os/common/types.h"

#define OVERLAY_FRAME_COLOUR 0x30FFFFFFu  // the colour the frame settles to (0xAABBGGRR)

enum {
  OVERLAY_FLASH_ALARM = 200,
  OVERLAY_FLASH_DAMAGE = 100,
  OVERLAY_FLASH_HEAL = 200,
  OVERLAY_FLASH_END = 48,  // a flash counter below this ends the flash
};

extern i32 g_FlashAlarm;   // set on an alarm, run down here
extern i32 g_FlashDamage;  // set on a hit
extern i32 g_FlashHeal;    // set on a health pickup
extern i32 g_HealthBarValue;  // the energy the bars show, -1 none

void Prim_DrawInGameOverlay(void);
// Step 2 of the overlay alone: the frame colour's flash and settle.
void Overlay_UpdateFrameColour(void);
