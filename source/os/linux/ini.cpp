// INI reading and writing over whole-file reads, in place of the Windows
// profile-string functions.
#include "source/os/linux/ini.h"

#include <strings.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "source/os/linux/file.h"

namespace {

enum IniLineKind { INI_LINE_OTHER, INI_LINE_SECTION, INI_LINE_KEY };

// One line of the text: [start, end) without its line end (LF or CRLF); next is where the
// following line starts. name and value are trimmed views into the text.
struct IniLine {
  size_t start;
  size_t end;
  size_t next;
  IniLineKind kind;
  const char* name;
  size_t nameLen;
  const char* value;
  size_t valueLen;
};

bool Ini_IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

void Ini_Trim(const char** p, size_t* n) {
  while (*n && Ini_IsBlank(**p)) { ++*p; --*n; }
  while (*n && Ini_IsBlank((*p)[*n - 1])) --*n;
}

bool Ini_NameIs(const char* name, size_t nameLen, const char* wanted) {
  return strlen(wanted) == nameLen && strncasecmp(name, wanted, nameLen) == 0;
}

// Reads the line at pos; false at the end of the text.
bool Ini_NextLine(const std::string& text, size_t pos, IniLine* line) {
  if (pos >= text.size()) return false;
  size_t nl = text.find('\n', pos);
  line->start = pos;
  line->end = nl == std::string::npos ? text.size() : nl;
  line->next = nl == std::string::npos ? text.size() : nl + 1;
  if (line->end > pos && text[line->end - 1] == '\r') --line->end;
  line->kind = INI_LINE_OTHER;
  const char* p = text.data() + pos;
  size_t n = line->end - pos;
  Ini_Trim(&p, &n);
  if (n == 0 || *p == ';') return true;
  if (*p == '[') {
    const char* close = static_cast<const char*>(memchr(p, ']', n));
    line->name = p + 1;
    line->nameLen = (close ? close : p + n) - line->name;
    Ini_Trim(&line->name, &line->nameLen);
    line->kind = INI_LINE_SECTION;
    return true;
  }
  const char* eq = static_cast<const char*>(memchr(p, '=', n));
  if (!eq) return true;
  line->name = p;
  line->nameLen = eq - p;
  Ini_Trim(&line->name, &line->nameLen);
  line->value = eq + 1;
  line->valueLen = p + n - line->value;
  Ini_Trim(&line->value, &line->valueLen);
  if (line->nameLen) line->kind = INI_LINE_KEY;
  return true;
}

// Where a key lives in the text: the first section of that name and the
// first key of that name inside it.
struct IniFind {
  bool sectionFound;
  bool keyFound;
  IniLine key;
  size_t sectionLastLineEnd;  // end of the section's last non-blank line
  size_t sectionLastLineNext;
};

IniFind Ini_Find(const std::string& text, const char* section, const char* key) {
  IniFind f = {};
  bool inside = false;
  IniLine line;
  for (size_t pos = 0; Ini_NextLine(text, pos, &line); pos = line.next) {
    if (line.kind == INI_LINE_SECTION) {
      if (inside) break;
      if (Ini_NameIs(line.name, line.nameLen, section)) {
        inside = f.sectionFound = true;
        f.sectionLastLineEnd = line.end;
        f.sectionLastLineNext = line.next;
      }
      continue;
    }
    if (!inside) continue;
    if (line.kind == INI_LINE_KEY && Ini_NameIs(line.name, line.nameLen, key)) {
      f.keyFound = true;
      f.key = line;
      break;
    }
    const char* p = text.data() + line.start;
    size_t n = line.end - line.start;
    Ini_Trim(&p, &n);
    if (n) {
      f.sectionLastLineEnd = line.end;
      f.sectionLastLineNext = line.next;
    }
  }
  return f;
}

// 0 and the text, 1 when the file does not exist (empty text), -1 when it
// exists but cannot be read.
int Ini_Load(const char* path, std::string* text) {
  text->clear();
  FileHandle* h = File_Open(path, "rb");
  if (!h) return errno == ENOENT ? 1 : -1;
  i64 length = File_GetLength(h);
  int result = 0;
  if (length < 0 || length > 0x7FFFFFFF) {
    result = -1;
  } else {
    text->resize(static_cast<size_t>(length));
    if (File_Read(text->data(), 1, static_cast<u32>(length), h) != static_cast<u32>(length)) result = -1;
  }
  File_Close(h);
  return result;
}

}  // namespace

