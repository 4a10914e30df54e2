// The audio manager over OpenAL: device, context, listener, the 24 channels
// and the samples played on them.
#include "source/fw/managers/audiomanager/audiomanager.h"

#include "source/os/common/memory.h"

// Wraps one OpenAL device and context and gives callers numbered channels, each backed by one
// source. A slot's kind and pointer say what the channel holds, and stopping, pausing and state
// queries branch on them. Loop and pause flags live apart from the slot, so they can be set on a
// free channel and outlast a stop. If no device opens, the manager still exists and the channel
// calls return 0. Samples are loaded, played on a channel and unloaded before the manager is
// destroyed.
MemoryHeap g_AudioHeap = nullptr;
static void* s_AudioHeapBlock = nullptr;

static u32 Audio_HasDevice(const AudioManager* manager) { return manager && manager->device ? 1u : 0u; }
static u32 Audio_IsChannel(i32 channel) { return channel >= 0 && channel < AUDIO_CHANNEL_COUNT ? 1u : 0u; }
// Both checks must pass before a channel number is used as an index into the manager's arrays.
static u32 Audio_Usable(const AudioManager* manager, i32 channel) {
  return Audio_HasDevice(manager) && Audio_IsChannel(channel);
}

// The heap is made only if none exists, so a later manager shares it and its poolSize is then
// unused.
AudioManager* Audio_CreateManager(u32 poolSize) {
  if (!g_AudioHeap) {
    s_AudioHeapBlock = MEMORY_ALLOC(poolSize);
    if (s_AudioHeapBlock) g_AudioHeap = Memory_CreateHeap(s_AudioHeapBlock, poolSize);
  }
  AudioManager* manager = static_cast<AudioManager*>(MEMORY_ALLOC(sizeof(AudioManager)));
  // Zeroing also gives the listener its position and speed at the origin and at rest; only the
  // orientation needs values of its own.
  Memory_Set(manager, 0, sizeof(AudioManager));
  manager->listenerOrientation[2] = 1.0f;  // at (0, 0, 1)
  manager->listenerOrientation[4] = 1.0f;  // up (0, 1, 0)

  manager->device = alcOpenDevice(nullptr);
  if (manager->device) {
    manager->context = alcCreateContext(manager->device, nullptr);
    // Listener and source calls act on the current context, so this must come before them.
    alcMakeContextCurrent(manager->context);
    alListenerfv(AL_POSITION, manager->listenerPosition);
    alListenerfv(AL_VELOCITY, manager->listenerSpeed);
    alListenerfv(AL_ORIENTATION, manager->listenerOrientation);
    alGenSources(AUDIO_CHANNEL_COUNT, manager->sources);
  }
  return manager;
}

i32 Audio_DestroyManager(AudioManager* manager) {
  if (!manager) return 1;
  if (manager->device) {
    // Runs first so that streams are told to stop before their queues are waited on below.
    Audio_StopAll(manager);
    // Every refill job has been told to quit; let them all be delivered while
    // the manager still exists, since their completions look at its channels.
    for (AudioStream* stream = manager->streams; stream; stream = stream->next) Job_WaitQueue(stream->queue);
    // Deleting sources still needs the context current. After that it is released, destroyed, and
    // the device closed last.
    alDeleteSources(AUDIO_CHANNEL_COUNT, manager->sources);
    alcMakeContextCurrent(nullptr);
    if (manager->context) alcDestroyContext(manager->context);
    alcCloseDevice(manager->device);
  }
  Memory_FreePtr(manager);
  if (g_AudioHeap) {
    // The heap goes before the block it lies in. Nulling both pointers lets a later
    // Audio_CreateManager build a new one.
    Memory_DestroyHeap(g_AudioHeap);
    Memory_FreePtr(s_AudioHeapBlock);
    g_AudioHeap = nullptr;
    s_AudioHeapBlock = nullptr;
  }
  return 1;
}

i32 Audio_GetChannelCount(AudioManager* manager) { return Audio_HasDevice(manager) ? AUDIO_CHANNEL_COUNT : 0; }

// The gain is held only by the source, and Audio_PlaySample does not reset it, so it carries over
// to the next sample on the channel.
i32 Audio_SetGain(AudioManager* manager, i32 channel, float gain) {
  if (!Audio_Usable(manager, channel)) return 0;
  alSourcef(manager->sources[channel], AL_GAIN, gain);
  return 1;
}

i32 Audio_SetLoop(AudioManager* manager, i32 channel, u32 loop) {
  if (!Audio_Usable(manager, channel)) return 0;
  // Stored whatever the channel holds, because Audio_PlaySample reads it when the next sample
  // starts.
  __atomic_store_n(&manager->loop[channel], loop, __ATOMIC_RELAXED);
  // Streams loop by rewinding their decoder, never by source looping.
  const u32 sourceLoop = manager->channels[channel].kind == AUDIO_CHANNEL_STREAM ? 0u : (loop ? 1u : 0u);
  alSourcei(manager->sources[channel], AL_LOOPING, sourceLoop ? AL_TRUE : AL_FALSE);
  return 1;
}

i32 Audio_SetPaused(AudioManager* manager, i32 channel, u32 paused) {
  if (!Audio_Usable(manager, channel)) return 0;
  AudioChannelSlot& slot = manager->channels[channel];
  // A stream's job reads the flag while it primes; under the stream's mutex a
  // pause or resume lands either before or after the priming, never inside it.
  AudioStream* stream = slot.kind == AUDIO_CHANNEL_STREAM ? static_cast<AudioStream*>(slot.pointer) : nullptr;
  if (stream) Mutex_Lock(&stream->mutex);
  __atomic_store_n(&manager->pause[channel], paused, __ATOMIC_RELAXED);
  // On a free channel only the flag changes; a sample started later is then paused at once.
  if (slot.kind != AUDIO_CHANNEL_FREE) {
    // Only the value 1 pauses; any other value plays.
    if (paused == 1) alSourcePause(manager->sources[channel]);
    else alSourcePlay(manager->sources[channel]);
  }
  if (stream) Mutex_Unlock(&stream->mutex);
  return 1;
}

