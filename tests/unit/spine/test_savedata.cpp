// Save data: the boot-time read and verify, the defaults written over a
// missing or damaged file (which is kept beside it), and the autosave.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/frontend/savedata.h"
#include "source/os/common/crc32.h"
#include "source/os/common/rc4.h"
#include "source/os/linux/savefile.h"
#include "steam/steam.h"
#include "tests/unit/files/temp_home.h"
#include "tests/unit/spine/spine_fixture.h"

namespace {

// The string takes the length that Save_FormatKey returns, so unused bytes of the buffer never
// become part of the key.
std::string Key(u64 id) {
  char key[32];
  u32 n = Save_FormatKey(id, key, sizeof key);
  return std::string(key, n);
}

// RC4 XORs the data with a key stream, so this one function both encrypts and decrypts, and the
// length does not change.
std::string Cipher(const std::string& bytes, const std::string& key) {
  std::string out(bytes.size(), '\0');
  Rc4_Crypt(bytes.data(), out.data(), static_cast<u32>(bytes.size()), key.data(), static_cast<u32>(key.size()));
  return out;
}

// Reads a little-endian word: bytes 39 30 00 00 give 0x3039, or 12345. The casts to u8 stop a byte
// of 0x80 or more from being sign-extended into the higher ones. The caller makes sure that four
// bytes exist at the offset.
u32 U32At(const std::string& s, size_t at) {
  return static_cast<u32>(static_cast<u8>(s[at])) | static_cast<u32>(static_cast<u8>(s[at + 1])) << 8 |
         static_cast<u32>(static_cast<u8>(s[at + 2])) << 16 | static_cast<u32>(static_cast<u8>(s[at + 3])) << 24;
}

// Runs the save-data steps against files in a temporary home, starting in the boot state with the
// read still to come.
class SaveDataTest : public TempHome {
 protected:
  void SetUp() override {
    // The temporary home has to be set up before the save path is built, and the volume is set
    // after the reset so that the reset cannot overwrite it.
    TempHome::SetUp();
    Spine_ResetGlobals();
    g_SaveState = SAVE_STATE_READ;
    g_GameState = GAME_BOOT;
    g_Music.volumeSetting = MUSIC_DEFAULT_VOLUME;
    char path[4096];
    ASSERT_EQ(Save_BuildPath(path, sizeof path, 0), 0);
    path_ = path;
  }

  // A valid image of a profile whose music volume is the given value.
  static std::string ValidImage(i32 volume) {
    // The reset before the build keeps leftovers out of the image; the one after it makes sure
    // that the volume can come back only through the file. Both also undo the state chosen in
    // SetUp, so callers set the save and game state again.
    Spine_ResetGlobals();
    g_Profile->slots[80].words[2] = volume;
    u8 image[SAVE_IMAGE_BYTES];
    SaveImage_Build(image);
    Spine_ResetGlobals();
    return std::string(reinterpret_cast<char*>(image), sizeof image);
  }
  void WritePlain(const std::string& plain, u64 id) {
    MakeFolders(path_.substr(0, path_.rfind('/')));
    WriteText(path_, Cipher(plain, Key(id)));
  }
  std::string ReadPlain() const {
    std::string raw = ReadText(path_);
    // The marker for a missing file is passed on undecrypted, so that a test can still recognise
    // it.
    return raw == "<missing>" ? raw : Cipher(raw, Key(Steam_GetUserId()));
  }
  // One boot frame of the save-data steps; the autosave result.
  static i32 Frame(void) {
    // The save-data step runs first, so the autosave result already belongs to the new save state.
    SaveData_Update();
    return Autosave_Update();
  }

