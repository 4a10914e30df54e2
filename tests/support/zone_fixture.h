// A fixed zone state for the screens of zone play: zones 1 and 2 of the zone
// table, a fresh profile with zone 1 open, the zone and ship values the HUD,
// pause, briefing and results read, a typewriter message, a banner, two
// laser lines and a queued shape effect.
#pragma once
#include "game/foundation/actions.h"
#include "source/os/common/types.h"

enum { FIXTURE_FIELDS = 18 };

// Field values of the two fixture zones, by zone table field.
extern const i32 k_FixtureZone1[FIXTURE_FIELDS];
extern const i32 k_FixtureZone2[FIXTURE_FIELDS];

// Writes one zone's fields into the zone table, whatever the table's word
// order.
void ZoneFixture_SetZone(i32 zone, const i32 fields[FIXTURE_FIELDS]);
// The zone-play globals of these screens back to their zone-start values.
void ZoneFixture_Reset(void);
// Everything above, with zone 1 selected and running.
void ZoneFixture_Apply(void);
// Makes the button in the given slot the one activated on the next update.
void ZoneFixture_PressSlot(i32 slot);
// A fresh press of one input flag on the next frame (everything else released).
void ZoneFixture_Press(i32 InputState::*flag);
// Releases every input (the previous frame keeps what was held).
void ZoneFixture_Release(void);
