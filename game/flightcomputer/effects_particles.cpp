// The particle pool: fireworks rockets that fall back under gravity and burst
// into sparks, sprites or quads, and the emitter that runs round the screen
// border and keeps its population. Colours are 32-bit words worked modulo
// 2^32 from C remainders (positions on the border are negative).
#include <cmath>

#include "game/flightcomputer/effects.h"
#include "game/foundation/prim.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spritedefs.h"

// Simulates a fixed ring of particles that two separate updates drive. Particle_UpdateDraw adds
// gravity and turns ending rockets into bursts; Particle_UpdateEmitter walks the border emitter
// and replaces each particle that ends. Both draw through helpers that choose sprite, line or
// rectangle by type, and the same type number can look different in each. Particle_Reset should
// come before switching from one to the other, since they share the pool and its write position.
Particle g_Particles[PARTICLES];
i32 g_ParticleNext = 0;
ParticleEmitter g_ParticleEmitter = {-16, 240, 0, 0};

namespace {

enum {
  EMITTER_LEFT = -16,
  EMITTER_TOP = -16,
  EMITTER_RIGHT = 464,
  EMITTER_BOTTOM = 240,
  EMITTER_STEP = 10,
  // One step in from the left edge, so the emitter leaves the corner already moving along the
  // bottom.
  EMITTER_RESTART_X = -6,
  BURST_SPRITE = 360,
  SPRITE_LAYER = 0,
  BURST_LAYER = 7,
};
constexpr float k_Gravity = 0.04f;
constexpr float k_W = 480.0f;
constexpr float k_QuadSide = 20.0f;

// Hands out slots in ring order without looking at life, so a full pool loses a live particle.
// Fields that the caller does not set keep the values of the slot's previous user.
Particle& Particle_Next(void) {
  Particle& p = g_Particles[g_ParticleNext];
  g_ParticleNext = g_ParticleNext >= PARTICLES - 1 ? 0 : g_ParticleNext + 1;
  return p;
}

// Draws of 0 to 79 give speeds from -2.0 to 1.95 in steps of 0.05.
float Motion2(void) { return static_cast<float>(Random_Next() % 80) * 0.05f - 2.0f; }

// The whole-number part of a position, held to the range of a screen segment.
i32 Whole(float v) {
  // Written as a negated test so that NaN also ends up at -30000. The range keeps the later casts
  // to 16 bits from overflowing.
  if (!(v > -30000.0f)) return -30000;
  if (v > 30000.0f) return 30000;
  return static_cast<i32>(v);
}

i32 Sprite_Place(i32 definition, float x, float y, float layer, u32 colour, float frame) {
  const i32 id = Sprite_CreateByDef(definition, Whole(x), Whole(y), layer);
  // Creation takes whole coordinates only, so the exact position is set afterwards: 10.75 is
  // created at 10 and then moved to 10.75.
  Sprite_SetPosF(id, x, y);
  Sprite_SetColour(id, colour);
  Sprite_SetFrame(id, frame);
  return id;
}

// The colour of a burst's particles by the rocket's burst parameter; 0 for
// a parameter that makes no burst.
i32 Burst_Colour(i32 parameter, u32 rocket, u32* out) {
  const u32 base = 0xFF000000u;
  auto r = [] { return static_cast<u32>(Random_Next() % 255); };
  switch (parameter) {
    case 0: *out = rocket; return 1;
    case 1: {
      // Each draw gives 0 to 254. In the 0xAABBGGRR order r1 is blue, r2 green and r3 red, and the
      // base makes the colour opaque.
      const u32 r1 = r(), r2 = r(), r3 = r();
      *out = base + r1 * 65536u + r2 * 256u + r3;
      return 1;
    }
    case 2: *out = base + r(); return 1;
    case 3: *out = base + r() * 256u; return 1;
    case 4: *out = base + r() * 65536u; return 1;
    case 5: {
      const u32 r1 = r(), r2 = r();
      *out = base + r1 * 65536u + r2;
      return 1;
    }
    case 6: {
      const u32 r1 = r(), r2 = r();
      *out = base + r1 * 256u + r2;
      return 1;
    }
    case 7: {
      const u32 r1 = r(), r2 = r();
      *out = base + r1 * 65536u + r2 * 256u;
      return 1;
    }
    // The output is left untouched here, so the caller must check the result before using the
    // colour.
    default: return 0;
  }
}

// Fireworks sprites by type pair: the definition and the frame limit.
struct SpriteLook {
  i32 definition;
  float limit;
};
const SpriteLook k_FireworkLooks[6] = {{126, 17.0f}, {328, 10.0f}, {326, 10.0f},
                                       {327, 10.0f}, {132, 10.0f}, {149, 10.0f}};

void Particle_DrawFirework(Particle& p, i32 index) {
  if (p.type >= 0 && p.type <= 11) {
    // Types 10 and 11 both give index 5, so a rocket and the sparks it bursts into, one type
    // lower, share a look.
    const SpriteLook& look = k_FireworkLooks[p.type / 2];
    // Restarts one step early, so the frame never passes the limit: with limit 10 and speed 0.5
    // anything above 9.5 goes back to 0.
    if (p.frame > look.limit - p.frameSpeed) p.frame = 0.0f;
    p.sprite = Sprite_Place(look.definition, p.x, p.y, SPRITE_LAYER, p.colour, p.frame);
  } else if (p.type == 12 || p.type == 13) {
    // Each line joins a particle to the record before it in the pool, and slot 0 has none. Sparks
    // of one burst sit in neighbouring slots, so they form a chain.
    if (index == 0) return;
    const Particle& q = g_Particles[index - 1];
    const u32 colour = p.type == 12 ? Particle_LineColour(static_cast<i32>(p.colour), p.x, p.y, index) : 0xFFFFFFFFu;
    const i32 x0 = Whole(p.x), y0 = Whole(p.y), x1 = Whole(q.x), y1 = Whole(q.y);
    Prim_QueueSegment(static_cast<i16>(x0), static_cast<i16>(y0), static_cast<i16>(x1), static_cast<i16>(y1), colour);
    // The same line mirrored about the middle of a 480 wide screen: x 100 becomes 380.
    Prim_QueueSegment(static_cast<i16>(Whole(k_W - p.x)), static_cast<i16>(y0), static_cast<i16>(Whole(k_W - q.x)),
                      static_cast<i16>(y1), colour);
  } else if (p.type == 14 || p.type == 15) {
    Prim_QueueFilledRect(p.x, p.y, p.x + k_QuadSide, p.y + k_QuadSide, p.colour);
  }
}

void Frame_Wrap(float& frame, float count) {
  // A count below 1 would keep the loop below from ending. Otherwise the fraction survives: 16.5
  // with 16 frames becomes 0.5.
  if (count < 1.0f) return;
  while (frame >= count) frame -= count;
}

// One emitter particle's drawing; 0 when its frame rule ended its life.
i32 Particle_DrawEmitted(Particle& p, i32 index) {
  i32 definition = -1;
  float dy = 0.0f;
  switch (p.type) {
    // These types play their frames once. Returning before a sprite is created lets the caller end
    // the particle without a last drawing.
    case 0: case 1: definition = 332; if (p.frame > 45.0f - p.frameSpeed) return 0; break;
    case 6: case 7: definition = 332; if (p.frame > 20.0f - p.frameSpeed) return 0; break;
    case 8: case 9: definition = 323; if (p.frame > 10.0f - p.frameSpeed) return 0; break;
    case 2: definition = 126; Frame_Wrap(p.frame, 16.0f); break;
    case 3: definition = 150; dy = 6.0f; Frame_Wrap(p.frame, 16.0f); break;
    case 4: definition = 150; Frame_Wrap(p.frame, 16.0f); break;
    case 5: definition = 191; Frame_Wrap(p.frame, 5.0f); break;
    case 10: case 11: definition = 319; Frame_Wrap(p.frame, 16.0f); break;
    case 15: definition = 177; break;
    case 16: definition = 176; break;
    default: return 1;
  }
  if (p.type == 15 || p.type == 16) Frame_Wrap(p.frame, static_cast<float>(g_SpriteDefs[definition].frames));
  p.sprite = Sprite_Place(definition, p.x, p.y + dy, SPRITE_LAYER, Particle_EmitterColour(&p, index), p.frame);
  return 1;
}

i32 Motion_Into(void) { return static_cast<i32>(static_cast<float>(Random_Next() % 100) * 0.05f + 0.5f); }

// Ten pixels a frame round the border, with a motion into the screen.
void Emitter_Step(void) {
  ParticleEmitter& e = g_ParticleEmitter;
  // The circuit runs right along the bottom, up the right side, left along the top and down the
  // left side. The tests share their corners, so each branch must exclude the corner where the
  // next one starts.
  if (e.y >= EMITTER_BOTTOM && e.x < EMITTER_RIGHT) {
    e.x += EMITTER_STEP;
    if (e.x > EMITTER_RIGHT) e.x = EMITTER_RIGHT;
    e.dx = 0;
    e.dy = -Motion_Into();
  } else if (e.x >= EMITTER_RIGHT && e.y > EMITTER_TOP) {
    e.y -= EMITTER_STEP;
    if (e.y < EMITTER_TOP) e.y = EMITTER_TOP;
    e.dx = -Motion_Into();
    e.dy = 0;
  } else if (e.y <= EMITTER_TOP && e.x > EMITTER_LEFT) {
    e.x -= EMITTER_STEP;
    if (e.x < EMITTER_LEFT) e.x = EMITTER_LEFT;
    e.dx = 0;
    e.dy = Motion_Into();
  } else {
    e.y += EMITTER_STEP;
    // From 234 the step gives 244, which is held to 240 while x moves to -6, ready for the bottom
    // branch.
    if (e.y > EMITTER_BOTTOM) {
      e.y = EMITTER_BOTTOM;
      e.x = EMITTER_RESTART_X;
    }
    e.dx = Motion_Into();
    e.dy = 0;
  }
}

// The remainder keeps its sign, so -16 stays -16. The 64-bit result keeps the colour products from
// overflowing.
i64 Mod255(float v) { return Whole(v) % 255; }

}  // namespace

