#pragma once
// The interface texts of the current language, as a table from key to text, and the font that
// the language needs. Screens ask for each text by key when they fill their labels, then call
// SetFont on each label they set.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/IManager.h"
#include "core/LanguageFiles.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

class LocalizationManager : public engine::Behaviour, public IManager {
 public:
  // Scene data: entry 0 is the font of every language but Russian, entry 1 the font of Russian
  // (Cyrillic).
  std::vector<std::shared_ptr<engine::Font>> fonts;

  // Nothing to do at start-up: the splash screen loads the saved language.
  void Initialize() override {}

  // Replaces the table with the texts of `fileName` (e.g. "english.json") from the assets'
  // "localization" folder; returns once the file is read and entered, or the attempt failed.
  // The old table is dropped first, so a load never mixes two languages. A failure (missing,
  // unreadable or empty file, invalid JSON, a key repeated in the file) logs "Cannot find
  // file!" and keeps the items entered before it; when that leaves the table empty, the texts of
  // english.json are entered instead (a child never meets blank labels). Afterwards
  // GetIsReady() is true either way.
  void LoadLocalizedText(std::string_view fileName);

  // The text of `key` in the loaded language; the empty string when the table lacks the key.
  std::string GetLocalizedValue(std::string_view key) const;

  // Gives `textElement` the font of the saved language (GameData.language, read now): entry 1
  // of `fonts` for russian, entry 0 for every other value, whether or not its file loaded.
  // Call it after every change of the element's text.
  void SetFont(engine::Text* textElement) const;

  // False until the first load has finished (successfully or not), then true for the run.
  bool GetIsReady() const { return isReady; }

 private:
  // Enters the items of one file into the table; the reason when it stopped short.
  std::optional<std::string> EnterFile(std::string_view fileName);
  std::unordered_map<std::string, std::string> localizedText;
  bool isReady = false;
  const std::string missingTextString;
};
