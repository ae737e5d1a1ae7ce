/*
 * Turns the editor's stickers into a JSON file and back, so that a saved picture can be opened for
 * editing again. Of collects the stickers and Save writes them; Load reads them back and Place
 * applies one entry to a live sticker. The file is found through Key, a hash of the picture's own
 * pixels, so the picture must be at hand, with unchanged pixels, for Load and Forget to reach it.
 * ForgetSavedScene therefore has to run while the store still holds the picture.
 */
#include "builder/SceneLayout.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "builder/SceneBuilderItem.h"
#include "builder/SceneBuilderManager.h"
#include "builder/SceneBuilderUI.h"
#include "content/DownloadManager.h"
#include "core/GameManager.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

using nlohmann::json;

// Without a background image, or with one that has no size yet, the result holds the background
// index and no stickers; the size check also prevents a division by zero below.
SceneLayout SceneLayout::Of(const SceneBuilderUI& editor) {
  SceneLayout layout;
  layout.background = GameManager::builder->BackgroundIndex;
  if (!editor._sceneBgImage) return layout;
  const glm::vec2 size = editor._sceneBgImage->rectTransform().Size();
  if (size.x <= 0.0f || size.y <= 0.0f) return layout;
  for (const SceneBuilderItem* item : editor.AllSceneItems) {
    if (!item || item->gameObject()->IsBeingDestroyed() || item->categoryIndex < 0 || item->itemIndex < 0) continue;
    Sticker sticker;
    sticker.category = item->categoryIndex;
    sticker.item = item->itemIndex;
    // Dividing by the size makes the offset independent of the layout: 400 units right of the
    // centre on a background 1600 wide is kept as 0.25, and Place multiplies it back.
    sticker.position = item->rectTransform().anchoredPosition / size;
    sticker.frameSize = item->rectTransform().sizeDelta;
    // A sticker without a picture keeps the defaults, a zero picture size and no turn.
    if (engine::Image* picture = item->SceneItemImage()) {
      sticker.pictureSize = picture->rectTransform().sizeDelta;
      sticker.rotation = picture->rectTransform().localRotation;
    }
    sticker.flipped = item->IsFliped;
    sticker.colour = item->colourIndex;
    layout.stickers.push_back(sticker);
  }
  return layout;
}

// Undoes the measuring in Of for one sticker, and can be repeated when the background size
// changes. It sets neither the sprite nor the colour; the caller does that, as
// SceneDifferenceMaker::Prepare shows.
void SceneLayout::Place(SceneBuilderItem& sticker, const Sticker& placed, glm::vec2 backgroundSize) {
  engine::RectTransform& frame = sticker.rectTransform();
  frame.anchoredPosition = placed.position * backgroundSize;
  frame.sizeDelta = placed.frameSize;
  // The saved sizes hold the whole size of the sticker, so a scale left over from an animation
  // would distort it.
  frame.localScale = glm::vec3(1.0f);
  if (engine::Image* picture = sticker.SceneItemImage()) {
    picture->rectTransform().sizeDelta = placed.pictureSize;
    picture->rectTransform().localRotation = placed.rotation;
  }
  sticker.IsFliped = placed.flipped;
  sticker.categoryIndex = placed.category;
  sticker.itemIndex = placed.item;
}

// The keys and the order inside the arrays must match FromJson; the rotation is written with w
// first.
std::string SceneLayout::ToJson() const {
  json out{{"background", background}, {"stickers", json::array()}};
  for (const Sticker& s : stickers)
    out["stickers"].push_back({{"category", s.category},
                               {"item", s.item},
                               {"position", {s.position.x, s.position.y}},
                               {"frame", {s.frameSize.x, s.frameSize.y}},
                               {"picture", {s.pictureSize.x, s.pictureSize.y}},
                               {"rotation", {s.rotation.w, s.rotation.x, s.rotation.y, s.rotation.z}},
                               {"flipped", s.flipped},
                               {"colour", s.colour}});
  return out.dump();
}

