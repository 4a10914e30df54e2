// The game's sound effects, synthesised: data/audio/sounds/*.wav, 16-bit PCM
// mono. Each effect is one recipe; the alternative set ("x*.wav") plays the
// same recipes in a harsher chip style (square waves, held and quantised
// samples).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datatool/datatool.h"
#include "tools/datatool/synth.h"

namespace {

// Used both to synthesise and to label the WAV data; two different values would shift every pitch.
const int SOUND_RATE = 22050;

// Collects one effect. Each call layers a sound into out at its start time in seconds, so a recipe
// is just a list of overlapping layers. One function serves both styles, because the chip flag is
// applied inside Tone and not by the recipes.
struct Recipe {
  // Has no default, so it must be set before the recipe runs: Tone reads it on every call.
  bool chip;  // the alternative set's style
  std::vector<float> out;

  // In the chip style all waves turn square, except that a square becomes a 25% pulse, so a recipe
  // that layers a square over another wave still has two timbres.
  SynthWave Wave(SynthWave normal) const { return chip ? (normal == SYNTH_SQUARE ? SYNTH_PULSE25 : SYNTH_SQUARE) : normal; }
  void Tone(float start, float seconds, SynthWave wave, float f0, float f1, float amp, float attack, float decay,
            float vibratoHz = 0, float vibratoDepth = 0, float cutoff = 0) {
    SynthTone tone;
    tone.wave = Wave(wave);
    tone.f0 = f0;
    tone.f1 = f1;
    // Noise gets no such cut, so in the chip style this shifts the balance from tones towards
    // noise. The final level is set later by Synth_Normalise.
    tone.amp = chip ? amp * 0.7f : amp;
    tone.attack = attack;
    tone.decay = decay;
    tone.vibratoHz = vibratoHz;
    tone.vibratoDepth = vibratoDepth;
    tone.cutoff = cutoff;
    Synth_AddTone(&out, SOUND_RATE, start, seconds, tone);
  }
  // Recipes pass fixed seeds, so the files come out the same on each run. Layers of one effect
  // take different seeds to keep their noise unrelated.
  void Noise(float start, float seconds, float c0, float c1, float amp, float attack, float decay, uint32_t seed,
             float q = 0.7f, bool lowpass = false, bool highpass = false) {
    SynthNoise noise;
    noise.c0 = c0;
    noise.c1 = c1;
    noise.q = q;
    noise.amp = amp;
    noise.attack = attack;
    noise.decay = decay;
    noise.seed = seed;
    noise.lowpass = lowpass;
    noise.highpass = highpass;
    Synth_AddNoise(&out, SOUND_RATE, start, seconds, noise);
  }
  // Notes of a little tune, each 'step' seconds apart.
  void Arpeggio(const std::vector<float>& notes, float step, SynthWave wave, float amp, float decay) {
    // Notes start one step apart but last 2.5 steps, so they overlap. GoldCollect's fifth note
    // starts at 4 * 0.045 = 0.18 s and ends at 0.2925 s. The quieter octave above each note fades
    // faster, giving a bell-like attack.
    for (size_t i = 0; i < notes.size(); ++i) {
      const float hz = Synth_MidiToHz(notes[i]);
      Tone(i * step, step * 2.5f, wave, hz, hz, amp, 0.002f, decay);
      Tone(i * step, step * 2.5f, SYNTH_SINE, hz * 2, hz * 2, amp * 0.3f, 0.002f, decay * 1.5f);
    }
  }
  // A blast: a thump whose pitch falls, then filtered noise closing down.
  void Blast(float seconds, float thump, float bright, float amp, uint32_t seed) {
    // Decay rates are divided by the length, so short and long blasts fade with the same shape.
    // For Explosion1, thump 70 falls from 175 to 35 Hz during the first 0.45 s.
    Tone(0, seconds * 0.5f, SYNTH_SINE, thump * 2.5f, thump * 0.5f, amp, 0.001f, 6.0f / seconds);
    Noise(0, seconds, bright, bright * 0.08f, amp * 1.2f, 0.002f, 4.0f / seconds, seed, 0.5f, true);
    // This layer takes seed + 7, so a recipe that adds its own noise should avoid both seed and
    // seed + 7.
    Noise(0, seconds * 0.4f, bright * 1.5f, bright * 0.5f, amp * 0.4f, 0.001f, 12.0f / seconds, seed + 7, 0.9f);
  }
};

typedef void (*RecipeFn)(Recipe* r);

void Menu(Recipe* r) {
  // The first note lasts 0.06 s and the second starts at 0.045 s, so they overlap with no gap
  // between.
  r->Tone(0.000f, 0.06f, SYNTH_SQUARE, 988, 988, 0.35f, 0.001f, 30, 0, 0, 5000);
  r->Tone(0.045f, 0.09f, SYNTH_SQUARE, 1319, 1319, 0.35f, 0.001f, 30, 0, 0, 5000);
}
void GoldCollect(Recipe* r) { r->Arpeggio({84, 88, 91, 96, 100}, 0.045f, SYNTH_TRIANGLE, 0.4f, 14); }
void Fire(Recipe* r) {
  r->Tone(0, 0.14f, SYNTH_SQUARE, 1400, 240, 0.45f, 0.001f, 22, 0, 0, 4500);
  r->Noise(0, 0.06f, 5000, 1500, 0.35f, 0.001f, 50, 11, 0.6f, false, true);
}
void Woosh(Recipe* r) {
  r->Noise(0, 0.45f, 500, 3500, 0.6f, 0.18f, 5, 21, 2.5f);
  r->Noise(0.1f, 0.3f, 3000, 900, 0.3f, 0.05f, 9, 22, 3.0f);
}
void Teleport(Recipe* r) {
  // The second tone runs a fifth above the first, 330 against 220 Hz, and both climb by a factor
  // of 8, so the interval holds over the whole three-octave rise.
  r->Tone(0, 0.7f, SYNTH_SINE, 220, 1760, 0.4f, 0.02f, 3.5f, 18, 0.8f);
  r->Tone(0, 0.7f, SYNTH_TRIANGLE, 330, 2640, 0.2f, 0.05f, 3.5f, 11, 0.5f);
  r->Noise(0.05f, 0.6f, 3000, 8000, 0.12f, 0.2f, 4, 31, 4.0f);
}
void Explosion1(Recipe* r) { r->Blast(0.9f, 70, 3500, 0.6f, 41); }
void Explosion2(Recipe* r) {
  r->Blast(1.3f, 50, 2200, 0.55f, 51);
  r->Noise(0.15f, 1.1f, 900, 120, 0.3f, 0.05f, 3, 52, 0.6f, true);
}
void StartWhoosh(Recipe* r) {
  r->Noise(0, 1.0f, 300, 5000, 0.6f, 0.35f, 3.5f, 61, 2.0f);
  r->Tone(0, 1.0f, SYNTH_SAW, 110, 880, 0.2f, 0.3f, 3.0f, 0, 0, 2500);
  r->Tone(0.6f, 0.4f, SYNTH_SINE, 1760, 1760, 0.15f, 0.01f, 8.0f);
}
void Damage(Recipe* r) {
  r->Tone(0, 0.22f, SYNTH_SQUARE, 240, 90, 0.5f, 0.001f, 12, 30, 1.5f, 3000);
  r->Noise(0, 0.15f, 1800, 600, 0.35f, 0.001f, 20, 71, 0.8f);
}
void BadDamage(Recipe* r) {
  r->Tone(0, 0.5f, SYNTH_SAW, 180, 45, 0.55f, 0.001f, 6, 24, 2.5f, 2500);
  // Slightly off the saw's pitch, so the two beat roughly: 7 Hz apart at the start and 2 Hz at the
  // end.
  r->Tone(0, 0.5f, SYNTH_SQUARE, 187, 47, 0.35f, 0.001f, 6, 0, 0, 2000);
  r->Noise(0, 0.4f, 2500, 300, 0.45f, 0.001f, 8, 81, 0.6f, true);
}
void TextBeep(Recipe* r) { r->Tone(0, 0.035f, SYNTH_SQUARE, 1760, 1760, 0.3f, 0.001f, 40, 0, 0, 6000); }
void Engine(Recipe* r) {
  // One engine beat of 0.15 s: zone play restarts it every 12 frames, so the
  // beats run together into a throb whose loudness follows the boost.
  r->Tone(0, 0.15f, SYNTH_SAW, 62, 50, 0.5f, 0.004f, 14, 0, 0, 700);
  // Stays an octave above the saw throughout, 124 to 100 against 62 to 50 Hz.
  r->Tone(0, 0.15f, SYNTH_SQUARE, 124, 100, 0.2f, 0.004f, 16, 0, 0, 500);
  r->Noise(0, 0.12f, 500, 300, 0.15f, 0.002f, 20, 91, 1.5f);
}
void Drone(Recipe* r) {
  r->Tone(0, 2.0f, SYNTH_SAW, 73.4f, 73.4f, 0.3f, 0.3f, 0.4f, 0.5f, 0.1f, 900);
  // Half a hertz above the first saw, so the pair swells about once in the two seconds; the sine
  // sits an octave below.
  r->Tone(0, 2.0f, SYNTH_SAW, 73.9f, 73.9f, 0.3f, 0.3f, 0.4f, 0.4f, 0.1f, 900);
  r->Tone(0, 2.0f, SYNTH_SINE, 36.7f, 36.7f, 0.35f, 0.3f, 0.4f);
}
void Laser(Recipe* r) {
  r->Tone(0, 0.28f, SYNTH_SAW, 2200, 380, 0.45f, 0.001f, 9, 45, 0.6f, 6000);
  r->Tone(0, 0.28f, SYNTH_SINE, 1100, 190, 0.3f, 0.001f, 9);
}
void TeleCall(Recipe* r) {
  // Each pair fills 0.16 s of its 0.18 s slot, leaving a short gap before the next.
  for (int i = 0; i < 3; ++i) {
    r->Tone(i * 0.18f, 0.08f, SYNTH_SINE, 660, 660, 0.4f, 0.003f, 6);
    r->Tone(i * 0.18f + 0.08f, 0.08f, SYNTH_SINE, 880, 880, 0.4f, 0.003f, 6);
  }
}
void TeleResponse(Recipe* r) {
  r->Tone(0.00f, 0.10f, SYNTH_SINE, 1046, 1046, 0.4f, 0.003f, 8);
  r->Tone(0.10f, 0.18f, SYNTH_SINE, 784, 784, 0.4f, 0.003f, 6);
  r->Tone(0.00f, 0.28f, SYNTH_TRIANGLE, 523, 523, 0.15f, 0.003f, 5);
}
void EngineStart(Recipe* r) {
  // Glides up to 62 Hz, and the square to 124 Hz, the pitches at which Engine starts, so the
  // running beat can follow on without a jump.
  r->Tone(0, 1.3f, SYNTH_SAW, 22, 62, 0.45f, 0.2f, 0.8f, 6, 0.3f, 800);
  r->Tone(0, 1.3f, SYNTH_SQUARE, 44, 124, 0.15f, 0.3f, 0.8f, 0, 0, 600);
  r->Noise(0, 1.3f, 200, 900, 0.3f, 0.3f, 1.0f, 101, 1.2f);
}
void DoubleBeep(Recipe* r) {
  r->Tone(0.00f, 0.07f, SYNTH_SQUARE, 1000, 1000, 0.35f, 0.001f, 10, 0, 0, 4000);
  r->Tone(0.11f, 0.07f, SYNTH_SQUARE, 1000, 1000, 0.35f, 0.001f, 10, 0, 0, 4000);
}
void Survivor(Recipe* r) { r->Arpeggio({72, 76, 79, 84}, 0.08f, SYNTH_TRIANGLE, 0.45f, 8); }
void SmallBlast1(Recipe* r) { r->Blast(0.30f, 140, 5000, 0.55f, 111); }
void SmallBlast2(Recipe* r) {
  r->Blast(0.35f, 110, 4200, 0.55f, 121);
  r->Tone(0, 0.1f, SYNTH_SQUARE, 700, 150, 0.25f, 0.001f, 25);
}
void SmallBlast3(Recipe* r) {
  r->Blast(0.28f, 170, 6000, 0.5f, 131);
  r->Noise(0.04f, 0.2f, 7000, 3000, 0.2f, 0.001f, 15, 132, 0.8f, false, true);
}
void LargeBlast1(Recipe* r) { r->Blast(0.9f, 60, 3000, 0.6f, 141); }
void LargeBlast2(Recipe* r) {
  r->Blast(1.0f, 55, 2600, 0.6f, 151);
  r->Blast(0.6f, 80, 3500, 0.3f, 152);
}
void LargeBlast3(Recipe* r) {
  r->Blast(1.1f, 45, 2400, 0.6f, 161);
  // Six crackles, 0.11 s apart, over the blast's tail. Their seeds 162 to 167 fit exactly between
  // the 161 and 168 that Blast uses itself.
  for (int i = 0; i < 6; ++i) r->Noise(0.1f + i * 0.11f, 0.08f, 6000, 2000, 0.18f, 0.001f, 40, 162 + i, 0.8f);
}
void GiantBlast(Recipe* r) {
  r->Blast(2.6f, 35, 2000, 0.7f, 171);
  r->Blast(1.2f, 60, 3200, 0.35f, 172);
  r->Noise(0.3f, 2.2f, 500, 60, 0.35f, 0.2f, 1.5f, 173, 0.5f, true);
}
void LaserDown(Recipe* r) {
  r->Tone(0, 0.45f, SYNTH_SAW, 1600, 160, 0.4f, 0.001f, 4, 30, 0.4f, 4000);
  r->Tone(0, 0.45f, SYNTH_SQUARE, 800, 80, 0.2f, 0.001f, 4, 0, 0, 2000);
}
void LaserUp(Recipe* r) {
  // The same pitches as LaserDown in reverse, with a slower attack.
  r->Tone(0, 0.45f, SYNTH_SAW, 160, 1600, 0.4f, 0.05f, 3, 30, 0.4f, 4000);
  r->Tone(0, 0.45f, SYNTH_SQUARE, 80, 800, 0.2f, 0.05f, 3, 0, 0, 2000);
}
void DropBomb(Recipe* r) {
  r->Tone(0, 0.06f, SYNTH_SQUARE, 300, 200, 0.4f, 0.001f, 40, 0, 0, 2500);
  r->Tone(0.03f, 0.4f, SYNTH_SINE, 1500, 450, 0.35f, 0.01f, 3);
}
void MapUp(Recipe* r) {
  r->Tone(0, 0.25f, SYNTH_TRIANGLE, 400, 1600, 0.4f, 0.005f, 8);
  r->Noise(0, 0.25f, 1000, 6000, 0.2f, 0.05f, 10, 181, 2.0f);
}
// Glass: a cluster of bright inharmonic partials ringing briefly over a crack.
void Glass(Recipe* r, uint32_t seed, float brightness) {
  // A local generator, so each smash depends on its own seed alone and not on which effects were
  // made before it.
  SynthRandom random(seed);
  r->Noise(0, 0.08f, 6000, 3000, 0.45f, 0.0005f, 45, seed, 0.7f, false, true);
  for (int i = 0; i < 14; ++i) {
    const float start = random.Unit() * 0.12f;
    // Spreads the partials from brightness up to four times that: 2200 to 8800 Hz for the first
    // smash. Random spacing keeps them from fusing into one musical note.
    const float hz = brightness * (1.0f + random.Unit() * 3.0f);
    r->Tone(start, 0.35f, SYNTH_SINE, hz, hz * 0.995f, 0.12f + random.Unit() * 0.08f, 0.0005f, 12 + random.Unit() * 14);
  }
}
void GlassSmash1(Recipe* r) { Glass(r, 191, 2200); }
void GlassSmash2(Recipe* r) { Glass(r, 201, 1800); }
void Crack(Recipe* r) {
  r->Noise(0, 0.12f, 4000, 1500, 0.6f, 0.0005f, 40, 211, 0.6f, false, true);
  r->Tone(0, 0.05f, SYNTH_SINE, 3200, 2400, 0.2f, 0.0005f, 60);
}

struct SoundFile {
  const char* name;  // on disk, lower case
  RecipeFn recipe;
  bool chip;
};

// A recipe may appear twice, once in each style. Some have no chip row, such as EngineStart and
// LaserUp, and the x numbers have gaps to match, so they must not be renumbered in sequence.
const SoundFile s_SoundFiles[] = {
    {"menu.wav", Menu, false},
    {"gold_collect.wav", GoldCollect, false},
    {"fire.wav", Fire, false},
    {"woosh.wav", Woosh, false},
    {"teleport.wav", Teleport, false},
    {"explosion_part_1.wav", Explosion1, false},
    {"explosion_part_2.wav", Explosion2, false},
    {"startgame_whoosh.wav", StartWhoosh, false},
    {"damage.wav", Damage, false},
    {"bad_damage.wav", BadDamage, false},
    {"textbeep.wav", TextBeep, false},
    {"engine.wav", Engine, false},
    {"drone.wav", Drone, false},
    {"laser.wav", Laser, false},
    {"telecall.wav", TeleCall, false},
    {"teleresponse.wav", TeleResponse, false},
    {"engine_start.wav", EngineStart, false},
    {"doublebeep.wav", DoubleBeep, false},
    {"survivor.wav", Survivor, false},
    {"alien_explosion_small_1.wav", SmallBlast1, false},
    {"alien_explosion_small_2.wav", SmallBlast2, false},
    {"alien_explosion_small_3.wav", SmallBlast3, false},
    {"alien_explosion_large_1.wav", LargeBlast1, false},
    {"alien_explosion_large_2.wav", LargeBlast2, false},
    {"alien_explosion_large_3.wav", LargeBlast3, false},
    {"giantexplosion.wav", GiantBlast, false},
    {"laser_down.wav", LaserDown, false},
    {"laser_up.wav", LaserUp, false},
    {"drop_bomb.wav", DropBomb, false},
    {"map_up.wav", MapUp, false},
    {"gsmash1.wav", GlassSmash1, false},
    {"gsmash2.wav", GlassSmash2, false},
    {"crack.wav", Crack, false},
    // The alternative set, each file standing in for the slot it replaces.
    {"x0.wav", Menu, true},
    {"x1.wav", GoldCollect, true},
    {"x2.wav", Fire, true},
    {"x5.wav", Woosh, true},
    {"x6.wav", Teleport, true},
    {"x7.wav", Explosion1, true},
    {"x8.wav", Explosion2, true},
    {"x9.wav", StartWhoosh, true},
    {"x10.wav", Damage, true},
    {"x11.wav", BadDamage, true},
    {"x12.wav", TextBeep, true},
    {"x13.wav", Engine, true},
    {"x14.wav", Drone, true},
    {"x15.wav", Laser, true},
    {"x16.wav", TeleCall, true},
    {"x17.wav", TeleResponse, true},
    {"x19.wav", DoubleBeep, true},
    {"x20.wav", Survivor, true},
    {"x22.wav", SmallBlast1, true},
    {"x23.wav", SmallBlast2, true},
    {"x24.wav", SmallBlast3, true},
    {"x25.wav", LargeBlast3, true},
    {"x26.wav", GiantBlast, true},
    {"x27.wav", LaserDown, true},
    {"x29.wav", DropBomb, true},
    {"x30.wav", MapUp, true},
};

int Sounds_Write(const DataToolContext& context) {
  const std::string dir = context.outDir + "/audio/sounds/";
  for (const SoundFile& file : s_SoundFiles) {
    // A fresh recipe for each file, so no samples carry over from the effect before.
    Recipe recipe;
    recipe.chip = file.chip;
    file.recipe(&recipe);
    // Crushing comes before normalising because it changes the samples, and so possibly the peak
    // that the final level is based on.
    if (file.chip) Synth_Crush(&recipe.out, 2, 24);
    Synth_Normalise(&recipe.out, file.chip ? 0.7f : 0.85f);
    const std::vector<uint8_t> wav = Synth_MakeWav16(recipe.out, SOUND_RATE);
    // The first failure ends the step; files earlier in the table stay written.
    if (DataTool_WriteFile(dir + file.name, wav.data(), wav.size()) != 0) {
      fprintf(stderr, "sounds: cannot write %s%s\n", dir.c_str(), file.name);
      return -1;
    }
  }
  return 0;
}

}  // namespace

DATATOOL_STEP("audio_sounds", Sounds_Write);
