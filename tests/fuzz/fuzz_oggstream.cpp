// Streamed music: opening an Ogg file of any bytes through the resource
// manager and decoding a few buffers of it, looping, through our own read
// and seek callbacks. Sound goes to OpenAL Soft's null driver.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "source/fw/managers/audiomanager/audiomanager.h"
#include "source/os/common/job.h"
#include "tests/fuzz/fuzz_support.h"

static AudioManager* s_Manager;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  // Resource names are relative to the working folder.
  if (chdir(FuzzScratch_Folder()) != 0) abort();
  if (Job_Init() != 0) abort();
  s_Manager = Audio_CreateManager(1u << 20);
  if (!s_Manager || !s_Manager->device) abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzScratch_Write("stream.ogg", data, size);
  AudioStream* stream = Audio_OpenStream(s_Manager, "stream.ogg", 1);
  if (!stream) return 0;
  for (u32 fill = 0; fill < 3; ++fill) OggStream_FillBuffer(stream, stream->buffers[fill], 1);
  if (Audio_CloseStream(s_Manager, stream) != 1) abort();
  return 0;
}
