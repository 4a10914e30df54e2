// The object codes of the zone sources. Parameter ranges are what the game
// reads sensibly: colours 0..3, directions 0..8, facings 0..3, enemy kinds
// 0..13, path ids 0..99, text rows 0..129 (an objective's third part is a
// row too), medals 0..139, weapons 0..15, capsule kinds 0..8,
// sprite-picking values within their definition runs.
#include "tools/datatool/zone_codes.h"

#include <cstring>

namespace {
// The largest signed 16-bit value, used as the upper limit of delays, steps and spacings.
constexpr i32 k_Any = 32767;
}

// A parameter reads as name, layer, lowest value, highest value and flags, and slots left out are
// zeroed, so their names are null. The layer belongs to the rule and not to the parameter's name:
// "path" goes to layer 5 for pathenemy but to layer 3 for wave. The codes have gaps, so a row's
// position is not its code: pathqueue is at index 15 with code 16.
const ZoneCodeRule g_ZoneCodeRules[] = {
    // A plain tile cell: its health, and what hides under a glass tile
    // (1 a survivor, 2 health, 3.. a weapon pod of that weapon).
    {"tile", ZONE_CODE_NONE, {{"health", 2, 0, 100, 0}, {"under", 5, 0, 15, 0}}},
    {"turret", 1, {{"mode", 2, 0, 9, 0}, {"colour", 3, 0, 3, 0}, {"sequence", 4, 0, 99, 0}, {"direction", 5, 0, 8, 0}}},
    {"switch", 2, {{"colour", 3, 0, 3, 0}, {"order", 4, 1, 20, 0}, {"facing", 5, 0, 3, 0}}},
    {"capsule", ZONE_CODE_CAPSULE, {{"amount", 4, 0, 999, 0}, {"kind", 5, 0, 8, 0}}},
    {"exit", ZONE_CODE_EXIT, {}},
    {"emitter", 5, {{"link", 2, 0, 99, 0}, {"colour", 3, 0, 3, 0}, {"sequence", 4, 0, 99, 0}, {"variant", 5, 0, 99, 0}}},
    {"emitterbase", 6, {{"colour", 3, 0, 3, 0}}},
    {"emitterclose", 7,
     {{"link", 2, 0, 99, 0}, {"colour", 3, 0, 3, 0}, {"sequence", 4, 0, 99, 0}, {"variant", 5, 0, 99, 0}}},
    {"start", ZONE_CODE_START, {{"purge", 2, 0, 1, 0}, {"lock", 5, 0, 1, 0}}},
    {"cameralock", 9, {{"radius", 2, 0, 99, 0}}},
    {"cameraunlock", 10, {{"radius", 2, 0, 99, 0}}},
    {"laser", 11, {{"direction", 2, 0, 8, 0}, {"colour", 3, 0, 3, 0}, {"sequence", 4, 0, 99, 0}, {"variant", 5, 0, 15, 0}}},
    {"laserclose", 12,
     {{"direction", 2, 0, 8, 0}, {"colour", 3, 0, 3, 0}, {"sequence", 4, 0, 99, 0}, {"variant", 5, 0, 15, 0}}},
    {"pathenemy", 13,
     {{"health", 2, 1, 999, 0}, {"delay", 3, 0, k_Any, 0}, {"kind", 4, 0, 13, 0}, {"path", 5, 0, 99, ZONE_PARAM_PATH}}},
    {"banner", 14, {{"band", 2, 0, 63, 0}, {"mode", 3, 0, 9, 0}, {"text", 4, 0, 129, 0}, {"second", 5, 0, 129, 0}}},
    {"pathqueue", 16,
     {{"count", 2, 1, 50, 0}, {"step", 3, 0, k_Any, 0}, {"kind", 4, 0, 13, 0}, {"path", 5, 0, 99, ZONE_PARAM_PATH}}},
    {"checkpoint", 17, {{"variant", 5, 0, 9, 0}}},
    {"messagerow", 18, {{"band", 2, 0, 63, 0}, {"text", 4, 0, 129, 0}}},
    {"hazard", 19, {}},
    {"smallhazard", 20, {}},
    {"static", 23, {}},
    {"wave", 24, {{"size", 2, 1, 50, 0}, {"path", 3, 0, 99, ZONE_PARAM_PATH}, {"kind", 4, 0, 13, 0}, {"spacing", 5, 0, k_Any, 0}}},
    {"wavefast", 25,
     {{"size", 2, 1, 50, 0}, {"path", 3, 0, 99, ZONE_PARAM_PATH}, {"kind", 4, 0, 13, 0}, {"spacing", 5, 0, k_Any, 0}}},
    {"wavemirrored", 26,
     {{"size", 2, 1, 50, 0}, {"path", 3, 0, 99, ZONE_PARAM_PATH}, {"kind", 4, 0, 13, 0}, {"spacing", 5, 0, k_Any, 0}}},
    {"objective", 27, {{"band", 2, 0, 63, 0}, {"third", 3, 0, 129, 0}, {"text", 4, 0, 129, 0}, {"second", 5, 0, 129, 0}}},
    {"waveband", 28, {{"band", 2, 0, 63, 0}}},
    {"alarm", 29, {{"band", 2, 0, 63, 0}, {"mode", 3, 0, 3, 0}, {"text", 4, 0, 129, 0}, {"second", 5, 0, 129, 0}}},
    {"mine", 30, {{"colour", 3, 0, 3, 0}, {"fuse", 5, 0, 99, 0}}},
    {"secret", 31, {{"sequence", 4, 0, 99, 0}, {"medal", 5, 0, 139, 0}}},
    {"pod", 32, {{"weapon", 5, 0, 15, 0}}},
    {"prop", 33, {{"colour", 3, 0, 3, 0}}},
    {"scrollstop", 34, {}},
    {"marker", 35, {}},
    {"backdrop", 37, {}},
};
const i32 g_ZoneCodeRuleCount = (i32)(sizeof g_ZoneCodeRules / sizeof g_ZoneCodeRules[0]);

// The match is exact and case matters, so "Wave" finds nothing. The name must not be null, as
// strcmp reads it. The result points into the table and stays valid while the program runs.
const ZoneCodeRule* ZoneCode_FindByName(const char* name) {
  for (i32 i = 0; i < g_ZoneCodeRuleCount; ++i)
    if (!strcmp(g_ZoneCodeRules[i].name, name)) return &g_ZoneCodeRules[i];
  return nullptr;
}

// Code 0 finds the "tile" rule and not null, so a plain cell is looked up like any other. A number
// in a gap, such as 15, gives null.
const ZoneCodeRule* ZoneCode_FindByCode(i32 code) {
  for (i32 i = 0; i < g_ZoneCodeRuleCount; ++i)
    if (g_ZoneCodeRules[i].code == code) return &g_ZoneCodeRules[i];
  return nullptr;
}

// A rule with four parameters, such as turret, has no null name to end its list, so the loop is
// bounded by the array and skips null names. The result points into the rule passed in, so that
// rule must outlive it. Looking up "weapon" in the pod rule gives layer 5 and the range 0 to 15.
const ZoneCodeParam* ZoneCode_FindParam(const ZoneCodeRule& rule, const char* name) {
  for (const ZoneCodeParam& p : rule.params)
    if (p.name && !strcmp(p.name, name)) return &p;
  return nullptr;
}
