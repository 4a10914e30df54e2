// What this game has registered with the online service: the API names of
// its achievements (trophy ids 0 to 30) and its leaderboards (the master
// board, then one per zone 1 to 50). The data tool writes the game's two
// enciphered name lists from these same tables, so both sides always agree.
#include <cstring>

#include "steam/client/client.h"

static const char* const s_AchievementNames[CLIENT_APP_ACHIEVEMENT_COUNT] = {
    "TROPHY_ALL_TROPHIES",  "TROPHY_BOOST_ZONE",     "TROPHY_SCROLL_CRUSH",   "TROPHY_BOOST_HUNDRED",
    "TROPHY_KILLS_500",     "TROPHY_SECRET_FOUND",   "TROPHY_SECRETS_ALL",    "TROPHY_SWITCHES_TWO",
    "TROPHY_MULTIKILLS_50", "TROPHY_GLASS_500",      "TROPHY_ZONE18_NO_POD",  "TROPHY_ZONE21_NO_RESCUE",
    "TROPHY_SWITCHES_THREE", "TROPHY_CREDITS_SCORE", "TROPHY_MINES_BEATEN",   "TROPHY_SWITCHES_FOUR",
    "TROPHY_KILLS_1000",    "TROPHY_SNAKE_DONE",     "TROPHY_PERFECT_ZONE10", "TROPHY_PERFECT_ZONE46",
    "TROPHY_PERFECT_ZONE48", "TROPHY_XP_ALL_ZONES",  "TROPHY_PERFECT_ZONE50", "TROPHY_ZONE50_REACHED",
    "TROPHY_ZONE50_DONE",   "TROPHY_THRUST_DONE",    "TROPHY_KILLS_5000",     "TROPHY_URGENT_PERFECT",
    "TROPHY_ALL_SURVIVORS", "TROPHY_PERFECT_ALL",    "TROPHY_ALL_AWARDS",
};

static const char* const s_BoardNames[CLIENT_APP_BOARD_COUNT] = {
    "QUELT_MASTER", "QUELT_ZONE_01", "QUELT_ZONE_02", "QUELT_ZONE_03", "QUELT_ZONE_04", "QUELT_ZONE_05",
    "QUELT_ZONE_06", "QUELT_ZONE_07", "QUELT_ZONE_08", "QUELT_ZONE_09", "QUELT_ZONE_10", "QUELT_ZONE_11",
    "QUELT_ZONE_12", "QUELT_ZONE_13", "QUELT_ZONE_14", "QUELT_ZONE_15", "QUELT_ZONE_16", "QUELT_ZONE_17",
    "QUELT_ZONE_18", "QUELT_ZONE_19", "QUELT_ZONE_20", "QUELT_ZONE_21", "QUELT_ZONE_22", "QUELT_ZONE_23",
    "QUELT_ZONE_24", "QUELT_ZONE_25", "QUELT_ZONE_26", "QUELT_ZONE_27", "QUELT_ZONE_28", "QUELT_ZONE_29",
    "QUELT_ZONE_30", "QUELT_ZONE_31", "QUELT_ZONE_32", "QUELT_ZONE_33", "QUELT_ZONE_34", "QUELT_ZONE_35",
    "QUELT_ZONE_36", "QUELT_ZONE_37", "QUELT_ZONE_38", "QUELT_ZONE_39", "QUELT_ZONE_40", "QUELT_ZONE_41",
    "QUELT_ZONE_42", "QUELT_ZONE_43", "QUELT_ZONE_44", "QUELT_ZONE_45", "QUELT_ZONE_46", "QUELT_ZONE_47",
    "QUELT_ZONE_48", "QUELT_ZONE_49", "QUELT_ZONE_50",
};

const char* ClientApp_AchievementName(u32 index) {
  return index < CLIENT_APP_ACHIEVEMENT_COUNT ? s_AchievementNames[index] : nullptr;
}

const char* ClientApp_BoardName(u32 index) {
  return index < CLIENT_APP_BOARD_COUNT ? s_BoardNames[index] : nullptr;
}

u32 ClientApp_IsAchievement(const char* name) {
  if (!name || !*name) return 0;
  for (const char* known : s_AchievementNames) {
    if (strcmp(known, name) == 0) return 1;
  }
  return 0;
}