// A syntax error, a missing key, a short array or a wrong type throws a json::exception, so one
// bad sticker rejects the whole layout. Values are not checked against the catalogue here; Prepare
// does that.
std::optional<SceneLayout> SceneLayout::FromJson(std::string_view text) {
  try {
    const json in = json::parse(text);
    SceneLayout layout;
    layout.background = in.at("background").get<int>();
    for (const json& s : in.at("stickers")) {
      Sticker sticker;
      sticker.category = s.at("category").get<int>();
      sticker.item = s.at("item").get<int>();
      sticker.position = {s.at("position").at(0).get<float>(), s.at("position").at(1).get<float>()};
      sticker.frameSize = {s.at("frame").at(0).get<float>(), s.at("frame").at(1).get<float>()};
      sticker.pictureSize = {s.at("picture").at(0).get<float>(), s.at("picture").at(1).get<float>()};
      const json& r = s.at("rotation");
      // The glm::quat constructor takes w first, the order ToJson writes.
      sticker.rotation =
          glm::quat(r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>());
      sticker.flipped = s.at("flipped").get<bool>();
      // Colour is the one optional key: an entry without it gets 0, the unchanged colour.
      sticker.colour = s.value("colour", 0);
      layout.stickers.push_back(sticker);
    }
    return layout;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::string SceneLayout::Key(const engine::Texture& picture) {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](std::uint8_t byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  // The size goes in first, so pictures with the same bytes but another shape get different keys.
  // Shifting feeds the low byte first on any machine: a width of 400 goes in as 144, 1, 0, 0.
  for (int value : {picture.Width(), picture.Height()})
    for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint8_t>(value >> shift));
  const std::uint8_t* p = picture.Data();
  // Steps over four bytes a pixel and leaves out the fourth, alpha, so pictures that differ only
  // in alpha share a key. The + 3 keeps the reads inside the data.
  for (std::size_t i = 0; i + 3 < picture.SizeBytes(); i += 4) {
    mix(p[i]);
    mix(p[i + 1]);
    mix(p[i + 2]);
  }
  // Sixteen hex digits, padded with zeros, and the closing null.
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return name;
}

std::string SceneLayout::PathFor(const engine::Texture& picture) {
  return (engine::Files::DataFolder() / kFolderName / (Key(picture) + ".json")).string();
}

bool SceneLayout::Save(const engine::Texture& picture) const {
  const std::string path = PathFor(picture);
  // The folder has to exist before the file can be written, so a failure there skips the write.
  if (!engine::Files::CreateFolder(engine::Files::DataFolder() / kFolderName) ||
      !engine::Files::ReplaceAtomically(path, ToJson())) {
    engine::Log::Error("The stickers of the saved scene could not be kept in " + path);
    return false;
  }
  return true;
}

std::optional<SceneLayout> SceneLayout::Load(const engine::Texture& picture) {
  const std::string path = PathFor(picture);
  // A missing file is an ordinary case and is not logged, unlike one that is there but cannot be
  // read.
  if (!engine::Files::Exists(path)) return std::nullopt;
  const auto text = engine::Files::ReadText(path, 1u << 20);
  std::optional<SceneLayout> layout = text ? FromJson(*text) : std::nullopt;
  if (!layout) engine::Log::Error("The stickers of the saved scene in " + path + " cannot be read");
  return layout;
}

void SceneLayout::Forget(const engine::Texture& picture) {
  const std::string path = PathFor(picture);
  if (engine::Files::Exists(path)) engine::Files::Delete(path);
}

void SceneLayout::ForgetSavedScene(int number) {
  DownloadManager* store = GameManager::download;
  if (!store) return;
  constexpr int folder = DownloadManager::kSceneSavedFolder;
  std::shared_ptr<engine::Texture> picture;
  // The picture is needed to work out the file name. If the store does not deliver it before the
  // call returns, no layout is deleted.
  store->GetImageFromDisk(number, folder, [&picture](auto texture) { picture = std::move(texture); }, {});
  if (!picture) return;
  // The same picture is the same file: the store wrote both with one encoder.
  const std::string folderPath = DownloadManager::ModeFolder(folder);
  const auto bytes = engine::Files::ReadBytes(folderPath + DownloadManager::PictureName(number, -1));
  std::int32_t count = 0;
  store->GetImageCountFromDisk(folder, [&count](std::int32_t n) { count = n; }, {});
  // Store numbers start at 1. If scenes 2 and 5 are the same picture, deleting 5 finds 2 and keeps
  // the shared layout; deleting 2 afterwards finds no twin, and the layout goes.
  for (int other = 1; bytes && other <= count; ++other) {
    if (other == number) continue;
    if (engine::Files::ReadBytes(folderPath + DownloadManager::PictureName(other, -1)) == bytes) return;
  }
  Forget(*picture);
}
