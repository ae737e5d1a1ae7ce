#pragma once
// The photo pop-up's sign for a photo that is dark, flat or mostly one colour: over the pop-up,
// the photo itself with the reason as a badge (a moon for a dark photo, a plain frame for a
// flat or one-coloured one), an arrow, and the pieces it will start at. Nothing needs reading.
// It goes by itself after kShowSeconds, or at a tap anywhere on it, and then runs the action it
// was shown with (once). Hidden with the pop-up, it goes without running it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "photo/PhotoCheck.h"

namespace engine {
class Image;
class RawImage;
class Sprite;
class Texture;
}  // namespace engine

class PhotoCheckSign : public engine::Behaviour {
 public:
  static constexpr float kShowSeconds = 2.5f;

  // [SECTION] Scene data
  engine::RawImage* _photo = nullptr;
  engine::Image* _reason = nullptr;
  std::shared_ptr<engine::Sprite> _darkSprite, _plainSprite;
  engine::Image* _pieces = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> _piecesSprites;  // entry d: the pieces of difficulty d

  // Shows the sign on this object; `done` runs when it goes by itself or is tapped.
  void Show(PhotoVerdict verdict, std::shared_ptr<engine::Texture> photo, int difficulty, std::function<void()> done);
  // Ends the sign now (the tap), running the action.
  void Finish();
  bool IsShowing() const;
  PhotoVerdict Verdict() const { return verdict; }

 protected:
  void OnDisable() override;

 private:
  PhotoVerdict verdict = PhotoVerdict::Fine;
  std::function<void()> onDone;
};
