// Flight computer screen effects: twelve bouncing polygons drawn four times
// mirrored (or in five styled variants), a pool of 412 particles for
// fireworks rockets, their bursts and a border emitter, and the table that
// gives each of the 147 medals its reward effect on the medal detail page.
// Everything works on fixed tables; the oldest particle is overwritten when
// the pool is full.
#pragma once
#include "source/os/common/types.h"

enum {
  POLYGONS = 12,
  POLYGON_LOW = 2,
  POLYGON_HIGH = 478,
  PARTICLES = 412,
  AWARD_EFFECTS = 147,
  AWARD_ROCKET_INTERVAL = 310,
  PARTICLE_BURST_COUNT = 30,
};

struct BouncingPolygon {
  float x[4], y[4];    // corners
  float dx[4], dy[4];  // pixels per frame
  u32 colour;          // 0xAABBGGRR
  i32 active;
};

struct PolygonBounds {
  float low, high;  // for x and for y alike
};

struct Particle {
  float x, y;
  float dx, dy;
  u32 colour;   // 0xAABBGGRR; a type-12 spark's line scheme
  float burst;  // what an odd type bursts into
  i32 life;     // frames; below 1 idle
  float originX, originY;
  i32 type;  // 0..16
  i32 sprite;
  float frame, frameSpeed;
};

struct ParticleEmitter {
  i32 x, y;
  i32 dx, dy;
};

struct AwardEffect {
  i32 polygons;
  i32 styled;
  i32 rockets;
  i32 scanlines;
  i32 keepFrame;
  i32 scheme;  // polygon colours, or the rocket type
  i32 mode;    // polygon style, burst parameter or emitter type
  i32 count;   // rockets per launch, or emitter particles
  u32 rocketColour;
  i32 edgeEmitter;
};

extern BouncingPolygon g_Polygons[POLYGONS];
extern i32 g_PolygonNext;
extern PolygonBounds g_PolygonBounds;
extern Particle g_Particles[PARTICLES];
extern i32 g_ParticleNext;
extern ParticleEmitter g_ParticleEmitter;
extern const AwardEffect g_AwardEffects[AWARD_EFFECTS];
extern i32 g_AwardRocketTimer;
extern i32 g_AwardKeepFrame;
// While non-zero the sprite pass leaves the previous frame uncleared.
extern i32 g_RenderKeepFrame;

void Polygon_Reset(void);
void Polygon_Spawn(i32 scheme);
void Polygon_SpawnSlow(i32 scheme);
void Polygon_UpdateDraw(void);
void Polygon_UpdateDrawStyled(i32 style);
// The colour a spawn gives table index i in a scheme.
u32 Polygon_Colour(i32 scheme, i32 index, i32 slow);

void Particle_Reset(void);
void Particle_Burst(i32 count, float x, float y, u32 colour, i32 type);
void Fireworks_LaunchRocket(i32 type, u32 colour, float burst);
void Particle_Emit(i32 count, u32 colour, i32 type);
void Particle_UpdateDraw(void);
void Particle_UpdateEmitter(void);
// Particles with life above 0.
i32 Particle_CountLive(void);
// The line colour of a type-12 spark at pool index i in a scheme.
u32 Particle_LineColour(i32 scheme, float x, float y, i32 index);
// The colour of an emitter particle of its type (its own colour when the
// type keeps it).
u32 Particle_EmitterColour(const Particle* p, i32 index);

// The reward effect of a medal: set up when its detail page opens, then run
// every frame it shows.
void AwardEffect_Start(i32 medal);
void AwardEffect_Run(i32 medal);
// The trace fields of the effects, once per frame.
void Effects_Trace(void);
