// The game's music, composed procedurally and encoded as Ogg Vorbis:
// data/audio/music/*.ogg. Each track is a seamless loop of whole bars with
// drums, bass, chords (held pads or arpeggios) and a lead melody built from
// repeated and varied motifs over a chord progression. Notes that ring past
// the loop's end wrap round to its start, so the loop point is inaudible.
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tools/datatool/datatool.h"
#include "tools/datatool/oggencode.h"
#include "tools/datatool/synth.h"

namespace {

// The mix buffer, the synth calls and the encoder all use this rate; if they disagreed, pitch and
// loop length would no longer match the plan's tempo.
const int MUSIC_RATE = 22050;
const float MUSIC_QUALITY = 0.2f;
// A step is a sixteenth note. The lead rhythm strings hold exactly this many characters and the
// drum patterns test fixed step numbers, so this cannot change alone.
const int STEPS_PER_BAR = 16;

enum DrumStyle { DRUMS_HALFTIME, DRUMS_ACTION, DRUMS_FLOOR };
enum ChordStyle { CHORDS_PAD, CHORDS_ARP };

struct TrackPlan {
  const char* name;
  // Feeds the melody's random draws, the drum noise and the Ogg serial number, so a new value
  // gives the track a new tune.
  uint32_t seed;
  float bpm;
  int bars;             // a multiple of 8
  int root;             // MIDI note of the key's tonic, bass octave
  int scale[7];         // semitones above the tonic
  int progressionA[4];  // scale degrees, one chord per bar, repeated
  int progressionB[4];
  DrumStyle drums;
  ChordStyle chords;
  SynthWave lead;
  float swing;  // 0..0.3 of a step, delays the off-beat sixteenths
};

#define SCALE_MINOR {0, 2, 3, 5, 7, 8, 10}
#define SCALE_DORIAN {0, 2, 3, 5, 7, 9, 10}
#define SCALE_PHRYGIAN {0, 1, 3, 5, 7, 8, 10}
#define SCALE_MAJOR {0, 2, 4, 5, 7, 9, 11}
#define SCALE_MIXOLYDIAN {0, 2, 4, 5, 7, 9, 10}
#define SCALE_LYDIAN {0, 2, 4, 6, 7, 9, 11}

const TrackPlan s_Tracks[] = {
    {"menu", 0x1001, 96, 16, 38, SCALE_MINOR, {0, 5, 2, 6}, {3, 0, 4, 4}, DRUMS_HALFTIME, CHORDS_PAD, SYNTH_TRIANGLE, 0.0f},
    {"hidden", 0x1002, 140, 24, 41, SCALE_MIXOLYDIAN, {0, 6, 3, 0}, {4, 3, 6, 4}, DRUMS_ACTION, CHORDS_ARP, SYNTH_PULSE25, 0.2f},
    {"tune0", 0x1003, 128, 16, 45, SCALE_MINOR, {0, 5, 6, 4}, {3, 5, 6, 6}, DRUMS_ACTION, CHORDS_PAD, SYNTH_SQUARE, 0.0f},
    {"tune1", 0x1004, 136, 24, 40, SCALE_PHRYGIAN, {0, 1, 0, 6}, {5, 6, 1, 0}, DRUMS_FLOOR, CHORDS_ARP, SYNTH_SAW, 0.0f},
    {"tune2", 0x1005, 112, 16, 36, SCALE_DORIAN, {0, 3, 0, 4}, {5, 3, 6, 4}, DRUMS_HALFTIME, CHORDS_ARP, SYNTH_PULSE25, 0.15f},
    {"tune3", 0x1006, 150, 24, 43, SCALE_MINOR, {0, 6, 5, 4}, {5, 6, 0, 4}, DRUMS_ACTION, CHORDS_PAD, SYNTH_SAW, 0.0f},
    {"tune4", 0x1007, 120, 16, 41, SCALE_LYDIAN, {0, 1, 5, 4}, {3, 1, 4, 4}, DRUMS_FLOOR, CHORDS_PAD, SYNTH_TRIANGLE, 0.1f},
    {"tunekvt5", 0x1008, 124, 24, 47, SCALE_MINOR, {0, 2, 6, 5}, {3, 4, 0, 6}, DRUMS_FLOOR, CHORDS_ARP, SYNTH_SQUARE, 0.0f},
    {"tunekvt6", 0x1009, 132, 24, 37, SCALE_DORIAN, {0, 6, 3, 4}, {5, 6, 3, 0}, DRUMS_ACTION, CHORDS_ARP, SYNTH_PULSE25, 0.0f},
    {"tunekvt7", 0x100A, 118, 16, 38, SCALE_DORIAN, {0, 4, 3, 6}, {5, 4, 6, 6}, DRUMS_HALFTIME, CHORDS_PAD, SYNTH_SQUARE, 0.2f},
    {"tunekvt8", 0x100B, 145, 24, 42, SCALE_MINOR, {0, 5, 3, 6}, {4, 5, 6, 4}, DRUMS_FLOOR, CHORDS_PAD, SYNTH_SAW, 0.0f},
};

// Note onsets of one bar of lead: 'x' starts a note, '-' holds it, '.' rests.
const char* const s_LeadRhythms[] = {
    "x-x-x---x-x-x---", "x--x--x-x-------", "x-------x-x-x-x-", "x-xx-x--x---x---",
    "x---x---x-xx----", "..x-x-x-x---x---", "x--x--x---x-x---", "x-x-x-x-x-------",
};

// Builds one track by layering every instrument into a single buffer exactly one loop long. The
// plan is held by reference and must outlive the composer, as the rows of s_Tracks do. Everything
// random derives from the plan's seed, so runs repeat.
struct Composer {
  const TrackPlan& plan;
  std::vector<float> mix;
  SynthRandom random;
  float stepSeconds;
  uint32_t noiseSeed = 1;

