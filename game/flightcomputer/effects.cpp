// The medal reward effects: the table that gives every medal its effect and
// the detail page's start and per-frame run of it.
#include "game/flightcomputer/effects.h"

#include "game/foundation/prim.h"
#include "source/os/linux/trace.h"

// Plays the reward effect of a medal from a constant table row. AwardEffect_Start must run first:
// it clears the pool the row needs and fills it, and AwardEffect_Run then advances and draws that
// pool once per frame. Each row switches on just one of polygons, styled polygons, rockets or the
// edge emitter, with scanlines as an optional extra. The timer and the keep-frame value carry
// state between the two calls.
i32 g_AwardRocketTimer = 0;
// Working value: Start sets it, Run may replace it from the table, and the end of Run copies it to
// g_RenderKeepFrame.
i32 g_AwardKeepFrame = 0;
i32 g_RenderKeepFrame = 0;

#define W 0xFFFFFFFFu
// polygons, styled, rockets, scanlines, keep-frame, scheme, mode, count,
// rocket colour, edge emitter
const AwardEffect g_AwardEffects[AWARD_EFFECTS] = {
    // polygons
    {1, 0, 0, 0, 0, 1, 0, 0, W, 0},  // 0
    {1, 0, 0, 0, 0, 2, 0, 0, W, 0},  // 1
    {1, 0, 0, 0, 0, 3, 0, 0, W, 0},  // 2
    {1, 0, 0, 0, 0, 4, 0, 0, W, 0},  // 3
    {1, 0, 0, 0, 0, 5, 0, 0, W, 0},  // 4
    {1, 0, 0, 0, 0, 0, 0, 0, W, 0},  // 5
    // polygons and scanlines
    {1, 0, 0, 1, 0, 0, 0, 0, W, 0},  // 6
    {1, 0, 0, 1, 0, 1, 0, 0, W, 0},  // 7
    {1, 0, 0, 1, 0, 2, 0, 0, W, 0},  // 8
    {1, 0, 0, 1, 0, 3, 0, 0, W, 0},  // 9
    {1, 0, 0, 1, 0, 4, 0, 0, W, 0},  // 10
    {1, 0, 0, 1, 0, 5, 0, 0, W, 0},  // 11
    // styled polygons, style 0
    {0, 1, 0, 0, 0, 0, 0, 0, W, 0},  // 12
    {0, 1, 0, 0, 0, 1, 0, 0, W, 0},  // 13
    {0, 1, 0, 0, 0, 2, 0, 0, W, 0},  // 14
    {0, 1, 0, 0, 0, 3, 0, 0, W, 0},  // 15
    {0, 1, 0, 0, 0, 4, 0, 0, W, 0},  // 16
    {0, 1, 0, 0, 0, 5, 0, 0, W, 0},  // 17
    // style 1 with scanlines
    {0, 1, 0, 1, 0, 0, 1, 0, W, 0},  // 18
    {0, 1, 0, 1, 0, 1, 1, 0, W, 0},  // 19
    {0, 1, 0, 1, 0, 2, 1, 0, W, 0},  // 20
    {0, 1, 0, 1, 0, 3, 1, 0, W, 0},  // 21
    {0, 1, 0, 1, 0, 4, 1, 0, W, 0},  // 22
    {0, 1, 0, 1, 0, 5, 1, 0, W, 0},  // 23
    // styles 2, 3 and 4
    {0, 1, 0, 0, 0, 0, 2, 0, W, 0},  // 24
    {0, 1, 0, 0, 0, 1, 2, 0, W, 0},  // 25
    {0, 1, 0, 0, 0, 2, 2, 0, W, 0},  // 26
    {0, 1, 0, 0, 0, 3, 2, 0, W, 0},  // 27
    {0, 1, 0, 0, 0, 4, 2, 0, W, 0},  // 28
    {0, 1, 0, 0, 0, 5, 2, 0, W, 0},  // 29
    {0, 1, 0, 0, 0, 0, 3, 0, W, 0},  // 30
    {0, 1, 0, 0, 0, 1, 3, 0, W, 0},  // 31
    {0, 1, 0, 0, 0, 2, 3, 0, W, 0},  // 32
    {0, 1, 0, 0, 0, 3, 3, 0, W, 0},  // 33
    {0, 1, 0, 0, 0, 4, 3, 0, W, 0},  // 34
    {0, 1, 0, 0, 0, 5, 3, 0, W, 0},  // 35
    {0, 1, 0, 0, 0, 0, 4, 0, W, 0},  // 36
    {0, 1, 0, 0, 0, 1, 4, 0, W, 0},  // 37
    {0, 1, 0, 0, 0, 2, 4, 0, W, 0},  // 38
    {0, 1, 0, 0, 0, 3, 4, 0, W, 0},  // 39
    {0, 1, 0, 0, 0, 4, 4, 0, W, 0},  // 40
    {0, 1, 0, 0, 0, 5, 4, 0, W, 0},  // 41
    // styles 2 and 3 with scanlines
    {0, 1, 0, 1, 0, 0, 2, 0, W, 0},  // 42
    {0, 1, 0, 1, 0, 1, 2, 0, W, 0},  // 43
    {0, 1, 0, 1, 0, 2, 2, 0, W, 0},  // 44
    {0, 1, 0, 1, 0, 3, 2, 0, W, 0},  // 45
    {0, 1, 0, 1, 0, 4, 2, 0, W, 0},  // 46
    {0, 1, 0, 1, 0, 5, 2, 0, W, 0},  // 47
    {0, 1, 0, 1, 0, 0, 3, 0, W, 0},  // 48
    {0, 1, 0, 1, 0, 1, 3, 0, W, 0},  // 49
    {0, 1, 0, 1, 0, 2, 3, 0, W, 0},  // 50
    {0, 1, 0, 1, 0, 3, 3, 0, W, 0},  // 51
    {0, 1, 0, 1, 0, 4, 3, 0, W, 0},  // 52
    {0, 1, 0, 1, 0, 5, 3, 0, W, 0},  // 53
    // rockets: types 1, 3, 5, 7, 9 and 11 in blocks of five
    {0, 0, 1, 0, 0, 1, 0, 1, W, 0},  // 54
    {0, 0, 1, 0, 0, 1, 1, 2, W, 0},  // 55
    {0, 0, 1, 0, 0, 1, 5, 3, W, 0},  // 56
    {0, 0, 1, 0, 0, 1, 6, 4, W, 0},  // 57
    {0, 0, 1, 0, 0, 1, 7, 5, W, 0},  // 58
    {0, 0, 1, 0, 0, 3, 0, 1, W, 0},  // 59
    {0, 0, 1, 0, 0, 3, 1, 2, W, 0},  // 60
    {0, 0, 1, 0, 0, 3, 5, 3, W, 0},  // 61
    {0, 0, 1, 0, 0, 3, 6, 4, W, 0},  // 62
    {0, 0, 1, 0, 0, 3, 7, 5, W, 0},  // 63
    {0, 0, 1, 0, 0, 5, 0, 1, W, 0},  // 64
    {0, 0, 1, 0, 0, 5, 1, 2, W, 0},  // 65
    {0, 0, 1, 0, 0, 5, 5, 3, W, 0},  // 66
    {0, 0, 1, 0, 0, 5, 6, 4, W, 0},  // 67
    {0, 0, 1, 0, 0, 5, 7, 5, W, 0},  // 68
    {0, 0, 1, 0, 0, 7, 0, 1, W, 0},  // 69
    {0, 0, 1, 0, 0, 7, 1, 2, W, 0},  // 70
    {0, 0, 1, 0, 0, 7, 5, 3, W, 0},  // 71
    {0, 0, 1, 0, 0, 7, 6, 4, W, 0},  // 72
    {0, 0, 1, 0, 0, 7, 7, 5, W, 0},  // 73
    {0, 0, 1, 0, 0, 9, 7, 1, W, 0},  // 74
    {0, 0, 1, 0, 0, 9, 6, 2, W, 0},  // 75
    {0, 0, 1, 0, 0, 9, 5, 3, W, 0},  // 76
    {0, 0, 1, 0, 0, 9, 1, 4, W, 0},  // 77
    {0, 0, 1, 0, 0, 9, 0, 5, W, 0},  // 78
    {0, 0, 1, 0, 0, 11, 7, 1, W, 0},  // 79
    {0, 0, 1, 0, 0, 11, 6, 2, W, 0},  // 80
    {0, 0, 1, 0, 0, 11, 5, 3, W, 0},  // 81
    {0, 0, 1, 0, 0, 11, 1, 4, W, 0},  // 82
    {0, 0, 1, 0, 0, 11, 0, 5, W, 0},  // 83
    // the same rockets with the frame kept (odd medals with scanlines)
    {0, 0, 1, 0, 1, 1, 0, 1, W, 0},  // 84
    {0, 0, 1, 1, 1, 1, 1, 2, W, 0},  // 85
    {0, 0, 1, 0, 1, 1, 5, 3, W, 0},  // 86
    {0, 0, 1, 1, 1, 1, 6, 4, W, 0},  // 87
    {0, 0, 1, 0, 1, 1, 7, 5, W, 0},  // 88
    {0, 0, 1, 1, 1, 3, 0, 1, W, 0},  // 89
    {0, 0, 1, 0, 1, 3, 1, 2, W, 0},  // 90
    {0, 0, 1, 1, 1, 3, 5, 3, W, 0},  // 91
    {0, 0, 1, 0, 1, 3, 6, 4, W, 0},  // 92
    {0, 0, 1, 1, 1, 3, 7, 5, W, 0},  // 93
    {0, 0, 1, 0, 1, 5, 0, 1, W, 0},  // 94
    {0, 0, 1, 1, 1, 5, 1, 2, W, 0},  // 95
    {0, 0, 1, 0, 1, 5, 5, 3, W, 0},  // 96
    {0, 0, 1, 1, 1, 5, 6, 4, W, 0},  // 97
    {0, 0, 1, 0, 1, 5, 7, 5, W, 0},  // 98
    {0, 0, 1, 1, 1, 7, 0, 1, W, 0},  // 99
    {0, 0, 1, 0, 1, 7, 1, 2, W, 0},  // 100
    {0, 0, 1, 1, 1, 7, 5, 3, W, 0},  // 101
    {0, 0, 1, 0, 1, 7, 6, 4, W, 0},  // 102
    {0, 0, 1, 1, 1, 7, 7, 5, W, 0},  // 103
    {0, 0, 1, 0, 1, 9, 7, 1, W, 0},  // 104
    {0, 0, 1, 1, 1, 9, 6, 2, W, 0},  // 105
    {0, 0, 1, 0, 1, 9, 5, 3, W, 0},  // 106
    {0, 0, 1, 1, 1, 9, 1, 4, W, 0},  // 107
    {0, 0, 1, 0, 1, 9, 0, 5, W, 0},  // 108
    {0, 0, 1, 1, 1, 11, 7, 1, W, 0},  // 109
    {0, 0, 1, 0, 1, 11, 6, 2, W, 0},  // 110
    {0, 0, 1, 1, 1, 11, 5, 3, W, 0},  // 111
    {0, 0, 1, 0, 1, 11, 1, 4, W, 0},  // 112
    {0, 0, 1, 1, 1, 11, 0, 5, W, 0},  // 113
    // type 13 rockets bursting into line sparks
    {0, 0, 1, 0, 1, 13, 0, 1, W, 0},  // 114
    {0, 0, 1, 0, 1, 13, 1, 2, W, 0},  // 115
    {0, 0, 1, 0, 1, 13, 2, 3, W, 0},  // 116
    {0, 0, 1, 0, 1, 13, 3, 4, W, 0},  // 117
    {0, 0, 1, 0, 1, 13, 4, 4, W, 0},  // 118
    {0, 0, 1, 0, 1, 13, 5, 4, W, 0},  // 119
    {0, 0, 1, 0, 1, 13, 6, 4, W, 0},  // 120
    {0, 0, 1, 0, 1, 13, 7, 4, W, 0},  // 121
    // type 15 rockets bursting into quads
    {0, 0, 1, 0, 1, 15, 7, 3, W, 0},  // 122
    {0, 0, 1, 0, 1, 15, 6, 4, W, 0},  // 123
    {0, 0, 1, 0, 1, 15, 5, 5, W, 0},  // 124
    {0, 0, 1, 0, 1, 15, 4, 6, W, 0},  // 125
    {0, 0, 1, 0, 1, 15, 3, 7, W, 0},  // 126
    {0, 0, 1, 0, 1, 15, 2, 8, W, 0},  // 127
    {0, 0, 1, 0, 1, 15, 1, 8, W, 0},  // 128
    {0, 0, 1, 0, 1, 15, 0, 8, W, 0},  // 129
    // the border emitter
    {0, 0, 0, 0, 0, 14, 10, 5, W, 1},  // 130
    {0, 0, 0, 0, 1, 14, 10, 30, W, 1},  // 131
    {0, 0, 0, 0, 0, 14, 11, 15, W, 1},  // 132
    {0, 0, 0, 1, 1, 14, 11, 20, W, 1},  // 133
    {0, 0, 0, 0, 0, 14, 2, 1, W, 1},  // 134
    {0, 0, 0, 0, 1, 14, 2, 1, W, 1},  // 135
    {0, 0, 0, 1, 1, 14, 2, 1, W, 1},  // 136
    {0, 0, 0, 0, 1, 14, 3, 1, W, 1},  // 137
    {0, 0, 0, 1, 1, 14, 4, 1, W, 1},  // 138
    {0, 0, 0, 0, 1, 14, 5, 1, W, 1},  // 139
    {0, 0, 0, 1, 1, 14, 1, 20, W, 1},  // 140
    {0, 0, 0, 0, 0, 14, 2, 1, W, 1},  // 141
    {0, 0, 0, 0, 1, 14, 2, 1, W, 1},  // 142
    {0, 0, 0, 1, 1, 14, 2, 1, W, 1},  // 143
    {0, 0, 0, 0, 1, 14, 3, 1, W, 1},  // 144
    {0, 0, 0, 1, 1, 14, 4, 1, W, 1},  // 145
    {0, 0, 0, 0, 1, 14, 5, 1, W, 1},  // 146
};
#undef W

