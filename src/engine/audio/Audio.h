#pragma once
// Audio channels on SDL_mixer.
//
//  - Audio::Open runs by itself on first use. When no device can be opened it falls back to
//    SDL's dummy driver with one log line and the game plays on silently; when even that fails,
//    sources simply never play.
//  - An AudioSource is a behaviour holding one clip at a time, with its own mixer channel
//    (channels are allocated as sources need them, so any number of sources may play at once).
//    It plays only while active: disabling it, hiding its object or destroying it stops it at once.
//  - Volumes (0 to 1, applied in SDL_mixer's steps of 1/128): each source has its own, set on its
//    channel at every Play and at once while it plays; SetMusicVolume sets the mixer's music
//    stream. Nothing is ever played louder than its file.
//  - IsPlaying asks the mixer on the main thread, so it is right on the dummy driver too (whose
//    clock runs with the wall clock, to about one buffer). No mixer callback is used: nothing of
//    the game ever runs on the audio thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"

struct Mix_Chunk;

namespace engine {

namespace Audio {
// Opens the mixer on `driver` (nullptr = SDL's choice: SDL_AUDIODRIVER, else the platform's).
// Returns false only when not even the dummy driver works.
bool Open(const char* driver = nullptr);
void Close();  // stops every channel; sources keep their clips and may play after a new Open
bool IsOpen();
std::string DriverName();  // "" when closed
bool EnsureOpen();         // Open() unless already open
int ChannelCount();        // mixer channels allocated so far
// The volume of the mixer's music stream (Mix_VolumeMusic), kept across a new Open.
void SetMusicVolume(float volume);
float MusicVolume();
}  // namespace Audio

// A decoded sound (WAV or OGG), shared by the sources that use it.
class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // nullptr (and an error line) when the file is missing or not a sound.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> LoadAsset(std::string_view relative);  // e.g. "sounds/click.ogg"
  static std::shared_ptr<AudioClip> FromMemory(std::span<const std::uint8_t> bytes, std::string name);

  const std::string& Name() const { return name; }
  double Seconds() const;  // length at the mixer's rate

 private:
  AudioClip(Mix_Chunk* chunk, std::string name) : chunk(chunk), name(std::move(name)) {}
  friend class AudioSource;
  Mix_Chunk* chunk;
  std::string name;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // Changing the clip stops what is playing.
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return clip; }

  bool loop = false;         // read by Play
  bool playOnAwake = false;  // plays when it first becomes active

  // Plays the clip from its start (cutting off what this source was playing). Nothing happens
  // without a clip or while the source is not active.
  void Play();
  void Stop();
  bool IsPlaying() const;

  // Clamped to 0..1; reaches the channel at once if it plays, otherwise at the next Play.
  void SetVolume(float volume);
  float Volume() const { return volume; }
  // What the mixer applies on this source's channel now (0..128), -1 before its first Play.
  int ChannelVolume() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioClipPtr clip;
  float volume = 1.0f;
  int channel = -1;        // claimed on first Play, released with the source
  int openGeneration = 0;  // the mixer session the channel belongs to
  bool enabledOnce = false;
};

}  // namespace engine
