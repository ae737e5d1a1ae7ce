// The audio manager on real channels (dummy driver): the player's switches at request time,
// music that is not restarted, the fixed effect channel and the growing pool.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "core/AudioManager.h"
#include "engine/silent_wav.h"
#include "views/view_test_helpers.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;

// Every clip lasts 5 s, so "playing" never depends on how fast the test runs. Decoded once
// and shared: only which clip sits on which channel matters.
AudioClipPtr Clip(const std::string& name) {
  static std::map<std::string, AudioClipPtr> clips;
  // A new name inserts a null pointer, which the next line fills through this reference. A known
  // name gives the same pointer again, so tests can compare clips by identity.
  AudioClipPtr& clip = clips[name];
  if (!clip) clip = AudioClip::FromMemory(testaudio::SilentWav(5.0), name);
  return clip;
}

class AudioManagerTest : public testviews::ViewHubTest {
 protected:
  // Fills the lists by hand once the hub stands: music indexes 0 to 1 and effect indexes 0 to 8
  // are valid, which the out-of-range test relies on. The pool gets no channel here.
  void SetUp() override {
    ASSERT_TRUE(engine::Audio::EnsureOpen());
    BuildHub({});
    audio = GameManager::aud;
    for (int i = 0; i < 2; ++i) audio->bgMusic.push_back(Clip("music" + std::to_string(i)));
    for (int i = 0; i < 9; ++i) audio->sfxSound.push_back(Clip("sfx" + std::to_string(i)));
    audio->buttonSound.push_back(Clip("altClick"));
    audio->defaultButtonSound = Clip("click");
  }
  GameData& record() { return GameManager::data->gameData; }
  // Counts channels that play, not the size of the pool: idle channels stay in the list.
  int PoolPlaying() const {
    int playing = 0;
    for (AudioSource* source : audio->asForAnySFX) playing += source->IsPlaying() ? 1 : 0;
    return playing;
  }

  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, SoundOffSilencesEveryEffectRequestAndSwitchingOnActsOnTheNextOne) {
  struct Case {
    const char* name;
    std::function<void(AudioManager&)> request;
    // Looked up again after each request, because a pooled effect may only get its channel from
    // that request; null stands for a pool that is still empty.
    std::function<AudioSource*(AudioManager&)> channel;
  };
  const std::vector<Case> cases = {
      {"click", [](AudioManager& a) { a.PlayButtonSound(); }, [](AudioManager& a) { return a.asForButtons; }},
      {"alt click", [](AudioManager& a) { a.PlayButtonSound(0); }, [](AudioManager& a) { return a.asForButtons; }},
      {"fixed effect", [](AudioManager& a) { a.PlaySFX(3); }, [](AudioManager& a) { return a.asForSfxFixed; }},
      {"pooled effect", [](AudioManager& a) { a.PlaySfxSound(8, false); },
       [](AudioManager& a) { return a.asForAnySFX.empty() ? nullptr : a.asForAnySFX.back(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record().sound_state = false;
    c.request(*audio);
    AudioSource* channel = c.channel(*audio);
    // No channel at all counts as silent, which covers a pool that was never grown.
    EXPECT_TRUE(!channel || !channel->IsPlaying());

    record().sound_state = true;
    c.request(*audio);
    channel = c.channel(*audio);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->IsPlaying());
    // Click and alt click share one channel, so a click left playing for its 5 s would break the
    // silence check of the next row.
    channel->Stop();
  }
  // The alt click was the last request on this channel, so its clip must come from the list and
  // not be the default click.
  EXPECT_EQ(audio->asForButtons->Clip(), audio->buttonSound[0]);
}

TEST_F(AudioManagerTest, SoundOffLeavesALoopThatAlreadyPlaysAndStopSfxStillStopsIt) {
  audio->PlaySfxSound(5, true);
  record().sound_state = false;
  // The loop began before the switch went off; the switch is looked at when an effect is
  // requested, so a running one carries on until StopSfx.
  ASSERT_EQ(PoolPlaying(), 1);
  audio->StopSfx(5);
  EXPECT_EQ(PoolPlaying(), 0);
}

TEST_F(AudioManagerTest, AskingForTheMusicThatPlaysLeavesItRunningAndAnotherIndexSwitches) {
  AudioSource* music = audio->asForBackground;
  audio->PlayBackgroundMusic(1, true);
  ASSERT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Clip(), audio->bgMusic[1]);

  audio->PlayBackgroundMusic(0, true);
  EXPECT_EQ(music->Clip(), audio->bgMusic[0]);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->loop);

  // A restart would take the new loop flag; the running music keeps the old one.
  audio->PlayBackgroundMusic(0, false);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->IsPlaying());

  // After a stop, the same index must count as a new start. The loop flag turning false shows that
  // this request's own argument was taken, unlike the ignored request above.
  music->Stop();
  audio->PlayBackgroundMusic(0, false);
  EXPECT_TRUE(music->IsPlaying()) << "the same music that stopped starts again";
  EXPECT_FALSE(music->loop);
}

