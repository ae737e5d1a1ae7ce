/*
 * Turns sound requests into clips playing on engine audio sources. A play request first calls
 * FinishLoading, so clips still on the worker are in their lists before an index is looked up, and
 * then goes through the checks that apply to it: the player's switch, the channel, the index. A
 * request that fails one of them plays nothing. The two volumes are kept as members and pushed to
 * the sources by ApplyVolumes, so they hold across clip changes.
 */
#include "core/AudioManager.h"

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"

namespace {

// Entry `index` of a clip list, or null with an error line.
const engine::AudioClipPtr* ClipAt(const std::vector<engine::AudioClipPtr>& list, std::int32_t index,
                                   const char* listName) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    engine::Log::Error(std::string("AudioManager: no clip ") + std::to_string(index) + " in " + listName);
    return nullptr;
  }
  return &list[static_cast<std::size_t>(index)];
}

}  // namespace

AudioManager::~AudioManager() {
  // Clips still loading are let go here, not in the worker's leftovers at exit.
  if (pending) engine::Audio::WaitForBackground();
}

void AudioManager::SetClips(Clips clips) {
  bgMusic = std::move(clips.bgMusic);
  bgMusicTunes = std::move(clips.bgMusicTunes);
  buttonSound = std::move(clips.buttonSound);
  sfxSound = std::move(clips.sfxSound);
  defaultButtonSound = std::move(clips.defaultButtonSound);
}

void AudioManager::LoadInBackground(std::function<Clips()> load) {
  // An earlier load that is still pending is put in place first; replacing `pending` straight away
  // would lose its clips.
  FinishLoading();
  pending = std::make_shared<Clips>();
  // The job holds its own share of the Clips object, so the worker's target stays alive whatever
  // happens to `pending`.
  engine::Audio::OpenInBackground([load = std::move(load), out = pending] { *out = load(); });
}

void AudioManager::FinishLoading() {
  if (!pending) return;
  // The worker may write to *pending until its job ends, so the clips must not be moved out before
  // this wait.
  engine::Audio::WaitForBackground();
  SetClips(std::move(*pending));
  pending.reset();
}

void AudioManager::Update() {
  // Asking whether the worker is busy keeps the frame from waiting; sound requests call
  // FinishLoading without asking and may block.
  if (pending && !engine::Audio::BackgroundBusy()) FinishLoading();
}

void AudioManager::Initialize() {
  if (!asForButtons) asForButtons = NewSource();
  if (!asForBackground) asForBackground = NewSource();
  if (!asForSfxFixed) asForSfxFixed = NewSource();
  // Volumes set before start-up reach the new sources here, since ApplyVolumes skips channels that
  // are still null.
  ApplyVolumes();
}

void AudioManager::SetVolumes(float music, float effects) {
  musicVolume = std::clamp(music, 0.0f, 1.0f);
  effectsVolume = std::clamp(effects, 0.0f, 1.0f);
  // std::clamp passes NaN through, and every comparison with NaN is false, so the negated test
  // turns it into silence.
  if (!(musicVolume >= 0.0f)) musicVolume = 0.0f;  // NaN
  if (!(effectsVolume >= 0.0f)) effectsVolume = 0.0f;
  ApplyVolumes();
}

void AudioManager::ApplyVolumes() {
  // The music volume sits on the music channel's source (which takes the mixer's music stream
  // for a streamed tune): the stream's own scale stays 1, so it is not applied twice.
  if (asForBackground) asForBackground->SetVolume(musicVolume);
  for (engine::AudioSource* source : {asForButtons, asForSfxFixed})
    if (source) source->SetVolume(effectsVolume);
  for (engine::AudioSource* source : asForAnySFX)
    if (source) source->SetVolume(effectsVolume);
}

engine::AudioSource* AudioManager::NewSource() {
  engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  return source;
}

// Also off while GameManager::data is null, so a request made that early plays nothing.
bool AudioManager::SoundOn() const { return GameManager::data && GameManager::data->gameData.sound_state; }

bool AudioManager::MusicOn() const { return GameManager::data && GameManager::data->gameData.music_state; }

void AudioManager::PlayButtonSound() {
  FinishLoading();
  if (!SoundOn() || !asForButtons) return;
  asForButtons->SetClip(defaultButtonSound);
  asForButtons->Play();
}

