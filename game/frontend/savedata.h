// Save data: the 5,132-byte save image (the profile record and its CRC-32),
// the state machine that reads and verifies it during boot and writes the
// defaults when it is missing or damaged, the autosave, the profile reset,
// and the once-per-run check whether online features may be used.
#pragma once
#include "source/os/common/types.h"

enum {
  SAVE_IMAGE_BYTES = 5132,
  SAVE_CRC_OFFSET = 5128,
  SAVE_ICON_DEF = 368,
};

enum SaveDataState : i32 {
  SAVE_STATE_READ = 0,
  SAVE_STATE_VERIFY = 1,
  SAVE_STATE_WAIT_DEFAULTS = 3,
  SAVE_STATE_READY = 4,
  SAVE_STATE_FAILED = 5,
};

extern i32 g_SaveState;
extern i32 g_SaveDirty;
extern u32 g_ProfileCrc;
extern i32 g_SaveIcon;  // the rotating save icon's sprite, -1 none
extern float g_SaveIconAngle;
extern i32 g_OnlineAllowed;
extern i32 g_AgeCheckDone;

void SaveData_Update(void);
i32 Autosave_Update(void);
void SaveData_ResetProfile(void);
void AgeCheck_Update(void);
i32 AgeCheck_IsOnlineAllowed(void);

// The image of the profile: the record's words little-endian, then the
// CRC-32 of those 5,128 bytes.
void SaveImage_Build(u8 image[SAVE_IMAGE_BYTES]);
// 1 when the CRC at the end of the image matches its first 5,128 bytes.
i32 SaveImage_Check(const u8 image[SAVE_IMAGE_BYTES]);
// Brings words that index tables back into range: music volume 0..32768,
// thrust level 1..10, ship trail 0..20.
void SaveData_SanitiseProfile(void);
