// The audio manager: one OpenAL device and context, a listener at the origin
// and 24 channels, each owning one source for the whole run. A channel plays
// either a sample (a whole WAV file in one buffer) or a music stream (an Ogg
// Vorbis file decoded in the background into four queued buffers). The caller
// names the channel for every call; without a device every call does nothing
// and returns 0.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include "source/fw/managers/audiomanager/wave.h"
#include "source/os/common/job.h"
#include "source/os/common/memory.h"
#include "source/os/common/thread.h"
#include "source/os/common/types.h"

struct ResourceRecord;
struct AudioStream;

#define AUDIO_CHANNEL_COUNT 24
#define AUDIO_STREAM_BUFFER_COUNT 4
#define AUDIO_STREAM_BUFFER_BYTES 4096
#define AUDIO_STREAM_QUEUE_STACK 0x100000u
#define AUDIO_NO_SOURCE 0xFFFFFFFFu

enum AudioChannelKind : u32 {
  AUDIO_CHANNEL_FREE = 0,
  AUDIO_CHANNEL_SAMPLE = 1,
  AUDIO_CHANNEL_STREAM = 2,
};

struct AudioChannelSlot {
  u32 kind;
  void* pointer;  // AudioSample* or AudioStream* by kind
};

struct AudioManager {
  float listenerPosition[3];
  float listenerSpeed[3];
  float listenerOrientation[6];
  ALCcontext* context;
  ALCdevice* device;
  ALuint sources[AUDIO_CHANNEL_COUNT];
  // Loop and pause flags are read by the refill jobs without a lock, so they
  // are written and read with atomic word accesses.
  u32 loop[AUDIO_CHANNEL_COUNT];
  u32 pause[AUDIO_CHANNEL_COUNT];
  float x[AUDIO_CHANNEL_COUNT];
  AudioChannelSlot channels[AUDIO_CHANNEL_COUNT];
  AudioStream* streams;  // every open stream, so destruction can wait for their jobs
};

struct AudioSample {
  ALuint buffer;
  float duration;
  WaveRecord* wave;
};

struct AudioStream {
  const u8* data;
  u64 size;
  u64 position;
  ResourceRecord* resource;
  ALuint source;  // AUDIO_NO_SOURCE while not playing
  OggVorbis_File decoder;
  vorbis_info* info;
  vorbis_comment* comment;
  float totalSeconds;
  float currentSeconds;
  ALuint buffers[AUDIO_STREAM_BUFFER_COUNT];
  u32 format;
  JobQueue* queue;
  Mutex mutex;
  JobRecord* job;      // the refill job of the current play, whose end may free the channel
  AudioStream* next;   // in the manager's list of open streams
};

// The refill job's argument block, copied into the job by Job_Add.
struct AudioBufferReadArgs {
  AudioManager* manager;
  AudioStream* stream;
  i32 channel;
  u32 ended;
  u32 quit;  // written by the cancel hook, polled by the job: atomic accesses only
  float start;
};

extern MemoryHeap g_AudioHeap;

// Manager and channels.
AudioManager* Audio_CreateManager(u32 poolSize);
i32 Audio_DestroyManager(AudioManager* manager);
i32 Audio_GetChannelCount(AudioManager* manager);
i32 Audio_SetGain(AudioManager* manager, i32 channel, float gain);
i32 Audio_SetLoop(AudioManager* manager, i32 channel, u32 loop);
i32 Audio_SetPaused(AudioManager* manager, i32 channel, u32 paused);
i32 Audio_IsPlaying(AudioManager* manager, i32 channel);
i32 Audio_StopChannel(AudioManager* manager, i32 channel);
i32 Audio_StopAll(AudioManager* manager);

// Samples.
AudioSample* Audio_LoadSample(AudioManager* manager, const char* fileName);
i32 Audio_UnloadSample(AudioManager* manager, AudioSample* sample);
i32 Audio_PlaySample(AudioManager* manager, i32 channel, AudioSample* sample, float startSeconds);

// Streams.
AudioStream* Audio_OpenStream(AudioManager* manager, const char* fileName, u32 preload);
i32 Audio_CloseStream(AudioManager* manager, AudioStream* stream);
i32 Audio_PlayStream(AudioManager* manager, i32 channel, AudioStream* stream, float startSeconds);

// Refill job hooks and the buffer fill they share.
i32 BufferReadJob(JobRecord* job, void* arguments);
void Audio_CancelBufferRead(JobRecord* job, void* arguments);
void Audio_OnBufferReadDone(JobRecord* job, void* arguments, u32 resultKind, i32 resultValue);
i32 OggStream_FillBuffer(AudioStream* stream, ALuint buffer, u32 loop);

// The stream side of Audio_StopChannel: stops the source, rewinds the decoder
// and cancels the refill job; the caller frees the channel.
void OggStream_Stop(AudioStream* stream);