u32 Particle_LineColour(i32 scheme, float x, float y, i32 index) {
  const i64 px = Mod255(x), py = Mod255(y), i = index;
  i64 a = 0, b = 0, c = 0;
  switch (scheme) {
    case 0: a = (py * 256) % 255 + px * 65536; b = py * 256; c = px * 65536; break;
    case 1: a = 255; b = px * 256; c = px * 65536; break;
    case 2: a = i % 255; b = py * 256; c = px * 65536; break;
    // With py at 100, c is (1 - 100) * 255 + 25600 = 355, which is 255 + py.
    case 3: a = px * 65536; b = py * 256; c = (1 - (py * 256) / 255) * 255 + py * 256; break;
    case 4: a = 255; b = 255; c = px * 65536; break;
    case 5:
    case 6: return 0xFF00017Fu;
    case 7: a = py; b = py * 256; c = 23; break;
    default: return 0xFFFFFFFFu;
  }
  // Taking 0x1000000 away modulo 2^32 sets the top byte to 0xFF. Scheme 4 with px at 100 sums to
  // 0x6401FE and ends as 0xFF6401FE.
  return static_cast<u32>(a + b + c - 0x1000000);
}

u32 Particle_EmitterColour(const Particle* p, i32 index) {
  const i64 px = Mod255(p->x), py = Mod255(p->y), life = p->life, i = index;
  // White whose alpha falls with life: 80 gives 0xFF and 40 gives 0x87.
  const i64 fading = life * 0x3000000 + 0x0FFFFFFF;
  switch (p->type) {
    case 2: case 5: case 10: case 11: case 16: return static_cast<u32>(fading);
    case 3: return static_cast<u32>(((py + (px + (3 * life + 15) * 256) * 256) * 256) + i % 255);
    // The py terms reduce to py * 257, so green and red both get py: 100 gives 51200 - 25500 =
    // 25700.
    case 4: return static_cast<u32>(2 * ((life + 5) * 0x1800000 + py * 256 + px * 65536) - ((py * 256) / 255) * 255);
    case 8: case 9: return static_cast<u32>(life * 0x3000000 + 0x0F777777);
    case 15: return static_cast<u32>(((px + life * 0x300) * 256 + life % 255) * 256 + 0x0F0000FF);
    default: return p->colour;
  }
}