  Composer(const TrackPlan& p, size_t samples)
      : plan(p), mix(samples, 0.0f), random(p.seed), stepSeconds(60.0f / p.bpm / 4.0f) {}

  // Steps count from the start of the loop, not of the bar. Only odd steps are delayed: at 120 bpm
  // a step is 0.125 s, so with swing 0.1 step 3 falls at 0.375 + 0.0125 = 0.3875 s.
  float StepTime(int step) const {
    const float swing = (step & 1) ? plan.swing * stepSeconds : 0.0f;
    return step * stepSeconds + swing;
  }
  // MIDI note of a scale degree (any integer; 7 degrees to the octave).
  int DegreeNote(int degree, int octave) const {
    // Rounds the octave down for negative degrees; plain division rounds towards zero and would
    // leave a negative index into scale. With root 38 in the minor scale, degree -1 at octave 2
    // gives o = -1, d = 6 and note 38 + 12 + 10 = 60.
    const int o = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int d = degree - o * 7;
    return plan.root + 12 * (octave + o) + plan.scale[d];
  }
  // Each entry lasts two bars, so four chords fill an 8-bar phrase, and phrases alternate between
  // the two progressions. Bar 13 lies in phrase 1 and picks progressionB[2]. Bass, chords and lead
  // all ask here, which keeps them in harmony.
  int ChordDegree(int bar) const {
    const int phrase = (bar / 8) % 2;
    const int* progression = phrase == 0 ? plan.progressionA : plan.progressionB;
    return progression[(bar / 2) % 4];
  }
  void Tone(float start, float seconds, const SynthTone& tone) { Synth_AddTone(&mix, MUSIC_RATE, start, seconds, tone, true); }
  void Noise(float start, float seconds, SynthNoise noise) {
    // Gives each hit its own noise, so repeated drums do not sound identical. The number depends
    // on call order: adding or moving one hit changes the noise of those after it in the track.
    noise.seed = plan.seed * 977u + noiseSeed++;
    Synth_AddNoise(&mix, MUSIC_RATE, start, seconds, noise, true);
  }

  void Kick(float t, float amp) {
    SynthTone tone;
    tone.f0 = 150;
    tone.f1 = 42;
    tone.amp = amp;
    tone.attack = 0.001f;
    tone.decay = 14;
    Tone(t, 0.3f, tone);
  }
  void Snare(float t, float amp) {
    SynthNoise noise;
    noise.c0 = 2200;
    noise.c1 = 1500;
    noise.q = 0.8f;
    noise.amp = amp;
    noise.decay = 20;
    Noise(t, 0.2f, noise);
    SynthTone tone;
    tone.f0 = 200;
    tone.f1 = 160;
    tone.amp = amp * 0.5f;
    tone.decay = 30;
    Tone(t, 0.1f, tone);
  }
  // Cymbals: high-passed noise whose centre glides from c0 to c1.
  void Cymbal(float t, float seconds, float c0, float c1, float amp, float decay) {
    SynthNoise noise;
    noise.c0 = c0;
    noise.c1 = c1;
    noise.highpass = true;
    noise.amp = amp;
    noise.decay = decay;
    Noise(t, seconds, noise);
  }
  void Hat(float t, float amp, bool open) { Cymbal(t, open ? 0.25f : 0.06f, 6000, 6000, amp, open ? 14.0f : 70.0f); }
  void Crash(float t) { Cymbal(t, 1.5f, 7000, 4000, 0.1f, 2.5f); }