TEST_F(AudioManagerTest, MusicSwitchStopsAtOnceAndStartsTheMenuMusicLoopedWhenBackOn) {
  AudioSource* music = audio->asForBackground;
  audio->PlayBackgroundMusic(1, true);
  // Two separate steps: the record decides whether later requests may start music, while
  // ActivateBgMusic acts on the channel now.
  record().music_state = false;
  audio->ActivateBgMusic(false);
  EXPECT_FALSE(music->IsPlaying());
  audio->PlayBackgroundMusic(0, true);
  EXPECT_FALSE(music->IsPlaying()) << "no music starts while it is switched off";

  record().music_state = true;
  audio->ActivateBgMusic(true);
  EXPECT_TRUE(music->IsPlaying());
  // Music 1 was playing at the moment of switching off, yet music 0 is what comes back.
  EXPECT_EQ(music->Clip(), audio->bgMusic[0]);
  EXPECT_TRUE(music->loop);
}

TEST_F(AudioManagerTest, MusicOffInTheSaveStartsNoMusicButLeavesPlayingMusicAlone) {
  AudioSource* music = audio->asForBackground;
  record().music_state = false;
  audio->PlayBackgroundMusic(0, true);
  EXPECT_FALSE(music->IsPlaying());

  record().music_state = true;
  audio->PlayBackgroundMusic(0, true);
  // Only the record changes here, without ActivateBgMusic. The request for music 1 is then dropped
  // as a whole: it neither starts the new music nor stops music 0.
  record().music_state = false;
  audio->PlayBackgroundMusic(1, true);
  EXPECT_EQ(music->Clip(), audio->bgMusic[0]);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManagerTest, ThePoolGrowsOnlyWhenEveryChannelPlaysAndReusesTheFirstIdleOne) {
  AudioSource* editorChannel = GameManager::Instance->gameObject()->AddComponent<AudioSource>();
  // The pool starts with one channel made outside the manager, so growth shows as a size above 1.
  audio->asForAnySFX = {editorChannel};

  audio->PlaySfxSound(1, false);
  EXPECT_EQ(audio->asForAnySFX.size(), 1u);
  EXPECT_TRUE(editorChannel->IsPlaying());

  // Effect 1 still plays on the only channel, so effect 8 needs a second one.
  audio->PlaySfxSound(8, false);
  ASSERT_EQ(audio->asForAnySFX.size(), 2u);
  EXPECT_TRUE(editorChannel->IsPlaying()) << "a pooled effect never cuts off another";
  EXPECT_EQ(editorChannel->Clip(), audio->sfxSound[1]);
  EXPECT_EQ(audio->asForAnySFX[1]->Clip(), audio->sfxSound[8]);
  EXPECT_TRUE(audio->asForAnySFX[1]->IsPlaying());

  // Channel 0 is now idle while channel 1 plays: effect 2 goes to channel 0 and the size stays 2.
  editorChannel->Stop();
  audio->PlaySfxSound(2, false);
  EXPECT_EQ(audio->asForAnySFX.size(), 2u);
  EXPECT_EQ(editorChannel->Clip(), audio->sfxSound[2]);
  EXPECT_EQ(PoolPlaying(), 2);
}

