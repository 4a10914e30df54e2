// The outlined tile window (the RETRO WORLD look) and the two map outline
// views of zone 1 drawn on a real GL context from the generated map. With
// QUELT_ZONE_SCREENSHOTS=FOLDER the three pictures are written there as PNGs
// (retro_world.png, map_view.png, preview.png).
#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/batch.h"
#include "game/foundation/mapoutline.h"
#include "game/foundation/spriterender.h"
#include "game/frontend/render.h"
#include "source/fw/managers/rendermanager/rendertarget.h"
#include "source/os/linux/file.h"
#include "source/os/linux/screenshot.h"
#include "tests/support/gl_test.h"
#include "tests/unit/zone/zone_fixture.h"

namespace {

// Draws into one offscreen target and judges the picture by counting lit pixels in vertical bands,
// so the limits are rough and not exact images.
class OutlineGlTest : public ZoneFixture {
 protected:
  void SetUp() override {
    GL_TEST_REQUIRE_CONTEXT();
    // Static, so the target and the renderer are set up once and shared by all the tests in this
    // class. g_HighDefinition is set before the renderer starts.
    static RenderTarget* target = nullptr;
    if (!target) {
      target = RenderTarget_Create(1024, 1024, GL_UNSIGNED_BYTE, 0);
      g_HighDefinition = 1;
      Sprite_InitRenderer();
      Batch_Init();
    }
    RenderTarget_Bind(target);
    // The picture takes the lower left 960 x 544 of the larger target, the same area Lit and Save
    // read back from (0, 0).
    glViewport(0, 0, 960, 544);
    ZoneFixture::SetUp();
    u32 size = 0;
    ASSERT_EQ(File_ReadAll("data/zonemap1.dat", g_ZoneMap, ZONE_MAP_BYTES, &size, 0), (u32)ZONE_MAP_BYTES);
    // Drops errors left by the setup, so TearDown reports only those the test itself caused.
    GlTest_TakeError();
  }
  void TearDown() override {
    // TearDown also runs after a skip, when there may be no context to ask for errors.
    if (!IsSkipped()) {
      EXPECT_EQ(GlTest_TakeError(), 0u);
    }
  }
  static void Clear(void) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Pixels of the 960 x 544 picture that are not black.
  static i32 Lit(i32 x0, i32 x1) {
    std::vector<u8> rgba(960 * 544 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 960, 544, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    i32 n = 0;
    // Counts a pixel when red plus green is above 60; blue alone never counts. Columns run from x0
    // up to but not including x1.
    for (i32 y = 0; y < 544; ++y)
      for (i32 x = x0; x < x1; ++x) n += rgba[(y * 960 + x) * 4] + rgba[(y * 960 + x) * 4 + 1] > 60;
    return n;
  }
  static void Save(const char* name) {
    const char* folder = getenv("QUELT_ZONE_SCREENSHOTS");
    if (!folder || !*folder) return;
    std::vector<u8> rgba(960 * 544 * 4), rgb(960 * 544 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 960, 544, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL returns the bottom row first and a PNG starts with the top one, so output row 0 comes
    // from row 543. Alpha is dropped.
    for (i32 y = 0; y < 544; ++y)
      for (i32 x = 0; x < 960; ++x)
        for (i32 k = 0; k < 3; ++k) rgb[(y * 960 + x) * 3 + k] = rgba[((543 - y) * 960 + x) * 4 + k];
    EXPECT_EQ(Screenshot_WritePng((std::string(folder) + "/" + name).c_str(), rgb.data(), 960, 544), 0);
  }
};

TEST_F(OutlineGlTest, RetroWorldLookOfZoneOne) {
  g_CameraX = 766;
  g_ScrollY = 40;
  Clear();
  Prim_ClearBatches();
  Tile_UpdateWindowOutlined();
  Prim_FlushQuads();
  // Both walls of the corridor are drawn, in the interface colour.
  EXPECT_GT(Lit(0, 120), 20000);
  EXPECT_GT(Lit(840, 960), 20000);
  // Each band is 120 x 544 = 65,280 pixels. The walls must light more than 20,000 of them and the
  // open middle fewer.
  EXPECT_LT(Lit(420, 540), 20000);
  Save("retro_world.png");
}

TEST_F(OutlineGlTest, MapViewAndPreviewFollowTheWalls) {
  Clear();
  Prim_ClearBatches();
  Prim_ClearSegments();
  // The colour's low byte is red, so this backdrop is dark blue and Lit does not count it.
  Prim_QueueFilledRect(0, 0, 480, 272, 0xCC110000u);
  Prim_DrawZoneMapOutline(g_ZoneMap, 0);
  // Quads go first so that the outline segments are drawn over the backdrop.
  Prim_FlushQuads();
  Prim_FlushSegments();
  // Columns 18 to 45 hold the corridor's walls: x 2 x (110 + 4 c).
  const i32 inside = Lit(2 * (110 + 4 * 18), 2 * (110 + 4 * 46));
  EXPECT_GT(inside, 1500);
  // Column 0 starts at x 110, or pixel 220, so nothing of the map belongs left of it.
  EXPECT_LT(Lit(0, 2 * 110), 10);
  Save("map_view.png");

  std::vector<u16> mini(80 * 64);
  for (i32 i = 0; i < 80; ++i)
    for (i32 c = 0; c < 64; ++c) {
      const i32 t = ZoneMap_Tile(g_ZoneMap, 79 - i, c);
      // The miniature is stored top row first, so its row 0 is map row 79, and an empty cell
      // becomes 65535.
      mini[i * 64 + c] = t < 0 ? 65535 : (u16)t;
    }
  Clear();
  Prim_ClearBatches();
  Prim_ClearSegments();
  Prim_QueueFilledRect(4, 212, 475, 0, 0xFF000000u);
  // The offset of -60 lifts the picture 60 units above the map view: row 0 ends at y 212 instead
  // of 272, on the backdrop's lower edge.
  Prim_DrawPreviewMapOutline(reinterpret_cast<const u8*>(mini.data()), 204 - 264);
  Prim_FlushQuads();
  Prim_FlushSegments();
  EXPECT_GT(Lit(2 * (110 + 4 * 18), 2 * (110 + 4 * 46)), 1000);
  Save("preview.png");
}

}  // namespace
