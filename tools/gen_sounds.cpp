// Synthesises the game's sound clips and its music loop as 16-bit PCM WAV (44.1 kHz, mono).
// Usage: gen_sounds OUTPUT_DIR
// Only fixed numbers go in, so every run writes the same files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Partial {
  double ratio;      // of the note's frequency
  double amplitude;
  double decayScale; // higher partials usually fade faster
};

// A bell-like spectrum, a soft pure one and a warm brassy one.
const std::vector<Partial> kBell = {{1, 1, 1}, {2.0, 0.45, 0.7}, {3.01, 0.22, 0.5}, {4.2, 0.12, 0.35}};
const std::vector<Partial> kSoft = {{1, 1, 1}, {2, 0.18, 0.8}};
const std::vector<Partial> kMarimba = {{1, 1, 1}, {3.93, 0.3, 0.3}, {9.2, 0.08, 0.15}};
const std::vector<Partial> kBrass = {{1, 1, 1}, {2, 0.6, 1}, {3, 0.4, 1}, {4, 0.25, 1}, {5, 0.15, 1}, {6, 0.08, 1}};
const std::vector<Partial> kPad = {{1, 1, 1}, {1.003, 0.6, 1}, {2, 0.25, 1}, {3, 0.08, 1}};

struct Note {
  double start = 0;      // seconds
  double hold = 0;       // seconds before the release starts
  double freq = 440;
  double amp = 0.5;
  double attack = 0.005;
  double decay = 0.3;    // time constant of the partials' own fade (scaled per partial); 0 = none
  double release = 0.1;  // time constant after the hold
  double glideTo = 0;    // end frequency of a pitch glide over the hold; 0 = none
  const std::vector<Partial>* partials = &kSoft;
};

class Clip {
 public:
  Clip(double seconds, bool loop) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0), loop_(loop) {}

  // Adds one note. In a loop, whatever runs past the end wraps to the start, so the seam is seamless.
  void Add(const Note& n) {
    const double length = n.hold + n.release * 6;
    const auto count = static_cast<std::size_t>(length * kRate);
    const auto first = static_cast<std::size_t>(n.start * kRate);
    double phase[8] = {0};
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = first + i;
      if (at >= samples_.size()) {
        if (!loop_) break;
        at %= samples_.size();
      }
      const double t = static_cast<double>(i) / kRate;
      double env = n.attack > 0 ? std::min(1.0, t / n.attack) : 1.0;
      if (t > n.hold) env *= std::exp(-(t - n.hold) / n.release);
      double freq = n.freq;
      if (n.glideTo > 0) freq = n.freq + (n.glideTo - n.freq) * std::min(1.0, t / std::max(n.hold, 1e-3));
      double v = 0;
      for (std::size_t p = 0; p < n.partials->size() && p < 8; ++p) {
        const Partial& part = (*n.partials)[p];
        phase[p] += 2 * kPi * freq * part.ratio / kRate;
        const double d = n.decay > 0 ? std::exp(-t / (n.decay * part.decayScale)) : 1.0;
        v += part.amplitude * d * std::sin(phase[p]);
      }
      samples_[at] += n.amp * env * v;
    }
  }

  // A short burst of filtered noise: the body of a soft click.
  void AddClick(double start, double amp, double tau, double smoothing, std::uint32_t seed) {
    std::uint32_t s = seed;
    double low = 0;
    const auto first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(tau * 8 * kRate) && first + i < samples_.size(); ++i) {
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      const double white = s / 2147483647.5 - 1.0;
      low += (white - low) * smoothing;
      samples_[first + i] += amp * low * std::exp(-(static_cast<double>(i) / kRate) / tau);
    }
  }

  bool Write(const std::filesystem::path& path, double peak) {
    double max = 1e-9;
    for (double v : samples_) max = std::max(max, std::fabs(v));
    const double gain = peak / max;
    if (!loop_) {
      // A few milliseconds of fade at both ends so a clip never starts or stops with a click.
      const std::size_t fade = std::min<std::size_t>(samples_.size() / 2, kRate / 200);
      for (std::size_t i = 0; i < fade; ++i) {
        const double f = static_cast<double>(i) / fade;
        samples_[i] *= f;
        samples_[samples_.size() - 1 - i] *= f;
      }
    }
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](std::uint16_t v) { o.put(static_cast<char>(v & 0xFF)); o.put(static_cast<char>(v >> 8)); };
    o.write("RIFF", 4); u32(36 + dataBytes); o.write("WAVE", 4);
    o.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    o.write("data", 4); u32(dataBytes);
    for (double v : samples_) {
      const long s = std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767.0);
      u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    return static_cast<bool>(o);
  }

 private:
  std::vector<double> samples_;
  bool loop_;
};

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Note Bell(double start, int midi, double amp, double decay = 0.25) {
  Note n;
  n.start = start; n.hold = 0; n.freq = Midi(midi); n.amp = amp; n.attack = 0.003;
  n.release = decay; n.decay = decay * 2; n.partials = &kBell;
  return n;
}

std::filesystem::path g_dir;
bool g_failed = false;

void Save(Clip& clip, const std::string& name, double peak = 0.8) {
  if (!clip.Write(g_dir / (name + ".wav"), peak)) {
    std::cerr << "gen_sounds: cannot write " << name << "\n";
    g_failed = true;
  }
}

