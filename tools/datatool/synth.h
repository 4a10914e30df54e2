// A small synthesiser for the data tool's sounds and music: oscillators,
// envelopes, filtered noise and a deterministic random source, rendering
// into float buffers. Everything here is deterministic.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum SynthWave { SYNTH_SINE, SYNTH_SQUARE, SYNTH_SAW, SYNTH_TRIANGLE, SYNTH_PULSE25 };

// The data tool's own generator (the game's shared one is not touched here).
struct SynthRandom {
  uint32_t state;
  explicit SynthRandom(uint32_t seed) : state(seed ? seed : 1u) {}
  uint32_t NextU32();
  float Bipolar();             // -1..1
  float Unit();                // 0..1
  int Range(int lo, int hi);   // lo..hi inclusive
};

// phase in cycles; step is the phase advance per sample (for band-limiting)
float Synth_Wave(SynthWave wave, double phase, double step);
float Synth_MidiToHz(float note);

// A tone whose pitch glides exponentially from f0 to f1 and whose level
// rises over attack seconds and then falls as exp(-t * decay). vibratoHz and
// vibratoDepth (in semitones) add a wobble.
struct SynthTone {
  SynthWave wave = SYNTH_SINE;
  float f0 = 440.0f;
  float f1 = 440.0f;
  float amp = 0.5f;
  float attack = 0.002f;
  float decay = 8.0f;
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;
  float cutoff = 0.0f;  // one-pole low-pass in Hz, 0 = none
};
// With wrap set the buffer keeps its size and the tone wraps round its end
// (seamless loops); otherwise the buffer grows to hold the tone.
void Synth_AddTone(std::vector<float>* out, int rate, float start, float seconds, const SynthTone& tone,
                   bool wrap = false);

// White noise through a resonant band filter whose centre glides from c0 to
// c1 (Hz); highpass keeps only what is above the centre instead.
struct SynthNoise {
  float c0 = 2000.0f;
  float c1 = 2000.0f;
  float q = 0.7f;
  float amp = 0.5f;
  float attack = 0.001f;
  float decay = 10.0f;
  bool highpass = false;
  bool lowpass = false;
  uint32_t seed = 1;
};
void Synth_AddNoise(std::vector<float>* out, int rate, float start, float seconds, const SynthNoise& noise,
                    bool wrap = false);

// Peak-normalises to the given level and soft-clips.
void Synth_Normalise(std::vector<float>* samples, float peak);

// Chip-style treatment: sample-and-hold every hold samples and quantise to
// the given number of levels.
void Synth_Crush(std::vector<float>* samples, int hold, int levels);

// A whole mono 16-bit PCM WAV file.
std::vector<uint8_t> Synth_MakeWav16(const std::vector<float>& samples, int rate);
