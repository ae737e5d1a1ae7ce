#include "photo/GalleryCameraView.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/RefusalSign.h"
#include "core/ViewManager.h"
#include "engine/device/DeviceServices.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "photo/PhotoCheck.h"
#include "photo/PhotoCheckSign.h"
#include "progress/LevelManager.h"

void GalleryCameraView::Awake() {
  if (_cameraButton) _cameraButton->onClick.AddListener([this] { CameraButton_Clicked(); });
  if (_galleryButton) _galleryButton->onClick.AddListener([this] { GalleryButton_Clicked(); });
  if (_closeButton) _closeButton->onClick.AddListener([this] { CloseButton_Clicked(); });
}

void GalleryCameraView::CameraButton_Clicked() {
  engine::Log::Message("Camera Button Click");
  if (!FolderHasRoom())
    Refuse(engine::kCameraPermission, "the photo folder is full");
  else if (!engine::DeviceServices::Current().HasCamera())
    Refuse(engine::kCameraPermission, "there is no camera");
  else
    CheckPermission_Android(engine::kCameraPermission);
}

void GalleryCameraView::GalleryButton_Clicked() {
  engine::Log::Message("Gallery Button Click");
  if (!FolderHasRoom())
    Refuse(engine::kStoragePermission, "the photo folder is full");
  else
    CheckPermission_Android(engine::kStoragePermission);
}

void GalleryCameraView::Refuse(const std::string& permission_name, const char* why) {
  engine::Log::Message(std::string("Photo refused: ") + why);
  RefusalSign* sign = permission_name == engine::kCameraPermission ? _cameraRefusal : _galleryRefusal;
  if (sign) sign->Show();
}

bool GalleryCameraView::FolderHasRoom() {
  std::int32_t count = 0;
  GameManager::download->GetImageCountFromDisk(GameManager::level->CurrentMode, [&count](std::int32_t n) { count = n; },
                                               {});
  return count < DownloadManager::kTextureSlots;
}

void GalleryCameraView::CloseButton_Clicked() {
  GameManager::download->DownloadImagesOfFolder(GameManager::level->CurrentMode, [] {});
  GameManager::view->RemovePopUpView(true);
  PlayButtonFeedback(_closeButton);
}

void GalleryCameraView::CheckPermission_Android(const std::string& permission_name) {
  engine::DeviceServices& device = engine::DeviceServices::Current();
  if (device.HasPermission(permission_name)) {
    Proceed(permission_name);
    return;
  }
  std::weak_ptr<int> alive = lifetime;
  device.RequestPermission(permission_name, [this, alive, permission_name](engine::PermissionState state) {
    if (alive.expired()) return;
    switch (state) {
      case engine::PermissionState::Granted: PermissionGranted(permission_name); break;
      case engine::PermissionState::Denied: PermissionDenied(permission_name); break;
      case engine::PermissionState::DeniedForGood: PermissionDeniedAndDontAskAgain(permission_name); break;
    }
  });
  engine::Log::Message("Requesting permission");
}

void GalleryCameraView::Proceed(const std::string& permission_name) {
  if (permission_name == engine::kCameraPermission) {
    engine::Log::Message("Check Permission Camera");
    CheckCleanMemory();
    TakePicture(kMaxSize);
    PlayButtonFeedback(_cameraButton);
  } else if (permission_name == engine::kStoragePermission) {
    engine::Log::Message("Check Permission Storage");
    if (!engine::DeviceServices::Current().HasPictures()) {
      Refuse(permission_name, "there are no pictures to choose from");
      return;
    }
    CheckCleanMemory();
    PickImage(kMaxSize);
    PlayButtonFeedback(_galleryButton);
  }
}

// The tap that asked goes on once the permission is granted (unless the pop-up was closed
// meanwhile); after a plain refusal the next tap asks again.
void GalleryCameraView::PermissionGranted(const std::string& permission_name) {
  if (GameManager::view->CurrentView() == this) Proceed(permission_name);
}
void GalleryCameraView::PermissionDenied(const std::string&) {}