namespace {

enum {
  // Splits rows that are otherwise alike. Medals 134 and 141 both have mode 2, but the first emits
  // type 7 and the second type 2.
  MEDAL_EMITTER_OWN_TYPE = 140,  // from here the emitter type is the mode itself
  EMITTER_TYPE_OFFSET = 5,
  POLYGONS_SPAWNED = 3,
  POLYGONS_SPAWNED_SLOW = 6,
  // Scheme 5 starts with six polygons instead of three.
  POLYGON_SCHEME_DOUBLE = 5,  // spawns twice as many
};

// Clamps the number, so that a bad medal still gets a valid row: -1 uses row 0 and 147 uses row
// 146.
const AwardEffect& Award_Row(i32 medal) {
  return g_AwardEffects[medal < 0 ? 0 : medal >= AWARD_EFFECTS ? AWARD_EFFECTS - 1 : medal];
}

// Below medal 140 the mode is shifted by 5, so medal 130 with mode 10 emits type 15. Start and Run
// must both go through here, or the first particles and the later ones would differ in type.
i32 Award_EmitterType(i32 medal, const AwardEffect& e) {
  return medal < MEDAL_EMITTER_OWN_TYPE ? e.mode + EMITTER_TYPE_OFFSET : e.mode;
}

}  // namespace

