// In-game overlay: drawn from the vector layer's frame preparation in zone play.
#pragma once

void Prim_DrawInGameOverlay(void);