void Particle_Reset(void) {
  for (Particle& p : g_Particles) p.life = 0;
  g_ParticleNext = 0;
  g_ParticleEmitter = {EMITTER_LEFT, EMITTER_BOTTOM, 0, 0};
}

i32 Particle_CountLive(void) {
  i32 n = 0;
  for (const Particle& p : g_Particles) n += p.life > 0;
  return n;
}

// Shooting sparks start from one point with random speeds and live 140 to 189 frames. For type 12
// the colour argument carries a line scheme number instead.
void Particle_Burst(i32 count, float x, float y, u32 colour, i32 type) {
  for (i32 k = 0; k < count; ++k) {
    Particle& p = Particle_Next();
    p.life = 140 + Random_Next() % 50;
    p.dx = Motion2();
    p.dy = Motion2();
    p.originX = p.x = x;
    p.originY = p.y = y;
    p.type = type;
    p.colour = colour;
    p.frameSpeed = static_cast<float>(Random_Next() % 100) * 0.005f + 0.25f;
    p.frame = static_cast<float>(Random_Next() % 12);
    p.sprite = Sprite_Place(BURST_SPRITE, x, y, BURST_LAYER, colour, 0.0f);
  }
}

void Fireworks_LaunchRocket(i32 type, u32 colour, float burst) {
  Particle& p = Particle_Next();
  p.life = 70 + Random_Next() % 50;
  p.dx = Motion2();
  // The upward speed of 3 to 4.975 is used up by gravity after about 75 to 125 frames. With a life
  // of 70 to 119 the burst comes around the top of the arc.
  p.dy = -3.0f - static_cast<float>(Random_Next() % 80) * 0.025f;
  p.x = 240.0f;
  p.y = 288.0f;
  p.type = type;
  p.colour = colour;
  p.burst = burst;
  p.frameSpeed = static_cast<float>(Random_Next() % 100) * 0.005f + 0.25f;
  p.frame = static_cast<float>(Random_Next() % 12);
}