  std::string path_;
};

TEST_F(SaveDataTest, DamagedOrMissingFilesAreReplacedByDefaultsAndKept) {
  const std::string valid = ValidImage(1234);
  std::string flipped = valid;
  // Flips a single bit and keeps the length, so the size alone cannot give the damage away.
  flipped[700] = static_cast<char>(flipped[700] ^ 0x10);
  // The image has 5,132 bytes, so 5,131 is the longest file that is still too short. The last row
  // holds a valid image that turns to noise under the current user's key.
  const struct {
    const char* name;
    bool exists;
    std::string plain;
    u64 id;
  } cases[] = {
      {"missing", false, "", 0},
      {"5,131 bytes", true, valid.substr(0, 5131), Steam_GetUserId()},
      {"one flipped bit", true, flipped, Steam_GetUserId()},
      {"another user's key", true, valid, 12345},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files must go, or a copy kept by an earlier row would be taken for this row's.
    remove(path_.c_str());
    remove((path_ + ".bad").c_str());
    Spine_ResetGlobals();
    g_SaveState = SAVE_STATE_READ;
    g_GameState = GAME_BOOT;
    if (c.exists) WritePlain(c.plain, c.id);
    // The raw encrypted bytes, compared later with the kept copy to show that it was preserved
    // unchanged.
    const std::string before = ReadText(path_);

    // Replacing a file takes three frames: read, verify, then write the defaults. The result stays
    // 1 throughout because the game is still booting.
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(g_SaveState, SAVE_STATE_VERIFY);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(g_SaveState, SAVE_STATE_WAIT_DEFAULTS);
    EXPECT_EQ(Frame(), 1);  // still booting
    EXPECT_EQ(g_SaveState, SAVE_STATE_READY);

    const std::string written = ReadPlain();
    // Stops here on a short or missing file, since the word reads below do not check their
    // offsets.
    ASSERT_GE(written.size(), static_cast<size_t>(SAVE_IMAGE_BYTES));
    EXPECT_EQ(Crc32_Compute(written.data(), SAVE_CRC_OFFSET), U32At(written, SAVE_CRC_OFFSET));
    // A slot has eight words, so word 642 is slot 80, word 2 (80 x 8 + 2), and word 9 below is
    // slot 1, word 1.
    EXPECT_EQ(static_cast<i32>(U32At(written, 642 * 4)), MUSIC_DEFAULT_VOLUME);
    EXPECT_EQ(U32At(written, 9 * 4), 1u);  // zone 1 unlocked
    EXPECT_EQ(g_Profile->slots[80].words[2], MUSIC_DEFAULT_VOLUME);
    if (c.exists) EXPECT_EQ(ReadText(path_ + ".bad"), before);
    else EXPECT_FALSE(Exists(path_ + ".bad"));
  }
}

TEST_F(SaveDataTest, AValidFileIsAcceptedOnTheSecondFrame) {
  const std::string valid = ValidImage(1234);
  const struct {
    const char* name;
    // The second row adds 68 bytes to the 5,132 of the image: a longer file is accepted and its
    // tail ignored.
    std::string plain;
  } cases[] = {{"exact", valid}, {"5,200 bytes", valid + std::string(68, '\x5a')}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Spine_ResetGlobals();
    g_SaveState = SAVE_STATE_READ;
    g_GameState = GAME_BOOT;
    // Starts from another volume, so 1234 can only have come from the file.
    g_Music.volumeSetting = MUSIC_DEFAULT_VOLUME;
    WritePlain(c.plain, Steam_GetUserId());
    Frame();
    Frame();
    EXPECT_EQ(g_SaveState, SAVE_STATE_READY);
    EXPECT_EQ(g_Profile->slots[80].words[2], 1234);
    EXPECT_EQ(g_Music.volumeSetting, 1234);
    EXPECT_EQ(g_Music.volume, 1234);
    EXPECT_FALSE(Exists(path_ + ".bad"));
  }
}

TEST_F(SaveDataTest, LoadedWordsThatIndexTablesAreBroughtIntoRange) {
  // The ranges are 0 to 32768 for the volume, 1 to 10 for the thrust and 0 to 20 for the trail.
  // The rows try values beyond both ends, which move to the nearest limit, and the limits
  // themselves, which stay.
  const struct {
    i32 volume, thrust, trail;
    i32 wantVolume, wantThrust, wantTrail;
  } cases[] = {
      {40000, 11, 21, 32768, 10, 20},
      {-5, 0, -1, 0, 1, 0},
      {32768, 10, 20, 32768, 10, 20},
      {0, 1, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    Spine_ResetGlobals();
    g_Profile->slots[80].words[2] = c.volume;
    g_Profile->slots[81].words[2] = c.thrust;
    Profile_SetSlotValue(PROFILE_VALUE_TRAIL, c.trail);
    u8 image[SAVE_IMAGE_BYTES];
    // The checksum is computed over the out-of-range values, so the file verifies and the words
    // are corrected rather than the file replaced.
    SaveImage_Build(image);
    Spine_ResetGlobals();
    WritePlain(std::string(reinterpret_cast<char*>(image), sizeof image), Steam_GetUserId());
    g_SaveState = SAVE_STATE_READ;
    g_GameState = GAME_BOOT;
    Frame();
    Frame();
    ASSERT_EQ(g_SaveState, SAVE_STATE_READY);
    EXPECT_EQ(g_Profile->slots[80].words[2], c.wantVolume);
    EXPECT_EQ(g_Profile->slots[81].words[2], c.wantThrust);
    EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_TRAIL), c.wantTrail);
    EXPECT_EQ(g_Music.volumeSetting, c.wantVolume);
  }
}

TEST_F(SaveDataTest, AnUnwritableFolderEndsInTheFailedStateWithoutCrashing) {
  // The per-user base is a plain file, so no folder can be made below it.
  WriteText(root_ + "/blocker", "x");
  setenv("XDG_DATA_HOME", (root_ + "/blocker").c_str(), 1);
  Frame();
  Frame();
  EXPECT_EQ(g_SaveState, SAVE_STATE_WAIT_DEFAULTS);
  // The third frame tries to write the defaults, and this is where the blocked folder shows.
  Frame();
  EXPECT_EQ(g_SaveState, SAVE_STATE_FAILED);
  // Boot would force the result to 1, so the game state has to change before the failed state can
  // show its own 0.
  g_GameState = GAME_MENU;
  g_SaveDirty = 1;
  EXPECT_EQ(Autosave_Update(), 0);
  EXPECT_EQ(g_SaveDirty, 1);  // never acted on in this run
}

