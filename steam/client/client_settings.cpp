// The stand-in's settings: defaults and the small INI file that QUELT_ONLINE
// names.
//
//   [user]       id, persona, language, logged_on (0/1), sign_out_at and
//                sign_in_at (the pump on which the user signs out or in)
//   [service]    latency (pumps, at least 1), database (path), timeout (ms a
//                leaderboard job waits for each reply)
//   [failures]   start, stats, achievement, store, find, upload, download,
//                read_entry = none | refuse | io | silent | extra
//   [friends]    <user id> = <persona name>, one line per friend, in order
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "source/os/linux/file.h"
#include "steam/client/client.h"

#define CLIENT_DEFAULT_USER_ID 70000000000000001ull

void Client_DefaultSettings(ClientSettings* out) {
  // Zero already means something in the remaining fields: no friends, no failures, the default
  // store path, the default reply timeout and no planned sign-in or sign-out.
  memset(out, 0, sizeof *out);
  out->userId = CLIENT_DEFAULT_USER_ID;
  snprintf(out->persona, sizeof out->persona, "Pilot");
  snprintf(out->language, sizeof out->language, "english");
  out->signedIn = 1;
  out->latency = 1;
}

i32 Client_DefaultDatabasePath(char* out, u32 size) {
  return UserPath_Build("online/quelt_online.sqlite", out, size);
}

// Indexed by ClientOp, so the order must follow that enum.
static const char* const s_OpNames[CLIENT_OP_COUNT] = {
    "start", "stats", "achievement", "store", "find", "upload", "download", "read_entry",
};
// Indexed by ClientFailure; the position found is stored as the mode.
static const char* const s_FailureNames[] = {"none", "refuse", "io", "silent", "extra"};

// Works in place: it returns a pointer into text and overwrites trailing blanks with terminators.
// That also removes the line ending, including the carriage return of a CRLF file.
static char* Settings_Trim(char* text) {
  while (*text && isspace(static_cast<unsigned char>(*text))) ++text;
  char* end = text + strlen(text);
  while (end > text && isspace(static_cast<unsigned char>(end[-1]))) *--end = 0;
  return text;
}

static u32 Settings_ParseU64(const char* text, u64* out) {
  // strtoull would accept leading blanks and a sign, and would turn "-1" into a huge number, so
  // the first character must be a digit.
  if (!*text || !isdigit(static_cast<unsigned char>(*text))) return 0;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  unsigned long long value = strtoull(text, &end, 10);
  // A leftover character refuses values such as "12x". *out is written only on success.
  if (errno != 0 || *end) return 0;
  *out = value;
  return 1;
}

static u32 Settings_Copy(char* out, u32 size, const char* value) {
  // Refuses a value that is too long instead of cutting it; a persona may have 63 characters plus
  // the terminator.
  if (strlen(value) >= size) return 0;
  snprintf(out, size, "%s", value);
  return 1;
}

