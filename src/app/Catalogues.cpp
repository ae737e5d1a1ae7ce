/*
 * Reads the JSON catalogues into plain structs and, for sounds, into loaded clips. The loaders
 * share one path: ReadCatalogue fetches the text, ParseObject makes an object of it (an empty one
 * on failure), and StringAt, StringsAt and IntAt take members out with a fallback for a missing or
 * mistyped one. Bad input thus ends as empty values and not as an exception. Where callers look
 * things up by position, a damaged entry still takes its slot. The parse functions take text and
 * not a path, so they work without any file.
 */
#include "app/Catalogues.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace app {

namespace {

std::string StringAt(const nlohmann::json& object, const char* key, const char* catalogue) {
  auto found = object.find(key);
  // A missing member is accepted silently; a member of the wrong type is logged. Callers see empty
  // text in both cases.
  if (found == object.end()) return {};
  if (!found->is_string()) {
    engine::Log::Error(std::string(catalogue) + ": \"" + key + "\" is not text");
    return {};
  }
  return found->get<std::string>();
}

// A list of texts; an entry of another type keeps its slot as "".
std::vector<std::string> StringsAt(const nlohmann::json& object, const char* key, const char* catalogue) {
  std::vector<std::string> out;
  auto found = object.find(key);
  if (found == object.end()) return out;
  if (!found->is_array()) {
    engine::Log::Error(std::string(catalogue) + ": \"" + key + "\" is not a list");
    return out;
  }
  for (const auto& entry : *found) {
    if (entry.is_string()) {
      out.push_back(entry.get<std::string>());
    } else {
      engine::Log::Error(std::string(catalogue) + ": an entry of \"" + key + "\" is not text");
      // With ["a", 5, "b"] the empty text takes index 1, so "b" is still found at index 2.
      out.emplace_back();
    }
  }
  return out;
}

// The music list: each entry is one tune's path or a list of the tunes to choose from. The first
// tune of an entry goes to `first`, the others to `more` (same index); a damaged entry keeps its
// slot with no tune.
void MusicAt(const nlohmann::json& object, std::vector<std::string>& first,
             std::vector<std::vector<std::string>>& more) {
  auto found = object.find("music");
  if (found == object.end()) return;
  if (!found->is_array()) {
    engine::Log::Error("Sound catalogue: \"music\" is not a list");
    return;
  }
  // Each turn adds exactly one element to both lists, which keeps their indices in step.
  for (const auto& entry : *found) {
    std::vector<std::string> tunes;
    if (entry.is_string()) tunes.push_back(entry.get<std::string>());
    if (entry.is_array())
      for (const auto& tune : entry)
        if (tune.is_string()) tunes.push_back(tune.get<std::string>());
    // The second test finds lists that lost members above: ["a", 7] leaves one tune for two
    // members, so it is logged, yet "a" is still used.
    if (tunes.empty() || (entry.is_array() && tunes.size() != entry.size()))
      engine::Log::Error("Sound catalogue: an entry of \"music\" is not a tune or a list of tunes");
    first.push_back(tunes.empty() ? std::string() : tunes.front());
    // ["a", "b", "c"] gives "a" to first and "b", "c" to this list. With one tune or none the
    // range is end() to end(), an empty list; begin() + 1 on an empty vector would be invalid.
    more.emplace_back(tunes.size() > 1 ? tunes.begin() + 1 : tunes.end(), tunes.end());
  }
}

nlohmann::json ParseObject(std::string_view text, const char* catalogue) {
  // The false turns exceptions off: damaged text comes back as a discarded value, which fails
  // is_object() just as a valid array or number does.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) {
    engine::Log::Error(std::string(catalogue) + ": not a JSON object; nothing is read");
    return nlohmann::json::object();
  }
  return parsed;
}

std::string ReadCatalogue(std::string_view relative) {
  std::optional<std::string> text = engine::Files::ReadAssetText(relative);
  if (!text) {
    engine::Log::Error("Catalogue " + std::string(relative) + " cannot be read");
    // The empty text then fails in ParseObject too, so an unreadable file leaves two log lines and
    // an empty catalogue.
    return {};
  }
  return *text;
}

// Music is streamed (minutes long, one at a time); effects are decoded whole.
engine::AudioClipPtr LoadClip(const std::string& relative, bool streamed = false) {
  // An empty path stands for a damaged or absent entry and becomes a null clip without a load
  // being tried.
  if (relative.empty()) return nullptr;
  return streamed ? engine::AudioClip::LoadStreamedAsset(relative) : engine::AudioClip::LoadAsset(relative);
}