void Effects() {
  {  // start: a rising arpeggio
    Clip c(0.9, false);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) c.Add(Bell(i * 0.08, notes[i], 0.5, 0.22 + i * 0.05));
    Save(c, "start");
  }
  {  // word_correct: a bright two-note chime
    Clip c(0.8, false);
    c.Add(Bell(0.0, 79, 0.5, 0.2));
    c.Add(Bell(0.09, 84, 0.6, 0.3));
    c.Add(Bell(0.09, 88, 0.25, 0.3));
    Save(c, "word_correct");
  }
  {  // word_extra: three quick sparkling notes
    Clip c(0.7, false);
    const int notes[] = {93, 97, 100};
    for (int i = 0; i < 3; ++i) c.Add(Bell(i * 0.06, notes[i], 0.4, 0.15));
    Save(c, "word_extra");
  }
  {  // word_wrong: a low, soft double buzz
    Clip c(0.45, false);
    for (int i = 0; i < 2; ++i) {
      Note n;
      n.start = i * 0.16; n.hold = 0.09; n.freq = 98; n.amp = 0.5; n.attack = 0.01; n.decay = 0; n.release = 0.03;
      n.partials = &kBrass;
      c.Add(n);
      n.freq = 98 * 1.012; n.amp = 0.3;
      c.Add(n);
    }
    Save(c, "word_wrong", 0.6);
  }
  {  // gold_earn: the coin's quick upward ping
    Clip c(0.45, false);
    c.Add(Bell(0.0, 83, 0.4, 0.05));
    c.Add(Bell(0.06, 88, 0.5, 0.18));
    c.Add(Bell(0.06, 100, 0.12, 0.1));
    Save(c, "gold_earn", 0.7);
  }
  {  // ball_selected / ball_deselected: soft ticks gliding up or down
    for (bool up : {true, false}) {
      Clip c(0.12, false);
      Note n;
      n.hold = 0.04; n.freq = up ? 620 : 900; n.glideTo = up ? 900 : 560; n.amp = 0.5;
      n.attack = 0.002; n.decay = 0.03; n.release = 0.012;
      c.Add(n);
      c.AddClick(0.0, 0.15, 0.004, 0.5, up ? 7u : 9u);
      Save(c, up ? "ball_selected" : "ball_deselected", 0.55);
    }
  }
  {  // got: a wooden pop as a word settles on the board
    Clip c(0.5, false);
    Note n;
    n.freq = Midi(84); n.amp = 0.6; n.attack = 0.002; n.hold = 0; n.release = 0.12; n.partials = &kMarimba;
    c.Add(n);
    n.start = 0.05; n.freq = Midi(91); n.amp = 0.35;
    c.Add(n);
    Save(c, "got", 0.7);
  }
  {  // hint_used: a rising shimmer
    Clip c(0.9, false);
    for (int i = 0; i < 7; ++i) c.Add(Bell(i * 0.045, 84 + i * 2 + (i % 2), 0.25 + i * 0.03, 0.12 + i * 0.03));
    Save(c, "hint_used", 0.7);
  }
  {  // complete_level: a small fanfare ending on a held chord
    Clip c(2.0, false);
    const int lead[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
      Note n;
      n.start = i * 0.14; n.hold = 0.1; n.freq = Midi(lead[i]); n.amp = 0.35; n.attack = 0.01; n.decay = 0.4;
      n.release = 0.05; n.partials = &kBrass;
      c.Add(n);
    }
    for (int m : {72, 76, 79, 84}) {
      Note n;
      n.start = 0.45; n.hold = 0.7; n.freq = Midi(m); n.amp = 0.25; n.attack = 0.02; n.decay = 1.2;
      n.release = 0.2; n.partials = &kBrass;
      c.Add(n);
    }
    c.Add(Bell(0.45, 96, 0.2, 0.5));
    Save(c, "complete_level");
  }
  {  // Button: a short soft click
    Clip c(0.08, false);
    c.AddClick(0.0, 0.6, 0.006, 0.35, 3u);
    Note n;
    n.hold = 0; n.freq = 1400; n.amp = 0.3; n.attack = 0.001; n.release = 0.01;
    c.Add(n);
    Save(c, "button", 0.5);
  }
}

// A calm 24-second loop: eight soft pad chords of three seconds with a quiet arpeggio above.
void Music() {
  constexpr double kChord = 3.0;
  const std::vector<std::vector<int>> chords = {
      {48, 55, 64, 67}, {45, 57, 60, 64}, {41, 57, 60, 65}, {43, 55, 59, 62},
      {48, 55, 64, 67}, {40, 55, 59, 64}, {41, 57, 60, 69}, {43, 55, 62, 65}};
  Clip c(kChord * chords.size(), true);
  for (std::size_t i = 0; i < chords.size(); ++i) {
    const double t0 = i * kChord;
    for (std::size_t k = 0; k < chords[i].size(); ++k) {
      Note pad;
      pad.start = t0; pad.hold = kChord; pad.freq = Midi(chords[i][k]); pad.amp = k == 0 ? 0.30 : 0.18;
      pad.attack = 0.9; pad.decay = 0; pad.release = 0.5; pad.partials = &kPad;
      c.Add(pad);
    }
    // Arpeggio over the upper chord tones, an octave up, on every half second.
    for (int step = 0; step < 6; ++step) {
      const int idx = 1 + (step % 3);
      Note pluck = Bell(t0 + step * 0.5, chords[i][idx] + 12, step == 0 ? 0.12 : 0.08, 0.35);
      pluck.partials = &kSoft;
      c.Add(pluck);
    }
  }
  Save(c, "music_loop", 0.5);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_sounds OUTPUT_DIR\n";
    return 2;
  }
  g_dir = argv[1];
  std::filesystem::create_directories(g_dir);
  Effects();
  Music();
  return g_failed ? 1 : 0;
}
