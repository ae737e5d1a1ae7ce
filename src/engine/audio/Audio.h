#pragma once
// Audio channels on SDL_mixer.
//
//  - Audio::Open runs by itself on first use. When no device can be opened it falls back to
//    SDL's dummy driver with one log line and the game plays on silently; when even that fails,
//    sources simply never play.
//  - An AudioSource is a behaviour holding one clip at a time, with its own mixer channel
//    (channels are allocated as sources need them, so any number of sources may play at once).
//    It plays only while active: disabling it, hiding its object or destroying it stops it at once.
//  - A clip is decoded whole when loaded (short effects, played at once and often), or streamed:
//    only its encoded file is held and it is decoded as it plays (music: minutes of sound would
//    take megabytes of samples and a long decode at start-up). The mixer has one music stream:
//    a source playing a streamed clip takes it, cutting off the streamed clip of any other.
//  - Volumes (0 to 1, applied in SDL_mixer's steps of 1/128): each source has its own, set on its
//    channel (or the music stream) at every Play and at once while it plays; SetMusicVolume
//    scales the music stream on top of its source's volume. Nothing is ever played louder than
//    its file.
//  - OpenInBackground opens the mixer (which may take a hundred milliseconds) and loads clips on
//    a worker thread while the first frames are drawn. Until it is done, a call that needs the
//    mixer (Open, EnsureOpen, a clip's load or length, the first Play of a source) waits for it;
//    a source that never played only keeps its settings.
//  - IsPlaying asks the mixer on the main thread, so it is right on the dummy driver too (whose
//    clock runs with the wall clock, to about one buffer). No mixer callback is used: nothing of
//    the game ever runs on the audio thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

namespace Audio {
// Opens the mixer on `driver` (nullptr = SDL's choice: SDL_AUDIODRIVER, else the platform's).
// Returns false only when not even the dummy driver works.
bool Open(const char* driver = nullptr);
void Close();  // stops every channel; sources keep their clips and may play after a new Open
bool IsOpen();
std::string DriverName();  // "" when closed
bool EnsureOpen();         // Open() unless already open
// Opens the mixer and then runs `load` (clip loads) on a worker thread; waits first for one
// started before. Whatever `load` throws is logged.
void OpenInBackground(std::function<void()> load = {});
bool BackgroundBusy();     // the worker still runs
void WaitForBackground();  // returns once it is done (at once when none was started)
int ChannelCount();        // mixer channels allocated so far
// The scale of the mixer's music stream, times the volume of the source that streams (1 by
// default), kept across a new Open.
void SetMusicVolume(float volume);
float MusicVolume();
}  // namespace Audio

// A sound (WAV or OGG), decoded or streamed, shared by the sources that use it.
class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // nullptr (and an error line) when the file is missing or not a sound.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> LoadAsset(std::string_view relative);  // e.g. "sounds/click.ogg"
  static std::shared_ptr<AudioClip> FromMemory(std::span<const std::uint8_t> bytes, std::string name);
  // Streamed clips: the file is read and its header checked now, its sound decoded as it plays.
  static std::shared_ptr<AudioClip> LoadStreamed(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> LoadStreamedAsset(std::string_view relative);
  static std::shared_ptr<AudioClip> StreamFromMemory(std::vector<std::uint8_t> bytes, std::string name);

  const std::string& Name() const { return name; }
  bool IsStreamed() const { return music != nullptr; }
  double Seconds() const;  // length at the mixer's rate (a streamed clip: of its file)

 private:
  AudioClip(Mix_Chunk* chunk, std::string name) : chunk(chunk), name(std::move(name)) {}
  AudioClip(_Mix_Music* music, std::vector<std::uint8_t> encoded, std::string name)
      : music(music), encoded(std::move(encoded)), name(std::move(name)) {}
  friend class AudioSource;
  Mix_Chunk* chunk = nullptr;
  _Mix_Music* music = nullptr;
  std::vector<std::uint8_t> encoded;  // what `music` reads from as it plays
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
  // What the mixer applies on this source's channel now (0..128), -1 before its first Play; for
  // a streamed clip, what it applies on the music stream while this source holds it.
  int ChannelVolume() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioClipPtr clip;
  float volume = 1.0f;
  bool HoldsStream() const;
  int channel = -1;        // claimed on first Play, released with the source
  int openGeneration = 0;  // the mixer session the channel belongs to
  bool played = false;     // asked the mixer at least once: until then nothing of it is touched
  bool enabledOnce = false;
};

}  // namespace engine
