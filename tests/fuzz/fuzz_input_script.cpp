// The headless input script: loading and parsing a script file of any bytes,
// then replaying every event it accepted onto a raw input state.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "source/os/linux/backend.h"
#include "source/os/linux/input_script.h"
#include "tests/fuzz/fuzz_support.h"

static InputScript s_Script;
static BackendRawInput s_Raw;

static void FuzzScript_Post(const BackendEvent* event) {
  if (!event) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = FuzzScratch_Path("input.txt");
  FuzzScratch_Write(path, data, size);
  char error[128];
  memset(error, 0, sizeof error);
  if (InputScript_Load(path, &s_Script, error, sizeof error) != 0) {
    // A refusal always says why, within the buffer.
    if (error[0] == 0 || memchr(error, 0, sizeof error) == nullptr) abort();
    return 0;
  }
  if (s_Script.count > s_Script.capacity) abort();
  memset(&s_Raw, 0, sizeof s_Raw);
  const ScreenRect client = {100, 50, 740, 530};
  const u32 last = s_Script.count ? s_Script.events[s_Script.count - 1].frame : 0;
  InputScript_Apply(&s_Script, last / 2, &s_Raw, &client, FuzzScript_Post);
  InputScript_Apply(&s_Script, last, &s_Raw, &client, FuzzScript_Post);
  if (s_Script.next != s_Script.count) abort();
  return 0;
}
