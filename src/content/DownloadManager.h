#pragma once
// The on-device image store and the content server client.
//
// Disk side. Every picture a level grid or game shows (apart from those shipped with the app)
// sits in memory in the fixed arrays below and on disk under the data folder:
//   store root   DataFolder + "/JigsawImages/"
//   mode folder  store root + folder[i] + "/"   (plain concatenation: 5 is a folder named by one
//                space; 11 and 12 are the store root itself and share its files)
//   count file   mode folder + "0.txt"           (decimal digits; surrounding blanks accepted)
//   pictures     mode folder + n + ".png", n from 1 (pairs: n + "a.png", n + "b.png")
// Disk operations are synchronous: their callbacks (each may be empty) run before they return.
// Counts and pictures are replaced atomically, so a crash never leaves half a file.
//
// Server side. The server holds the same tree under `path`; the loaders try the disk first and
// the server second, store what the server sent and fill the arrays. Server answers arrive in the
// HTTP client's Poll on the main thread. Only https URLs are fetched, and plain http for
// loopback hosts (local play, tests).
//
// A folder load empties its arrays and starts afresh; answers that belong to an earlier load
// still arriving are stored on disk but never land in the arrays of a later load. Counts beyond
// what an array holds (80, 12 for saved scenes) are clamped, with a log line.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

namespace engine {
struct DecodeOptions;
class Http;
class Texture;
}  // namespace engine

class DownloadManager : public engine::Behaviour, public IManager {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;
  using CountAction = std::function<void(std::int32_t count)>;
  using TextureAction = std::function<void(TexturePtr texture)>;
  using ErrorAction = std::function<void(const std::string& error)>;
  using Action = std::function<void()>;

  static constexpr int kFolderCount = 23;
  static constexpr int kTextureSlots = 80;
  static constexpr int kSceneSavedSlots = 12;
  static constexpr int kSceneSavedFolder = 22;
  static constexpr int kDailyRewardFolder = 15;
  // Every picture of a folder but the saved scenes, from the disk or the server, is resampled to
  // this size as it is decoded (the whole picture is never held), and stored at it.
  static constexpr int kPictureWidth = 650;
  static constexpr int kPictureHeight = 600;
  // The server's path below its base URL.
  static constexpr const char* kServerPath = "/wp-content/uploads/BrindoJigsawPuzzel/";
  static constexpr const char* kFileMissingError = "File doesnot exits in local.";
  static constexpr const char* kNotAnImageError = "image not available";

  DownloadManager();
  ~DownloadManager() override;

  // Nothing to prepare at start-up.
  void Initialize() override;

  // [SECTION] Configuration
  // Sets `path` from the server's base URL (scheme and host, e.g. "https://content.example",
  // a trailing "/" allowed). A URL that is neither https nor http to a loopback host is refused:
  // `path` becomes empty and no server request is made. Returns whether it was taken.
  bool SetServerBaseUrl(const std::string& baseUrl);
  // Whether the client fetches `url`: https, or http to a loopback host.
  static bool IsAllowedServerUrl(const std::string& url);
  // The HTTP client used for server requests; null means engine::Http::Shared().
  void SetHttp(engine::Http* client) { http = client; }

  // [SECTION] Folder table and paths
  static const std::array<std::string, kFolderCount> folder;
  static std::string StoreRoot();
  static std::string ModeFolder(int folderIndex);
  // n + ".png", n + "a.png" (mIndex 0) or n + "b.png" (mIndex 1).
  static std::string PictureName(int imageIndex, int mIndex);
  // A count's text (file or server): decimal digits with an optional "+" and surrounding white
  // space; nothing for anything else or a number beyond 32 bits.
  static std::optional<std::int32_t> ParseCount(std::string_view text);

  // [SECTION] Disk operations
  void GetImageCountFromDisk(int folderIndex, CountAction onSuccess, Action onFailure);
  void SaveImageCountToDisk(std::int32_t imageCount, int folderIndex);
  void GetImageFromDisk(int imageIndex, int folderIndex, TextureAction onSuccess, ErrorAction onFailure,
                        int mIndex = -1);
  // Encodes the texture as PNG (pictures the app made itself); true once the file is written.
  bool SaveImageToDisk(const TexturePtr& texture, int folderIndex, int imageIndex, int mIndex = -1);

