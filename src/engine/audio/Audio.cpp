#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <vector>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct AudioState {
  bool open = false;
  bool mixInit = false;
  std::string driver;
  int generation = 1;
  int allocated = 0;
  int nextChannel = 0;
  std::vector<int> freeChannels;
  float musicVolume = 1.0f;
  const AudioSource* streamOwner = nullptr;  // the source whose clip holds the music stream
  float streamVolume = 1.0f;                 // that source's volume
};

float Clamp01(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }
int MixerSteps(float volume) { return static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME + 0.5f); }

// The background open: its worker's result, and whether this thread is that worker.
std::future<void>& Background() {
  static std::future<void> background;
  return background;
}
thread_local bool onAudioWorker = false;

// Every entry that reads or changes the mixer's state comes through here first.
AudioState& State() {
  static AudioState state;
  if (!onAudioWorker && Background().valid()) Audio::WaitForBackground();
  return state;
}

bool OpenOn(const char* driver) {
  if (SDL_AudioInit(driver) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // Undoes the driver start, so a failed attempt leaves nothing open when the next driver is
    // tried.
    SDL_AudioQuit();
    return false;
  }
  return true;
}

void ApplyMusicVolume() {
  AudioState& s = State();
  if (s.open) Mix_VolumeMusic(MixerSteps(s.musicVolume * (s.streamOwner ? s.streamVolume : 1.0f)));
}

int ClaimChannel() {
  AudioState& s = State();
  int channel;
  if (!s.freeChannels.empty()) {
    channel = s.freeChannels.back();
    s.freeChannels.pop_back();
  } else {
    channel = s.nextChannel++;
  }
  // The mixer's channels grow by doubling: with 16 allocated, claiming channel 16 raises the
  // number to 32.
  if (channel >= s.allocated) {
    s.allocated = std::max(16, s.allocated * 2);
    Mix_AllocateChannels(s.allocated);
  }
  return channel;
}

}  // namespace

// [SECTION] Audio