  void Drums(int bar) {
    const bool fill = bar % 8 == 7;
    if (bar % 8 == 0) Crash(StepTime(bar * STEPS_PER_BAR));  // marks each phrase
    for (int s = 0; s < STEPS_PER_BAR; ++s) {
      const float t = StepTime(bar * STEPS_PER_BAR + s);
      // The fill takes the last beat of every eighth bar. The pattern's own snare is held back
      // there so that it does not double the fill's; kick and hats play on.
      const bool inFill = fill && s >= 12;
      switch (plan.drums) {
        case DRUMS_HALFTIME:
          if (s == 0 || s == 10) Kick(t, 0.55f);
          if (s == 8 && !inFill) Snare(t, 0.35f);
          if (s % 2 == 0) Hat(t, s % 4 == 0 ? 0.09f : 0.06f, false);
          break;
        case DRUMS_ACTION:
          if (s == 0 || s == 6 || s == 8 || (s == 14 && bar % 2 == 1)) Kick(t, 0.6f);
          if ((s == 4 || s == 12) && !inFill) Snare(t, 0.4f);
          if (s % 2 == 0) Hat(t, 0.08f, false);
          break;
        case DRUMS_FLOOR:
          if (s % 4 == 0) Kick(t, 0.6f);
          if ((s == 4 || s == 12) && !inFill) Snare(t, 0.32f);
          if (s % 4 == 2) Hat(t, 0.08f, true);
          else if (s % 2 == 1) Hat(t, 0.04f, false);
          break;
      }
      // The roll swells over steps 12 to 15: 0.2, 0.25, 0.3, 0.35.
      if (inFill) Snare(t, 0.2f + 0.05f * (s - 12));
    }
  }

  void Bass(int bar) {
    const int degree = ChordDegree(bar);
    SynthTone tone;
    tone.wave = SYNTH_SAW;
    tone.cutoff = 700;
    tone.attack = 0.003f;
    tone.decay = 5;
    for (int s = 0; s < STEPS_PER_BAR; s += 2) {
      int note = DegreeNote(degree, 0);
      if (plan.drums == DRUMS_HALFTIME) {
        // Leaves steps 0, 6 and 8; step 6 takes the chord's fifth, leading back to the root on
        // step 8.
        if (s % 8 != 0 && s != 6) continue;
        if (s == 6) note = DegreeNote(degree + 4, 0);
      } else if (plan.drums == DRUMS_FLOOR) {
        if (s % 4 == 2) note += 12;  // octave bounce on the off-beats
      } else if (s == 14 && bar % 2 == 1) {
        // Chords change on even bars, so only an odd bar ends with this step. In tune0, bar 1
        // looks ahead to degree 5 and plays degree 4, note 52, just under the coming root at 53.
        note = DegreeNote(ChordDegree(bar + 1) - 1, 0);  // walk into the next chord
      }
      tone.f0 = tone.f1 = Synth_MidiToHz(static_cast<float>(note));
      tone.amp = s % 4 == 0 ? 0.32f : 0.26f;
      // Bass notes are two steps apart outside the half-time style, so 1.8 steps leaves a small
      // gap between them.
      const float length = plan.drums == DRUMS_HALFTIME ? stepSeconds * 3.5f : stepSeconds * 1.8f;
      Tone(StepTime(bar * STEPS_PER_BAR + s), length, tone);
    }
  }

