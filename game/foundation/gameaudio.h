// Game audio: 37 sound-effect slots played by number at a volume, and one
// music channel playing streamed tracks by number with a fade-out when the
// track changes. Channel 0 plays music, channels 2 up to the channel count - 1
// play effects in turn; channel 1 is not used.
#pragma once
#include "source/fw/managers/audiomanager/audiomanager.h"
#include "source/os/common/types.h"

#define SFX_SLOT_COUNT 37
#define SFX_NAME_SIZE 30
#define SFX_FIRST_CHANNEL 2
#define SFX_POOL_SIZE 0xC00000u
#define SFX_ALTERNATIVE_OPTION 3
#define MUSIC_CHANNEL 0
#define MUSIC_NO_TRACK (-19)
#define MUSIC_DEFAULT_VOLUME 28000
#define MUSIC_FADE_STEP 512

struct SfxSlot {
  AudioSample* sample;  // none = 0
  i32 cooldown;         // frames
};

enum MusicFadeState : i32 {
  MUSIC_FADE_IDLE = 0,
  MUSIC_FADE_OUT = 2,
  MUSIC_FADE_RESTORE = 3,
};

struct MusicState {
  i32 currentTrack;        // MUSIC_NO_TRACK at start
  AudioStream* pending;    // opened for the requested track, not yet playing
  AudioStream* current;    // playing on the music channel
  i32 playing;
  i32 paused;
  i32 hiddenTrack;         // track -1 plays "hidden.ogg" instead of "menu.ogg"
  i32 swapPending;
  i32 fadeState;
  i32 volume;              // current level
  i32 volumeSetting;       // the player's setting (options screen, profile)
};

extern AudioManager* g_AudioManager;
extern i32 g_AudioChannelCount;
extern SfxSlot g_SfxSlots[SFX_SLOT_COUNT];
extern i32 g_SfxChannel;  // the next effect channel
extern i32 g_SfxLastPlayed;  // the last effect started (past its cooldown), -1 none
extern MusicState g_Music;
extern const char g_SfxNames[SFX_SLOT_COUNT][SFX_NAME_SIZE];
extern const char g_SfxAlternativeNames[SFX_SLOT_COUNT][SFX_NAME_SIZE];

void Sfx_Init(void);
void Sfx_ReloadSet(void);
void Sfx_Play(i32 slot, i32 volume);
void Sfx_PlaySound(i32 slot, i32 volume);
void Sfx_TickCooldowns(void);
void Sfx_StopAll(void);
void Sfx_ShutdownManager(void);

// The file of a track number: "data/audio/music/..." (the hidden-track flag
// decides what -1 plays).
const char* Music_TrackFile(i32 track);
void Music_SetLooping(void);
void Music_Request(i32 track);
void Music_Update(void);
void Music_LoadTrack(i32 track);
void Music_SwapStream(void);
void Music_Stop(void);
void Music_Pause(void);
void Music_Resume(void);
void Music_ApplyVolume(void);
void Music_Reset(void);
void Music_SetHiddenTrack(void);
void Music_ClearHiddenTrack(void);
