// A default profile over a started Steam layer (the offline stand-in), with
// the zone table cleared and the assertion hook watched.
#pragma once
#include <string>
#include <vector>

#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/zone/zonetable.h"
#include "source/os/common/assert.h"
#include "tests/unit/steam/steam_fixture.h"

class ProfileFixture : public SteamFixture {
 protected:
  void SetUp() override {
    SteamFixture::SetUp();
    Profile_Init();
    Profile_ResetDefaults(k_MusicVolume);
    for (ZoneTableEntry& e : g_ZoneTable) e = {};
    g_NewMedal = 0;
    g_NewBonusMedal = 0;
    g_GlassSoundTimer = 0;
    s_Asserts.clear();
    Assert_SetObserver([](const char*, u32, const char* message) { s_Asserts.push_back(message); });
  }
  void TearDown() override {
    Assert_SetObserver(nullptr);
    SteamFixture::TearDown();
  }

  // The record's bytes as they are saved.
  static const u8* Bytes() { return reinterpret_cast<const u8*>(g_Profile); }
  static u32 ReadLe32(u32 offset) {
    const u8* b = Bytes() + offset;
    return (u32)b[0] | (u32)b[1] << 8 | (u32)b[2] << 16 | (u32)b[3] << 24;
  }
  static std::vector<u8> Snapshot() { return std::vector<u8>(Bytes(), Bytes() + sizeof(ProfileRecord)); }

  // The eight words of a zone's record at once.
  static void SetAllMainZones(i32 word, i32 value, i32 count = 50) {
    for (i32 zone = 1; zone <= count; ++zone) Profile_SetSlotWord(zone, word, value);
  }

  static constexpr i32 k_MusicVolume = 24576;
  static inline std::vector<std::string> s_Asserts;
};
