/*
 * Fills a table of texts from a JSON language file and answers lookups from it. LoadLocalizedText
 * empties the table, lets EnterFile add the items one by one and turns to English only when a
 * failed file entered none. EnterFile reports through its result: no value means success, a text
 * is the reason it stopped. SetFont ignores the table and follows the language in the save record,
 * so that value must be set before labels are given their fonts.
 */
#include "core/LocalizationManager.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace {

std::optional<std::string> ReadLanguageFile(std::string_view fileName) {
  return engine::Files::ReadText(engine::Files::AssetsFolder() / "localization" / fileName);
}

// Why a load stopped, for the developer; the player sees only whatever the table holds.
void LogFailure(std::string_view fileName, std::string_view reason) {
  engine::Log::Message("Localization: " + std::string(fileName) + ": " + std::string(reason));
  engine::Log::Error("Cannot find file!");
}

}  // namespace

void LocalizationManager::LoadLocalizedText(std::string_view fileName) {
  localizedText.clear();  // the new, empty table comes first: a failed load leaves it empty
  const std::optional<std::string> failure = EnterFile(fileName);
  if (failure) LogFailure(fileName, *failure);
  // A language whose file gave nothing at all is shown in English rather than with blank labels.
  constexpr std::string_view fallback = "english.json";
  // A file that fails at its fifth item keeps the first four texts and gets no English ones. The
  // name test keeps a failed English file from being read a second time.
  if (failure && localizedText.empty() && fileName != fallback) {
    const std::optional<std::string> again = EnterFile(fallback);
    engine::Log::Message("Localization: " + std::string(fileName) + " gave no texts; " +
                         (again ? "English failed too: " + *again : std::string("English is shown instead")));
  }
  isReady = true;
}

std::optional<std::string> LocalizationManager::EnterFile(std::string_view fileName) {
  std::optional<std::string> text = ReadLanguageFile(fileName);
  if (!text || text->empty()) return text ? "the file is empty" : "the file cannot be read";

  // With exceptions off, a syntax error yields a discarded value. It is not an object, so `items`
  // stays null and the check below picks the matching reason.
  nlohmann::json data = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  const nlohmann::json* items = nullptr;
  if (data.is_object()) {
    auto found = data.find("items");
    if (found != data.end() && found->is_array()) items = &*found;
  }
  if (!items) return data.is_discarded() ? "not valid JSON" : "no \"items\" list";

  for (const nlohmann::json& item : *items) {
    auto key = item.find("key");  // find on a non-object gives end()
    auto value = item.find("value");
    // The end() tests come first, because the iterators may be dereferenced only after them.
    if (key == item.end() || value == item.end() || !key->is_string() || !value->is_string())
      return "an item without a text key and value";
    // emplace leaves an existing entry alone, so the first text of a repeated key stays and the
    // load stops there.
    if (!localizedText.emplace(key->get<std::string>(), value->get<std::string>()).second)
      return "the key \"" + key->get<std::string>() + "\" occurs twice";
  }
  return std::nullopt;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
  // Returned by value, so a text already fetched stays valid when a later load clears the table.
  auto found = localizedText.find(std::string(key));
  return found == localizedText.end() ? missingTextString : found->second;
}

void LocalizationManager::SetFont(engine::Text* textElement) const {
  if (!textElement) return;
  // Without a hub there is no saved language, and entry 0 is used.
  const bool cyrillic = GameManager::data && GameManager::data->gameData.language == russian;
  const std::size_t entry = cyrillic ? 1 : 0;
  // When the entry is missing, the label keeps the font it had.
  if (entry >= fonts.size()) {
    engine::Log::Error("LocalizationManager: no font " + std::to_string(entry) + " in the scene data");
    return;
  }
  textElement->font = fonts[entry];
}
