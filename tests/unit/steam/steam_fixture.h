// A started Steam layer over the stand-in client, with its own store and
// per-user folder under a fresh temporary folder, and the real job system.
#pragma once
#include <ftw.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "source/os/common/job.h"
#include "source/os/common/thread.h"
#include "steam/client/client.h"
#include "steam/steam.h"
#include "steam/steam_leaderboard.h"

class SteamFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quelt_steam_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    const char* xdg = getenv("XDG_DATA_HOME");
    hadXdg_ = xdg != nullptr;
    savedXdg_ = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", (root_ + "/home").c_str(), 1);
    Client_DefaultSettings(&settings_);
    snprintf(settings_.databasePath, sizeof settings_.databasePath, "%s/store/online.sqlite", root_.c_str());
    ASSERT_EQ(Job_Init(), 0);
  }

  void TearDown() override {
    Steam_Shutdown();
    Client_Stop();
    Job_Shutdown();
    Client_UseSettings(nullptr);
    g_SteamFeatures = STEAM_FEATURES_DEFAULT;
    g_SteamLeaderboardTimeoutMs = 20000;
    g_SteamLeaderboardLockstep = 0;
    if (hadXdg_) setenv("XDG_DATA_HOME", savedXdg_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    nftw(root_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
         FTW_DEPTH | FTW_PHYS);
  }

  // Starts the layer with settings_ and pumps until the stats have arrived.
  i32 Start() {
    Client_UseSettings(&settings_);
    i32 rc = Steam_Init();
    if (rc == 0) Frame();
    return rc;
  }

  // One frame of the loop: job delivery, then the service's callbacks.
  static void Frame() {
    Job_Update();
    Steam_Update();
  }

  // Pumps frames while the layer is busy (bounded, never a timing check).
  static bool PumpUntilIdle(u32 maxFrames = 20000) {
    for (u32 i = 0; i < maxFrames && Steam_IsBusy(); ++i) {
      Frame();
      Thread_Sleep(1);
    }
    return !Steam_IsBusy();
  }

  void AddFriend(u64 id, const char* persona) {
    ClientFriend& f = settings_.friends[settings_.friendCount++];
    f.id = id;
    snprintf(f.persona, sizeof f.persona, "%s", persona);
  }

  std::string root_;
  ClientSettings settings_;

 private:
  std::string savedXdg_;
  bool hadXdg_ = false;
};
