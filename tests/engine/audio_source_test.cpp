/*
 * Checks audio sources and clips against the running SDL_mixer, reading some results back through
 * the mixer's own calls. The fixture opens the mixer, makes a short and a long silent clip in
 * memory, and hangs the sources of a test on one object in a scene. Clips loaded whole play side
 * by side on channels, while streamed clips compete for the single music stream. The mixer belongs
 * to the whole process, so tests that change its driver or the music volume set them back before
 * they end. The last two tests open the mixer on a worker thread instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/silent_wav.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using testaudio::SilentWav;

namespace {

// Waits (generously) for a playing source to end on the dummy driver's wall clock.
bool EndsWithin(const AudioSource& source, std::chrono::seconds guard) {
  auto until = std::chrono::steady_clock::now() + guard;
  while (source.IsPlaying() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Asks the source again instead of the clock, so a source that ends just at the limit still
  // counts as ended.
  return !source.IsPlaying();
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
    // mixer or clips.
    ASSERT_TRUE(engine::Audio::EnsureOpen());
    // The 0.05 second clip can run out within a test. The 30 second one outlasts the checks made
    // on it, so when it falls silent something stopped it.
    shortClip = AudioClip::FromMemory(SilentWav(0.05), "short");
    longClip = AudioClip::FromMemory(SilentWav(30.0), "long");
    ASSERT_TRUE(shortClip && longClip);
    holder = world.CreateScene("Interface").Root().CreateChild("AudioManager");
  }
  // Sources of one test share the holder, so deactivating it silences them together.
  AudioSource* NewSource(AudioClipPtr clip) {
    auto* source = holder->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }
  engine::World world;
  // Points into world, which owns the object, and is valid only as long as world is.
  engine::GameObject* holder = nullptr;
  AudioClipPtr shortClip, longClip;
};

}  // namespace

TEST_F(AudioTest, ManySourcesPlayAtOnceAndStopOneByOne) {
  std::vector<AudioSource*> pool;
  for (int i = 0; i < 20; ++i) pool.push_back(NewSource(longClip));  // more than the first channels
  for (auto* s : pool) EXPECT_FALSE(s->IsPlaying());
  for (auto* s : pool) s->Play();
  for (auto* s : pool) EXPECT_TRUE(s->IsPlaying());
  // Twenty sources playing at once need a channel each, so the mixer must have grown to at least
  // 20.
  EXPECT_GE(engine::Audio::ChannelCount(), 20);

  pool[3]->Stop();
  EXPECT_FALSE(pool[3]->IsPlaying());
  // The neighbours show that Stop reached only the channel of its own source.
  EXPECT_TRUE(pool[2]->IsPlaying());
  EXPECT_TRUE(pool[4]->IsPlaying());
  pool[3]->Play();  // a stopped source plays again
  EXPECT_TRUE(pool[3]->IsPlaying());
}

TEST_F(AudioTest, ShortClipEndsLoopedClipGoesOn) {
  AudioSource* once = NewSource(shortClip);
  AudioSource* looped = NewSource(shortClip);
  looped->loop = true;
  once->Play();
  looped->Play();
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_TRUE(EndsWithin(*once, std::chrono::seconds(5)));
  EXPECT_TRUE(looped->IsPlaying());  // many clip lengths later
  looped->loop = false;              // read by Play only: the loop goes on until stopped
  EXPECT_TRUE(looped->IsPlaying());
  looped->Stop();
  EXPECT_FALSE(looped->IsPlaying());
}

TEST_F(AudioTest, DisablingHidingOrChangingTheClipStopsAtOnce) {
  AudioSource* a = NewSource(longClip);
  a->Play();
  a->SetEnabled(false);
  EXPECT_FALSE(a->IsPlaying());
  a->Play();  // a disabled source stays silent
  EXPECT_FALSE(a->IsPlaying());
  a->SetEnabled(true);
  a->Play();
  EXPECT_TRUE(a->IsPlaying());

  a->SetClip(shortClip);
  EXPECT_FALSE(a->IsPlaying());
  a->SetClip(longClip);
  a->Play();
  a->SetClip(longClip);  // the same clip again leaves it playing
  EXPECT_TRUE(a->IsPlaying());

  // The component itself is still enabled here; an inactive object is enough to silence it.
  holder->SetActive(false);
  EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AudioTest, NothingPlaysWithoutAClip) {
  AudioSource* empty = NewSource(nullptr);
  empty->Play();
  EXPECT_FALSE(empty->IsPlaying());
}

TEST_F(AudioTest, ShippedOggLoadsAndMissingFilesFailQuietly) {
  AudioClipPtr click = AudioClip::LoadAsset("sounds/click.ogg");
  ASSERT_TRUE(click);
  EXPECT_GT(click->Seconds(), 0.0);
  EXPECT_NEAR(longClip->Seconds(), 30.0, 0.01);

  // Keeps the expected errors off the test output, while the capture below still counts them.
  engine::ScopedLogEcho quietLog;
  engine::LogCapture log;
  EXPECT_EQ(AudioClip::LoadAsset("sounds/none.ogg"), nullptr);
  const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
  EXPECT_EQ(AudioClip::FromMemory(junk, "junk"), nullptr);
  // One error for the missing file and one for the bytes that are no sound.
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(AudioTest, UnopenableDeviceFallsBackToTheDummyDriver) {
  AudioSource* before = NewSource(longClip);
  before->Play();
  engine::LogCapture log;
  {
    engine::ScopedLogEcho quietLog;
    // Open still reports success for a driver that does not exist, because the silent fallback
    // counts as an open mixer.
    ASSERT_TRUE(engine::Audio::Open("no-such-driver"));
  }
  EXPECT_EQ(engine::Audio::DriverName(), "dummy");
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("playing silently"));
  EXPECT_FALSE(before->IsPlaying());  // reopening stopped the old session

  AudioSource* after = NewSource(longClip);
  // before held a channel in the old session. If it kept that number, after could be given the
  // same one, and stopping before would silence both.
  before->Play();
  after->Play();
  EXPECT_TRUE(before->IsPlaying());
  EXPECT_TRUE(after->IsPlaying());
  before->Stop();
  EXPECT_TRUE(after->IsPlaying());  // the two did not end up on one channel
  // Puts the normal driver back for the tests that follow.
  ASSERT_TRUE(engine::Audio::Open());
}

TEST_F(AudioTest, VolumeReachesTheChannelAtPlayAndAtOnceWhilePlaying) {
  AudioSource* source = NewSource(longClip);
  EXPECT_EQ(source->ChannelVolume(), -1) << "no channel before the first Play";
  source->SetVolume(0.5f);
  source->Play();
  // The mixer counts volume in steps from 0 to 128, so 0.5 becomes 64 and 0.25 becomes 32.
  EXPECT_EQ(source->ChannelVolume(), 64);
  source->SetVolume(0.25f);
  EXPECT_EQ(source->ChannelVolume(), 32) << "changed while it plays";
  // Volumes outside 0 to 1 are clamped: 2.0 gives 128 and -1.0 gives 0, while 0.75 gives 0.75 *
  // 128 = 96.
  for (auto [asked, steps] : {std::pair{2.0f, 128}, std::pair{-1.0f, 0}, std::pair{0.75f, 96}}) {
    source->SetVolume(asked);
    source->Play();
    EXPECT_EQ(source->ChannelVolume(), steps) << asked;
  }
  // a second source keeps its own volume on its own channel
  AudioSource* other = NewSource(longClip);
  other->Play();
  EXPECT_EQ(other->ChannelVolume(), 128);
  EXPECT_EQ(source->ChannelVolume(), 96);

  engine::Audio::SetMusicVolume(0.5f);
  // Passing -1 reads the music volume without changing it.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  engine::Audio::SetMusicVolume(1.0f);
}

TEST_F(AudioTest, StreamedClipsTakeTheOneMusicStreamInTurn) {
  AudioClipPtr tune = AudioClip::StreamFromMemory(SilentWav(30.0), "tune");
  AudioClipPtr other = AudioClip::StreamFromMemory(SilentWav(30.0), "other");
  ASSERT_TRUE(tune && other);
  EXPECT_TRUE(tune->IsStreamed());
  EXPECT_FALSE(longClip->IsStreamed());
  EXPECT_NEAR(tune->Seconds(), 30.0, 0.05);

  AudioSource* music = NewSource(tune);
  AudioSource* next = NewSource(other);
  AudioSource* effect = NewSource(longClip);
  music->loop = true;
  music->Play();
  effect->Play();
  EXPECT_TRUE(music->IsPlaying());
  // SDL_mixer has one music stream, so starting a second streamed clip has to end the first, and
  // the first source must then report that it is not playing.
  next->Play();
  EXPECT_FALSE(music->IsPlaying()) << "the second stream cut off the first";
  EXPECT_TRUE(next->IsPlaying());
  EXPECT_TRUE(effect->IsPlaying()) << "effects play on their channels beside the stream";
  music->Stop();  // it no longer holds the stream: the other plays on
  EXPECT_TRUE(next->IsPlaying());
  next->Stop();
  EXPECT_FALSE(next->IsPlaying());
  EXPECT_TRUE(effect->IsPlaying());

  music->Play();
  holder->SetActive(false);
  EXPECT_FALSE(music->IsPlaying());
  holder->SetActive(true);
  music->Play();
  engine::Destroy(static_cast<engine::Behaviour*>(music));
  // The stream has to be stopped by the end of this frame. The mixer is asked directly, since
  // music must not be used after its destruction.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "a source destroyed while streaming stops the stream";
}

TEST_F(AudioTest, TheStreamTakesItsSourcesVolumeScaledByTheMusicVolume) {
  AudioSource* music = NewSource(AudioClip::StreamFromMemory(SilentWav(30.0), "tune"));
  EXPECT_EQ(music->ChannelVolume(), -1);
  music->SetVolume(0.5f);
  music->Play();
  EXPECT_EQ(music->ChannelVolume(), 64);
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  music->SetVolume(0.25f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "changed while it streams";
  engine::Audio::SetMusicVolume(0.5f);
  // The two volumes multiply: 0.25 * 0.5 * 128 = 16. With the music volume back at 1 the source's
  // own 32 returns, so the scaling does not alter the source's setting.
  EXPECT_EQ(Mix_VolumeMusic(-1), 16);
  engine::Audio::SetMusicVolume(1.0f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);

  AudioSource* effect = NewSource(longClip);
  effect->SetVolume(1.0f);
  effect->Play();
  // The effect plays at full volume, so a mix-up would show as 128 here.
  EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "an effect's volume does not reach the stream";
}

TEST_F(AudioTest, StreamedShippedMusicLoadsAndBadFilesFailQuietly) {
  AudioClipPtr menu = AudioClip::LoadStreamedAsset("sounds/music_menu.ogg");
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->IsStreamed());
  EXPECT_GT(menu->Seconds(), 10.0);

  engine::ScopedLogEcho quietLog;
  engine::LogCapture log;
  EXPECT_EQ(AudioClip::LoadStreamedAsset("sounds/none.ogg"), nullptr);
  EXPECT_EQ(AudioClip::StreamFromMemory({1, 2, 3, 4, 5}, "junk"), nullptr);
  EXPECT_EQ(AudioClip::StreamFromMemory({}, "empty"), nullptr);
  // One error each for the missing file, the junk bytes and the empty data.
  EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(AudioTest, AStreamedClipPlayedOnceEndsAndALoopedOneGoesOn) {
  AudioSource* once = NewSource(AudioClip::StreamFromMemory(SilentWav(0.05), "short"));
  once->Play();
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_TRUE(EndsWithin(*once, std::chrono::seconds(5)));

  AudioSource* looped = NewSource(AudioClip::StreamFromMemory(SilentWav(0.05), "short loop"));
  looped->loop = true;
  looped->Play();
  // 300 milliseconds are six lengths of the 50 millisecond clip, so still playing means that it
  // repeated.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // many lengths of the clip
  EXPECT_TRUE(looped->IsPlaying());
}

// While the worker opens the mixer and loads, a source that never played keeps its settings
// without waiting; the first Play waits for the worker and then plays what it loaded.
TEST(AudioBackground, ASourceThatNeverPlayedDoesNotWaitAndTheFirstPlayDoes) {
  // Starts from a closed mixer, so that it is the worker that opens it.
  engine::Audio::Close();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  AudioClipPtr loaded;
  // The worker stays blocked until release is set. It writes loaded, and the test reads it only
  // after WaitForBackground, so the two threads never touch it at the same time.
  engine::Audio::OpenInBackground([&] {
    released.wait();
    loaded = AudioClip::StreamFromMemory(SilentWav(30.0), "loaded on the worker");
  });
  engine::World world;
  auto* source = world.CreateScene("Interface").Root().CreateChild("Music")->AddComponent<AudioSource>();
  // From here to the busy check, a call that waited for the worker would hang the test, because
  // the worker itself waits for release, which is set only afterwards.
  source->SetVolume(0.5f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->ChannelVolume(), -1);
  EXPECT_TRUE(engine::Audio::BackgroundBusy()) << "none of these waited for the worker";

  release.set_value();
  engine::Audio::WaitForBackground();
  EXPECT_FALSE(engine::Audio::BackgroundBusy());
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(engine::Audio::IsOpen());
  source->SetClip(loaded);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // The volume was set before the mixer was open. The source kept it, and Play applied it: 0.5 *
  // 128 = 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

TEST(AudioBackground, AFailingLoadIsLoggedAndTheMixerStaysUsable) {
  engine::ScopedLogEcho quietLog;
  engine::LogCapture log;
  engine::Audio::OpenInBackground([] { throw std::runtime_error("no such catalogue"); });
  // No explicit wait is needed: the checks below expect the worker to have finished, and its error
  // to be logged, by the time EnsureOpen returns.
  EXPECT_TRUE(engine::Audio::EnsureOpen());
  EXPECT_TRUE(log.Contains("no such catalogue"));
  EXPECT_FALSE(engine::Audio::BackgroundBusy());
}
