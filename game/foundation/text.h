// Text renderer and fonts. Only the calls other modules make so far.
#pragma once

void Text_Render(void);  // draws the queued glyphs (not the overlay layer)