std::vector<engine::AudioClipPtr> LoadClips(const std::vector<std::string>& paths, bool streamed = false) {
  std::vector<engine::AudioClipPtr> clips;
  clips.reserve(paths.size());
  // Null clips are pushed too, so clip i always belongs to path i.
  for (const std::string& path : paths) clips.push_back(LoadClip(path, streamed));
  return clips;
}

}  // namespace

SoundCatalogue SoundCatalogue::Parse(std::string_view text) {
  const nlohmann::json root = ParseObject(text, "Sound catalogue");
  SoundCatalogue catalogue;
  MusicAt(root, catalogue.music, catalogue.musicTunes);
  catalogue.effects = StringsAt(root, "effects", "Sound catalogue");
  catalogue.click = StringAt(root, "click", "Sound catalogue");
  catalogue.altClicks = StringsAt(root, "altClicks", "Sound catalogue");
  return catalogue;
}

SoundCatalogue SoundCatalogue::LoadAsset(std::string_view relative) { return Parse(ReadCatalogue(relative)); }

SoundClips SoundCatalogue::Load() const {
  SoundClips clips;
  clips.bgMusic = LoadClips(music, true);
  // Entries without other tunes add an empty list, so bgMusicTunes[i] goes with bgMusic[i].
  for (const std::vector<std::string>& tunes : musicTunes) clips.bgMusicTunes.push_back(LoadClips(tunes, true));
  clips.sfxSound = LoadClips(effects);
  clips.buttonSound = LoadClips(altClicks);
  clips.defaultButtonSound = LoadClip(click);
  return clips;
}

// All loading is finished, on the calling thread, before SetClips is called.
void SoundCatalogue::ApplyTo(AudioManager& audio) const { audio.SetClips(Load()); }

std::vector<ModeContainer> ParseModeContainers(std::string_view text) {
  // Filled for all modes before anything is read, so index and mode number agree even when the
  // catalogue turns out to be unusable.
  std::vector<ModeContainer> containers(kModeCount);
  for (int mode = 0; mode < kModeCount; ++mode)
    containers[static_cast<std::size_t>(mode)].mode = static_cast<EMode>(mode);
  const nlohmann::json root = ParseObject(text, "Mode catalogue");
  auto modes = root.find("modes");
  if (modes == root.end() || !modes->is_array()) return containers;
  for (const auto& entry : *modes) {
    // find is for objects; any other entry gets its end iterator and is skipped below. A number
    // written as 3.0 is a float to the JSON library and is skipped as well.
    auto number = entry.is_object() ? entry.find("mode") : entry.end();
    if (!entry.is_object() || number == entry.end() || !number->is_number_integer()) {
      engine::Log::Error("Mode catalogue: an entry without a mode number is skipped");
      continue;
    }
    // Kept wide until the range is checked: 4294967296 squeezed into a 32-bit int would become 0
    // and pass as a real mode.
    const auto mode = number->get<long long>();
    if (mode < 0 || mode >= kModeCount) {
      engine::Log::Error("Mode catalogue: mode " + std::to_string(mode) + " does not exist; skipped");
      continue;
    }
    ModeContainer& container = containers[static_cast<std::size_t>(mode)];
    // When a mode is listed twice, the later entry replaces the earlier one's pictures instead of
    // adding to them.
    container.LevelImages.clear();
    for (std::string& picture : StringsAt(entry, "pictures", "Mode catalogue"))
      container.LevelImages.push_back(LevelPicture(std::move(picture)));
  }
  return containers;
}

std::vector<ModeContainer> LoadModeContainers(std::string_view relative) {
  return ParseModeContainers(ReadCatalogue(relative));
}

std::vector<LevelPicture> ParseDailyPictures(std::string_view text) {
  std::vector<LevelPicture> pictures;
  // The parsed object may be gone by the time the loop runs; StringsAt returns its own copies, so
  // the strings can be moved from here.
  for (std::string& picture : StringsAt(ParseObject(text, "Daily catalogue"), "pictures", "Daily catalogue"))
    pictures.push_back(LevelPicture(std::move(picture)));
  return pictures;
}

std::vector<LevelPicture> LoadDailyPictures(std::string_view relative) {
  return ParseDailyPictures(ReadCatalogue(relative));
}

namespace {

int IntAt(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  // Unlike in StringAt, a missing member is logged here too, and read as 0.
  if (found == object.end() || !found->is_number_integer()) {
    engine::Log::Error(std::string("Pair catalogue: \"") + key + "\" is not a whole number");
    return 0;
  }
  const auto value = found->get<long long>();
  // Clamped before the cast, so no bits are lost: -5 becomes 0 and 2000000 becomes 1048576. A sum
  // such as x + w then stays within 2097152 and cannot overflow an int.
  return static_cast<int>(std::clamp<long long>(value, 0, 1 << 20));
}

}  // namespace