// A paused or finished sample reports 0 because OpenAL is asked for its state. A stream reports 1
// as long as it has a source, whatever the pause flag says.
i32 Audio_IsPlaying(AudioManager* manager, i32 channel) {
  if (!Audio_Usable(manager, channel)) return 0;
  const AudioChannelSlot& slot = manager->channels[channel];
  if (slot.kind == AUDIO_CHANNEL_SAMPLE) {
    ALint state = AL_STOPPED;
    alGetSourcei(manager->sources[channel], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING ? 1 : 0;
  }
  if (slot.kind == AUDIO_CHANNEL_STREAM) {
    const AudioStream* stream = static_cast<const AudioStream*>(slot.pointer);
    return stream->source != AUDIO_NO_SOURCE ? 1 : 0;
  }
  return 0;
}

// Stopping a free channel also returns 1. The loop and pause flags are kept for whatever plays
// next.
i32 Audio_StopChannel(AudioManager* manager, i32 channel) {
  if (!Audio_Usable(manager, channel)) return 0;
  AudioChannelSlot& slot = manager->channels[channel];
  if (slot.kind == AUDIO_CHANNEL_SAMPLE) alSourceStop(manager->sources[channel]);
  else if (slot.kind == AUDIO_CHANNEL_STREAM) OggStream_Stop(static_cast<AudioStream*>(slot.pointer));
  slot.kind = AUDIO_CHANNEL_FREE;
  slot.pointer = nullptr;
  return 1;
}

i32 Audio_StopAll(AudioManager* manager) {
  if (!Audio_HasDevice(manager)) return 0;
  for (i32 channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) Audio_StopChannel(manager, channel);
  return 1;
}

// Returns null with no device, an unreadable or invalid file, a sample size other than 8 or 16
// bits, or no memory; the wave is freed on each failure after loading. The caller hands the result
// back to Audio_UnloadSample.
AudioSample* Audio_LoadSample(AudioManager* manager, const char* fileName) {
  if (!Audio_HasDevice(manager)) return nullptr;
  WaveRecord* wave = Wave_Load(fileName);
  if (!wave) return nullptr;
  const u16 bits = Wave_GetBitsPerSample(wave);
  if (!Wave_IsValid(wave) || (bits != 8 && bits != 16)) {
    Wave_Free(wave);
    return nullptr;
  }
  ALenum format;
  if (Wave_GetChannels(wave) == 1) format = bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  else format = bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;

  AudioSample* sample = static_cast<AudioSample*>(MEMORY_ALLOC(sizeof(AudioSample)));
  if (!sample) {
    Wave_Free(wave);
    return nullptr;
  }
  alGenBuffers(1, &sample->buffer);
  alBufferData(sample->buffer, format, Wave_GetData(wave), static_cast<ALsizei>(Wave_GetDataSize(wave)),
               static_cast<ALsizei>(Wave_GetSampleRate(wave)));
  sample->duration = Wave_GetDuration(wave);
  // The sample now owns the wave, which is freed with it.
  sample->wave = wave;
  return sample;
}

i32 Audio_UnloadSample(AudioManager* manager, AudioSample* sample) {
  if (!Audio_HasDevice(manager) || !sample) return 0;
  // A buffer still attached to a source cannot be deleted: detach it from
  // every channel that last played this sample.
  for (i32 channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) {
    AudioChannelSlot& slot = manager->channels[channel];
    if (slot.kind == AUDIO_CHANNEL_SAMPLE && slot.pointer == sample) {
      // Stopping comes first because OpenAL refuses to change the buffer of a playing or paused
      // source.
      Audio_StopChannel(manager, channel);
      alSourcei(manager->sources[channel], AL_BUFFER, 0);
    }
  }
  alDeleteBuffers(1, &sample->buffer);
  Wave_Free(sample->wave);
  Memory_FreePtr(sample);
  return 1;
}

i32 Audio_PlaySample(AudioManager* manager, i32 channel, AudioSample* sample, float startSeconds) {
  if (!Audio_Usable(manager, channel) || !sample) return 0;
  // Stop whatever the channel holds, paused or finished included: a source
  // that is not stopped refuses a new buffer.
  if (manager->channels[channel].kind != AUDIO_CHANNEL_FREE) Audio_StopChannel(manager, channel);
  const ALuint source = manager->sources[channel];
  // Only x varies, so a channel is placed left or right of the origin.
  alSource3f(source, AL_POSITION, manager->x[channel], 0.0f, 0.0f);
  alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  // Set again on each play, since Audio_SetLoop turns source looping off while the channel holds a
  // stream.
  alSourcei(source, AL_LOOPING, __atomic_load_n(&manager->loop[channel], __ATOMIC_RELAXED) ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_SEC_OFFSET, startSeconds);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(sample->buffer));
  alSourcePlay(source);
  // Pausing has an effect only on a playing source, so a paused channel is started first and then
  // held.
  if (__atomic_load_n(&manager->pause[channel], __ATOMIC_RELAXED) == 1) alSourcePause(source);
  // Recorded so that stop, pause and unload can find the sample on this channel.
  manager->channels[channel].kind = AUDIO_CHANNEL_SAMPLE;
  manager->channels[channel].pointer = sample;
  return 1;
}
