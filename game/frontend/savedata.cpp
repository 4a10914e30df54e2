// Save data: read on the first boot frame, verified on the second, the
// defaults written when the file is missing or damaged (keeping the rejected
// file beside it as data_0.bin.bad), then one synchronous write per request.
#include "game/frontend/savedata.h"

#include <cstdio>
#include <cstring>

#include "game/foundation/gameaudio.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/frontend/game.h"
#include "source/os/common/crc32.h"
#include "source/os/linux/file.h"
#include "source/os/linux/savefile.h"
#include "steam/steam.h"

// SaveData_Update moves boot along by at most one state per call: one call fills s_ReadImage, the
// next either loads it into g_Profile or writes defaults, and a further call judges that write.
// Building, checking and loading all go through a little-endian byte image, so the CRC covers the
// bytes as stored. Autosave_Update follows the same g_SaveState and writes only in
// SAVE_STATE_READY. It also creates and turns the icon that SaveData_Update destroys when boot
// loading ends.
static_assert(sizeof(ProfileRecord) == SAVE_CRC_OFFSET, "the save image starts with the whole profile record");

i32 g_SaveState = SAVE_STATE_READ;
i32 g_SaveDirty = 0;
u32 g_ProfileCrc = 0;
i32 g_SaveIcon = -1;
float g_SaveIconAngle = 0.0f;
i32 g_OnlineAllowed = 0;
i32 g_AgeCheckDone = 0;

static u8 s_ReadImage[SAVE_IMAGE_BYTES];
static u32 s_ReadOk = 0;
static u32 s_DefaultWriteOk = 0;

// Shifting fixes the byte order whatever the host uses: 0x12345678 is stored as 78 56 34 12, and
// GetU32 reverses it.
static void PutU32(u8* p, u32 v) {
  p[0] = static_cast<u8>(v);
  p[1] = static_cast<u8>(v >> 8);
  p[2] = static_cast<u8>(v >> 16);
  p[3] = static_cast<u8>(v >> 24);
}
static u32 GetU32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}

void SaveImage_Build(u8 image[SAVE_IMAGE_BYTES]) {
  const u8* record = reinterpret_cast<const u8*>(g_Profile);
  // 5128 / 4 gives 1282 words; memcpy moves each one without assuming alignment or breaking
  // aliasing rules.
  for (u32 i = 0; i < SAVE_CRC_OFFSET / 4; ++i) {
    u32 word;
    memcpy(&word, record + 4 * i, 4);
    PutU32(image + 4 * i, word);
  }
  // The CRC is taken over the finished image, not the record, so SaveImage_Check can judge raw
  // file bytes before the profile is touched.
  g_ProfileCrc = Crc32_Compute(image, SAVE_CRC_OFFSET);
  PutU32(image + SAVE_CRC_OFFSET, g_ProfileCrc);
}

i32 SaveImage_Check(const u8 image[SAVE_IMAGE_BYTES]) {
  return Crc32_Compute(image, SAVE_CRC_OFFSET) == GetU32(image + SAVE_CRC_OFFSET) ? 1 : 0;
}

static void SaveImage_Load(const u8 image[SAVE_IMAGE_BYTES]) {
  u8* record = reinterpret_cast<u8*>(g_Profile);
  for (u32 i = 0; i < SAVE_CRC_OFFSET / 4; ++i) {
    u32 word = GetU32(image + 4 * i);
    memcpy(record + 4 * i, &word, 4);
  }
  // This is the CRC as read from the file; words clamped afterwards do not change it until the
  // next SaveImage_Build.
  g_ProfileCrc = GetU32(image + SAVE_CRC_OFFSET);
}

static i32 Clamp(i32 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : v; }

void SaveData_SanitiseProfile(void) {
  Profile_SetWord(PROFILE_WORD_MUSIC_VOLUME, Clamp(Profile_GetWord(PROFILE_WORD_MUSIC_VOLUME), 0, 32768));
  Profile_SetWord(PROFILE_WORD_THRUST_LEVEL, Clamp(Profile_GetWord(PROFILE_WORD_THRUST_LEVEL), 1, 10));
  Profile_SetSlotValue(PROFILE_VALUE_TRAIL, Clamp(Profile_GetSlotValue(PROFILE_VALUE_TRAIL), 0, 20));
}

void SaveData_ResetProfile(void) { Profile_ResetDefaults(g_Music.volumeSetting); }

