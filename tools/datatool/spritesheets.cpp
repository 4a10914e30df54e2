// Paints the sprite sheets, their alternative looks, the trail strips and
// the full-screen pictures from the game's own definition tables, into
// data/textures/ (SD, half size) and data/textures_hd/ (HD).
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/foundation/spritedefs.h"
#include "tools/datatool/datatool.h"
#include "tools/datatool/dxt1.h"
#include "tools/datatool/spriteart.h"
#include "tools/datatool/texturewriter.h"

namespace {

std::string Lower(std::string s) {
  for (char& ch : s) ch = (char)tolower((unsigned char)ch);
  return s;
}

// Paints every definition drawn from the file of sheet `sheet` (sheets 1 and
// 2 share one file), in the file's texel space of `space` x.
void PaintDefinitions(Canvas* c, i32 sheetA, i32 sheetB, float spaceW, float spaceH) {
  for (i32 d = 0; d < SPRITE_DEFS; ++d) {
    const SpriteDef& def = g_SpriteDefs[d];
    if (def.sheet != sheetA && def.sheet != sheetB) continue;
    if (d == 367) continue;  // the black overlay is tinted from whatever lies there
    const SpriteSheetDesc& sheet = g_SpriteSheets[def.sheet];
    float fx = spaceW / (float)sheet.width, fy = spaceH / (float)sheet.height;
    if (!def.animated) {
      SpriteArt_PaintDef(c, d, def.sourceX * fx, def.sourceY * fy, def.width * fx, def.height * fy, 0, 1);
      continue;
    }
    if (d == SPRITE_DEF_WORLD_TILE || d == SPRITE_DEF_WORLD_TILE_SINGLE) continue;
    i32 columns = sheet.width / def.width;
    for (i32 k = 0; k < def.frames; ++k) {
      i32 cell = def.firstCell + k;
      float x = (float)(def.width * (cell % columns)), y = (float)(def.height * (cell / columns));
      SpriteArt_PaintDef(c, d, x * fx, y * fy, def.width * fx, def.height * fy, k, def.frames);
    }
  }
}

struct Output {
  const char* folder;
  float scale;  // pixels per table texel
};
const Output kOutputs[2] = {{"textures_hd", 1.0f}, {"textures", 0.5f}};

int WriteCanvas(const DataToolContext& context, const Output& out, const std::string& sub, const std::string& name,
                const Canvas& c, bool compress) {
  std::string path = context.outDir + "/" + out.folder + "/" + sub + "/" + Lower(name) + ".tex";
  std::vector<u8> bytes = Canvas_ToBytes(c);
  if (compress) return TextureWriter_WriteDxt1(path, (u32)c.width, (u32)c.height, bytes.data());
  return TextureWriter_WriteRgba8(path, (u32)c.width, (u32)c.height, bytes.data());
}

// Runs job(0..count-1) on a few threads; the first failure is returned.
int RunParallel(i32 count, const std::function<int(i32)>& job) {
  std::atomic<i32> next{0};
  std::atomic<int> result{0};
  i32 threads = (i32)std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  std::vector<std::thread> pool;
  for (i32 t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (i32 i = next++; i < count; i = next++)
        if (job(i) != 0) result = -1;
    });
  for (std::thread& th : pool) th.join();
  return result;
}

int PaintSheet(const DataToolContext& context, const Output& out, i32 s) {
  // Sheet 0 is the picture slot, sheet 1 shares sheet 2's file, and the
  // trails are painted on their own.
  if (s <= 1 || s == SPRITE_SHEET_TRAIL) return 0;
  // The font sheets are painted by the fonts step (with sheet 20's badge).
  if (s == 14 || s == 20 || s == 21) return 0;
  const SpriteSheetDesc& sheet = g_SpriteSheets[s];
  Canvas c;
  if (s == SPRITE_SHEET_WORLD) {
    // A 64-texel cell is one 32-unit tile: the walls fill most of the
    // screen, so they get the same texels per unit as the other sheets.
    static const char* names[3] = {"world", "world2", "world3"};
    for (i32 palette = 0; palette < 3; ++palette) {
      Canvas_Init(&c, (i32)(sheet.width * out.scale), (i32)(sheet.height * out.scale), out.scale);
      for (i32 t = 0; t < 987; ++t) {
        if (t == 797) continue;  // shares tile 32's cell
        i32 cell = g_WorldTileTable[t];
        SpriteArt_PaintTile(&c, t, 64.0f * (cell % 32), 64.0f * (cell / 32), palette);
      }
      if (WriteCanvas(context, out, "sprites", names[palette], c, false) != 0) return -1;
    }
    return 0;
  }
  if (s == SPRITE_SHEET_EXPLOSION) {
    for (i32 alt = 0; alt < 2; ++alt) {
      Canvas_Init(&c, (i32)(sheet.width * out.scale), (i32)(sheet.height * out.scale), out.scale);
      for (i32 k = 0; k < 32; ++k) SpriteArt_PaintExplosion(&c, 64.0f * (k % 4), 64.0f * (k / 4), 64, k, alt);
      if (WriteCanvas(context, out, "sprites", alt ? "altfire3" : "redbang", c, false) != 0) return -1;
    }
    return 0;
  }
  Canvas_Init(&c, (i32)(sheet.width * out.scale), (i32)(sheet.height * out.scale), out.scale);
  PaintDefinitions(&c, s, s == 2 ? 1 : s, (float)sheet.width, (float)sheet.height);
  return WriteCanvas(context, out, "sprites", sheet.name, c, false);
}

int PaintTrail(const DataToolContext& context, const Output& out, i32 n) {
  Canvas c;
  Canvas_Init(&c, (i32)(256 * out.scale), (i32)(512 * out.scale), out.scale);
  SpriteArt_PaintTrail(&c, n);
  char name[16];
  snprintf(name, sizeof name, "trail_%02d", n);
  return WriteCanvas(context, out, "sprites", name, c, false);
}

enum { TRAILS = 21 };

int PaintSheets(const DataToolContext& context) {
  const i32 perOutput = (i32)SPRITE_SHEETS + (i32)TRAILS;
  return RunParallel(2 * perOutput, [&](i32 job) {
    const Output& out = kOutputs[job / perOutput];
    i32 item = job % perOutput;
    return item < SPRITE_SHEETS ? PaintSheet(context, out, item) : PaintTrail(context, out, item - SPRITE_SHEETS);
  });
}

int PaintPictures(const DataToolContext& context) {
  return RunParallel(2 * SCREEN_PICTURES, [&](i32 job) {
    const Output& out = kOutputs[job / SCREEN_PICTURES];
    i32 i = job % SCREEN_PICTURES;
    Canvas c;
    Canvas_Init(&c, (i32)(960 * out.scale), (i32)(544 * out.scale), out.scale);
    SpriteArt_PaintPicture(&c, i);
    return WriteCanvas(context, out, "screens", g_ScreenNames[i], c, true);
  });
}

}  // namespace

DATATOOL_STEP("sprite_sheets", PaintSheets);
DATATOOL_STEP("sprite_pictures", PaintPictures);
