/*
 * Shows the sign and ends it once, by the timer or by a call to Finish. Both ways share onDone,
 * which hiding the object clears, so a sign hidden from outside drops its action.
 */
#include "photo/PhotoCheckSign.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void PhotoCheckSign::Show(PhotoVerdict shown, std::shared_ptr<engine::Texture> photo, int difficulty,
                          std::function<void()> done) {
  verdict = shown;
  onDone = std::move(done);
  if (_photo) _photo->texture = std::move(photo);
  if (_reason) _reason->sprite = shown == PhotoVerdict::Dark ? _darkSprite : _plainSprite;
  if (_pieces && difficulty >= 0 && static_cast<std::size_t>(difficulty) < _piecesSprites.size())
    _pieces->sprite = _piecesSprites[static_cast<std::size_t>(difficulty)];
  gameObject()->SetActive(true);
  // A timer left from an earlier Show would end this one early.
  CancelInvoke("EndPhotoCheck");
  Invoke([this] { Finish(); }, kShowSeconds, "EndPhotoCheck");
}

void PhotoCheckSign::Finish() {
  if (!IsShowing()) return;
  // Taken out before the object is hidden, because OnDisable clears onDone and the action would be
  // lost.
  std::function<void()> done = std::exchange(onDone, nullptr);
  gameObject()->SetActive(false);
  if (done) done();
}

bool PhotoCheckSign::IsShowing() const { return gameObject()->ActiveInHierarchy(); }

void PhotoCheckSign::OnDisable() {
  CancelInvoke("EndPhotoCheck");
  onDone = nullptr;
  if (_photo) _photo->texture = nullptr;
  // Hidden with the pop-up: it does not show again the next time the pop-up opens.
  gameObject()->SetActive(false);
}
