// The path followers over a path file of any records: every call ends (a
// call reads at most one path's worth of records), the cursor stays inside
// the path, and the mirrored follower is the plain one on the path with every
// waypoint's x negated, bit for bit. The input is the 12,000-byte path file,
// then optionally the mover's start (x, y as 16-bit words, the mode byte).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/zone/zonemap.h"

namespace {
enum { FRAMES = 3000, PLAIN = 0, NEGATED = 1 };
bool SameBits(float a, float b) { return memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  memset(g_EnemyPaths[PLAIN], 0, sizeof g_EnemyPaths[PLAIN]);
  memcpy(g_EnemyPaths[PLAIN], data, size < PATH_FILE_BYTES ? size : PATH_FILE_BYTES);
  PathRecord* plain = g_EnemyPaths[PLAIN];
  PathRecord* negated = g_EnemyPaths[NEGATED];
  // -32768 has no negation in a path record; the mirror test leaves it out.
  for (i32 i = 0; i < PATH_SPEED_RECORD; ++i)
    if (plain[i].x == -32768) plain[i].x = -32767;
  memcpy(negated, plain, sizeof g_EnemyPaths[PLAIN]);
  for (i32 i = 0; i < PATH_SPEED_RECORD; ++i) negated[i].x = (i16)-plain[i].x;

  float ax = 0, ay = 0, bx = 0, by = 0, as = 0, bs = 0;
  i16 ac = 0, bc = 0, am = 0, bm = 0;
  i32 ae = 0, be = 0;
  if (size >= PATH_FILE_BYTES + 5) {
    const uint8_t* m = data + PATH_FILE_BYTES;
    ax = bx = (float)(i16)(m[0] | m[1] << 8);
    ay = by = (float)(i16)(m[2] | m[3] << 8);
    am = bm = m[4] % 4;
  }
  for (i32 frame = 0; frame < FRAMES; ++frame) {
    g_PathFollowId = PLAIN;
    EnemyPath_FollowMirrored(&ax, &ay, &ac, &am, &as, &ae, 0.0f);
    g_PathFollowId = NEGATED;
    EnemyPath_Follow(&bx, &by, &bc, &bm, &bs, &be);
    if (!SameBits(ax, bx) || !SameBits(ay, by) || !SameBits(as, bs) || ac != bc || am != bm || ae != be) abort();
    if (ac < 0 || ac > PATH_SPEED_RECORD) abort();
    if (ae == PATH_COMMAND_END) break;
  }
  // An id outside the slots is the end of the path, with nothing moved.
  g_PathFollowId = ENEMY_PATHS;
  const float x0 = ax;
  EnemyPath_Follow(&ax, &ay, &ac, &am, &as, &ae);
  if (ae != PATH_COMMAND_END || !SameBits(ax, x0)) abort();
  return 0;
}