std::vector<PicturePair> ParsePicturePairs(std::string_view text) {
  std::vector<PicturePair> pairs;
  const nlohmann::json root = ParseObject(text, "Pair catalogue");
  auto list = root.find("pairs");
  if (list == root.end() || !list->is_array()) return pairs;
  for (const auto& entry : *list) {
    // Added before the entry is checked, which is what keeps a damaged pair's place. The reference
    // stays valid because pairs does not grow again until the next turn.
    PicturePair& pair = pairs.emplace_back();
    if (!entry.is_object()) {
      // The size already counts this entry, so the logged number starts at 1.
      engine::Log::Error("Pair catalogue: pair " + std::to_string(pairs.size()) + " is not an object");
      continue;
    }
    pair.a = StringAt(entry, "a", "Pair catalogue");
    pair.b = StringAt(entry, "b", "Pair catalogue");
    pair.width = IntAt(entry, "width");
    pair.height = IntAt(entry, "height");
    auto edits = entry.find("edits");
    if (edits == entry.end() || !edits->is_array()) continue;
    for (const auto& edit : *edits) {
      if (!edit.is_object()) {
        engine::Log::Error("Pair catalogue: an edit that is not an object is skipped");
        continue;
      }
      // An edit with a bad member is still added, with 0 or empty text in that member; an edit
      // that is no object leaves no slot at all.
      pair.edits.push_back({StringAt(edit, "kind", "Pair catalogue"), IntAt(edit, "x"), IntAt(edit, "y"),
                            IntAt(edit, "w"), IntAt(edit, "h")});
    }
  }
  return pairs;
}

std::vector<PicturePair> LoadPicturePairs(std::string_view relative) {
  return ParsePicturePairs(ReadCatalogue(relative));
}

void AddPairLevels(std::vector<ModeContainer>& containers, const std::vector<PicturePair>& pairs) {
  // The container is reached by index, so a list too short to have one for this mode is left as it
  // is.
  if (containers.size() <= static_cast<std::size_t>(DIFFERENCE)) return;
  ModeContainer& spot = containers[static_cast<std::size_t>(DIFFERENCE)];
  // Drops what the mode catalogue listed for this mode, so this has to run after
  // ParseModeContainers. A pair with an empty path still adds a picture below, which keeps level i
  // on pairs[i].
  spot.LevelImages.clear();
  for (const PicturePair& pair : pairs) spot.LevelImages.push_back(LevelPicture(pair.a));
}

BuilderCatalogue BuilderCatalogue::Parse(std::string_view text) {
  BuilderCatalogue catalogue;
  const nlohmann::json root = ParseObject(text, "Builder catalogue");
  auto backgrounds = root.find("backgrounds");
  if (backgrounds == root.end() || !backgrounds->is_array()) {
    engine::Log::Error("Builder catalogue: no \"backgrounds\" list");
    return catalogue;
  }
  for (const auto& entry : *backgrounds) {
    // Each turn adds one scene here and one background on either path below; a path that skipped
    // one would shift all later indices.
    SceneSprites& scene = catalogue.scenes.emplace_back();
    if (!entry.is_object()) {
      engine::Log::Error("Builder catalogue: a background that is not an object keeps its place empty");
      catalogue.backgrounds.emplace_back();
      continue;
    }
    catalogue.backgrounds.emplace_back(StringAt(entry, "picture", "Builder catalogue"));
    auto categories = entry.find("categories");
    // A background without categories stays in the list with an empty scene.
    if (categories == entry.end() || !categories->is_array()) continue;
    for (const auto& category : *categories) {
      if (!category.is_object()) continue;
      CategorySprites sprites;
      sprites.categoryIcon = LevelPicture(StringAt(category, "icon", "Builder catalogue"));
      for (std::string& sticker : StringsAt(category, "stickers", "Builder catalogue"))
        sprites.categoryItems.emplace_back(std::move(sticker));
      // The list is empty when "stickers" is missing, is not a list or has no entries. An entry
      // that is not text still counts as an item, with an empty path.
      if (sprites.categoryItems.empty()) {
        engine::Log::Error("Builder catalogue: a category without stickers is left out");
        continue;
      }
      // Categories close up, unlike backgrounds: when the second of three is dropped, the third
      // moves to index 1.
      scene.categorySprites.push_back(std::move(sprites));
    }
  }
  return catalogue;
}

BuilderCatalogue BuilderCatalogue::LoadAsset(std::string_view relative) { return Parse(ReadCatalogue(relative)); }

}  // namespace app