// Copies the rejected save file to "<file>.bad" before the defaults replace
// it, so that a damaged save is never silently lost.
static void SaveData_KeepRejected(void) {
  char path[FILE_PATH_MAX];
  if (Save_BuildPath(path, sizeof path, 0) != 0 || !File_Exists(path)) return;
  char bad[FILE_PATH_MAX];
  // snprintf returns the length it needed, so a result of at least the buffer size means the name
  // was cut short, and no copy is made.
  if (snprintf(bad, sizeof bad, "%s.bad", path) >= static_cast<int>(sizeof bad)) return;
  FileHandle* in = File_Open(path, "rb");
  if (!in) return;
  FileHandle* out = File_Open(bad, "wb");
  if (out) {
    u8 chunk[4096];
    u32 n;
    // The last chunk may be shorter than 4096 bytes, so n, not the buffer size, is what must be
    // written.
    while ((n = File_Read(chunk, 1, sizeof chunk, in)) > 0)
      if (File_Write(chunk, 1, n, out) != n) break;
    File_Close(out);
  }
  File_Close(in);
}

static void SaveData_DestroyIcon(void) {
  if (g_SaveIcon >= 0) Sprite_Destroy(g_SaveIcon);
  g_SaveIcon = -1;
}

void SaveData_Update(void) {
  switch (g_SaveState) {
    case SAVE_STATE_READ:
      s_ReadOk = Save_Read(s_ReadImage, 0, SAVE_IMAGE_BYTES);
      g_SaveState = SAVE_STATE_VERIFY;
      break;
    case SAVE_STATE_VERIFY:
      // The image is checked only after a successful read; a failed read goes straight to the
      // defaults.
      if (s_ReadOk == 1 && SaveImage_Check(s_ReadImage)) {
        SaveImage_Load(s_ReadImage);
        SaveData_SanitiseProfile();
        if (Profile_GetOption(1) >= 1) Music_SetHiddenTrack();
        else Music_ClearHiddenTrack();
        g_Music.volumeSetting = Profile_GetWord(PROFILE_WORD_MUSIC_VOLUME);
        g_Music.volume = g_Music.volumeSetting;
        SaveData_DestroyIcon();
        g_SaveState = SAVE_STATE_READY;
      } else {
        // This has to come before Save_Write, which replaces the file being copied.
        SaveData_KeepRejected();
        SaveData_ResetProfile();
        u8 image[SAVE_IMAGE_BYTES];
        SaveImage_Build(image);
        s_DefaultWriteOk = Save_Write(image, 0, SAVE_IMAGE_BYTES);
        g_SaveState = SAVE_STATE_WAIT_DEFAULTS;
      }
      break;
    case SAVE_STATE_WAIT_DEFAULTS:
      // A failed defaults write ends in SAVE_STATE_FAILED, where Autosave_Update returns 0 and
      // writes nothing.
      g_SaveState = s_DefaultWriteOk == 1 ? SAVE_STATE_READY : SAVE_STATE_FAILED;
      SaveData_DestroyIcon();
      break;
    default: break;
  }
}

// Returns 1 while boot or loading is still under way, or when a requested write succeeded; an idle
// READY state gives 0.
i32 Autosave_Update(void) {
  i32 result = 0;
  switch (g_SaveState) {
    case SAVE_STATE_READY:
      if (g_SaveDirty == 1) {
        g_SaveDirty = 0;
        u8 image[SAVE_IMAGE_BYTES];
        SaveImage_Build(image);
        result = Save_Write(image, 0, SAVE_IMAGE_BYTES) == 1 ? 1 : 0;
      }
      break;
    case SAVE_STATE_FAILED: break;
    default: result = 1; break;
  }
  if (g_GameState == GAME_BOOT) {
    // -1 means no icon yet, so the sprite is created once and then only turned by 0.1 per call.
    if (g_SaveIcon == -1) g_SaveIcon = Sprite_CreateByDef(SAVE_ICON_DEF, 192, 88, 9.0f);
    g_SaveIconAngle += 0.1f;
    if (g_SaveIcon >= 0) Sprite_SetRotation(g_SaveIcon, g_SaveIconAngle);
    result = 1;
  }
  return result;
}

void AgeCheck_Update(void) {
  if (g_AgeCheckDone) return;
  i32 user = 0;
  // Only a result of 0 sets g_AgeCheckDone; after any other result the next call asks again.
  if (Steam_GetActiveUser(&user, "") == 0) {
    g_OnlineAllowed = 1;
    g_AgeCheckDone = 1;
  } else {
    g_OnlineAllowed = 0;
  }
}

i32 AgeCheck_IsOnlineAllowed(void) { return g_OnlineAllowed; }