// One key of one section; 1 when understood.
static u32 Settings_Apply(ClientSettings* s, const char* section, const char* key, const char* value) {
  u64 number = 0;
  if (!strcmp(section, "user")) {
    if (!strcmp(key, "id")) return Settings_ParseU64(value, &s->userId) && s->userId != 0;
    if (!strcmp(key, "persona")) return Settings_Copy(s->persona, sizeof s->persona, value);
    if (!strcmp(key, "language")) {
      if (!Settings_Copy(s->language, sizeof s->language, value)) return 0;
      for (char* c = s->language; *c; ++c) *c = static_cast<char>(tolower(static_cast<unsigned char>(*c)));
      return 1;
    }
    if (!strcmp(key, "sign_out_at") || !strcmp(key, "sign_in_at")) {
      // 0 means "never" in the settings and is refused here; leaving the key out is how a file
      // says never.
      if (!Settings_ParseU64(value, &number) || number < 1 || number > 0xFFFFFFFFull) return 0;
      *(!strcmp(key, "sign_out_at") ? &s->signOutAtPump : &s->signInAtPump) = static_cast<u32>(number);
      return 1;
    }
    if (!strcmp(key, "logged_on")) {
      if (!Settings_ParseU64(value, &number) || number > 1) return 0;
      s->signedIn = static_cast<u32>(number);
      return 1;
    }
    return 0;
  }
  if (!strcmp(section, "service")) {
    if (!strcmp(key, "latency")) {
      if (!Settings_ParseU64(value, &number) || number < 1 || number > 1000) return 0;
      s->latency = static_cast<u32>(number);
      return 1;
    }
    if (!strcmp(key, "timeout")) {
      // Accepts 1 ms to ten minutes. 0 stands for the layer's default and cannot be written in the
      // file.
      if (!Settings_ParseU64(value, &number) || number < 1 || number > 600000) return 0;
      s->replyTimeoutMs = static_cast<u32>(number);
      return 1;
    }
    if (!strcmp(key, "database")) return Settings_Copy(s->databasePath, sizeof s->databasePath, value);
    return 0;
  }
  if (!strcmp(section, "failures")) {
    for (u32 op = 0; op < CLIENT_OP_COUNT; ++op) {
      if (strcmp(key, s_OpNames[op])) continue;
      for (u32 mode = 0; mode < sizeof s_FailureNames / sizeof s_FailureNames[0]; ++mode) {
        if (!strcmp(value, s_FailureNames[mode])) {
          // "upload = io" stores 2 (CLIENT_FAIL_IO) in failures[5]. The pairing is not checked, so
          // each operation accepts every mode name.
          s->failures[op] = mode;
          return 1;
        }
      }
      return 0;
    }
    return 0;
  }
  if (!strcmp(section, "friends")) {
    // Friends are appended to those already in the settings, and the capacity is checked before
    // the slot is addressed. A repeated id takes a second slot.
    if (!Settings_ParseU64(key, &number) || number == 0 || s->friendCount >= CLIENT_MAX_FRIENDS) return 0;
    ClientFriend* f = &s->friends[s->friendCount];
    if (!Settings_Copy(f->persona, sizeof f->persona, value)) return 0;
    f->id = number;
    // Counted last, so a refused line leaves the list at its old length.
    ++s->friendCount;
    return 1;
  }
  return 0;
}

// Applies each line as it is read and stops at the first one it cannot use. After -2 the settings
// therefore keep the values from the lines before it.
i32 Client_ReadSettingsFile(const char* path, ClientSettings* inOut) {
  FILE* f = path ? fopen(path, "rb") : nullptr;
  if (!f) {
    fprintf(stderr, "online stand-in: cannot read the settings file %s\n", path ? path : "(none)");
    return -1;
  }
  char line[1200];
  char section[32] = "";
  u32 lineNumber = 0;
  i32 result = 0;
  while (fgets(line, sizeof line, f)) {
    ++lineNumber;
    // No newline means the buffer filled up, unless the end of the file was reached, as with a
    // last line that has no newline.
    if (!strchr(line, '\n') && !feof(f)) {
      fprintf(stderr, "online stand-in: %s:%u: line too long\n", path, lineNumber);
      result = -2;
      break;
    }
    char* text = Settings_Trim(line);
    // Comments count only at the start of a line. "latency = 2 ; slow" is refused, because the
    // whole rest of the line is the value.
    if (!*text || *text == ';' || *text == '#') continue;
    if (*text == '[') {
      char* close = strchr(text, ']');
      // The bracket must end the trimmed line, and the name must fit in section with its
      // terminator. An unknown section passes here and is refused at its first key.
      if (!close || close[1] || static_cast<size_t>(close - text - 1) >= sizeof section) {
        fprintf(stderr, "online stand-in: %s:%u: bad section line\n", path, lineNumber);
        result = -2;
        break;
      }
      *close = 0;
      snprintf(section, sizeof section, "%s", Settings_Trim(text + 1));
      continue;
    }
    // Splits at the first equals sign, so a value may contain more of them.
    char* equals = strchr(text, '=');
    if (!equals) {
      fprintf(stderr, "online stand-in: %s:%u: expected key = value\n", path, lineNumber);
      result = -2;
      break;
    }
    *equals = 0;
    const char* key = Settings_Trim(text);
    const char* value = Settings_Trim(equals + 1);
    // Before the first section line the section is empty and matches none of the known ones, so a
    // key there is refused.
    if (!Settings_Apply(inOut, section, key, value)) {
      fprintf(stderr, "online stand-in: %s:%u: cannot use [%s] %s = %s\n", path, lineNumber, section, key, value);
      result = -2;
      break;
    }
  }
  fclose(f);
  return result;
}
