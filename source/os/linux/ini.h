// INI files in the manner of the Windows profile functions: "[section]"
// lines and "key=value" lines. Section and key names match without regard to
// case and the first match wins; spaces around names and values are trimmed
// and one pair of surrounding quotes is removed; values are cut at
// INI_VALUE_MAX characters. Both CRLF and LF line ends are read.
// Ini_ReadInt and Ini_ReadBool are declared in file.h.
#pragma once
#include "source/os/common/types.h"

#define INI_VALUE_MAX 255

// Copies the value into out (cut to fit, always terminated) and returns its
// length; 0 for a missing file, section or key, or an empty value.
u32 Ini_ReadString(const char* iniPath, const char* section, const char* key, char* out, u32 outSize);

// atoi's reading (leading blanks, an optional sign, decimal digits up to the
// first other character; no digits give 0), saturating at the i32 limits.
i32 Ini_ParseInt(const char* text);

// Sets key in section: an existing key is rewritten in place, a missing key
// goes at the end of its section, a missing section at the end of the file;
// every other line is kept as it was. The file is created when missing (its
// folder must exist). Returns 0 or a negative code.
i32 Ini_WriteString(const char* iniPath, const char* section, const char* key, const char* value);
i32 Ini_WriteInt(const char* iniPath, const char* section, const char* key, i32 value);
