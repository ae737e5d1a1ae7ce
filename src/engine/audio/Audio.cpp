#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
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
};

float Clamp01(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }
int MixerSteps(float volume) { return static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME + 0.5f); }

AudioState& State() {
  static AudioState state;
  return state;
}

bool OpenOn(const char* driver) {
  if (SDL_AudioInit(driver) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_AudioQuit();
    return false;
  }
  return true;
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
    Log::Message("Audio device unavailable (" + why + "), playing silently" +
                 (opened ? " on the dummy driver" : ""));
  }
  if (!opened) return false;
  s.open = true;
  const char* name = SDL_GetCurrentAudioDriver();
  s.driver = name ? name : "";
  s.allocated = Mix_AllocateChannels(16);
  s.nextChannel = 0;
  s.freeChannels.clear();
  Mix_VolumeMusic(MixerSteps(s.musicVolume));
  return true;
}

void Close() {
  AudioState& s = State();
  if (!s.open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_AudioQuit();
  s.open = false;
  s.driver.clear();
  s.allocated = 0;
  ++s.generation;  // channels of the old session are void
}

bool IsOpen() { return State().open; }
std::string DriverName() { return State().driver; }

bool EnsureOpen() {
  static bool triedAndFailed = false;
  if (State().open) return true;
  if (triedAndFailed) return false;
  triedAndFailed = !Open();
  return !triedAndFailed;
}

int ChannelCount() { return State().open ? State().nextChannel : 0; }

void SetMusicVolume(float volume) {
  State().musicVolume = Clamp01(volume);
  if (State().open) Mix_VolumeMusic(MixerSteps(volume));
}

float MusicVolume() { return State().musicVolume; }

}  // namespace Audio

// [SECTION] AudioClip

AudioClip::~AudioClip() {
  if (chunk) Mix_FreeChunk(chunk);  // halts the channels that still play it
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::span<const std::uint8_t> bytes, std::string name) {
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

std::shared_ptr<AudioClip> AudioClip::LoadAsset(std::string_view relative) {
  return Load(Files::AssetPath(relative));
}

double AudioClip::Seconds() const {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0.0;
  double bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8.0) * channels;
  return chunk->alen / bytesPerFrame / frequency;
}

// [SECTION] AudioSource

AudioSource::~AudioSource() {
  AudioState& s = State();
  if (channel >= 0 && openGeneration == s.generation && s.open) {
    Mix_HaltChannel(channel);
    s.freeChannels.push_back(channel);
  }
}

void AudioSource::SetClip(AudioClipPtr newClip) {
  if (newClip == clip) return;
  Stop();
  clip = std::move(newClip);
}

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled() || !Audio::EnsureOpen()) return;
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
  if (channel >= 0 && openGeneration == State().generation && State().open) Mix_HaltChannel(channel);
}

bool AudioSource::IsPlaying() const {
  if (channel < 0 || openGeneration != State().generation || !State().open) return false;
  return Mix_Playing(channel) != 0;
}

void AudioSource::SetVolume(float newVolume) {
  volume = Clamp01(newVolume);
  if (channel >= 0 && openGeneration == State().generation && State().open) Mix_Volume(channel, MixerSteps(volume));
}

int AudioSource::ChannelVolume() const {
  if (channel < 0 || openGeneration != State().generation || !State().open) return -1;
  return Mix_Volume(channel, -1);
}

void AudioSource::OnEnable() {
  if (playOnAwake && !enabledOnce) {
    enabledOnce = true;
    Play();
  }
  enabledOnce = true;
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