// Only the pool used by the row is reset. Particles of an earlier medal can stay in memory while
// polygons are shown, but Run does not draw them then.
void AwardEffect_Start(i32 medal) {
  const AwardEffect& e = Award_Row(medal);
  if (e.rockets) {
    Particle_Reset();
    // A timer of 1 makes the first Run launch at once, since it is counted down before the test.
    g_AwardRocketTimer = 1;
    g_AwardKeepFrame = 0;
  }
  if (e.edgeEmitter) {
    Particle_Reset();
    // The reset has just put the emitter at the bottom left corner with no motion. Particles that
    // copy its position, such as type 7 of medal 134, therefore start there and stand still, while
    // types 15 and 16 take random places.
    Particle_Emit(e.count, 0xFFFFFFFFu, Award_EmitterType(medal, e));
    g_AwardKeepFrame = 0;
  }
  if (e.styled) {
    // Run leaves this at 1 for both polygon kinds, so their frames are kept even though their
    // table rows hold 0 in keepFrame.
    g_AwardKeepFrame = 1;
    Polygon_Reset();
    for (i32 k = 0; k < POLYGONS_SPAWNED_SLOW; ++k) Polygon_SpawnSlow(e.scheme);
  } else if (e.polygons) {
    g_AwardKeepFrame = 1;
    Polygon_Reset();
    // Scheme 5 gives 2 * 3 = 6 polygons and the other schemes give 3. Both fit in the pool of 12,
    // which was emptied just above.
    const i32 n = e.scheme == POLYGON_SCHEME_DOUBLE ? 2 * POLYGONS_SPAWNED : POLYGONS_SPAWNED;
    for (i32 k = 0; k < n; ++k) Polygon_Spawn(e.scheme);
  }
}