TEST_F(AudioManagerTest, StopSfxStopsOneLoopAndASecondLoopOfTheSameEffectPlaysOn) {
  // Channels 0 and 1 loop effect 5 and channel 2 plays effect 4 once.
  audio->PlaySfxSound(5, true);
  audio->PlaySfxSound(5, true);
  audio->PlaySfxSound(4, false);
  ASSERT_EQ(PoolPlaying(), 3);

  // The first matching channel in pool order is stopped, and its loop flag is cleared with it.
  audio->StopSfx(5);
  EXPECT_FALSE(audio->asForAnySFX[0]->IsPlaying());
  EXPECT_FALSE(audio->asForAnySFX[0]->loop);
  EXPECT_TRUE(audio->asForAnySFX[1]->IsPlaying());
  EXPECT_TRUE(audio->asForAnySFX[1]->loop);
  EXPECT_TRUE(audio->asForAnySFX[2]->IsPlaying());

  // Channel 0 no longer counts as a match, so this call reaches channel 1. The number playing goes
  // from 3 to 2 to 1, and effect 4 is never touched.
  audio->StopSfx(5);
  EXPECT_EQ(PoolPlaying(), 1);
  audio->StopSfx(5);  // nothing left to stop
  EXPECT_EQ(PoolPlaying(), 1);
}

TEST_F(AudioManagerTest, AFixedEffectCutsOffTheOneBefore) {
  audio->PlaySFX(3);
  audio->PlaySFX(0);
  EXPECT_EQ(audio->asForSfxFixed->Clip(), audio->sfxSound[0]);
  EXPECT_TRUE(audio->asForSfxFixed->IsPlaying());
  EXPECT_TRUE(audio->asForAnySFX.empty()) << "the fixed channel is not part of the pool";
}

// Uses the first index past the end of nine effects and of two music entries, and -1 below the
// start. Each request logs one error, and the empty pool shows that a bad index does not even add
// a channel.
TEST_F(AudioManagerTest, AnIndexOutsideItsListIsLoggedAndPlaysNothing) {
  engine::LogCapture log;
  audio->PlaySFX(9);
  audio->PlaySfxSound(-1, false);
  audio->PlayBackgroundMusic(2, true);
  EXPECT_EQ(log.Errors().size(), 3u);
  EXPECT_FALSE(audio->asForSfxFixed->IsPlaying());
  EXPECT_FALSE(audio->asForBackground->IsPlaying());
  EXPECT_TRUE(audio->asForAnySFX.empty());
}

}  // namespace

TEST_F(AudioManagerTest, VolumesReachEveryChannelAndThePoolsNewOnes) {
  audio->PlayBackgroundMusic(0, true);
  audio->PlayButtonSound();
  audio->PlaySFX(0);
  audio->PlaySfxSound(1, false);
  audio->SetVolumes(0.5f, 0.75f);
  // SDL_mixer volumes run from 0 to 128, so 0.5 becomes 64 for the music and 0.75 becomes 96 for
  // clicks and effects.
  EXPECT_EQ(audio->asForBackground->ChannelVolume(), 64);
  EXPECT_EQ(audio->asForButtons->ChannelVolume(), 96);
  EXPECT_EQ(audio->asForSfxFixed->ChannelVolume(), 96);
  ASSERT_EQ(audio->asForAnySFX.size(), 1u);
  EXPECT_EQ(audio->asForAnySFX[0]->ChannelVolume(), 96);
  audio->PlaySfxSound(2, false);  // the pool grows: the new channel takes the effects volume
  ASSERT_EQ(audio->asForAnySFX.size(), 2u);
  EXPECT_EQ(audio->asForAnySFX[1]->ChannelVolume(), 96);

  // Values outside 0 to 1 are clamped: 3.0 becomes 1.0 and -1.0 becomes 0.0. The pool channel that
  // already exists follows to 0.
  audio->SetVolumes(3.0f, -1.0f);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio->EffectsVolume(), 0.0f);
  EXPECT_EQ(audio->asForAnySFX[1]->ChannelVolume(), 0);
}