void AudioManager::PlayButtonSound(std::int32_t index) {
  FinishLoading();
  if (!SoundOn() || !asForButtons) return;
  const engine::AudioClipPtr* clip = ClipAt(buttonSound, index, "buttonSound");
  if (!clip) return;
  asForButtons->SetClip(*clip);
  asForButtons->Play();
}

void AudioManager::PlaySFX(std::int32_t index) {
  FinishLoading();
  if (!SoundOn() || !asForSfxFixed) return;
  const engine::AudioClipPtr* clip = ClipAt(sfxSound, index, "sfxSound");
  if (!clip) return;
  asForSfxFixed->SetClip(*clip);
  asForSfxFixed->Play();
}

void AudioManager::PlaySfxSound(std::int32_t index, bool isLoop) {
  FinishLoading();
  if (!SoundOn()) return;
  const engine::AudioClipPtr* clip = ClipAt(sfxSound, index, "sfxSound");
  if (!clip) return;
  engine::AudioSource* source = CheckFreeAudioSource();
  source->SetClip(*clip);
  source->loop = isLoop;
  source->Play();
}

void AudioManager::StopSfx(std::int32_t index) {
  FinishLoading();
  // The sound switch is not asked here: a loop started before the player switched sound off must
  // still be stoppable.
  const engine::AudioClipPtr* clip = ClipAt(sfxSound, index, "sfxSound");
  if (!clip) return;
  for (engine::AudioSource* source : asForAnySFX) {
    if (source && source->IsPlaying() && source->Clip() == *clip) {
      source->loop = false;
      source->Stop();
      return;
    }
  }
}

// The index must already be checked against bgMusic, as PlayBackgroundMusic does. The candidates
// are the entry's main clip and its non-null extra tunes; with two extras that makes three, and
// taking out the last one played leaves two to draw from. A single candidate is kept even if it
// played last. The returned reference points into lastTune, which a later call may resize.
const engine::AudioClipPtr& AudioManager::PickTune(std::int32_t index) {
  const auto entry = static_cast<std::size_t>(index);
  std::vector<engine::AudioClipPtr> tunes{bgMusic[entry]};
  if (entry < bgMusicTunes.size())
    for (const engine::AudioClipPtr& tune : bgMusicTunes[entry])
      if (tune) tunes.push_back(tune);
  if (lastTune.size() <= entry) lastTune.resize(entry + 1);
  if (tunes.size() > 1) std::erase(tunes, lastTune[entry]);
  lastTune[entry] = tunes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tunes.size())))];
  return lastTune[entry];
}

void AudioManager::PlayBackgroundMusic(std::int32_t index, bool isLoop) {
  FinishLoading();
  if (!asForBackground) return;
  const engine::AudioClipPtr* clip = ClipAt(bgMusic, index, "bgMusic");
  if (!clip) return;
  const engine::AudioClipPtr& current = asForBackground->Clip();
  bool ofThisEntry = current == *clip;
  if (static_cast<std::size_t>(index) < bgMusicTunes.size()) {
    const auto& tunes = bgMusicTunes[static_cast<std::size_t>(index)];
    ofThisEntry = ofThisEntry || std::find(tunes.begin(), tunes.end(), current) != tunes.end();
  }
  // A null current clip could equal a null list entry, so it is ruled out first. A tune that has
  // ended no longer counts as playing and the entry starts again.
  const bool alreadyPlaying = current && ofThisEntry && asForBackground->IsPlaying();
  if (alreadyPlaying || !MusicOn()) return;
  asForBackground->SetClip(PickTune(index));
  asForBackground->loop = isLoop;
  asForBackground->Play();
}

void AudioManager::ActivateBgMusic(bool value) {
  if (!asForBackground) return;
  asForBackground->SetEnabled(value);
  // The music switch still decides: with music_state off the channel is enabled but stays silent.
  if (value) PlayBackgroundMusic(0, true);
}

engine::AudioSource* AudioManager::CheckFreeAudioSource() {
  for (engine::AudioSource* source : asForAnySFX) {
    if (source && !source->IsPlaying()) return source;
  }
  engine::AudioSource* added = NewSource();
  // ApplyVolumes reached only the sources that existed when it ran, so a new pool channel takes
  // the current effects volume here.
  added->SetVolume(effectsVolume);
  asForAnySFX.push_back(added);
  return added;
}
