// Music: one track at a time on channel 0, faded out and swapped when a new
// track is requested.
#include "game/foundation/gameaudio.h"

// Runs the music channel as a small state machine around g_Music. Music_Request opens the new
// stream as pending and starts the fade-out; repeated calls of Music_Update lower the volume, swap
// the pending stream in at zero, and restore the volume one call later. At most two streams are
// held, the one in use and the pending one, and each is closed when another replaces it.
static const float MUSIC_GAIN_PER_VOLUME = 3.030303e-5f * 1.6f;

MusicState g_Music = {
    MUSIC_NO_TRACK, nullptr, nullptr, 0, 0, 0, 0, MUSIC_FADE_IDLE, MUSIC_DEFAULT_VOLUME, MUSIC_DEFAULT_VOLUME,
};

// Any number outside -1..8 falls through to the hidden track's file.
const char* Music_TrackFile(i32 track) {
  switch (track) {
    case -1: return g_Music.hiddenTrack ? "data/audio/music/hidden.ogg" : "data/audio/music/menu.ogg";
    case 0: return "data/audio/music/tune0.ogg";
    case 1: return "data/audio/music/tune1.ogg";
    case 2: return "data/audio/music/tune2.ogg";
    case 3: return "data/audio/music/tune3.ogg";
    case 4: return "data/audio/music/tune4.ogg";
    case 5: return "data/audio/music/tunekvt5.ogg";
    case 6: return "data/audio/music/tunekvt6.ogg";
    case 7: return "data/audio/music/tunekvt7.ogg";
    case 8: return "data/audio/music/tunekvt8.ogg";
    default: return "data/audio/music/hidden.ogg";
  }
}

void Music_SetLooping(void) { Audio_SetLoop(g_AudioManager, MUSIC_CHANNEL, 1); }

void Music_Request(i32 track) {
  // Asking for the current track again must not restart the fade. Music_Reset clears currentTrack,
  // so the same track can then be requested afresh.
  if (track == g_Music.currentTrack) return;
  g_Music.currentTrack = track;
  // With volume 0 the next Music_Update drops below 1 at once and swaps on that call.
  if (!Audio_IsPlaying(g_AudioManager, MUSIC_CHANNEL)) g_Music.volume = 0;  // nothing to fade
  g_Music.swapPending = 1;
  Music_LoadTrack(track);
  g_Music.fadeState = MUSIC_FADE_OUT;
}

void Music_Update(void) {
  switch (g_Music.fadeState) {
    case MUSIC_FADE_OUT:
      g_Music.volume -= MUSIC_FADE_STEP;
      if (g_Music.volume < 1) {
        g_Music.volume = 0;
        g_Music.fadeState = MUSIC_FADE_RESTORE;
        if (g_Music.swapPending) {
          if (g_Music.playing) Audio_StopChannel(g_AudioManager, MUSIC_CHANNEL);
          Music_SwapStream();
          g_Music.swapPending = 0;
          Music_Pause();  // held silent until the restore frame
        }
      }
      Music_ApplyVolume();
      break;
    case MUSIC_FADE_RESTORE:
      // The volume returns to its setting in one step; only the way out is gradual.
      g_Music.volume = g_Music.volumeSetting;
      if (g_Music.paused) Music_Resume();
      Music_ApplyVolume();
      g_Music.fadeState = MUSIC_FADE_IDLE;
      break;
    default: break;
  }
}

void Music_LoadTrack(i32 track) {
  // A stream still pending from an earlier request was never played, so it is closed here before
  // its pointer is overwritten.
  if (g_Music.pending) Audio_CloseStream(g_AudioManager, g_Music.pending);
  g_Music.pending = Audio_OpenStream(g_AudioManager, Music_TrackFile(track), 0);
}

void Music_SwapStream(void) {
  if (!g_Music.pending) return;
  Audio_StopChannel(g_AudioManager, MUSIC_CHANNEL);
  // Starts at gain 0, so nothing is heard before Music_ApplyVolume runs.
  Audio_PlayStream(g_AudioManager, MUSIC_CHANNEL, g_Music.pending, 0.0f);
  g_Music.playing = 1;
  // The old stream is closed only after the channel was stopped and given the new one, so the
  // channel does not play from a closed stream.
  if (g_Music.current) Audio_CloseStream(g_AudioManager, g_Music.current);
  g_Music.current = g_Music.pending;
  g_Music.pending = nullptr;
}

void Music_Stop(void) {
  if (!g_Music.playing) return;
  g_Music.playing = 0;
  Audio_StopChannel(g_AudioManager, MUSIC_CHANNEL);
}

void Music_Pause(void) {
  if (g_Music.paused) return;
  g_Music.paused = 1;
  Audio_SetPaused(g_AudioManager, MUSIC_CHANNEL, 1);
}

void Music_Resume(void) {
  if (!g_Music.paused) return;
  g_Music.paused = 0;
  Audio_SetPaused(g_AudioManager, MUSIC_CHANNEL, 0);
}

// The factor is about 4.85e-5, so a volume of 10000 gives a gain of about 0.485.
void Music_ApplyVolume(void) {
  Audio_SetGain(g_AudioManager, MUSIC_CHANNEL, static_cast<float>(g_Music.volume) * MUSIC_GAIN_PER_VOLUME);
}

// Stops the sound and forgets the track number, but leaves the open streams, the fade state and
// any pending swap as they are.
void Music_Reset(void) {
  if (g_Music.playing) {
    Audio_StopChannel(g_AudioManager, MUSIC_CHANNEL);
    g_Music.playing = 0;
  }
  g_Music.currentTrack = MUSIC_NO_TRACK;
}

void Music_SetHiddenTrack(void) { g_Music.hiddenTrack = 1; }
void Music_ClearHiddenTrack(void) { g_Music.hiddenTrack = 0; }