TEST_F(AudioManagerTest, AnEntryWithSeveralTunesChangesTuneAtEveryStartAndKeepsAPlayingOne) {
  // Extra tunes by music index: entry 0 has none, and entry 1 can play either bgMusic[1] or this
  // clip.
  audio->bgMusicTunes = {{}, {Clip("music1b")}};
  AudioSource* music = audio->asForBackground;
  std::set<AudioClipPtr> heard;
  AudioClipPtr previous;
  // Playing entry 0 at the end of each round makes the next request for entry 1 a real start. With
  // two tunes and no repeats they must alternate, so both are heard within the first two rounds.
  // The null previous lets the first round pass.
  for (int start = 0; start < 6; ++start) {
    audio->PlayBackgroundMusic(1, true);
    ASSERT_TRUE(music->IsPlaying());
    EXPECT_NE(music->Clip(), previous) << "start " << start << " repeats the tune before";
    const AudioClipPtr playing = music->Clip();
    audio->PlayBackgroundMusic(1, true);
    EXPECT_EQ(music->Clip(), playing) << "asking again leaves the tune that plays";
    heard.insert(playing);
    previous = playing;
    audio->PlayBackgroundMusic(0, true);  // back to the menu
    EXPECT_EQ(music->Clip(), audio->bgMusic[0]) << "an entry of one tune always plays it";
  }
  EXPECT_EQ(heard, (std::set<AudioClipPtr>{audio->bgMusic[1], audio->bgMusicTunes[1][0]}));
}

TEST_F(AudioManagerTest, ClipsLoadedInTheBackgroundArriveAtTheFirstRequestOrTheNextFrame) {
  // Builds new clips on each call, so a second load can be told from the first by its pointers.
  auto load = [] {
    AudioManager::Clips clips;
    clips.bgMusic = {AudioClip::StreamFromMemory(testaudio::SilentWav(5.0), "menu"),
                     AudioClip::StreamFromMemory(testaudio::SilentWav(5.0), "jigsaw")};
    clips.sfxSound = {AudioClip::FromMemory(testaudio::SilentWav(5.0), "snap")};
    return clips;
  };
  audio->LoadInBackground(load);
  audio->PlayBackgroundMusic(1, true);  // asked before any frame: waits for the clips
  EXPECT_FALSE(audio->IsLoading());
  ASSERT_EQ(audio->bgMusic.size(), 2u);
  // The loaded lists replace the old ones instead of adding to them: the nine effects from SetUp
  // become one.
  EXPECT_EQ(audio->sfxSound.size(), 1u);
  EXPECT_EQ(audio->asForBackground->Clip(), audio->bgMusic[1]);
  EXPECT_TRUE(audio->asForBackground->IsPlaying());

  const AudioClipPtr before = audio->bgMusic[0];
  audio->LoadInBackground(load);
  // At most 100 frames with 10 ms pauses, about a second, so a load that never finishes fails the
  // check below instead of hanging the test.
  for (int frame = 0; frame < 100 && audio->IsLoading(); ++frame) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(audio->IsLoading()) << "a frame takes the clips once they are ready";
  ASSERT_EQ(audio->bgMusic.size(), 2u);
  // The list size is 2 before and after, so only a different pointer shows that the second load
  // arrived.
  EXPECT_NE(audio->bgMusic[0], before);
}

TEST_F(AudioManagerTest, StreamedMusicTakesTheMusicVolumeOnce) {
  audio->bgMusic = {AudioClip::StreamFromMemory(testaudio::SilentWav(5.0), "menu")};
  audio->SetVolumes(0.5f, 0.75f);
  audio->PlayBackgroundMusic(0, true);
  ASSERT_TRUE(audio->asForBackground->IsPlaying());
  // Passing -1 reads the music volume without changing it. Applied once, 0.5 gives 64 of 128;
  // applied twice it would give 32.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "not 0.5 on the source times 0.5 on the stream";
  EXPECT_EQ(audio->asForBackground->ChannelVolume(), 64);
  audio->SetVolumes(0.25f, 0.75f);
  // The new volume reaches a stream that is already playing: 0.25 of 128 is 32.
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);
}