  void Chords(int bar) {
    const int degree = ChordDegree(bar);
    const int octave = plan.chords == CHORDS_PAD ? 1 : 2;
    // Root, third, fifth and octave, stacked in scale degrees so that the key decides whether a
    // chord is major or minor. Pads use the first three, arpeggios all four.
    const int notes[4] = {DegreeNote(degree, octave), DegreeNote(degree + 2, octave), DegreeNote(degree + 4, octave),
                          DegreeNote(degree + 7, octave)};
    if (plan.chords == CHORDS_PAD) {
      // Relies on ChordDegree giving both bars of an even-odd pair the same chord.
      if (bar % 2 != 0) return;  // each chord holds for two bars
      const float seconds = stepSeconds * STEPS_PER_BAR * 2;
      for (int v = 0; v < 3; ++v) {
        // Two copies 0.08 semitone either side of the note beat slowly against each other, which
        // thickens the pad.
        for (int detune = -1; detune <= 1; detune += 2) {
          SynthTone tone;
          tone.wave = SYNTH_SAW;
          tone.f0 = tone.f1 = Synth_MidiToHz(notes[v] + detune * 0.08f);
          tone.amp = 0.055f;
          tone.attack = 0.25f;
          tone.decay = 0.5f;
          tone.cutoff = 1300;
          tone.vibratoHz = 0.3f + 0.1f * v;
          tone.vibratoDepth = 0.05f;
          Tone(StepTime(bar * STEPS_PER_BAR), seconds, tone);
        }
      }
      return;
    }
    static const int order[8] = {0, 1, 2, 3, 2, 1, 0, 2};
    for (int s = 0; s < STEPS_PER_BAR; ++s) {
      SynthTone tone;
      tone.wave = SYNTH_SQUARE;
      tone.f0 = tone.f1 = Synth_MidiToHz(static_cast<float>(notes[order[s % 8]]));
      tone.amp = s % 4 == 0 ? 0.09f : 0.065f;
      tone.attack = 0.002f;
      tone.decay = 14;
      tone.cutoff = 2200;
      Tone(StepTime(bar * STEPS_PER_BAR + s), stepSeconds * 1.5f, tone);
    }
  }

  // A motif: per step, an offset in scale degrees from the chord root, or a
  // rest; and the length of each note in steps.
  struct Motif {
    int offset[STEPS_PER_BAR * 2];
    int length[STEPS_PER_BAR * 2];
  };

  // Draws a two-bar melody as a random walk over two rhythms picked from the table. The walk
  // carries on from the first bar into the second. Each draw advances the shared generator, so one
  // more or fewer here alters all the later motifs of the track.
  Motif MakeMotif() {
    Motif motif;
    int degree = random.Range(0, 2) * 2;  // root, third or fifth
    for (int half = 0; half < 2; ++half) {
      const char* rhythm = s_LeadRhythms[random.Range(0, 7)];
      for (int s = 0; s < STEPS_PER_BAR; ++s) {
        const int i = half * STEPS_PER_BAR + s;
        motif.offset[i] = -100;
        motif.length[i] = 0;
        if (rhythm[s] != 'x') continue;
        // Counts the onset and the holds after it, so "x--x" starts with a note of 3 steps. Notes
        // stop at the bar's end and are not tied across it.
        int len = 1;
        while (s + len < STEPS_PER_BAR && rhythm[s + len] == '-') ++len;
        static const int moves[8] = {-2, -1, -1, 1, 1, 2, 3, -3};
        degree += moves[random.Range(0, 7)];
        // Folds the walk back into -2..9. No move exceeds 3, so one correction is enough: from -2
        // a move of -3 gives -5, which returns to -2.
        if (degree < -2) degree += 3;
        if (degree > 9) degree -= 3;
        motif.offset[i] = degree;
        motif.length[i] = len;
      }
    }
    return motif;
  }

  void LeadNote(float t, float seconds, int note, float amp) {
    SynthTone tone;
    tone.wave = plan.lead;
    tone.f0 = tone.f1 = Synth_MidiToHz(static_cast<float>(note));
    tone.amp = amp;
    tone.attack = 0.01f;
    tone.decay = 1.2f;
    tone.vibratoHz = 5.5f;
    tone.vibratoDepth = seconds > 0.25f ? 0.12f : 0.0f;
    tone.cutoff = plan.lead == SYNTH_TRIANGLE ? 0 : 3200;
    Tone(t, seconds, tone);
    // A dotted-eighth echo.
    tone.amp = amp * 0.3f;
    // The echo may start or ring past the loop's end; wrapping carries it into the opening bar.
    Tone(t + stepSeconds * 3, seconds, tone);
  }

