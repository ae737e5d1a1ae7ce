#pragma once
// The photo pop-up of the photos mode: a camera button, a gallery button and a close button.
// A tap asks for the runtime permission the button needs; once it is granted, the next tap
// opens the camera or the gallery. The picture that comes back is turned into a 650 × 600
// picture and stored as the next picture of the current mode's folder; the pop-up then closes
// and the level grid reloads the folder, which shows the photo as a new level.
//
// What does not come back (cancelled, no camera) or does not load (not a picture, too big, not
// a file) stores nothing, and the pop-up stays open. Memory is cleaned before every third
// picture request of the screen's lifetime (camera and gallery counted together).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/device/DeviceServices.h"
#include "views/AView.h"

namespace engine {
class Button;
class Texture;
}  // namespace engine

class GalleryCameraView : public AView {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static constexpr int kMaxSize = 1024;  // the largest side asked of the camera and the loader
  static constexpr int kStoredWidth = 650;
  static constexpr int kStoredHeight = 600;
  static constexpr int kCleanEvery = 3;  // memory clean before every third picture request
  // A picture file larger than this is not read at all (a phone photo is a few megabytes).
  static constexpr std::uintmax_t kMaxPictureFileBytes = 64u << 20;

  // [SECTION] Scene data
  engine::Button* _cameraButton = nullptr;
  engine::Button* _galleryButton = nullptr;
  engine::Button* _closeButton = nullptr;

  // [SECTION] State
  std::int32_t activityCounter = 0;  // picture requests so far; never reset

  EView View() const override { return GALLERY_CAMERA; }
  EViewType Type() const override { return POPUP; }

  void CameraButton_Clicked();
  void GalleryButton_Clicked();
  // Reloads the current mode's folder (so the grid shows any new photo) and closes.
  void CloseButton_Clicked();

  // The picture at `path`, at most maxSize on its longer side; null (logged) when the path is
  // not a regular file, is too large a file, or holds no PNG or JPEG picture the decoder takes.
  static TexturePtr LoadPicture(const std::string& path, int maxSize);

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
  // Opens the camera or the gallery; the answer goes to PictureReturned.
  using PictureRequest = engine::PermissionState (engine::DeviceServices::*)(
      int maxSize, engine::DeviceServices::PathCallback done);
  void RequestPicture(PictureRequest open, const char* logLine, int maxSize);
  // What the camera or the gallery gave back: loads it and stores it, or does nothing.
  void PictureReturned(const std::optional<std::string>& path, const char* logLine, int maxSize);
  void StorePicture(const TexturePtr& loaded);

  // Answers of the device that arrive after the screen is gone are dropped: they hold only a
  // weak reference to this.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};
