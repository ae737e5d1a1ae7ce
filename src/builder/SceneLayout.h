#pragma once
// Where the stickers of a saved scene lie, kept beside the saved picture so that the scene can
// be opened again with its stickers as stickers (to make differences of it): one JSON file per
// saved scene in DataFolder + "/SceneLayouts/", named after the saved picture's pixels
// (a 64-bit FNV-1a hash of its size and red, green and blue), so that the saved scenes can be
// deleted and renumbered without the layouts following them.
//
// Positions are relative to the background (the offset of the sticker's centre from the
// background's centre, in background sizes), sizes in layout units, the picture's turn as its
// rotation (a mirrored sticker's turn holds the mirroring too).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

namespace engine {
class Texture;
}
class SceneBuilderItem;
class SceneBuilderUI;

struct SceneLayout {
  struct Sticker {
    int category = 0;          // category of the background's catalogue
    int item = 0;              // sticker of that category
    glm::vec2 position{0.0f};  // centre offset from the background's centre, in background sizes
    glm::vec2 frameSize{0.0f};
    glm::vec2 pictureSize{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool flipped = false;
    int colour = 0;  // StickerColours index
  };
  int background = 0;  // the builder's background index
  std::vector<Sticker> stickers;

  static constexpr const char* kFolderName = "SceneLayouts";

  // The editor's stickers as they lie now (stickers without a catalogue place are left out).
  static SceneLayout Of(const SceneBuilderUI& editor);
  // Puts `sticker` where `placed` says, on a background of `backgroundSize` layout units.
  static void Place(SceneBuilderItem& sticker, const Sticker& placed, glm::vec2 backgroundSize);

  std::string ToJson() const;
  // Nothing for text that is not a layout.
  static std::optional<SceneLayout> FromJson(std::string_view text);

  static std::string Key(const engine::Texture& picture);
  static std::string PathFor(const engine::Texture& picture);
  // Writes the layout of the saved picture `picture` (atomically); false (logged) on failure.
  bool Save(const engine::Texture& picture) const;
  // The layout kept for `picture`; nothing when there is none (a scene saved before layouts
  // were kept) or it cannot be read (logged).
  static std::optional<SceneLayout> Load(const engine::Texture& picture);
  // Deletes the layout kept for `picture`, if any (its saved scene is being deleted).
  static void Forget(const engine::Texture& picture);
  // Saved scene `number` of the store is about to be deleted: its layout goes with it, unless
  // another saved scene is the same picture (saved twice unchanged) and still needs it. The
  // later scenes keep theirs, which follow their pictures' pixels, not their numbers.
  static void ForgetSavedScene(int number);
};
