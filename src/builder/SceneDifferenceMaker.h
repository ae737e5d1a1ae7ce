#pragma once
// The scene builder's difference setup: a saved scene opened as a copy, to make a
// spot-the-difference level of it. It sits beside the editor (SceneBuilderUI) in the
// "SceneBuilder" scene and takes over the editor's save in that setup.
//
// Opening: the saved scene's stickers come back as stickers (its SceneLayout) on the background
// it was made on, so the child can move, turn, resize, mirror or remove them and add new ones;
// a copy of each, hidden, keeps the scene as it was. A scene saved without a layout opens as its
// picture, to which stickers can be added.
//
// Saving: with the controls hidden, the background is read from the screen as the child
// changed it, then, the next frame, as it was (the hidden copies shown instead of the stickers);
// PairMaker makes the pair of the two at the pair size. A pair without a difference is refused
// with the refusal sign on the save button and nothing is stored; a pair is stored in
// MadePairStore (the oldest going when it is full), the tick shows on the save button with the
// completion sound, and the editor goes back to the level grid.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "builder/SceneLayout.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine
class RefusalSign;
class SceneBuilderItem;
class SceneBuilderUI;

class SceneDifferenceMaker : public engine::Behaviour {
 public:
  static constexpr float kBackDelay = 1.5f;  // seconds from a stored pair to the level grid
  static constexpr int kMadeSound = 1;       // the completion sound
  // [SECTION] Scene data
  SceneBuilderUI* _editor = nullptr;
  RefusalSign* _refusal = nullptr;          // on the save button: a pair without a difference
  engine::GameObject* _madeMark = nullptr;  // the tick shown on the save button for a stored pair

  // [SECTION] State
  bool making = false;  // from the save tap until the pair is refused or stored
  int lastFound = 0;    // regions of the last pair made (before the limit)
  int lastStored = 0;   // the number of the last pair stored in MadePairStore; 0 none

  // Sets the background (and BackgroundIndex, so the drawer offers its stickers) and brings
  // the saved scene's stickers back. Called by the editor as it shows the difference setup.
  void Prepare();
  // The editor's save in the difference setup.
  void Save_Clicked();
  engine::Routine MakePair();

  // The hidden copies of the stickers as they were saved.
  const std::vector<SceneBuilderItem*>& Originals() const { return originals; }

 private:
  std::shared_ptr<engine::Texture> ReadBackground() const;
  void ShowStickers(bool changed);
  void Stored(bool droppedOldest);
  std::vector<SceneBuilderItem*> originals;
  // Every sticker brought back, with its place: placed again at Start, when the background has
  // its size.
  std::vector<std::pair<SceneBuilderItem*, SceneLayout::Sticker>> restored;

 protected:
  void Start() override;
};