  // [SECTION] Captured pictures
  // Nearest-neighbour resample into a new newWidth × newHeight picture; the source is unchanged.
  // Null (logged) for a null source or a size below 1.
  static TexturePtr CompressTexture(const TexturePtr& originalTexture, int newWidth, int newHeight);
  // Stores the picture as the next one of a folder (a mode, or a folder of made scenes).
  void SaveCapturedTexture(const TexturePtr& texture, int currMode);
  void UpdateCaptureTextureLength(int modeIndex);
  void DeleteImage(int folderIndex, int ImageIndex);
  // Renumbers the pictures n + ".png" of a folder to 1, 2, 3… keeping their order. Only names
  // that are a positive number written plainly ("7.png", not "07.png" or "7a.png") take part.
  void RenameFilesOfDirectory(int folderIndex);
  void ReduceLenghtByOneAfterDeletion(int ImageIndex);

  // [SECTION] Resets of the memory arrays
  void ResetTextureArray();
  void ResetTextureDifferenceArray();
  void ResetTextureSceneSaved();

  // [SECTION] Server requests
  // Count from the server; nothing is called when the request fails or the body is no integer.
  void GetImageCountFromServer(const std::string& url, CountAction onSuccess);
  void GetImageFromServer(const std::string& link, TextureAction onSuccess, ErrorAction onFailure);
  void GetImageCountFromAnywhere(const std::string& url, int folderIndex, CountAction onSuccess);
  void GetImageFromAnywhere(const std::string& imageUrl, int imageIndex, int folderIndex, TextureAction onSuccess,
                            ErrorAction onFailure, int mIndex = -1);

  // [SECTION] Folder loaders (`downloaded` is called once, when every picture has ended)
  void DownloadImagesOfFolder(int i, Action downloaded = {});
  void DownloadImagesOfSceneSaved(int i, Action downloaded = {});
  void DownloadImagesOfSpotDifference(int i, Action downloaded = {});
  // Fetches the next daily reward's picture into dailyRewardTexture (at start).
  void GetDailyRewardTexture();

  // [SECTION] Fields
  std::string path;  // the server's base URL + kServerPath; empty = no server
  const std::string textFile = "/0.txt";

  std::array<TexturePtr, kTextureSlots> texArray{};            // slot k: picture k + 1
  std::int32_t texArrayLength = 0;                             // count of the folder loaded last
  std::array<TexturePtr, kTextureSlots> texArrayDifference{};  // slot k: pair k + 1's "b"
  std::array<TexturePtr, kSceneSavedSlots> texSceneSaved{};    // slot k: saved scene k + 1
  std::int32_t texSceneSavedLength = 0;
  bool allFetched = false;             // every picture of the folder loaded last has ended
  bool allFetechedSceneSaved = false;  // the same for the saved scenes
  TexturePtr dailyRewardTexture;
  // The size of the spot-the-difference pairs (scene data): the pictures of the pair folder are
  // resampled to it as they decode, every other level picture to kPictureWidth × kPictureHeight.
  int pairPictureWidth = 900;
  int pairPictureHeight = 700;

 protected:
  void Start() override;

 private:
  using PictureAction = std::function<void(TexturePtr texture, std::vector<std::uint8_t> bytes)>;
  engine::Http& Client();
  // How a picture of `folderIndex` decodes: saved scenes at their own size, pairs at the pairs'
  // size, any other folder (or none, -1) at the level picture size.
  engine::DecodeOptions PictureOptions(int folderIndex) const;
  bool ValidFolder(int folderIndex) const;
  // The server request behind GetImageFromServer, handing on the bytes received as well.
  void RequestPicture(const std::string& link, int folderIndex, PictureAction onSuccess, ErrorAction onFailure);
  // Writes bytes received from the server when they are a PNG (else encodes the texture); true
  // once the file is written.
  bool StorePicture(const TexturePtr& texture, std::span<const std::uint8_t> bytes, int folderIndex, int imageIndex,
                    int mIndex);
  // Loads pictures 1..count of folder i into `slots` (the count clamped to their size) for the
  // load numbered `load`: once `currentLoad` has moved on, the answers are dropped. `length`
  // takes the count, `fetched` turns true when every picture has ended, then `downloaded` runs.
  void LoadFolderInto(int i, std::span<TexturePtr> slots, std::int32_t& length, bool& fetched,
                      const std::uint64_t& currentLoad, std::uint64_t load, Action downloaded);
  std::string CountUrl(int i) const;
  std::string PictureUrl(int i, const std::string& name) const;

  engine::Http* http = nullptr;
  // Server answers that arrive after the manager is gone are dropped: they hold only a weak
  // reference to this.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
  std::uint64_t folderLoad = 0;      // loads of texArray / texArrayDifference started so far
  std::uint64_t sceneSavedLoad = 0;  // loads of texSceneSaved started so far
};
