// The shipped mix as the game plays it: every sound of the sound catalogue decoded by the mixer,
// scaled by its channel volume from the shipped settings, must sit at its group's level (music
// -24 dBFS, taps and picks -18, celebrations -12, RMS of the loud part), leave headroom for the
// music under any one effect, start and end without a click and carry no trailing silence.
// tools/assets/audio/check_mix.py measures the same with sox, rendered overlaps included.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Settings.h"
#include "engine/audio/Audio.h"

namespace {

namespace fs = std::filesystem;

fs::path DataDir() { return fs::path(PB_TEST_SOURCE_DIR) / "data"; }

// The floor of 1e-12 turns digital silence into -240 dB instead of minus infinity, so differences
// and comparisons of levels stay finite.
double Db(double linear) { return 20.0 * std::log10(std::max(linear, 1e-12)); }

// A decoded sound, both channels interleaved, as the mixer holds it, in -1..1.
struct Sound {
  // Also serves as a key: the tests below recognise the looping effect by "reward_loop" in this
  // path.
  std::string name;
  // Left empty when decoding fails. LoudRms needs at least one sample, which the fixture makes
  // sure of before a test runs.
  std::vector<float> samples;
  int channels = 2;
  int rate = 44100;

  double Peak() const {
    double peak = 0;
    for (float s : samples) peak = std::max(peak, double(std::fabs(s)));
    return peak;
  }
  // RMS over the samples from the first to the last within 12 dB of the peak.
  double LoudRms() const {
    // -12 dB is a factor of about 0.251, so a peak of 0.8 gives a threshold near 0.2. Quiet
    // lead-ins and fading tails fall outside the range and do not pull the level down.
    const double threshold = Peak() * std::pow(10.0, -12.0 / 20.0);
    std::size_t first = samples.size(), last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (std::fabs(samples[i]) >= threshold) {
        first = std::min(first, i);
        last = i;
      }
    }
    // Widens the range to whole frames so that each channel weighs the same: in stereo, first 7
    // becomes 6 and last 10 becomes 11.
    first -= first % channels;
    last += channels - 1 - last % channels;
    double sum = 0;
    for (std::size_t i = first; i <= last; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(last - first + 1));
  }
  double Seconds() const { return double(samples.size()) / channels / rate; }
};

// Volume is multiplied in here, so every later peak and level is the one heard. Each failure
// returns a sound with its name but no samples, which lets the caller report which one it was.
Sound Decode(const std::string& relative, double volume) {
  Sound sound;
  sound.name = relative;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Needs the device open already: Mix_LoadWAV converts to the device's format, and the cast to
  // 16-bit samples below is right only for AUDIO_S16SYS.
  if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS) return sound;
  Mix_Chunk* chunk = Mix_LoadWAV((DataDir() / relative).c_str());
  if (!chunk) return sound;
  sound.channels = channels;
  sound.rate = frequency;
  const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  const std::size_t count = chunk->alen / sizeof(std::int16_t);
  sound.samples.reserve(count);
  // Dividing by 32768 maps the lowest sample to exactly -1; at volume 0.5 a sample of 16384
  // becomes 0.25.
  for (std::size_t i = 0; i < count; ++i) sound.samples.push_back(float(pcm[i] / 32768.0 * volume));
  Mix_FreeChunk(chunk);
  return sound;
}

// The channel volume as SDL_mixer applies it: whole steps of 1/128.
double MixerVolume(float volume) { return std::round(volume * MIX_MAX_VOLUME) / MIX_MAX_VOLUME; }

struct Mix {
  std::vector<Sound> music, taps, celebrations;
};

// With a missing or malformed catalogue, the non-throwing parse yields a value that is no object,
// and the mix comes back empty for the fixture to reject.
Mix LoadShippedMix() {
  Mix mix;
  const app::Settings settings = app::Settings::Load();
  const double music = MixerVolume(settings.GetVolume("musicVolume"));
  const double effects = MixerVolume(settings.GetVolume("effectsVolume"));
  std::ifstream in(DataDir() / "catalogues" / "sounds.json");
  const auto catalogue = nlohmann::json::parse(in, nullptr, false);
  if (!catalogue.is_object()) return mix;
  // An entry is either one path or a list of paths. For a single path the inner loop runs over an
  // empty array, so nothing is added twice.
  for (const auto& entry : catalogue["music"]) {
    if (entry.is_string()) mix.music.push_back(Decode(entry.get<std::string>(), music));
    for (const auto& tune : entry.is_array() ? entry : nlohmann::json::array())
      mix.music.push_back(Decode(tune.get<std::string>(), music));
  }
  // effects 1 level complete, 2 collect, 4 coin flight, 5 reward wait are the celebrations
  const std::set<std::size_t> celebrations = {1, 2, 4, 5};
  // Grouping goes by position in the catalogue, so inserting or reordering effects there means
  // changing the set above too.
  for (std::size_t i = 0; i < catalogue["effects"].size(); ++i) {
    Sound sound = Decode(catalogue["effects"][i].get<std::string>(), effects);
    (celebrations.count(i) ? mix.celebrations : mix.taps).push_back(std::move(sound));
  }
  mix.taps.push_back(Decode(catalogue["click"].get<std::string>(), effects));
  for (const auto& click : catalogue["altClicks"]) mix.taps.push_back(Decode(click.get<std::string>(), effects));
  return mix;
}

