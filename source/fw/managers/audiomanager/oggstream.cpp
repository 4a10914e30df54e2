// Streamed Ogg Vorbis music: the file image stays in the resource manager and
// is decoded piece by piece by "BufferReadJob" into four queued buffers.
// The job runs on a thread of its own; its completion runs on the main thread.
#include <cstdio>
#include <cstring>

#include "source/fw/managers/audiomanager/audiomanager.h"
#include "source/fw/managers/resourcemanager/resourcemanager.h"
#include "source/os/common/memory.h"

// Consecutive decoder errors after which a fill gives up on the file.
static const u32 OGGSTREAM_MAX_DECODE_ERRORS = 64;

// A NULL manager counts as having no device, so callers that ask this first need no separate check
// before they use the manager.
static u32 OggStream_HasDevice(const AudioManager* manager) { return manager && manager->device ? 1u : 0u; }

// Relaxed order is enough because a flag only steers the job; the decoder and the source it leads
// to are reached under the stream's mutex.
static u32 OggStream_LoadFlag(const u32* flag) { return __atomic_load_n(flag, __ATOMIC_RELAXED); }

// Plays the part of fread over the image in memory. The request is cut to what is left: with size
// 1000 and position 900, a request for 4096 single bytes copies 100, and the next one returns 0,
// which the decoder takes as the end of the file. The result counts bytes, which equals the
// element count when elementSize is 1.
static size_t OggStream_Read(void* destination, size_t elementSize, size_t count, void* source) {
  AudioStream* stream = static_cast<AudioStream*>(source);
  if (!stream->data || stream->position >= stream->size) return 0;
  u64 n = static_cast<u64>(elementSize) * count;
  if (n > stream->size - stream->position) n = stream->size - stream->position;
  memcpy(destination, stream->data + stream->position, n);
  stream->position += n;
  return n;
}

static int OggStream_Seek(void* source, ogg_int64_t offset, int origin) {
  AudioStream* stream = static_cast<AudioStream*>(source);
  i64 target;
  switch (origin) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = static_cast<i64>(stream->position) + offset; break;
    case SEEK_END: target = static_cast<i64>(stream->size) + offset; break;
    default: return -1;
  }
  // The end itself is a legal target, because vorbisfile seeks there to learn the file's length.
  // With size 1000, SEEK_END with offset 0 gives 1000 and passes, while 1001 is refused and leaves
  // the position as it was.
  if (target < 0 || static_cast<u64>(target) > stream->size) return -1;
  stream->position = static_cast<u64>(target);
  return 0;
}

// ov_clear ends up here. With the pointer gone, a later read returns 0 bytes.
static int OggStream_Close(void* source) {
  static_cast<AudioStream*>(source)->data = nullptr;  // the image belongs to the resource
  return 0;
}

static long OggStream_Tell(void* source) { return static_cast<long>(static_cast<AudioStream*>(source)->position); }

static float OggStream_TimeTell(AudioStream* stream) {
  const double t = ov_time_tell(&stream->decoder);
  // ov_time_tell reports failure as a negative number, which must not enter the position
  // arithmetic.
  return t < 0 ? 0.0f : static_cast<float>(t);
}

// Acquires the resource, the record, the queue and mutex and then the decoder, and undoes what
// exists when a step fails. The resource stays held until Audio_CloseStream because the decoder
// reads straight from its image.
AudioStream* Audio_OpenStream(AudioManager* manager, const char* fileName, u32 preload) {
  if (!OggStream_HasDevice(manager)) return nullptr;
  ResourceRecord* resource = Resource_Get(fileName);
  if (!resource) return nullptr;

  AudioStream* stream = static_cast<AudioStream*>(MEMORY_ALLOC(sizeof(AudioStream)));
  if (!stream) {
    Resource_Release(resource);
    return nullptr;
  }
  Memory_Set(stream, 0, sizeof(AudioStream));
  stream->data = static_cast<const u8*>(Resource_GetData(resource));
  stream->size = Resource_GetSize(resource);
  stream->resource = resource;
  // The zeroed record would hold 0 here, which is not the value the other functions test for to
  // see that the stream is idle.
  stream->source = AUDIO_NO_SOURCE;
  stream->queue = Job_CreateQueue(AUDIO_STREAM_QUEUE_STACK);
  const i32 mutexResult = Mutex_Create(&stream->mutex, nullptr);

  const ov_callbacks callbacks = {OggStream_Read, OggStream_Seek, OggStream_Close, OggStream_Tell};
  // The decoder is opened last, and not at all when the queue or mutex failed, so this path has no
  // open decoder to clear.
  if (!stream->queue || mutexResult != 0 || ov_open_callbacks(stream, &stream->decoder, nullptr, 0, callbacks) != 0) {
    Resource_Release(resource);
    if (stream->queue) Job_DestroyQueue(stream->queue);
    if (mutexResult == 0) Mutex_Destroy(&stream->mutex);
    Memory_FreePtr(stream);
    return nullptr;
  }
  stream->info = ov_info(&stream->decoder, -1);
  stream->comment = ov_comment(&stream->decoder, -1);
  const double total = ov_time_total(&stream->decoder, -1);
  stream->totalSeconds = total < 0 ? 0.0f : static_cast<float>(total);
  stream->format = stream->info && stream->info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  alGenBuffers(AUDIO_STREAM_BUFFER_COUNT, stream->buffers);
  if (preload) ov_pcm_seek(&stream->decoder, 0);

  // Only a fully built stream enters the list; it goes in at the head.
  stream->next = manager->streams;
  manager->streams = stream;
  return stream;
}