// Needs a Start for the same medal beforehand, because it only advances what is already in the
// pools. The effect is drawn before the scanlines, and the keep-frame value is published last,
// once the branches have settled it.
void AwardEffect_Run(i32 medal) {
  const AwardEffect& e = Award_Row(medal);
  if (e.styled) Polygon_UpdateDrawStyled(e.mode);
  else if (e.polygons) Polygon_UpdateDraw();
  if (e.edgeEmitter) {
    Particle_UpdateEmitter();
    // Ended particles are replaced inside the update, so this extra one per frame makes the
    // population grow until the ring of 412 wraps and live records are reused. Medal 140 has mode
    // 1, the one edge row that skips this, and stays at its 20 starting particles.
    if (e.mode > 1) Particle_Emit(1, 0xFFFFFFFFu, Award_EmitterType(medal, e));
    g_AwardKeepFrame = e.keepFrame;
  }
  if (e.rockets) {
    // Existing particles move before new rockets are added, so a rocket is first moved and drawn
    // on the frame after its launch.
    Particle_UpdateDraw();
    g_AwardKeepFrame = e.keepFrame;
    g_AwardRocketTimer -= 1;
    if (g_AwardRocketTimer < 1) {
      // For rockets the scheme column is the type and the mode column is the burst parameter.
      // Medal 85 launches two type 1 rockets with burst parameter 1, which picks a random colour
      // for each burst.
      for (i32 k = 0; k < e.count; ++k) Fireworks_LaunchRocket(e.scheme, e.rocketColour, static_cast<float>(e.mode));
      // With 310 stored here, the next launch comes 310 runs later.
      g_AwardRocketTimer = AWARD_ROCKET_INTERVAL;
    }
  }
  if (e.scanlines) Scanline_Draw(1);
  // Copied on every run, so a change in the working value reaches the renderer in the same frame.
  g_RenderKeepFrame = g_AwardKeepFrame;
}

// The count covers the whole particle pool, including records left by an earlier medal while a
// polygon effect is running. It changes nothing, so it can be called at any point of the frame.
void Effects_Trace(void) {
  Trace_SetField("keepframe", g_RenderKeepFrame);
  Trace_SetField("particles", Particle_CountLive());
}