  // Plays a motif over two bars, keeping its shape but moving strong-beat
  // notes onto the bar's chord; the last phrase of a section comes home.
  void PlayMotif(const Motif& motif, int bar, int shift, bool cadence) {
    int lastStep = -1;
    for (int i = 0; i < STEPS_PER_BAR * 2; ++i)
      if (motif.length[i]) lastStep = i;
    for (int i = 0; i < STEPS_PER_BAR * 2; ++i) {
      if (!motif.length[i]) continue;
      const int b = bar + i / STEPS_PER_BAR;
      const int chord = ChordDegree(b);
      int degree = chord + motif.offset[i] + shift;
      if (i % 4 == 0) {
        // Snap to the nearest chord tone (root, third, fifth).
        int best = degree, bestDistance = 100;
        for (int k = -7; k <= 14; k += 2) {
          const int candidate = chord + k;
          const int rel = ((k % 7) + 7) % 7;
          if (rel != 0 && rel != 2 && rel != 4) continue;
          const int distance = candidate > degree ? candidate - degree : degree - candidate;
          if (distance < bestDistance) best = candidate, bestDistance = distance;
        }
        degree = best;
      }
      // Here degree counts from the key's tonic, not from the chord, so 0 and 7 are the tonic in
      // two octaves. Running after the snap, this overrides it for the last note.
      if (cadence && i == lastStep) degree = degree >= 4 ? 7 : 0;
      const float seconds = stepSeconds * (motif.length[i] + 0.5f);
      LeadNote(StepTime(bar * STEPS_PER_BAR + i), seconds, DegreeNote(degree, 2), 0.16f);
    }
  }

  void Lead() {
    // Each 8-bar section: A A' B A'' with new motifs for every section.
    for (int section = 0; section * 8 < plan.bars; ++section) {
      // The motifs are drawn in this order from one generator, so swapping the two lines would
      // change the tune.
      const Motif a = MakeMotif();
      const Motif b = MakeMotif();
      const int bar = section * 8;
      PlayMotif(a, bar, 0, false);
      PlayMotif(a, bar + 2, 1, false);
      PlayMotif(b, bar + 4, 0, false);
      PlayMotif(a, bar + 6, 0, true);
    }
  }

  // Layers only add to the mix, and the melody has its own generator, so changing drum hits leaves
  // the tune alone. Normalising has to come last, once the sum of all layers is known.
  void Compose() {
    for (int bar = 0; bar < plan.bars; ++bar) {
      Drums(bar);
      Bass(bar);
      Chords(bar);
    }
    Lead();
    Synth_Normalise(&mix, 0.8f);
  }
};

int Music_WriteTrack(const DataToolContext& context, const TrackPlan& plan) {
  // Whole bars of four beats make the buffer the exact loop length: menu has 60 / 96 * 4 * 16 = 40
  // s, or 882000 samples. Any other length would break the beat at the loop point.
  const double seconds = 60.0 / plan.bpm * 4.0 * plan.bars;
  Composer composer(plan, static_cast<size_t>(seconds * MUSIC_RATE + 0.5));
  composer.Compose();
  std::vector<uint8_t> ogg;
  if (OggEncode_Mono(composer.mix.data(), composer.mix.size(), MUSIC_RATE, MUSIC_QUALITY, static_cast<int>(plan.seed),
                     &ogg) != 0)
    return -1;
  return DataTool_WriteFile(context.outDir + "/audio/music/" + plan.name + ".ogg", ogg.data(), ogg.size());
}

int Music_Write(const DataToolContext& context) {
  // Made once before the threads start, so the workers find the directory in place.
  if (DataTool_MakeDirs(context.outDir + "/audio/music") != 0) return -1;
  // Tracks are independent: compose and encode them side by side.
  const size_t count = sizeof s_Tracks / sizeof s_Tracks[0];
  // Sized before any worker starts and never resized, so each thread can write its own slot
  // without a lock. A slot keeps -1 until its track succeeds.
  std::vector<int> results(count, -1);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < count; ++i)
    workers.emplace_back([&context, &results, i] { results[i] = Music_WriteTrack(context, s_Tracks[i]); });
  // Every worker must be joined before results is read, and also before the vector is destroyed,
  // since destroying a joinable std::thread ends the program.
  for (std::thread& worker : workers) worker.join();
  for (size_t i = 0; i < count; ++i) {
    if (results[i] != 0) {
      fprintf(stderr, "music: cannot write %s.ogg\n", s_Tracks[i].name);
      return -1;
    }
  }
  return 0;
}

}  // namespace

DATATOOL_STEP("audio_music", Music_Write);