void GalleryCameraView::PermissionDeniedAndDontAskAgain(const std::string& permission_name) {
  engine::Log::Message("Dont ask " + permission_name);
  if (permission_name == engine::kCameraPermission || permission_name == engine::kStoragePermission)
    GameManager::view->LoadView(PERMISSION);
}

void GalleryCameraView::CheckCleanMemory() {
  ++activityCounter;
  if (activityCounter % kCleanEvery == 0) GameManager::Instance->CleanMemory();
}

void GalleryCameraView::TakePicture(int maxSize) {
  RequestPicture(true, engine::kCameraPermission, "PICTURE CLICKED", maxSize);
}

void GalleryCameraView::PickImage(int maxSize) {
  RequestPicture(false, engine::kStoragePermission, "GALLLEY", maxSize);
}

void GalleryCameraView::RequestPicture(bool camera, const char* permission, const char* logLine, int maxSize) {
  std::weak_ptr<int> alive = lifetime;
  auto returned = [this, alive, permission, logLine, maxSize](std::optional<std::string> path) {
    if (!alive.expired()) PictureReturned(path, permission, logLine, maxSize);
  };
  engine::DeviceServices& device = engine::DeviceServices::Current();
  const engine::PermissionState state = camera ? device.TakePicture(maxSize, std::move(returned),
                                                                    [this, alive] {
                                                                      if (!alive.expired()) CameraFailed();
                                                                    })
                                               : device.PickImage(maxSize, std::move(returned));
  engine::Log::Message(std::string("Permission result: ") + engine::PermissionStateName(state));
}

void GalleryCameraView::CameraFailed() {
  if (GameManager::view->CurrentView() != this) {
    engine::Log::Message("Photo pop-up already closed; the camera's failure is not shown");
    return;
  }
  Refuse(engine::kCameraPermission, "the camera could not be opened or gave no picture");
}

void GalleryCameraView::PictureReturned(const std::optional<std::string>& path, const char* permission,
                                        const char* logLine, int maxSize) {
  if (!path) return;  // cancelled: the pop-up stays as it is
  engine::Log::Message(logLine);
  // A picture that comes back after the pop-up was closed (the desktop camera and chooser
  // answer on a later frame) would land in whatever mode is current by then: it is dropped.
  if (GameManager::view->CurrentView() != this) {
    engine::Log::Message("Photo pop-up already closed; the picture is not stored");
    return;
  }
  // The folder may have filled while the camera or the chooser was open.
  if (!FolderHasRoom()) {
    Refuse(permission, "the photo folder is full");
    return;
  }
  TexturePtr loaded = LoadPicture(*path, maxSize);
  if (!loaded) {
    engine::Log::Error("Photo not stored: the picture could not be loaded");
    return;
  }
  StorePicture(loaded);
}

void GalleryCameraView::StorePicture(const TexturePtr& loaded) {
  GameManager::download->allFetched = false;
  TexturePtr copy = DuplicateTexture(loaded);
  // Cut to the level picture's shape first, so that the photo keeps its proportions.
  TexturePtr framed = CropToShape(copy, kStoredWidth, kStoredHeight);
  TexturePtr small = DownloadManager::CompressTexture(framed, kStoredWidth, kStoredHeight);
  GameManager::download->SaveCapturedTexture(small, GameManager::level->CurrentMode);

  const PhotoDetail detail = PhotoCheck::Measure(*small);
  const PhotoVerdict verdict = PhotoCheck::Judge(detail);
  engine::Log::Message(std::string("Photo check: ") + PhotoCheck::VerdictName(verdict) + " (detailed cells " +
                       std::to_string(detail.detailedCells) + ", brightness " + std::to_string(detail.brightness) +
                       ", main colour " + std::to_string(detail.mainColour) + ")");
  if (verdict == PhotoVerdict::Fine) {
    CloseButton_Clicked();
    return;
  }
  std::int32_t& difficulty = GameManager::data->gameData.difficulty;
  difficulty = std::min(difficulty, PhotoCheck::kPlainPhotoDifficulty);
  if (!_photoCheckSign) {
    CloseButton_Clicked();
    return;
  }
  _photoCheckSign->Show(verdict, small, difficulty, [this] { CloseButton_Clicked(); });
}

