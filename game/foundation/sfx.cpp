// Sound effects: 37 slots of samples with per-slot cooldowns, played on the
// effect channels in turn.
#include <cstdio>

#include "game/foundation/gameaudio.h"
#include "game/foundation/profile.h"

// Loads one sample per slot from the file set the profile option selects and plays them on the
// effect channels in rotation. Sfx_Init must come first, as it creates the manager and reads the
// channel count the other functions use. Sfx_Play then starts a slot's cooldown, which
// Sfx_TickCooldowns has to run down before that slot can sound again. Sfx_ShutdownManager releases
// the samples and music streams before the manager itself.
static const float SFX_GAIN_PER_VOLUME = 0.0083f * 0.8f;
static const i32 SFX_COOLDOWN_FRAMES = 2;
static const i32 SFX_NO_COOLDOWN_SLOT = 2;

AudioManager* g_AudioManager = nullptr;
i32 g_AudioChannelCount = 0;
SfxSlot g_SfxSlots[SFX_SLOT_COUNT];
i32 g_SfxChannel = SFX_FIRST_CHANNEL;
i32 g_SfxLastPlayed = -1;

// The index is the slot number, so both name tables must keep the same order. Slots that repeat a
// file still have their own sample pointer and cooldown.
const char g_SfxNames[SFX_SLOT_COUNT][SFX_NAME_SIZE] = {
    "Menu.wav", "Gold_Collect.wav", "Fire.wav", "Fire.wav", "Fire.wav", "woosh.wav", "Teleport.wav",
    "Explosion_Part_1.wav", "Explosion_Part_2.wav", "StartGame_Whoosh.wav", "Damage.wav", "Bad_Damage.wav",
    "textbeep.wav", "Engine.wav", "drone.wav", "laser.wav", "Fire.wav", "woosh.wav", "telecall.wav",
    "teleresponse.wav", "engine_start.wav", "DoubleBeep.wav", "survivor.wav", "Alien_Explosion_Small_1.wav",
    "Alien_Explosion_Small_2.wav", "Alien_Explosion_Small_3.wav", "Alien_Explosion_Large_1.wav",
    "Alien_Explosion_Large_2.wav", "Alien_Explosion_Large_3.wav", "GiantExplosion.wav", "laser_down.wav",
    "laser_up.wav", "drop_bomb.wav", "map_up.wav", "gsmash1.wav", "gsmash2.wav", "crack.wav",
};

const char g_SfxAlternativeNames[SFX_SLOT_COUNT][SFX_NAME_SIZE] = {
    "X0.wav",  "X1.wav",  "X2.wav",  "X2.wav",  "X2.wav",  "X5.wav",  "X6.wav",      "X7.wav",      "X8.wav",
    "X9.wav",  "X10.wav", "X11.wav", "X12.wav", "X13.wav", "X14.wav", "X15.wav",     "X2.wav",      "X5.wav",
    "X16.wav", "X17.wav", "X13.wav", "X19.wav", "X20.wav", "X22.wav", "X23.wav",     "X24.wav",     "X7.wav",
    "X8.wav",  "X25.wav", "X26.wav", "X27.wav", "X27.wav", "X29.wav", "X30.wav",     "gsmash1.wav", "gsmash2.wav",
    "crack.wav",
};

static void Sfx_LoadSlot(i32 slot) {
  // The option is read at load time, so changing it has no effect on loaded slots until
  // Sfx_ReloadSet runs.
  const char* name = Profile_GetOption(SFX_ALTERNATIVE_OPTION) == 1 ? g_SfxAlternativeNames[slot] : g_SfxNames[slot];
  char path[64];
  snprintf(path, sizeof path, "%s%s", "data/audio/sounds/", name);
  g_SfxSlots[slot].sample = Audio_LoadSample(g_AudioManager, path);
}

void Sfx_Init(void) {
  g_AudioManager = Audio_CreateManager(SFX_POOL_SIZE);
  g_AudioChannelCount = Audio_GetChannelCount(g_AudioManager);
  for (SfxSlot& slot : g_SfxSlots) slot.sample = nullptr;
  for (i32 slot = 0; slot < SFX_SLOT_COUNT; ++slot) Sfx_LoadSlot(slot);
}

void Sfx_ReloadSet(void) {
  for (i32 slot = 0; slot < SFX_SLOT_COUNT; ++slot) {
    if (g_SfxSlots[slot].sample) Audio_UnloadSample(g_AudioManager, g_SfxSlots[slot].sample);
    // Cleared straight after the unload so the slot does not hold a released sample while the new
    // one loads.
    g_SfxSlots[slot].sample = nullptr;
    Sfx_LoadSlot(slot);
  }
}

void Sfx_Play(i32 slot, i32 volume) {
  if (slot < 0 || slot >= SFX_SLOT_COUNT) return;
  SfxSlot& entry = g_SfxSlots[slot];
  if (slot != SFX_NO_COOLDOWN_SLOT) {
    // A refused request leaves the channel rotation and g_SfxLastPlayed as they were.
    if (entry.cooldown > 0) return;
    entry.cooldown = SFX_COOLDOWN_FRAMES;
  }
  g_SfxLastPlayed = slot;
  // A slot without a sample plays nothing, yet still takes its cooldown and moves the channel on.
  if (entry.sample) {
    // Volume 100 gives a gain of 100 x 0.0083 x 0.8 = 0.664.
    Audio_SetGain(g_AudioManager, g_SfxChannel, static_cast<float>(volume) * SFX_GAIN_PER_VOLUME);
    Audio_SetLoop(g_AudioManager, g_SfxChannel, 0);
    // Channels are reused in turn, so this cuts off whatever the channel was still playing.
    Audio_StopChannel(g_AudioManager, g_SfxChannel);
    Audio_PlaySample(g_AudioManager, g_SfxChannel, entry.sample, 0.0f);
  }
  if (++g_SfxChannel >= g_AudioChannelCount) g_SfxChannel = SFX_FIRST_CHANNEL;
}

void Sfx_PlaySound(i32 slot, i32 volume) { Sfx_Play(slot, volume); }

// A cooldown of 2 blocks its slot until the second tick after the play.
void Sfx_TickCooldowns(void) {
  for (SfxSlot& slot : g_SfxSlots)
    if (slot.cooldown > 0) --slot.cooldown;
}

void Sfx_StopAll(void) {
  for (i32 channel = SFX_FIRST_CHANNEL; channel < g_AudioChannelCount; ++channel)
    Audio_StopChannel(g_AudioManager, channel);
}

void Sfx_ShutdownManager(void) {
  // The streams and samples go with the manager, so that nothing is left
  // pointing at a device that no longer exists.
  Music_Reset();
  if (g_Music.pending) Audio_CloseStream(g_AudioManager, g_Music.pending);
  if (g_Music.current) Audio_CloseStream(g_AudioManager, g_Music.current);
  g_Music.pending = nullptr;
  g_Music.current = nullptr;
  for (SfxSlot& slot : g_SfxSlots) {
    // Unloading takes the manager, so it has to happen before the manager is destroyed. The null
    // samples also keep a later Sfx_Play from making audio calls.
    if (slot.sample) Audio_UnloadSample(g_AudioManager, slot.sample);
    slot.sample = nullptr;
  }
  Audio_DestroyManager(g_AudioManager);
  g_AudioManager = nullptr;
  g_AudioChannelCount = 0;
}
