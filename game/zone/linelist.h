// The zone's line list, drawn from the vector layer's frame preparation.
#pragma once

void LineList_Draw(void);