// Stops the playback first, then takes the stream off the list, and only then frees what the job
// uses. The stream pointer is invalid afterwards.
i32 Audio_CloseStream(AudioManager* manager, AudioStream* stream) {
  if (!manager || !stream) return 0;
  // A channel must never point at a closed stream.
  for (i32 channel = 0; channel < AUDIO_CHANNEL_COUNT; ++channel) {
    const AudioChannelSlot& slot = manager->channels[channel];
    if (slot.kind == AUDIO_CHANNEL_STREAM && slot.pointer == stream) Audio_StopChannel(manager, channel);
  }
  // Walking the links instead of the nodes lets the head be removed like any other entry.
  for (AudioStream** link = &manager->streams; *link; link = &(*link)->next) {
    if (*link == stream) {
      *link = stream->next;
      break;
    }
  }
  Mutex_Lock(&stream->mutex);
  // OpenAL refuses to delete a buffer that is still attached to a source, so the source lets go of
  // its queue before alDeleteBuffers.
  if (manager->context && stream->source != AUDIO_NO_SOURCE) {
    alSourceStop(stream->source);
    alSourcei(stream->source, AL_BUFFER, 0);
  }
  alDeleteBuffers(AUDIO_STREAM_BUFFER_COUNT, stream->buffers);
  ov_clear(&stream->decoder);
  Resource_Release(stream->resource);
  Mutex_Unlock(&stream->mutex);
  // The mutex is released before the queue goes and destroyed after it, because the refill job
  // locks it.
  Job_DestroyQueue(stream->queue);
  Mutex_Destroy(&stream->mutex);
  Memory_FreePtr(stream);
  return 1;
}

// Decodes up to 4096 bytes of 16-bit PCM and uploads them, about 23 ms of stereo at 44100 Hz.
// Returns 1 when anything was uploaded; 0 means nothing was left and the buffer is untouched.
// BufferReadJob calls it with the stream's mutex held, since it moves the decoder.
i32 OggStream_FillBuffer(AudioStream* stream, ALuint buffer, u32 loop) {
  char block[AUDIO_STREAM_BUFFER_BYTES];
  int fill = 0;
  u32 errors = 0;
  u32 rewound = 0;
  u32 decodedSinceRewind = 0;
  while (fill < AUDIO_STREAM_BUFFER_BYTES) {
    int bitstream = 0;
    // One call may deliver far less than was asked for, hence the surrounding loop. The arguments
    // 0, 2, 1 ask for little-endian, 16-bit, signed samples.
    const long result = ov_read(&stream->decoder, block + fill, AUDIO_STREAM_BUFFER_BYTES - fill, 0, 2, 1, &bitstream);
    if (result > 0) {
      fill += static_cast<int>(result);
      decodedSinceRewind += static_cast<u32>(result);
      errors = 0;
      continue;
    }
    if (result < 0) {
      // A negative result can be a mere gap in the data, so decoding goes on. Any good read resets
      // the count; without the limit a ruined file would hold the job here.
      if (++errors >= OGGSTREAM_MAX_DECODE_ERRORS) break;
      continue;
    }
    // The last piece may be short: if 1500 bytes were left, 1500 are uploaded and the result is 1,
    // and the next call finds nothing and returns 0.
    if (!loop) break;
    // A rewind that decoded nothing means the file holds no samples: that is
    // its end, or the fill would rewind for ever.
    if (rewound && decodedSinceRewind == 0) break;
    if (ov_raw_seek(&stream->decoder, 0) != 0) break;
    rewound = 1;
    decodedSinceRewind = 0;
  }
  if (fill == 0) return 0;
  // The rate is asked for again on each fill because a chained Ogg file can change it between its
  // logical streams.
  const vorbis_info* info = ov_info(&stream->decoder, -1);
  const long rate = info ? info->rate : (stream->info ? stream->info->rate : 44100);
  alBufferData(buffer, static_cast<ALenum>(stream->format), block, fill, static_cast<ALsizei>(rate));
  return 1;
}

