#pragma once
// The sound, mode and pair catalogues (data/catalogues/sounds.json, modes.json, pairs.json):
// read at start-up and handed to the audio manager's clip lists, the level manager's mode
// containers and the "Spot" scene.
//
// A missing or damaged catalogue, or an entry of the wrong type, never stops the game: what
// can be read is used, the rest stays empty (no clip, no built-in pictures) and is logged.
// Clip slots keep their place even when a sound cannot be read, so the callers' fixed
// indices still point at the right effects.
#include <string>
#include <string_view>
#include <vector>

#include "builder/SceneSprites.h"
#include "core/LevelPicture.h"

class AudioManager;
struct SoundClips;

namespace app {

struct SoundCatalogue {
  std::vector<std::string> music;                    // bgMusic by index (an entry's first tune)
  std::vector<std::vector<std::string>> musicTunes;  // bgMusicTunes: an entry's other tunes
  std::vector<std::string> effects;                  // sfxSound by index
  std::string click;                                 // defaultButtonSound
  std::vector<std::string> altClicks;                // buttonSound by index

  static SoundCatalogue Parse(std::string_view text);
  static SoundCatalogue LoadAsset(std::string_view relative = "catalogues/sounds.json");

  // Loads every clip (asset paths): the music streamed, the rest decoded. Safe on any thread.
  SoundClips Load() const;
  // Loads every clip onto the manager's lists, replacing what they held.
  void ApplyTo(AudioManager& audio) const;
};

// One container per mode number (0..20), each with the mode's built-in pictures in level
// order; modes the catalogue does not list get none.
std::vector<ModeContainer> ParseModeContainers(std::string_view text);
std::vector<ModeContainer> LoadModeContainers(std::string_view relative = "catalogues/modes.json");

// The built-in daily reward pictures (data/catalogues/daily.json, "pictures": asset paths), in
// order; none when the catalogue cannot be read.
std::vector<LevelPicture> ParseDailyPictures(std::string_view text);
std::vector<LevelPicture> LoadDailyPictures(std::string_view relative = "catalogues/daily.json");

// One picture pair of the spot-the-difference mode (data/catalogues/pairs.json), in level order.
// Edit boxes are picture pixels from the bottom-left corner; there is one per difference to find.
struct PicturePair {
  struct Edit {
    std::string kind;
    int x = 0, y = 0, w = 0, h = 0;
  };
  std::string a;  // assets path of picture 1
  std::string b;  // assets path of picture 2
  int width = 0, height = 0;
  std::vector<Edit> edits;
};

// A pair that cannot be read keeps its place (empty paths), so later pairs keep their level.
std::vector<PicturePair> ParsePicturePairs(std::string_view text);
std::vector<PicturePair> LoadPicturePairs(std::string_view relative = "catalogues/pairs.json");
// The built-in levels of the spot-the-difference mode are the shipped pairs: its container
// lists each pair's first picture, in level order (the grid's and the picker's thumbnails).
void AddPairLevels(std::vector<ModeContainer>& containers, const std::vector<PicturePair>& pairs);

// The scene builder's catalogue (data/catalogues/builder.json): backgrounds by index, each with
// its own sticker categories. A background that cannot be read keeps its place (empty picture)
// so later backgrounds keep their index and lock flag; a category without stickers is dropped.
struct BuilderCatalogue {
  std::vector<LevelPicture> backgrounds;
  std::vector<SceneSprites> scenes;  // same index as backgrounds

  static BuilderCatalogue Parse(std::string_view text);
  static BuilderCatalogue LoadAsset(std::string_view relative = "catalogues/builder.json");
};

}  // namespace app