class ShippedMix : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opening comes before loading because Decode asks the open device for its format. A failed
    // assertion here keeps the test body from running.
    ASSERT_TRUE(engine::Audio::EnsureOpen());
    mix = LoadShippedMix();
    ASSERT_GE(mix.music.size(), 3u) << "a menu tune and at least two jigsaw tunes";
    ASSERT_FALSE(mix.taps.empty());
    ASSERT_FALSE(mix.celebrations.empty());
    for (const auto* group : {&mix.music, &mix.taps, &mix.celebrations})
      for (const Sound& sound : *group) ASSERT_FALSE(sound.samples.empty()) << sound.name << ": " << Mix_GetError();
  }
  Mix mix;
};

TEST_F(ShippedMix, EveryGroupSitsAtItsLevelAndCelebrationsStandAboveTheMusic) {
  struct Group {
    const char* name;
    const std::vector<Sound>* sounds;
    double rmsDb;
  };
  const Group groups[] = {
      {"music", &mix.music, -24.0}, {"tap", &mix.taps, -18.0}, {"celebration", &mix.celebrations, -12.0}};
  double loudestMusic = -200;
  for (const Group& group : groups) {
    for (const Sound& sound : *group.sounds) {
      const double rms = Db(sound.LoudRms());
      // Non-fatal, so one run lists every sound that is off its level.
      EXPECT_NEAR(rms, group.rmsDb, 1.0) << group.name << " " << sound.name;
      if (group.sounds == &mix.music) loudestMusic = std::max(loudestMusic, rms);
    }
  }
  // Compared after the loop, once the loudest tune is known. Levels within tolerance leave at
  // least 10 dB here, -13 against -23.
  for (const Sound& sound : mix.celebrations)
    EXPECT_GE(Db(sound.LoudRms()) - loudestMusic, 9.0) << sound.name << " must stand clearly above the music";
}

// Adds the peaks as linear amplitudes, the worst case of both landing on the same sample: 0.2 +
// 0.6 is about -1.9 dB and passes, 0.3 + 0.6 is about -0.9 dB and fails. Two effects at once are
// not covered.
TEST_F(ShippedMix, TheMusicUnderAnyOneEffectCannotClipEvenWhenPeaksMeet) {
  double musicPeak = 0;
  for (const Sound& tune : mix.music) musicPeak = std::max(musicPeak, tune.Peak());
  for (const auto* group : {&mix.taps, &mix.celebrations})
    for (const Sound& effect : *group)
      EXPECT_LE(Db(musicPeak + effect.Peak()), -1.0) << effect.name << " over the loudest tune";
}

TEST_F(ShippedMix, EffectsEndOnSilenceWithoutAClickAndWithoutTrailingSilence) {
  for (const auto* group : {&mix.taps, &mix.celebrations}) {
    for (const Sound& effect : *group) {
      if (effect.name.find("reward_loop") != std::string::npos) continue;  // a loop: checked below
      const auto& s = effect.samples;
      // One millisecond in interleaved samples: 44100 Hz stereo gives 44 * 2 = 88.
      const std::size_t lastMs = std::size_t(effect.rate / 1000 * effect.channels);
      double tailPeak = 0;
      for (std::size_t i = s.size() - lastMs; i < s.size(); ++i) tailPeak = std::max(tailPeak, double(std::fabs(s[i])));
      EXPECT_LE(Db(tailPeak), -40.0) << effect.name << " ends on a click";
      EXPECT_LE(Db(std::fabs(s[0])), -40.0) << effect.name << " starts on a click";
      // Stays 0 if nothing rises above -60 dB (0.001), and then nearly the whole clip counts as
      // trailing silence.
      std::size_t lastSound = 0;
      for (std::size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > std::pow(10.0, -60.0 / 20.0)) lastSound = i;
      // At 44100 Hz stereo the 0.05 s allowed is 4410 interleaved samples.
      const double trailing = double(s.size() - 1 - lastSound) / effect.channels / effect.rate;
      EXPECT_LE(trailing, 0.05) << effect.name << " carries silence after its last sound";
    }
  }
}

TEST_F(ShippedMix, LoopsJoinWithoutAStepLargerThanAnyInside) {
  std::vector<const Sound*> loops;
  for (const Sound& tune : mix.music) loops.push_back(&tune);
  for (const Sound& effect : mix.celebrations)
    if (effect.name.find("reward_loop") != std::string::npos) loops.push_back(&effect);
  // Exactly one celebration must match the name, so a renamed or regrouped loop fails here instead
  // of quietly going unchecked.
  ASSERT_EQ(loops.size(), mix.music.size() + 1);
  for (const Sound* loop : loops) {
    const auto& s = loop->samples;
    const std::size_t c = std::size_t(loop->channels);
    for (std::size_t channel = 0; channel < c; ++channel) {
      double largest = 0;
      // Neighbours within a channel lie c samples apart. Starting one frame in keeps i - c inside
      // the data: stereo channel 1 begins with s[3] against s[1].
      for (std::size_t i = channel + c; i < s.size(); i += c)
        largest = std::max(largest, double(std::fabs(s[i] - s[i - c])));
      // The step from the last frame back to the first, as heard on repeat: with 1000 stereo
      // samples, channel 1 compares s[1] with s[999]. The limit is the loop's own largest step, so
      // a lively tune may jump further than a smooth one.
      const double join = std::fabs(s[channel] - s[s.size() - c + channel]);
      EXPECT_LE(join, largest) << loop->name << " clicks where it loops";
    }
  }
}

}  // namespace