GalleryCameraView::TexturePtr GalleryCameraView::CropToShape(const TexturePtr& source, int width, int height) {
  if (!source || width < 1 || height < 1) return source;
  const std::int64_t w = source->Width(), h = source->Height();
  // The widest (or tallest) part of the shape that fits: w:cropH = width:height.
  std::int64_t cropW = w, cropH = h;
  if (w * height > h * width)
    cropW = std::max<std::int64_t>(1, (h * width + height / 2) / height);
  else
    cropH = std::max<std::int64_t>(1, (w * height + width / 2) / width);
  if (cropW == w && cropH == h) return source;
  const std::int64_t left = (w - cropW) / 2, bottom = (h - cropH) / 2;
  auto cropped = engine::Texture::CreateUninitialized(static_cast<int>(cropW), static_cast<int>(cropH));
  const std::uint8_t* from = source->Data();
  std::uint8_t* to = cropped->Data();
  for (std::int64_t row = 0; row < cropH; ++row)
    std::memcpy(to + row * cropW * 4, from + ((bottom + row) * w + left) * 4, static_cast<std::size_t>(cropW * 4));
  cropped->Apply();
  return cropped;
}

// Our textures always keep their pixels readable on the CPU: the copy is a plain one.
GalleryCameraView::TexturePtr GalleryCameraView::DuplicateTexture(const TexturePtr& source) {
  if (!source) return nullptr;
  TexturePtr copy = source->Clone();
  copy->Apply();
  return copy;
}

GalleryCameraView::TexturePtr GalleryCameraView::LoadPicture(const std::string& path, int maxSize) {
  // The engine's read refuses a folder, a pipe or device, and a file larger than the limit, also
  // one that grows while it is read, each with a line that says why. A relative path is the
  // working folder's, as the file chooser gives it.
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  std::optional<std::vector<std::uint8_t>> read =
      error ? std::nullopt : engine::Files::ReadBytes(full, kMaxPictureFileBytes);
  if (!read) {
    engine::Log::Error("Photo not loaded: " + path);
    return nullptr;
  }
  const std::vector<std::uint8_t>& bytes = *read;
  // A picture larger than maxSize is resampled while it decodes, row by row, to its own shape
  // at most maxSize on its longer side: its memory does not grow with the picture, so neither
  // the decoder's pixel budget nor (up to kMaxOversizePixels) its size limit refuses it.
  const engine::ImageInfo info = engine::ImageCodec::ReadInfo(bytes);
  const bool turned = info.orientation >= 5;  // EXIF 5..8 stand the picture on its side
  const std::int64_t uprightWidth = turned ? info.height : info.width;
  const std::int64_t uprightHeight = turned ? info.width : info.height;
  const std::int64_t longer = std::max(uprightWidth, uprightHeight);
  if (info.format == engine::ImageInfo::Format::Unknown || maxSize <= 0 || longer <= maxSize)
    return engine::ImageCodec::Decode(bytes, engine::DecodeOptions{maxSize});
  if (uprightWidth * uprightHeight > kMaxOversizePixels) {
    engine::Log::Error("Photo not loaded: " + std::to_string(info.width) + "x" + std::to_string(info.height) +
                       " is too large to read: " + path);
    return nullptr;
  }
  engine::DecodeOptions options;
  options.width =
      static_cast<int>(std::clamp<std::int64_t>((uprightWidth * maxSize + longer / 2) / longer, 1, maxSize));
  options.height =
      static_cast<int>(std::clamp<std::int64_t>((uprightHeight * maxSize + longer / 2) / longer, 1, maxSize));
  const int limitWidth = engine::ImageCodec::MaxWidth(), limitHeight = engine::ImageCodec::MaxHeight();
  const bool overLimit = info.width > limitWidth || info.height > limitHeight;
  // Lifted for this one decode only (decoding runs on the main thread alone).
  if (overLimit) engine::ImageCodec::SetSizeLimit(std::max(limitWidth, info.width), std::max(limitHeight, info.height));
  TexturePtr picture = engine::ImageCodec::Decode(bytes, options);
  if (overLimit) engine::ImageCodec::SetSizeLimit(limitWidth, limitHeight);
  return picture;
}
