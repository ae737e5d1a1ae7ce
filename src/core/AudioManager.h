#pragma once
// Music, sound effects and the button click on their audio channels.
//
// Four kinds of channel: the button channel, the music channel, one fixed channel for short
// gameplay effects (a new one cuts off the one before) and a pool for effects that may overlap
// or loop. The pool grows by one channel whenever an effect is asked for while every channel
// in it plays, and never shrinks.
//
// The player's switches (GameData::sound_state, GameData::music_state) act at request time:
// switched off, new requests do nothing; what already plays goes on. Music stops at once only
// through ActivateBgMusic(false).
//
// Volumes: musicVolume on the music channel, effectsVolume on every other channel (0..1, from
// the game's settings through SetVolumes). The files are made at levels that assume these
// volumes; nothing plays at full scale by default.
//
// A music entry may hold several tunes (bgMusicTunes): each start of that entry picks one at
// random, never the one it played the time before, so a long session does not hear one loop.
//
// The clips may be loaded in the background (LoadInBackground) while the splash shows: they
// take their places at the first frame after they are ready, and a sound asked for before then
// waits for them, so no request is lost.
//
// Clip indices are fixed by the callers (music 0 = menus, 1 = jigsaw; effects 0 snap,
// 1 level complete, 2 collect, 3 pick up, 4 coin flight, 5 reward loop, 8 camera). An index
// outside its list is a set-up error: logged, nothing plays.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/IManager.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Behaviour.h"

// Every clip list of the audio manager's scene data, as a loader makes them.
struct SoundClips {
  std::vector<engine::AudioClipPtr> bgMusic;
  std::vector<std::vector<engine::AudioClipPtr>> bgMusicTunes;
  std::vector<engine::AudioClipPtr> buttonSound;
  std::vector<engine::AudioClipPtr> sfxSound;
  engine::AudioClipPtr defaultButtonSound;
};

class AudioManager : public engine::Behaviour, public IManager {
 public:
  // [SECTION] Scene data (set before the hub is shown; channels left empty get a source of
  // their own on the manager's object at start-up)
  engine::AudioSource* asForButtons = nullptr;
  engine::AudioSource* asForBackground = nullptr;
  engine::AudioSource* asForSfxFixed = nullptr;
  std::vector<engine::AudioSource*> asForAnySFX;  // the pool; grows at run time
  std::vector<engine::AudioClipPtr> bgMusic;
  // Other tunes for entry i, played in place of bgMusic[i] by turns (may be shorter than bgMusic).
  std::vector<std::vector<engine::AudioClipPtr>> bgMusicTunes;
  std::vector<engine::AudioClipPtr> buttonSound;
  std::vector<engine::AudioClipPtr> sfxSound;
  engine::AudioClipPtr defaultButtonSound;

  using Clips = SoundClips;
  ~AudioManager() override;
  void SetClips(Clips clips);
  // Opens the mixer and runs `load` on the audio worker (engine::Audio::OpenInBackground).
  void LoadInBackground(std::function<Clips()> load);
  bool IsLoading() const { return pending != nullptr; }
  // Waits for the clips of LoadInBackground and puts them in place (at once when none wait).
  void FinishLoading();

  // Gives every channel left empty a source on the manager's object.
  void Initialize() override;

  // Sets the channel volumes (clamped to 0..1) on every channel, now and for the pool's new ones.
  void SetVolumes(float music, float effects);
  float MusicVolume() const { return musicVolume; }
  float EffectsVolume() const { return effectsVolume; }

  void PlayButtonSound();
  void PlayButtonSound(std::int32_t index);
  // On the fixed channel, from the start, cutting off what it played.
  void PlaySFX(std::int32_t index);
  // On a free pool channel (the pool grows when none is free).
  void PlaySfxSound(std::int32_t index, bool isLoop);
  // Stops the first pool channel playing effect `index`; others playing it go on.
  void StopSfx(std::int32_t index);
  // Leaves the music running when it already plays that entry (any of its tunes).
  void PlayBackgroundMusic(std::int32_t index, bool isLoop);
  // Enables or disables the music channel (disabling stops it); enabling then starts music 0.
  void ActivateBgMusic(bool value);

 private:
  void Update() override;
  engine::AudioSource* CheckFreeAudioSource();
  engine::AudioSource* NewSource();
  bool SoundOn() const;
  bool MusicOn() const;
  void ApplyVolumes();
  const engine::AudioClipPtr& PickTune(std::int32_t index);

  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
  std::vector<engine::AudioClipPtr> lastTune;  // per music entry
  std::shared_ptr<Clips> pending;              // filled by the audio worker
};
