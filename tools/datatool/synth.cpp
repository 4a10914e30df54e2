/*
 * Builds mono sounds as float samples and packs them into a 16-bit WAV image in memory. Tones and
 * noise bursts are summed into a caller's buffer, sharing one envelope, one closing fade and one
 * way of placing samples. Without wrap the buffer grows to fit each sound; with wrap it keeps its
 * length, so it must be sized before the first sound is added. Sums may pass 1.0, so levelling
 * belongs after the last sound, and the WAV writer clamps whatever still exceeds the range.
 */
#include "tools/datatool/synth.h"

#include <cmath>
#include <cstring>

static const double SYNTH_TWO_PI = 6.283185307179586;

// The state must not be zero: shifts and xors of zero give zero for ever. A nonzero state never
// reaches it.
uint32_t SynthRandom::NextU32() {
  // xorshift32: small, fast and plenty for noise and note choices.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.0.
float SynthRandom::Unit() { return static_cast<float>(NextU32() >> 8) / 16777216.0f; }
float SynthRandom::Bipolar() { return Unit() * 2.0f - 1.0f; }
// Both ends are included, and hi must not be below lo: Range(3, 5) adds a remainder of 0 to 2 to
// 3.
int SynthRandom::Range(int lo, int hi) { return lo + static_cast<int>(NextU32() % static_cast<uint32_t>(hi - lo + 1)); }

// The polynomial correction that takes the step out of a naive edge, so
// saw and square waves do not alias into whistles at our low sample rate.
static double Synth_Blep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  // Just after the edge the correction climbs from -1 to 0 within one step; just before it, from 0
  // to 1. Added to a square's rise from -1 to 1, both sides meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

static double Synth_Frac(double x) { return x - std::floor(x); }

// Phase counts cycles, not radians, and step is its advance per sample, which sets the width of
// the corrected edge. Sine and triangle have no jumps, so they need no correction.
float Synth_Wave(SynthWave wave, double phase, double step) {
  const double p = Synth_Frac(phase);
  switch (wave) {
    case SYNTH_SINE: return static_cast<float>(std::sin(SYNTH_TWO_PI * p));
    case SYNTH_SQUARE:
      return static_cast<float>((p < 0.5 ? 1.0 : -1.0) + Synth_Blep(p, step) - Synth_Blep(Synth_Frac(p + 0.5), step));
    case SYNTH_PULSE25:
      return static_cast<float>((p < 0.25 ? 1.0 : -1.0) + Synth_Blep(p, step) - Synth_Blep(Synth_Frac(p + 0.75), step));
    case SYNTH_SAW: return static_cast<float>(2.0 * p - 1.0 - Synth_Blep(p, step));
    case SYNTH_TRIANGLE: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
  }
  return 0.0f;
}

float Synth_MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Adds one sample at a position, growing the buffer or wrapping round it.
static inline void Synth_Put(std::vector<float>* out, size_t index, float v, bool wrap) {
  // A sound longer than the buffer laps round and adds onto itself.
  if (wrap) index %= out->size();
  (*out)[index] += v;
}

// Makes room for a sound and returns the length of its closing fade.
static size_t Synth_Prepare(std::vector<float>* out, int rate, size_t first, size_t count, bool wrap) {
  if (!wrap && first + count > out->size()) out->resize(first + count, 0.0f);
  return static_cast<size_t>(0.004 * rate) + 1;
}

// Level of the attack-then-exponential-decay envelope, stepped per sample.
struct SynthEnvelope {
  size_t attackSamples;
  float level;
  float factor;
  // The extra sample keeps a zero attack from dividing by zero. The factor is per sample, so the
  // level falls by exp(-decay) each second.
  SynthEnvelope(int rate, float attack, float decay)
      : attackSamples(static_cast<size_t>(attack * rate) + 1), level(0.0f),
        factor(std::exp(-decay / static_cast<float>(rate))) {}
  // Call with i rising by one from 0, since the decay multiplies the level left by the previous
  // call.
  float Step(size_t i) {
    if (i < attackSamples) return level = static_cast<float>(i) / attackSamples;
    if (i == attackSamples) return level = 1.0f;
    return level *= factor;
  }
};

void Synth_AddTone(std::vector<float>* out, int rate, float start, float seconds, const SynthTone& tone, bool wrap) {
  const size_t first = static_cast<size_t>(start * rate);
  const size_t count = static_cast<size_t>(seconds * rate);
  // An empty buffer cannot be wrapped round: the index would be taken modulo zero.
  if (count == 0 || (wrap && out->empty())) return;
  const size_t tail = Synth_Prepare(out, rate, first, count, wrap);
  // With no cutoff the coefficient is 1, so the filter passes the wave unchanged.
  const float lowpass = tone.cutoff > 0 ? 1.0f - std::exp(-static_cast<float>(SYNTH_TWO_PI) * tone.cutoff / rate) : 1.0f;
  // The ratio per sample that carries f0 to f1 over the whole sound; both must be positive.
  const double glide = std::pow(static_cast<double>(tone.f1) / tone.f0, 1.0 / static_cast<double>(count));
  const double vibratoStep = SYNTH_TWO_PI * tone.vibratoHz / rate;
  // Turns semitones into a natural logarithm: a depth of 1 peaks at exp(0.0578), about 1.059 times
  // the pitch.
  const double vibratoScale = tone.vibratoDepth / 12.0 * 0.6931471805599453;
  double f = tone.f0;
  double phase = 0.0;
  float filtered = 0.0f;
  SynthEnvelope envelope(rate, tone.attack, tone.decay);
  for (size_t i = 0; i < count; ++i) {
    double fi = f;
    if (tone.vibratoDepth > 0) fi *= std::exp(vibratoScale * std::sin(vibratoStep * static_cast<double>(i)));
    // Summing the phase keeps the wave continuous while the pitch moves. The glide acts on f, not
    // fi, so vibrato never builds up.
    phase += fi / rate;
    f *= glide;
    filtered += lowpass * (Synth_Wave(tone.wave, phase, fi / rate) - filtered);
    float level = tone.amp * envelope.Step(i);
    // A short fade at the very end avoids a click when the envelope is still open.
    if (count - i < tail) level *= static_cast<float>(count - i) / tail;
    Synth_Put(out, first + i, filtered * level, wrap);
  }
}

void Synth_AddNoise(std::vector<float>* out, int rate, float start, float seconds, const SynthNoise& noise, bool wrap) {
  const size_t first = static_cast<size_t>(start * rate);
  const size_t count = static_cast<size_t>(seconds * rate);
  if (count == 0 || (wrap && out->empty())) return;
  const size_t tail = Synth_Prepare(out, rate, first, count, wrap);
  SynthRandom random(noise.seed);
  // Trapezoidal state-variable filter (stable at any centre), its centre
  // updated every 32 samples.
  const double k = 1.0 / noise.q;
  double ic1 = 0.0, ic2 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
  const double glide = std::pow(static_cast<double>(noise.c1) / noise.c0, 1.0 / static_cast<double>(count));
  double centre = noise.c0;
  SynthEnvelope envelope(rate, noise.attack, noise.decay);
  for (size_t i = 0; i < count; ++i) {
    if ((i & 31) == 0) {
      // The tangent below runs to infinity at half the sample rate, so the centre stops at 0.45 of
      // it.
      const double c = centre < rate * 0.45 ? centre : rate * 0.45;
      const double g = std::tan(SYNTH_TWO_PI * 0.5 * c / rate);
      a1 = 1.0 / (1.0 + g * (g + k));
      a2 = g * a1;
      a3 = g * a2;
    }
    centre *= glide;
    const double input = random.Bipolar();
    const double v3 = input - ic2;
    const double band = a1 * ic1 + a2 * v3;
    const double low = ic2 + a2 * ic1 + a3 * v3;
    // Both states must be updated after band and low, which read their old values.
    ic1 = 2.0 * band - ic1;
    ic2 = 2.0 * low - ic2;
    const double high = input - k * band - low;
    // Highpass wins if both flags are set; with neither, the band output is used.
    const float v = static_cast<float>(noise.highpass ? high : (noise.lowpass ? low : band));
    float level = noise.amp * envelope.Step(i);
    if (count - i < tail) level *= static_cast<float>(count - i) / tail;
    Synth_Put(out, first + i, v * level, wrap);
  }
}

void Synth_Normalise(std::vector<float>* samples, float peak) {
  float max = 0.0f;
  for (float v : *samples) max = std::fmax(max, std::fabs(v));
  // Silence has no peak to scale by and is left as it is.
  if (max <= 0.0f) return;
  const float gain = peak / max;
  // The tanh curve rounds off loud samples. With peak 1 the loudest lands on 1; with 0.5 it lands
  // near 0.64.
  for (float& v : *samples) v = std::tanh(v * gain * 1.2f) / std::tanh(1.2f);
}

void Synth_Crush(std::vector<float>* samples, int hold, int levels) {
  float held = 0.0f;
  for (size_t i = 0; i < samples->size(); ++i) {
    // With 4 levels, 0.3 becomes round(1.2) / 4 = 0.25, repeated until the next multiple of hold.
    // Both arguments must be nonzero.
    if (i % static_cast<size_t>(hold) == 0) held = std::round((*samples)[i] * levels) / levels;
    (*samples)[i] = held;
  }
}

// WAV fields are little-endian; writing byte by byte gives that order on any host.
static void Synth_PutU16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
static void Synth_PutU32(std::vector<uint8_t>* out, uint32_t v) {
  Synth_PutU16(out, v & 0xFFFFu);
  Synth_PutU16(out, v >> 16);
}

static void Synth_PutTag(std::vector<uint8_t>* out, const char* tag) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> Synth_MakeWav16(const std::vector<float>& samples, int rate) {
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  Synth_PutTag(&out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8.
  Synth_PutU32(&out, 36 + dataSize);
  Synth_PutTag(&out, "WAVE");
  Synth_PutTag(&out, "fmt ");
  Synth_PutU32(&out, 16);
  Synth_PutU16(&out, 1);  // PCM
  Synth_PutU16(&out, 1);  // mono
  Synth_PutU32(&out, static_cast<uint32_t>(rate));
  Synth_PutU32(&out, static_cast<uint32_t>(rate) * 2);
  Synth_PutU16(&out, 2);
  Synth_PutU16(&out, 16);
  Synth_PutTag(&out, "data");
  Synth_PutU32(&out, dataSize);
  for (float v : samples) {
    // Without the clamp, a sample above 1.0 would not fit in 16 bits and could change sign.
    float c = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
    Synth_PutU16(&out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return out;
}
