// The object codes a zone source may name, with the parameters of each and
// the map layer (2..5) every parameter goes to. One table for the builder
// and its validator: a code or a parameter that is not here is refused.
#pragma once
#include "source/os/common/types.h"

enum {
  ZONE_CODE_PARAMS = 4,
  ZONE_PARAM_PATH = 1,  // the value is a path id: it needs a path source
};

struct ZoneCodeParam {
  const char* name;  // null ends the list
  i32 layer;
  i32 min, max;
  i32 flags;
};

struct ZoneCodeRule {
  const char* name;
  i32 code;  // layer 1; 0 for a plain tile cell
  ZoneCodeParam params[ZONE_CODE_PARAMS];
};

// Codes the builder gives a meaning of its own to.
enum {
  ZONE_CODE_NONE = 0,
  ZONE_CODE_CAPSULE = 3,
  ZONE_CODE_EXIT = 4,
  ZONE_CODE_START = 8,
};

extern const ZoneCodeRule g_ZoneCodeRules[];
extern const i32 g_ZoneCodeRuleCount;

// The rule of a code name or a code number; null when there is none.
const ZoneCodeRule* ZoneCode_FindByName(const char* name);
const ZoneCodeRule* ZoneCode_FindByCode(i32 code);
// The parameter of a rule by name; null when the code takes no such parameter.
const ZoneCodeParam* ZoneCode_FindParam(const ZoneCodeRule& rule, const char* name);
