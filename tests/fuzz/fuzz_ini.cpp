// INI files: the reader and the in-place rewrite over a file of any bytes.
// The input's first line names the section and key to look up ("section=key");
// the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "source/os/linux/file.h"
#include "source/os/linux/ini.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const char* feed = static_cast<const char*>(memchr(bytes, '\n', size));
  std::string query = feed ? std::string(bytes, feed) : std::string();
  size_t skip = feed ? static_cast<size_t>(feed - bytes) + 1 : 0;
  std::string section = query.substr(0, query.find('='));
  std::string key = query.find('=') == std::string::npos ? "key" : query.substr(query.find('=') + 1);
  // Names end at a zero byte, as the callers' C strings would.
  section = section.c_str();
  key = key.c_str();

  const char* path = FuzzScratch_Path("fuzz.ini");
  FuzzScratch_Write(path, data + skip, size - skip);

  char value[INI_VALUE_MAX + 1] = "";
  const u32 length = Ini_ReadString(path, section.c_str(), key.c_str(), value, sizeof value);
  if (length > INI_VALUE_MAX || (length && value[length] != 0)) abort();
  char small[4];
  if (Ini_ReadString(path, section.c_str(), key.c_str(), small, sizeof small) > sizeof small - 1) abort();
  u32 number = 7;
  Ini_ReadInt(path, section.c_str(), key.c_str(), &number);
  Ini_ReadBool(path, section.c_str(), key.c_str(), &number);
  (void)Ini_ParseInt(value);

  // A rewrite must leave a file in which the key reads back as written.
  if (!section.empty() && !key.empty() &&
      Ini_WriteString(path, section.c_str(), key.c_str(), "v=1") == 0) {
    if (Ini_ReadString(path, section.c_str(), key.c_str(), value, sizeof value) != 3 || strcmp(value, "v=1") != 0) {
      // Names with blanks, brackets, '=' or ';' cannot be found again by design.
      if (strpbrk(section.c_str(), " \t\r[]=;") == nullptr && strpbrk(key.c_str(), " \t\r[]=;\"'") == nullptr)
        abort();
    }
  }
  return 0;
}