// Starts the stream on the channel and returns before any audio is decoded; BufferReadJob primes
// and starts the source. A stream plays on one channel at a time, so a stream that is already
// playing is stopped first, even on the same channel.
i32 Audio_PlayStream(AudioManager* manager, i32 channel, AudioStream* stream, float startSeconds) {
  if (!OggStream_HasDevice(manager) || channel < 0 || channel >= AUDIO_CHANNEL_COUNT || !stream) return 0;
  if (stream->source != AUDIO_NO_SOURCE) {
    for (i32 other = 0; other < AUDIO_CHANNEL_COUNT; ++other) {
      const AudioChannelSlot& slot = manager->channels[other];
      if (slot.kind == AUDIO_CHANNEL_STREAM && slot.pointer == stream) {
        Audio_StopChannel(manager, other);
        break;
      }
    }
    // The wait happens without the mutex, which the job may still need to reach its exit.
    Job_WaitQueue(stream->queue);
  }
  // Whatever else the channel holds is stopped, so its source can take a queue.
  if (manager->channels[channel].kind != AUDIO_CHANNEL_FREE) Audio_StopChannel(manager, channel);

  // Held until the channel slot is filled. The new job begins by taking this lock, so it cannot
  // look at the stream before source and job are set.
  Mutex_Lock(&stream->mutex);
  const ALuint source = manager->sources[channel];
  alSource3f(source, AL_POSITION, manager->x[channel], 0.0f, 0.0f);
  alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alSource3f(source, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
  // With no rolloff and a position relative to the listener, x can shift the sound to the side
  // without making it fade with distance.
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // Looping is done by rewinding the decoder. A looping source would repeat its queue and never
  // report a buffer as processed, so nothing would be refilled.
  alSourcei(source, AL_LOOPING, AL_FALSE);
  alSourcef(source, AL_SEC_OFFSET, 0.0f);
  // Detaching the buffer drops a sample's static buffer as well as any
  // processed queue entries left from an earlier stream.
  alSourcei(source, AL_BUFFER, 0);

  AudioBufferReadArgs arguments = {};
  arguments.manager = manager;
  arguments.stream = stream;
  arguments.channel = channel;
  arguments.start = startSeconds;
  const JobDescriptor descriptor = {"BufferReadJob", BufferReadJob, Audio_CancelBufferRead, sizeof arguments,
                                    &arguments};
  stream->source = source;
  stream->job = Job_Add(stream->queue, &descriptor, Audio_OnBufferReadDone);
  if (!stream->job) {
    // Marks the stream idle again, so the next play does not search the channels for it.
    stream->source = AUDIO_NO_SOURCE;
    Mutex_Unlock(&stream->mutex);
    return 0;
  }
  manager->channels[channel].kind = AUDIO_CHANNEL_STREAM;
  manager->channels[channel].pointer = stream;
  Mutex_Unlock(&stream->mutex);
  return 1;
}

void OggStream_Stop(AudioStream* stream) {
  Mutex_Lock(&stream->mutex);
  if (stream->source != AUDIO_NO_SOURCE) {
    alSourceStop(stream->source);
    ALint processed = 0;
    alGetSourcei(stream->source, AL_BUFFERS_PROCESSED, &processed);
    // A stopped source reports its whole queue as processed, so this empties it and leaves the
    // four buffers free for the next play.
    while (processed-- > 0) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(stream->source, 1, &buffer);
    }
  }
  // BufferReadJob seeks only for a start above 0, so a play from the beginning relies on this
  // rewind.
  ov_raw_seek(&stream->decoder, 0);
  stream->currentSeconds = 0.0f;
  // This tells a job waiting for the mutex that its play is over, even before it sees the quit
  // flag.
  stream->source = AUDIO_NO_SOURCE;
  if (!Job_IsQueueIdle(stream->queue)) Job_CancelQueue(stream->queue, 0);
  Mutex_Unlock(&stream->mutex);
}