void Particle_Emit(i32 count, u32 colour, i32 type) {
  const ParticleEmitter& e = g_ParticleEmitter;
  for (i32 k = 0; k < count; ++k) {
    Particle& p = Particle_Next();
    p.life = 90;
    p.dx = Motion2();
    p.dy = Motion2();
    p.originX = 208.0f;
    p.originY = 104.0f;
    p.frameSpeed = static_cast<float>(Random_Next() % 100) * 0.005f + 0.5f;
    p.frame = 0.0f;
    // Types without a case below, such as 0, 15 and 16, keep this random place and the life of 90.
    p.x = static_cast<float>(Random_Next() % 416);
    p.y = static_cast<float>(Random_Next() % 200);
    p.colour = colour;
    p.type = type;
    switch (type) {
      case 1:
        p.x = 208.0f;
        p.y = 104.0f;
        p.dx = static_cast<float>(Random_Next() % 160) * 0.05f - 4.0f;
        p.dy = static_cast<float>(Random_Next() % 160) * 0.05f - 4.0f;
        break;
      case 2: case 3: case 4: case 5: case 6: case 7:
        p.x = static_cast<float>(e.x);
        p.y = static_cast<float>(e.y);
        p.dx = static_cast<float>(e.dx);
        p.dy = static_cast<float>(e.dy);
        p.life = type == 5 ? 40 : 80;
        break;
      case 8: case 9: case 10:
        // Mirrors the emitter's position and motion, so these start on the opposite side: from
        // (-16, 240) they appear at (464, -32).
        p.x = static_cast<float>(448 - e.x);
        p.y = static_cast<float>(208 - e.y);
        p.dx = static_cast<float>(-e.dx);
        p.dy = static_cast<float>(-e.dy);
        p.life = 80;
        break;
      default: break;
    }
  }
}

void Particle_UpdateDraw(void) {
  for (i32 i = 0; i < PARTICLES; ++i) {
    Particle& p = g_Particles[i];
    if (p.life <= 0) continue;
    p.x += p.dx;
    p.y += p.dy;
    p.dy += k_Gravity;
    p.frame += p.frameSpeed;
    Particle_DrawFirework(p, i);
    p.life -= 1;
    // Only odd types burst, and their sparks get even types, so a spark cannot set off another
    // burst.
    if (p.life != 0 || (p.type & 1) == 0) continue;
    // The burst may take this very record: read what it needs first.
    const float x = p.x, y = p.y;
    const i32 type = p.type;
    const i32 parameter = static_cast<i32>(std::lround(p.burst));
    if (type == 13) {
      Particle_Burst(PARTICLE_BURST_COUNT, x, y, static_cast<u32>(parameter), 12);
    } else {
      u32 colour = 0;
      // New sparks in slots after this one are still moved and drawn in this pass; those that
      // wrapped to earlier slots wait for the next frame.
      if (Burst_Colour(parameter, p.colour, &colour)) Particle_Burst(PARTICLE_BURST_COUNT, x, y, colour, type - 1);
    }
  }
}

void Particle_UpdateEmitter(void) {
  Emitter_Step();
  for (i32 i = 0; i < PARTICLES; ++i) {
    Particle& p = g_Particles[i];
    if (p.life <= 0) continue;
    p.x += p.dx;
    p.y += p.dy;
    p.frame += p.frameSpeed;
    // Zero drops to -1 just below, so a particle ended by its frames is replaced like one that ran
    // out of life.
    if (!Particle_DrawEmitted(p, i)) p.life = 0;
    p.life -= 1;
    // The replacement goes to the next ring slot, not necessarily this one, and keeps the type.
    if (p.life < 1) Particle_Emit(1, 0xFFFFFFFFu, p.type);
  }
}