u32 Ini_ReadString(const char* iniPath, const char* section, const char* key, char* out, u32 outSize) {
  if (!out || outSize == 0) return 0;
  if (!section || !key) return 0;
  std::string text;
  if (Ini_Load(iniPath, &text) != 0) return 0;
  IniFind f = Ini_Find(text, section, key);
  if (!f.keyFound) return 0;
  const char* v = f.key.value;
  size_t n = f.key.valueLen;
  if (n >= 2 && (v[0] == '"' || v[0] == '\'') && v[n - 1] == v[0]) {
    ++v;
    n -= 2;
  }
  if (n > INI_VALUE_MAX) n = INI_VALUE_MAX;
  if (n > outSize - 1) n = outSize - 1;
  memcpy(out, v, n);
  out[n] = 0;
  return static_cast<u32>(n);
}

i32 Ini_ParseInt(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  i64 value = 0;
  const i64 limit = negative ? -static_cast<i64>(INT_MIN) : INT_MAX;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > limit) value = limit;
  }
  return static_cast<i32>(negative ? -value : value);
}

void Ini_ReadInt(const char* iniPath, const char* section, const char* key, u32* inOutValue) {
  char text[INI_VALUE_MAX + 1];
  if (!inOutValue || Ini_ReadString(iniPath, section, key, text, sizeof text) == 0) return;
  *inOutValue = static_cast<u32>(Ini_ParseInt(text));
}

void Ini_ReadBool(const char* iniPath, const char* section, const char* key, u32* inOutValue) {
  char text[INI_VALUE_MAX + 1];
  if (!inOutValue || Ini_ReadString(iniPath, section, key, text, sizeof text) == 0) return;
  *inOutValue = Ini_ParseInt(text) != 0 ? 1u : 0u;
}

i32 Ini_WriteString(const char* iniPath, const char* section, const char* key, const char* value) {
  if (!iniPath || !section || !key || !value || !*section || !*key) return -1;
  std::string text;
  if (Ini_Load(iniPath, &text) < 0) return -2;
  size_t nl = text.find('\n');
  const char* eol = nl != std::string::npos && nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
  std::string pair = key;
  pair += '=';
  pair += value;
  IniFind f = Ini_Find(text, section, key);
  std::string add;
  if (f.keyFound) {
    text.replace(f.key.start, f.key.end - f.key.start, pair);
  } else if (f.sectionFound) {
    const size_t next = f.sectionLastLineNext;
    if (next == 0 || text[next - 1] != '\n') {  // last line of a file without a final line end
      // (it may still end in a bare carriage return: keep it, then end the line)
      add += eol;
      add += pair;
      text.insert(next, add);
    } else {
      add += pair;
      add += eol;
      text.insert(f.sectionLastLineNext, add);
    }
  } else {
    if (!text.empty() && text.back() != '\n') text += eol;
    text += '[';
    text += section;
    text += ']';
    text += eol;
    text += pair;
    text += eol;
  }
  return File_WriteWhole(iniPath, text.data(), static_cast<u32>(text.size())) == 0 ? 0 : -3;
}

i32 Ini_WriteInt(const char* iniPath, const char* section, const char* key, i32 value) {
  char text[16];
  snprintf(text, sizeof text, "%d", value);
  return Ini_WriteString(iniPath, section, key, text);
}
