// The save image as the boot reads it: a deciphered image of any bytes is
// enciphered under the user's key and written as the save file, then read,
// verified and loaded into the profile (or replaced by the defaults), and
// the medals are worked out from whatever the profile now holds.
// The input's first byte: bit 0 set makes the image's CRC right, so that
// the loading path and not only the rejection is reached. The rest is the
// deciphered file, cut at the image size.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/frontend/savedata.h"
#include "source/os/common/crc32.h"
#include "source/os/common/rc4.h"
#include "source/os/linux/file.h"
#include "source/os/linux/savefile.h"
#include "steam/steam.h"
#include "tests/fuzz/fuzz_support.h"

static std::string s_SavePath;
static char s_Key[32];
static u32 s_KeyLength;
static u8 s_File[SAVE_IMAGE_BYTES];

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("XDG_DATA_HOME", FuzzScratch_Folder(), 1);
  char path[FILE_PATH_MAX];
  if (Save_BuildPath(path, sizeof path, 1) != 0) abort();
  s_SavePath = path;
  s_KeyLength = Save_FormatKey(Steam_GetUserId(), s_Key, sizeof s_Key);
  Profile_Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const u32 length = static_cast<u32>(size - 1 < SAVE_IMAGE_BYTES ? size - 1 : SAVE_IMAGE_BYTES);
  memcpy(s_File, data + 1, length);
  if ((data[0] & 1) && length == SAVE_IMAGE_BYTES) {
    const u32 crc = Crc32_Compute(s_File, SAVE_CRC_OFFSET);
    for (u32 i = 0; i < 4; ++i) s_File[SAVE_CRC_OFFSET + i] = static_cast<u8>(crc >> (8 * i));
  }
  const bool valid = length == SAVE_IMAGE_BYTES && SaveImage_Check(s_File);
  Rc4_Crypt(s_File, s_File, length, s_Key, s_KeyLength);
  FuzzScratch_Write(s_SavePath.c_str(), s_File, length);

  g_SaveState = SAVE_STATE_READ;
  for (u32 frame = 0; frame < 3 && g_SaveState != SAVE_STATE_READY; ++frame) SaveData_Update();
  if (g_SaveState != SAVE_STATE_READY) abort();

  // A loaded profile has its table indexes in range; a rejected one is
  // replaced by defaults that are.
  const i32 volume = Profile_GetWord(PROFILE_WORD_MUSIC_VOLUME);
  const i32 thrust = Profile_GetWord(PROFILE_WORD_THRUST_LEVEL);
  const i32 trail = Profile_GetSlotValue(PROFILE_VALUE_TRAIL);
  if (volume < 0 || volume > 32768 || thrust < 1 || thrust > 10 || trail < 0 || trail > 20) abort();
  if (!valid && Profile_GetSlotWord(0, ZONE_WORD_STATE) != 1) abort();

  Medal_Evaluate(1);
  u8 image[SAVE_IMAGE_BYTES];
  SaveImage_Build(image);
  if (!SaveImage_Check(image)) abort();
  return 0;
}