namespace Audio {

bool Open(const char* driver) {
  AudioState& s = State();
  if (s.open) Close();
  if (!s.mixInit) {
    Mix_Init(MIX_INIT_OGG);
    s.mixInit = true;
  }
  bool opened = OpenOn(driver);
  if (!opened) {
    std::string why = SDL_GetError();
    opened = OpenOn("dummy");
    Log::Message("Audio device unavailable (" + why + "), playing silently" + (opened ? " on the dummy driver" : ""));
  }
  if (!opened) return false;
  s.open = true;
  const char* name = SDL_GetCurrentAudioDriver();
  s.driver = name ? name : "";
  s.allocated = Mix_AllocateChannels(16);
  s.nextChannel = 0;
  s.freeChannels.clear();
  ApplyMusicVolume();
  return true;
}

void Close() {
  AudioState& s = State();
  if (!s.open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  s.streamOwner = nullptr;
  Mix_CloseAudio();
  SDL_AudioQuit();
  s.open = false;
  s.driver.clear();
  s.allocated = 0;
  ++s.generation;  // channels of the old session are void
}

bool IsOpen() { return State().open; }
std::string DriverName() { return State().driver; }

void OpenInBackground(std::function<void()> load) {
  WaitForBackground();
#if defined(__EMSCRIPTEN__)
  // A page has no threads: the work waits for the first frame that asks whether it is done
  // (BackgroundBusy), after the first frames are drawn, and runs there on the main thread.
  constexpr auto policy = std::launch::deferred;
#else
  constexpr auto policy = std::launch::async;
#endif
  Background() = std::async(policy, [load = std::move(load)] {
    onAudioWorker = true;
    try {
      EnsureOpen();
      if (load) load();
    } catch (const std::exception& e) {
      Log::Error(std::string("Audio: loading in the background failed: ") + e.what());
    }
    onAudioWorker = false;
#if !defined(__EMSCRIPTEN__)
    // SDL keeps per-thread state (its error text) that it frees only for threads of its own.
    SDL_TLSCleanup();
#endif
  });
}

bool BackgroundBusy() {
  std::future<void>& background = Background();
  if (!background.valid()) return false;
  const std::future_status status = background.wait_for(std::chrono::seconds(0));
  if (status == std::future_status::deferred) {  // no threads: the work runs now, in this frame
    background.get();
    return false;
  }
  return status != std::future_status::ready;
}

void WaitForBackground() {
  std::future<void>& background = Background();
  if (!onAudioWorker && background.valid()) background.get();
}

bool EnsureOpen() {
  static bool triedAndFailed = false;
  if (State().open) return true;
  if (triedAndFailed) return false;
  // A failure is remembered so that later loads and plays do not retry and log again. A direct
  // Open() can still succeed, and the check of the open state above then sees it.
  triedAndFailed = !Open();
  return !triedAndFailed;
}

// Counts the highest number of channels claimed at once in this session; a freed channel still
// counts.
int ChannelCount() { return State().open ? State().nextChannel : 0; }

void SetMusicVolume(float volume) {
  State().musicVolume = Clamp01(volume);
  ApplyMusicVolume();
}

float MusicVolume() { return State().musicVolume; }

}  // namespace Audio

// [SECTION] AudioClip

AudioClip::~AudioClip() {
  State();                          // not while the worker opens the mixer
  if (chunk) Mix_FreeChunk(chunk);  // halts the channels that still play it
  if (music) Mix_FreeMusic(music);  // halts the stream if it plays this clip
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::span<const std::uint8_t> bytes, std::string name) {
  // The device must be open first, since SDL_mixer converts the sound to the device's format while
  // loading.
  if (!Audio::EnsureOpen()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Closed here: SDL_mixer does not close the stream on every failure path when asked to.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!chunk) {
    Log::Error("Cannot load sound " + name + ": " + Mix_GetError());
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(chunk, std::move(name)));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
  auto bytes = Files::ReadBytes(file);
  if (!bytes) {
    Log::Error("Cannot find sound " + file.string());
    return nullptr;
  }
  return FromMemory(*bytes, file.filename().string());
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(std::string_view relative) { return Load(Files::AssetPath(relative)); }

std::shared_ptr<AudioClip> AudioClip::StreamFromMemory(std::vector<std::uint8_t> bytes, std::string name) {
  // The stream is made for the mixer's output format, which is known once the mixer is open.
  if (!Audio::EnsureOpen()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The music owns the memory stream from here (closed when the music is freed, or at once
  // when loading fails); the bytes it reads stay with the clip.
  Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!music) {
    Log::Error("Cannot load sound " + name + ": " + Mix_GetError());
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(music, std::move(bytes), std::move(name)));
}

std::shared_ptr<AudioClip> AudioClip::LoadStreamed(const std::filesystem::path& file) {
  auto bytes = Files::ReadBytes(file);
  if (!bytes) {
    Log::Error("Cannot find sound " + file.string());
    return nullptr;
  }
  return StreamFromMemory(std::move(*bytes), file.filename().string());
}

std::shared_ptr<AudioClip> AudioClip::LoadStreamedAsset(std::string_view relative) {
  return LoadStreamed(Files::AssetPath(relative));
}

double AudioClip::Seconds() const {
  State();
  if (music) return std::max(0.0, Mix_MusicDuration(music));
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0.0;
  double bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8.0) * channels;
  return chunk->alen / bytesPerFrame / frequency;
}

// [SECTION] AudioSource

AudioSource::~AudioSource() {
  if (!played) return;
  AudioState& s = State();
  if (HoldsStream()) {
    Mix_HaltMusic();
    s.streamOwner = nullptr;
  }
  if (channel >= 0 && openGeneration == s.generation && s.open) {
    Mix_HaltChannel(channel);
    s.freeChannels.push_back(channel);
  }
}

void AudioSource::SetClip(AudioClipPtr newClip) {
  // Setting the same clip again leaves its playback running.
  if (newClip == clip) return;
  Stop();
  clip = std::move(newClip);
}

bool AudioSource::HoldsStream() const { return State().open && State().streamOwner == this; }

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  played = true;
  if (!Audio::EnsureOpen()) return;
  if (clip->music) {
    AudioState& s = State();
    Mix_HaltMusic();
    s.streamOwner = this;
    s.streamVolume = volume;
    ApplyMusicVolume();
    // 1: once through (SDL_mixer plays 0 and 1 alike), -1: until stopped.
    if (Mix_PlayMusic(clip->music, loop ? -1 : 1) < 0)
      Log::Error("Cannot play sound " + clip->Name() + ": " + Mix_GetError());
    return;
  }
  if (channel < 0 || openGeneration != State().generation) {
    channel = ClaimChannel();
    openGeneration = State().generation;
  }
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MixerSteps(volume));
  if (Mix_PlayChannel(channel, clip->chunk, loop ? -1 : 0) < 0)
    Log::Error("Cannot play sound " + clip->Name() + ": " + Mix_GetError());
}

void AudioSource::Stop() {
  if (!played) return;
  if (HoldsStream()) Mix_HaltMusic();
  if (channel >= 0 && openGeneration == State().generation && State().open) Mix_HaltChannel(channel);
}

bool AudioSource::IsPlaying() const {
  if (!played) return false;
  if (clip && clip->music) return HoldsStream() && Mix_PlayingMusic() != 0;
  if (channel < 0 || openGeneration != State().generation || !State().open) return false;
  return Mix_Playing(channel) != 0;
}

void AudioSource::SetVolume(float newVolume) {
  volume = Clamp01(newVolume);
  if (!played) return;
  if (HoldsStream()) {
    State().streamVolume = volume;
    ApplyMusicVolume();
  }
  if (channel >= 0 && openGeneration == State().generation && State().open) Mix_Volume(channel, MixerSteps(volume));
}

int AudioSource::ChannelVolume() const {
  if (!played) return -1;
  if (clip && clip->music) return HoldsStream() ? Mix_VolumeMusic(-1) : -1;
  if (channel < 0 || openGeneration != State().generation || !State().open) return -1;
  return Mix_Volume(channel, -1);
}

void AudioSource::OnEnable() {
  // Only the first enable can start the sound; enabling the source again later stays silent.
  if (playOnAwake && !enabledOnce) {
    enabledOnce = true;
    Play();
  }
  enabledOnce = true;
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
