#pragma once
// The photo pop-up of the photos mode: a camera button, a gallery button and a close button.
// A tap asks for the runtime permission the button needs; once it is granted, the same tap goes
// on and opens the camera or the gallery. The picture that comes back is cut to the level
// picture's shape (650:600) around its centre, resampled to 650 × 600 and stored as the next
// picture of the current mode's folder; the pop-up then closes and the level grid reloads the
// folder, which shows the photo as a new level.
//
// The stored photo is measured (photo/PhotoCheck): one that is dark, flat or mostly one colour
// starts at fewer pieces (the saved difficulty is lowered to PhotoCheck::kPlainPhotoDifficulty
// when it is above it) and the photo check sign shows for a moment before the pop-up closes.
//
// Refused with the refusal sign on the tapped button (and nothing asked of the device): a
// camera tap on a device without a camera, a gallery tap with no picture to offer, and any tap
// while the folder already holds as many photos as a grid shows (kTextureSlots).
// What does not come back (cancelled) or does not load (not a picture, not a file, a file
// beyond kMaxPictureFileBytes) stores nothing, and the pop-up stays open. A picture of any size
// up to kMaxOversizePixels is scaled down while it loads, never held whole. Memory is cleaned
// before every third picture request of the screen's lifetime (camera and gallery counted
// together).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/AView.h"
#include "engine/device/DeviceServices.h"

namespace engine {
class Button;
class Texture;
}  // namespace engine

class PhotoCheckSign;
class RefusalSign;

class GalleryCameraView : public AView {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static constexpr int kMaxSize = 1024;  // the largest side asked of the camera and the loader
  static constexpr int kStoredWidth = 650;
  static constexpr int kStoredHeight = 600;
  static constexpr int kCleanEvery = 3;  // memory clean before every third picture request
  // A picture file larger than this is not read at all (a phone photo is a few megabytes).
  static constexpr std::uintmax_t kMaxPictureFileBytes = 64u << 20;
  // The most pixels a picture may have to be read at all (it is resampled row by row while it
  // decodes, so this bounds the decoding time, not the memory): 200 megapixels, beyond any
  // phone camera.
  static constexpr std::int64_t kMaxOversizePixels = 200'000'000;

  // [SECTION] Scene data
  engine::Button* _cameraButton = nullptr;
  engine::Button* _galleryButton = nullptr;
  engine::Button* _closeButton = nullptr;
  RefusalSign* _cameraRefusal = nullptr;      // on the camera button
  RefusalSign* _galleryRefusal = nullptr;     // on the gallery button
  PhotoCheckSign* _photoCheckSign = nullptr;  // over the pop-up, for a photo that holds little

  // [SECTION] State
  std::int32_t activityCounter = 0;  // picture requests so far; never reset

  EView View() const override { return GALLERY_CAMERA; }
  EViewType Type() const override { return POPUP; }

  void CameraButton_Clicked();
  void GalleryButton_Clicked();
  // Reloads the current mode's folder (so the grid shows any new photo) and closes.
  void CloseButton_Clicked();

  // The picture at `path`, upright, at most maxSize on its longer side (a larger one keeps its
  // shape and is resampled while it decodes); null (logged) when the path is not a regular
  // file, is too large a file or picture, or holds no PNG or JPEG picture the decoder takes.
  static TexturePtr LoadPicture(const std::string& path, int maxSize);
  // The largest centred part of `source` with the shape width:height (a new texture; the
  // source itself when it has that shape already). Null for a null source.
  static TexturePtr CropToShape(const TexturePtr& source, int width, int height);
  // Whether the current mode's folder has room for one more photo.
  static bool FolderHasRoom();

 protected:
  void Awake() override;

 private:
  void CheckPermission_Android(const std::string& permission_name);
  void TakePicture(int maxSize);
  void PickImage(int maxSize);
  static TexturePtr DuplicateTexture(const TexturePtr& source);
  void CheckCleanMemory();
  void PermissionGranted(const std::string& permission_name);
  void PermissionDenied(const std::string& permission_name);
  void PermissionDeniedAndDontAskAgain(const std::string& permission_name);
  // The granted branch: the camera or the gallery opens (or the tap is refused, with its sign).
  void Proceed(const std::string& permission_name);
  // The refusal sign on the button of `permission_name`.
  void Refuse(const std::string& permission_name, const char* why);
  // Opens the camera or the gallery; the answer goes to PictureReturned, a camera that fails
  // to CameraFailed. `permission` names the button that asked (for its refusal sign).
  void RequestPicture(bool camera, const char* permission, const char* logLine, int maxSize);
  // The camera could not be opened or gave no frame: its refusal sign, while the pop-up is up.
  void CameraFailed();
  // What the camera or the gallery gave back: loads it and stores it, or does nothing.
  void PictureReturned(const std::optional<std::string>& path, const char* permission, const char* logLine,
                       int maxSize);
  void StorePicture(const TexturePtr& loaded);

  // Answers of the device that arrive after the screen is gone are dropped: they hold only a
  // weak reference to this.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};