// Fills and queues up to four buffers, starts the source, then keeps polling and refilling the
// buffers that have been played. It leaves on a cancel, on a change of the stream's source or at
// the end of the track; only the last sets ended, which Audio_OnBufferReadDone reads.
i32 BufferReadJob(JobRecord* job, void* argumentBlock) {
  AudioBufferReadArgs* arguments = static_cast<AudioBufferReadArgs*>(argumentBlock);
  AudioStream* stream = arguments->stream;
  AudioManager* manager = arguments->manager;
  const i32 channel = arguments->channel;

  Mutex_Lock(&stream->mutex);
  // Stopped before the job got going: the channel may already belong to
  // something else.
  if (OggStream_LoadFlag(&arguments->quit) || stream->source == AUDIO_NO_SOURCE) {
    Mutex_Unlock(&stream->mutex);
    return 0;
  }
  const ALuint source = stream->source;
  if (arguments->start > 0) ov_time_seek(&stream->decoder, arguments->start);
  const u32 loop = OggStream_LoadFlag(&manager->loop[channel]) != 0 ? 1u : 0u;
  const float totalSeconds = stream->totalSeconds;
  stream->currentSeconds = OggStream_TimeTell(stream);

  i32 primed = 0;
  while (primed < AUDIO_STREAM_BUFFER_COUNT && OggStream_FillBuffer(stream, stream->buffers[primed], loop)) ++primed;
  // Fewer than four full rounds means the track has already ended. 10000 decoded bytes fill 4096,
  // 4096 and 1808, the fourth fill returns 0, and a later stop then counts as the end and not as
  // an underrun.
  i32 lastFill = primed == AUDIO_STREAM_BUFFER_COUNT ? 1 : 0;
  if (primed > 0) alSourceQueueBuffers(source, primed, stream->buffers);
  alSourcePlay(source);
  const float secondsPerBuffer = primed > 0 ? OggStream_TimeTell(stream) / static_cast<float>(primed) : 0.0f;
  // A pause set before the job ran had no playing source to act on. It must follow alSourcePlay,
  // since pausing a source that is not playing does nothing.
  if (OggStream_LoadFlag(&manager->pause[channel]) == 1) alSourcePause(source);
  Mutex_Unlock(&stream->mutex);

  while (!OggStream_LoadFlag(&arguments->quit)) {
    if (arguments->ended) return 0;
    Mutex_Lock(&stream->mutex);
    // Stopped (and perhaps already started again elsewhere) while this pass
    // waited for the lock: this job's play is over.
    if (OggStream_LoadFlag(&arguments->quit) || stream->source != source) {
      Mutex_Unlock(&stream->mutex);
      return 0;
    }
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // Read again on each pass, so a loop flag changed during play takes effect the next time the
    // decoder reaches the end.
    const u32 loopNow = OggStream_LoadFlag(&manager->loop[channel]) != 0 ? 1u : 0u;
    u32 refilled = 0;
    while (processed-- > 0) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source, 1, &buffer);
      lastFill = OggStream_FillBuffer(stream, buffer, loopNow);
      // A buffer that got no data stays out of the queue, so at the end of the track the queue
      // drains and the source stops by itself.
      if (lastFill) {
        alSourceQueueBuffers(source, 1, &buffer);
        ++refilled;
      }
    }
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (refilled) {
      float current = OggStream_TimeTell(stream) - static_cast<float>(queued) * secondsPerBuffer;
      // After a loop the decoder is near the start while buffers from the end still play. At 0.05
      // s decoded with 0.09 s queued, a 60 s track gives -0.04 and so 59.96.
      if (current < 0) current += totalSeconds;
      stream->currentSeconds = current;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A paused source reports AL_PAUSED, so a pause is never taken for the end.
    if (state == AL_STOPPED) {
      if (lastFill == 1 && queued > 0) alSourcePlay(source);  // an underrun: play on
      else arguments->ended = 1;                             // the track ran out
    }
    Mutex_Unlock(&stream->mutex);
    // Sleeping outside the lock lets the main thread stop or close the stream between passes.
    Thread_Sleep(1);
  }
  (void)job;
  return 0;
}

// Only raises the flag; the job notices it at its next check and returns. It takes no lock because
// OggStream_Stop cancels with the stream's mutex held.
void Audio_CancelBufferRead(JobRecord* job, void* argumentBlock) {
  AudioBufferReadArgs* arguments = static_cast<AudioBufferReadArgs*>(argumentBlock);
  __atomic_store_n(&arguments->quit, 1u, __ATOMIC_RELAXED);
}

void Audio_OnBufferReadDone(JobRecord* job, void* argumentBlock, u32 resultKind, i32 resultValue) {
  AudioBufferReadArgs* arguments = static_cast<AudioBufferReadArgs*>(argumentBlock);
  AudioStream* stream = arguments->stream;
  AudioManager* manager = arguments->manager;
  // Only the job of the stream's current play may free the channel, and only
  // while the channel still holds that stream: a late completion must not stop
  // what plays there now.
  const u32 current = stream->job == job ? 1u : 0u;
  if (current) stream->job = nullptr;
  // After a cancel ended is still 0 and there is nothing to free here. At a natural end,
  // Audio_StopChannel also rewinds the stream for its next play.
  if (!arguments->ended || !current) return;
  const AudioChannelSlot& slot = manager->channels[arguments->channel];
  if (slot.kind == AUDIO_CHANNEL_STREAM && slot.pointer == stream) Audio_StopChannel(manager, arguments->channel);
}