TEST_F(SaveDataTest, BootEndsTheTickWhateverTheSaveState) {
  g_SaveState = SAVE_STATE_READY;
  EXPECT_EQ(Autosave_Update(), 1);
  EXPECT_GE(g_SaveIcon, 0);
  g_GameState = GAME_MENU;
  EXPECT_EQ(Autosave_Update(), 0);
  // Outside boot an unfinished save state still ends the tick.
  for (i32 state : {SAVE_STATE_READ, SAVE_STATE_VERIFY, SAVE_STATE_WAIT_DEFAULTS}) {
    g_SaveState = state;
    EXPECT_EQ(Autosave_Update(), 1) << state;
  }
}

TEST_F(SaveDataTest, ARequestIsWrittenOnTheTickAfterTheDispatcherSawIt) {
  g_GameState = GAME_MENU;
  g_SaveState = SAVE_STATE_READY;
  g_Profile->slots[80].words[2] = 777;
  // The request is a flag and not a counter, so raising it twice leads to one write. The first
  // tick turns it into g_SaveDirty, the second writes the file.
  g_SaveRequest = 1;
  g_SaveRequest = 1;  // a second request in the same frame
  const i32 played = Profile_GetSlotValue(PROFILE_VALUE_TIME_PLAYED);
  Game_Tick(0.0f);
  EXPECT_EQ(g_SaveDirty, 1);
  EXPECT_EQ(ReadText(path_), "<missing>");
  Game_Tick(0.0f);
  EXPECT_EQ(g_SaveDirty, 0);
  // The writing tick ends after the autosave: the play timer did not count it.
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_TIME_PLAYED), played + 1);
  std::string written = ReadPlain();
  ASSERT_EQ(written.size(), static_cast<size_t>(SAVE_IMAGE_BYTES));
  EXPECT_EQ(U32At(written, 642 * 4), 777u);
  EXPECT_EQ(Crc32_Compute(written.data(), SAVE_CRC_OFFSET), U32At(written, SAVE_CRC_OFFSET));
  // No second write: a later change stays in memory only.
  g_Profile->slots[80].words[2] = 778;
  Game_Tick(0.0f);
  EXPECT_EQ(U32At(ReadPlain(), 642 * 4), 777u);
}

TEST_F(SaveDataTest, ResetWritesTheDefaultProfileAndLeavesTheTrailingWords) {
  // Every value set here differs from its default, so the checks can tell what the reset rewrote.
  // The trailer must keep its 9, and the volume is taken from the current music setting, not from
  // a constant.
  g_Profile->trailerScale = 1.0f;
  g_Profile->trailerWord = 9;
  g_Profile->slots[120].words[3] = 5;
  g_Profile->slots[40].words[6] = 1;
  g_Music.volumeSetting = 4321;
  SaveData_ResetProfile();
  EXPECT_EQ(g_Profile->slots[40].words[6], 0);
  EXPECT_EQ(g_Profile->slots[40].words[2], 10000);
  EXPECT_EQ(g_Profile->slots[0].words[1], 1);
  EXPECT_EQ(g_Profile->slots[1].words[1], 1);
  EXPECT_EQ(g_Profile->slots[2].words[1], 0);
  EXPECT_EQ(g_Profile->slots[120].words[3], 0);
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_ANALOGUE_PAD), 1);
  EXPECT_EQ(g_Profile->slots[80].words[2], 4321);
  EXPECT_EQ(g_Profile->slots[81].words[2], 1);
  EXPECT_EQ(g_Profile->slots[82].words[0], 0);
  EXPECT_EQ(g_Profile->trailerWord, 9);
  g_Music.volumeSetting = MUSIC_DEFAULT_VOLUME;
}

}  // namespace

namespace {

class WidescreenSettingTest : public TempHome {};

TEST_F(WidescreenSettingTest, ReadFromConfigGameIniAndOnWithoutIt) {
  // Checked before the folder is made, so this covers the case without a file.
  EXPECT_EQ(Game_ReadWidescreen(), 1);
  MakeFolders(UserFolder());
  // The first row alone turns the setting off. A section without the key, or the key under another
  // section, falls back to 1.
  const struct {
    const char* text;
    i32 want;
  } cases[] = {
      {"[displaysettings]\nwidescreen=0\n", 0},
      {"[DisplaySettings]\nwidescreen = 1\n", 1},
      {"[displaysettings]\nfullscreen=0\n", 1},
      {"[input]\nwidescreen=0\n", 1},
  };
  for (const auto& c : cases) {
    WriteText(UserFolder() + "/config_game.ini", c.text);
    EXPECT_EQ(Game_ReadWidescreen(), c.want) << c.text;
  }
}

}  // namespace
