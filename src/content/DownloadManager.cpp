/*
 * Keeps numbered pictures and their counts in folders on disk, fetches those that are absent from
 * a content server, and fills the in-memory arrays. A folder load first gets the count, then asks
 * for each picture by number; both steps try the disk at once and fall back to an HTTP request
 * whose answer is stored before it is handed on. Each load takes a number from a counter, and
 * answers carrying an older number leave the arrays alone. Disk callbacks run inside the call, so
 * they may capture locals by reference; server callbacks run later and must own what they use.
 */
#include "content/DownloadManager.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"

using engine::Files;
namespace Log = engine::Log;

// The position in this table is the folder index used throughout, and the same name builds both
// the disk path and the server URL. Changing or moving an entry therefore cuts a folder off from
// the pictures already stored under it.
const std::array<std::string, DownloadManager::kFolderCount> DownloadManager::folder = {
    "fantasy", "underwater", "kids",   "animal",  "winter",   " ",    "halloween", "vehicles",
    "space",   "cute",       "love",   "",        "",         "dino", "picture",   "world",
    "daily",   "spot",       "memory", "builder", "treasure", "more", "SceneSave"};

// Trims blanks at both ends, then requires the number to fill all that is left: " +12\n" gives 12,
// while "12 3" and an empty text give nothing.
std::optional<std::int32_t> DownloadManager::ParseCount(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars reads a minus sign but not a plus, so the plus is taken off first. Negative numbers
  // do come through, and callers have to deal with them.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters, and ec covers both a text without digits and a
  // number too large for 32 bits.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

namespace {

// The number of a picture file written plainly ("12.png" → 12); nothing for any other name.
std::optional<int> PlainPictureNumber(const std::string& name) {
  constexpr std::string_view ext = ".png";
  // A bare ".png" is refused here too, so the stem below has at least one character for front().
  if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) return std::nullopt;
  std::string_view stem(name.data(), name.size() - ext.size());
  // A first digit of 1 to 9 rules out "0.png", signs and leading zeros. Each accepted name is thus
  // exactly what PictureName would build from its number, which the renaming relies on.
  if (stem.front() < '1' || stem.front() > '9') return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), value);
  if (ec != std::errc() || end != stem.data() + stem.size()) return std::nullopt;
  return value;
}

// The count of a folder load, clamped to the slots of its array.
std::int32_t ClampCount(std::int32_t count, int slots, int folderIndex) {
  // With 80 slots, 100 becomes 80 and is logged, 80 stays as it is, and -3 becomes 0.
  if (count <= slots) return std::max<std::int32_t>(count, 0);
  Log::Message("Folder " + std::to_string(folderIndex) + " counts " + std::to_string(count) + " pictures; only " +
               std::to_string(slots) + " are loaded");
  return slots;
}

// The URL as sent: folder names may hold a space (the colouring pages' folder is " ").
std::string RequestUrl(const std::string& url) {
  // Only spaces are replaced; the other characters go out as they came. Log lines keep the
  // unescaped URL.
  std::string out;
  for (char c : url) {
    if (c == ' ')
      out += "%20";
    else
      out += c;
  }
  return out;
}

}  // namespace

DownloadManager::DownloadManager() = default;
DownloadManager::~DownloadManager() = default;

void DownloadManager::Initialize() {}

// Only the disk can supply the daily picture unless SetServerBaseUrl has set path before this
// runs.
void DownloadManager::Start() { GetDailyRewardTexture(); }

// [SECTION] Configuration

bool DownloadManager::IsAllowedServerUrl(const std::string& url) {
  if (url.rfind("https://", 0) == 0) return !engine::Network::HostOf(url).empty();
  return url.rfind("http://", 0) == 0 && engine::Network::IsLoopbackHost(url);
}

// Trailing slashes are cut because kServerPath begins with one. A refused URL also clears a path
// set earlier, so the previous server does not stay in use.
bool DownloadManager::SetServerBaseUrl(const std::string& baseUrl) {
  std::string base = baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (!IsAllowedServerUrl(base + "/")) {
    Log::Error("Content server refused (https only, plain http only on this device): " + baseUrl);
    path.clear();
    return false;
  }
  path = base + kServerPath;
  return true;
}

// Saved scenes are screenshots kept at the screen's size; the pair folder holds the pictures of
// spot-the-difference pairs; every other folder holds level pictures.
engine::DecodeOptions DownloadManager::PictureOptions(int folderIndex) const {
  // No size is asked for here. Callers recognise a folder with a fixed picture size by a width and
  // height above 0.
  if (folderIndex == kSceneSavedFolder) return {};
  if (folderIndex == DIFFERENCE) return engine::DecodeOptions{.width = pairPictureWidth, .height = pairPictureHeight};
  return engine::DecodeOptions{.width = kPictureWidth, .height = kPictureHeight};
}

// Looked up for each request, so a client given to SetHttp serves the requests made after that
// call.
engine::Http& DownloadManager::Client() { return http ? *http : engine::Http::Shared(); }

// [SECTION] Folder table and paths

bool DownloadManager::ValidFolder(int folderIndex) const {
  if (folderIndex >= 0 && folderIndex < kFolderCount) return true;
  Log::Error("No image folder " + std::to_string(folderIndex));
  return false;
}

std::string DownloadManager::StoreRoot() { return Files::DataFolder().string() + "/JigsawImages/"; }

// Indexes the table without a range check, so callers run ValidFolder first.
std::string DownloadManager::ModeFolder(int folderIndex) {
  return StoreRoot() + folder[static_cast<std::size_t>(folderIndex)] + "/";
}

// Any mIndex other than 0 or 1 means a single picture: image 3 gives "3a.png" for 0, "3b.png" for
// 1 and "3.png" for -1.
std::string DownloadManager::PictureName(int imageIndex, int mIndex) {
  const char* suffix = mIndex == 0 ? "a.png" : mIndex == 1 ? "b.png" : ".png";
  return std::to_string(imageIndex) + suffix;
}

// [SECTION] Disk operations

void DownloadManager::GetImageCountFromDisk(int folderIndex, CountAction onSuccess, Action onFailure) {
  auto fail = [&] {
    if (onFailure) onFailure();
  };
  if (!ValidFolder(folderIndex)) return fail();
  std::string file = ModeFolder(folderIndex) + "0.txt";
  // A folder that has no count yet is an ordinary case and fails without a log line, unlike a file
  // that is there but cannot be read.
  if (!Files::Exists(file)) return fail();
  std::optional<std::string> text = Files::ReadText(file);
  if (!text) {
    Log::Error("Cannot read the picture count " + file);
    return fail();
  }
  std::optional<std::int32_t> count = ParseCount(*text);
  if (!count) {
    // At most 32 characters of the content are quoted, which keeps the log line short if the file
    // holds something long.
    Log::Error("The picture count " + file + " is not a number: \"" + text->substr(0, 32) + "\"");
    return fail();
  }
  if (onSuccess) onSuccess(*count);
}

void DownloadManager::SaveImageCountToDisk(std::int32_t imageCount, int folderIndex) {
  if (!ValidFolder(folderIndex)) return;
  std::string folderPath = ModeFolder(folderIndex);
  if (!Files::CreateFolder(folderPath)) return;  // logged by Files
  Files::ReplaceAtomically(folderPath + "0.txt", std::to_string(imageCount));
}

void DownloadManager::GetImageFromDisk(int imageIndex, int folderIndex, TextureAction onSuccess, ErrorAction onFailure,
                                       int mIndex) {
  auto fail = [&](const std::string& error) {
    if (onFailure) onFailure(error);
  };
  if (!ValidFolder(folderIndex)) return fail("no such image folder");
  std::string file = ModeFolder(folderIndex) + PictureName(imageIndex, mIndex);
  // Reported to the caller but not logged, since GetImageFromAnywhere meets this for each picture
  // not fetched before.
  if (!Files::Exists(file)) return fail(kFileMissingError);
  // A level picture (a folder decoded at a fixed size) is only opened here: its pixels are
  // decoded when it is played, and the grid shows a small copy made off the main thread.
  const engine::DecodeOptions options = PictureOptions(folderIndex);
  TexturePtr texture;
  if (options.width > 0 && options.height > 0) {
    texture = engine::ImageCodec::LoadFileDeferred(file, options);
  } else {
    // Without a fixed size, as for saved scenes, the picture is read whole and decoded straight
    // away.
    std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(file);
    texture = bytes ? engine::ImageCodec::Decode(*bytes, options) : nullptr;
  }
  if (!texture) {
    std::string error = "Cannot read the picture " + file;
    Log::Error(error);
    return fail(error);
  }
  if (onSuccess) onSuccess(std::move(texture));
}

bool DownloadManager::SaveImageToDisk(const TexturePtr& texture, int folderIndex, int imageIndex, int mIndex) {
  if (!ValidFolder(folderIndex)) return false;
  if (!texture) {
    Log::Error("No picture to store as " + PictureName(imageIndex, mIndex) + " of folder " +
               std::to_string(folderIndex));
    return false;
  }
  // Encoding comes before any disk work, so a picture that cannot be encoded creates no folder and
  // leaves an existing file untouched.
  std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(*texture);
  if (png.empty()) {
    Log::Error("Cannot encode picture " + PictureName(imageIndex, mIndex) + " of folder " +
               std::to_string(folderIndex));
    return false;
  }
  std::string folderPath = ModeFolder(folderIndex);
  if (!Files::CreateFolder(folderPath)) return false;
  return Files::ReplaceAtomically(folderPath + PictureName(imageIndex, mIndex), png);
}

// Chooses between writing the received bytes unchanged and encoding the decoded texture again.
// Either way the store ends up with a PNG, at the folder's size where it has one.
bool DownloadManager::StorePicture(const TexturePtr& texture, std::span<const std::uint8_t> bytes, int folderIndex,
                                   int imageIndex, int mIndex) {
  const engine::ImageInfo info = engine::ImageCodec::ReadInfo(bytes);
  const engine::DecodeOptions decoded = PictureOptions(folderIndex);
  // For a 650 x 600 folder, a PNG of that size is written byte for byte, while one of 1300 x 1200
  // is stored from the already resampled texture. A folder without a fixed size has width 0 here
  // and keeps a PNG of any size as received.
  if (info.format != engine::ImageInfo::Format::Png ||
      (decoded.width > 0 && (info.width != decoded.width || info.height != decoded.height))) {
    return SaveImageToDisk(texture, folderIndex, imageIndex, mIndex);  // a JPEG, or resampled: the store holds PNG
  }
  if (!ValidFolder(folderIndex)) return false;
  std::string folderPath = ModeFolder(folderIndex);
  if (!Files::CreateFolder(folderPath)) return false;
  return Files::ReplaceAtomically(folderPath + PictureName(imageIndex, mIndex), bytes);
}

// [SECTION] Captured pictures

DownloadManager::TexturePtr DownloadManager::CompressTexture(const TexturePtr& originalTexture, int newWidth,
                                                             int newHeight) {
  if (!originalTexture || newWidth < 1 || newHeight < 1) {
    Log::Error("Cannot resample a picture to " + std::to_string(newWidth) + " x " + std::to_string(newHeight));
    return nullptr;
  }
  const int w = originalTexture->Width();
  const int h = originalTexture->Height();
  // Source pixels per target pixel. Going from 1300 to 650 columns gives a step of 2, so target
  // column 3 reads source column 6; going from 4 to 8 gives 0.5, so each source column is used
  // twice.
  const float rowStep = static_cast<float>(h) / static_cast<float>(newHeight);
  const float columnStep = static_cast<float>(w) / static_cast<float>(newWidth);
  // Source columns once per picture rather than once per pixel.
  std::vector<int> columns(static_cast<std::size_t>(newWidth));
  // The floor picks the source column, and the min keeps float rounding from reaching past the
  // last one.
  for (int c = 0; c < newWidth; ++c)
    columns[c] = std::min(w - 1, static_cast<int>(std::floor(columnStep * static_cast<float>(c))));
  auto result = engine::Texture::Create(newWidth, newHeight);
  // A pixel is copied as one 32-bit value, so its channels move together and their order does not
  // matter.
  const auto* source = reinterpret_cast<const std::uint32_t*>(originalTexture->Data());
  auto* target = reinterpret_cast<std::uint32_t*>(result->Data());
  for (int r = 0; r < newHeight; ++r) {
    const int sr = std::min(h - 1, static_cast<int>(std::floor(rowStep * static_cast<float>(r))));
    const std::uint32_t* sourceRow = source + static_cast<std::size_t>(sr) * w;
    std::uint32_t* targetRow = target + static_cast<std::size_t>(r) * newWidth;
    for (int c = 0; c < newWidth; ++c) targetRow[c] = sourceRow[columns[c]];
  }
  result->Apply();
  return result;
}

// Adds a picture after the last one: a count of 4 becomes 5 and the picture is stored as "5.png".
// A folder without a count file starts at 1.
void DownloadManager::SaveCapturedTexture(const TexturePtr& texture, int currMode) {
  if (!ValidFolder(currMode)) return;
  // GetImageCountFromDisk fails alike for a missing count and an unreadable one, so the difference
  // is noted here. Starting again at 1 over an unreadable count would replace the first stored
  // picture.
  const bool hasCountFile = Files::Exists(ModeFolder(currMode) + "0.txt");
  bool read = false;
  GetImageCountFromDisk(currMode,
                        [&](std::int32_t count) {
                          read = true;
                          SaveImageCountToDisk(count + 1, currMode);
                          SaveImageToDisk(texture, currMode, count + 1, -1);
                        },
                        {});
  if (read) return;
  if (hasCountFile) {
    Log::Error("The picture count of folder " + std::to_string(currMode) + " is unreadable; the picture is not stored");
    return;
  }
  SaveImageCountToDisk(1, currMode);
  SaveImageToDisk(texture, currMode, 1, -1);
}

// If the count cannot be read, the length keeps its former value.
void DownloadManager::UpdateCaptureTextureLength(int modeIndex) {
  GetImageCountFromDisk(modeIndex, [this](std::int32_t count) { texSceneSavedLength = count; }, {});
}

// Works on single pictures, not pairs. Deleting 2 of 1, 2, 3 lowers the count to 2 and renames
// "3.png" to "2.png", so the numbers stay 1 to count, as the loaders expect. Arrays in memory are
// not touched.
void DownloadManager::DeleteImage(int folderIndex, int ImageIndex) {
  if (!ValidFolder(folderIndex)) return;
  std::string file = ModeFolder(folderIndex) + PictureName(ImageIndex, -1);
  if (!Files::Exists(file)) return;
  // Count and numbering change only after the file is really gone; otherwise the count would drop
  // while the picture was still there.
  if (!Files::Delete(file)) return;  // logged by Files
  GetImageCountFromDisk(folderIndex,
                        [&](std::int32_t count) { SaveImageCountToDisk(std::max(count - 1, 0), folderIndex); }, {});
  RenameFilesOfDirectory(folderIndex);
}

void DownloadManager::RenameFilesOfDirectory(int folderIndex) {
  if (!ValidFolder(folderIndex)) return;
  std::string folderPath = ModeFolder(folderIndex);
  std::vector<int> numbers;
  for (const std::string& name : Files::ListFolder(folderPath))
    if (std::optional<int> n = PlainPictureNumber(name)) numbers.push_back(*n);
  // Sorted as numbers, so 10 follows 9. A picture's rank becomes its new number: 1, 3, 7 keeps 1,
  // moves 3 to 2 and then 7 to 3.
  std::sort(numbers.begin(), numbers.end());
  // Numbers are distinct and at least 1, so target i is never above the name it comes from and
  // is free by the time it is used.
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const int target = static_cast<int>(k) + 1;
    if (numbers[k] == target) continue;
    Files::Move(folderPath + PictureName(numbers[k], -1), folderPath + PictureName(target, -1));
  }
}

// Closes the gap in texArray only; the files are the business of DeleteImage. ImageIndex counts
// from 1: removing 2 of 4 moves slots 2 and 3 down to 1 and 2 and empties slot 3.
void DownloadManager::ReduceLenghtByOneAfterDeletion(int ImageIndex) {
  const int length = std::min<std::int32_t>(texArrayLength, kTextureSlots);
  if (ImageIndex < 1 || ImageIndex > length) {
    Log::Error("No picture " + std::to_string(ImageIndex) + " among " + std::to_string(texArrayLength) + " to remove");
    return;
  }
  texArray[ImageIndex - 1] = nullptr;
  for (int k = ImageIndex; k < length; ++k) texArray[k - 1] = std::move(texArray[k]);
  texArray[length - 1] = nullptr;
  --texArrayLength;
}

// [SECTION] Resets of the memory arrays

void DownloadManager::ResetTextureArray() {
  texArray.fill(nullptr);
  allFetched = false;
  texArrayLength = 0;
}

// Shares allFetched and texArrayLength with ResetTextureArray, because the two arrays of a pair
// folder are loaded and counted together.
void DownloadManager::ResetTextureDifferenceArray() {
  texArrayDifference.fill(nullptr);
  allFetched = false;
  texArrayLength = 0;
}

void DownloadManager::ResetTextureSceneSaved() {
  texSceneSaved.fill(nullptr);
  texSceneSavedLength = 0;
}

// [SECTION] Server requests

void DownloadManager::GetImageCountFromServer(const std::string& url, CountAction onSuccess) {
  // With no server set, path is empty and the URL built from it has no scheme, so it is stopped
  // here.
  if (!IsAllowedServerUrl(url)) {
    Log::Error("Not fetched (no content server, or not https): " + url);
    return;
  }
  Client().Get(RequestUrl(url), [url, alive = std::weak_ptr<int>(lifetime),
                                 onSuccess = std::move(onSuccess)](const engine::HttpResponse& response) {
    // Has to come before onSuccess: callbacks passed in by this class capture the manager itself,
    // which is gone once lifetime has expired.
    if (alive.expired()) return;
    if (!response.ok) {
      Log::Message("Picture count " + url + " not fetched: " + response.error);
      return;
    }
    std::optional<std::int32_t> count = ParseCount(response.Text());
    if (!count) {
      Log::Error("Picture count " + url + " is not a number");
      return;
    }
    if (onSuccess) onSuccess(*count);
  });
}

// Ends in one of the two callbacks, including for a refused URL, where the failure runs before
// this returns. The exception is a manager destroyed in the meantime, when neither is called.
void DownloadManager::RequestPicture(const std::string& link, int folderIndex, PictureAction onSuccess,
                                     ErrorAction onFailure) {
  if (!IsAllowedServerUrl(link)) {
    if (onFailure) onFailure("Not fetched (no content server, or not https): " + link);
    return;
  }
  Client().GetPicture(
      RequestUrl(link),
      [alive = std::weak_ptr<int>(lifetime), onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
          const engine::HttpResponse& response, std::shared_ptr<engine::Texture> texture) {
        if (alive.expired()) return;
        if (!response.ok) {
          if (onFailure) onFailure(response.error);
        } else if (!texture) {
          // The request itself succeeded but its body gave no picture, so a fixed error text
          // stands in for the missing HTTP error.
          if (onFailure) onFailure(kNotAnImageError);
        } else if (onSuccess) {
          onSuccess(std::move(texture), response.body);
        }
      },
      PictureOptions(folderIndex));
}

void DownloadManager::GetImageFromServer(const std::string& link, TextureAction onSuccess, ErrorAction onFailure) {
  RequestPicture(
      link, -1,
      [onSuccess = std::move(onSuccess)](TexturePtr texture, const std::vector<std::uint8_t>&) {
        if (onSuccess) onSuccess(std::move(texture));
      },
      std::move(onFailure));
}

// A count on disk that is not negative, 0 included, is final and the server is not asked.
// Otherwise the server's answer is checked, saved if it is usable, and passed on.
void DownloadManager::GetImageCountFromAnywhere(const std::string& url, int folderIndex, CountAction onSuccess) {
  bool read = false;
  GetImageCountFromDisk(folderIndex,
                        [&](std::int32_t count) {
                          if (count < 0) {  // left by an earlier answer that was never sound: asked again
                            Log::Error("The picture count of folder " + std::to_string(folderIndex) + " on disk is " +
                                       std::to_string(count) + "; it is asked for again");
                            return;
                          }
                          read = true;
                          if (onSuccess) onSuccess(count);
                        },
                        {});
  // The disk read also fails for a bad folder index, so the index is tested again before a request
  // whose answer would be saved under it.
  if (read || !ValidFolder(folderIndex)) return;
  GetImageCountFromServer(url, [this, url, folderIndex, onSuccess = std::move(onSuccess)](std::int32_t count) {
    // The count is kept for good, so only one that the arrays can use is written: a bad answer
    // costs one visit, never every visit after it.
    if (count < 0) {
      Log::Error("Picture count " + url + " is " + std::to_string(count) + "; refused");
      return;
    }
    // Such a count is still passed on for this visit: the loaders stop at 0 and cut 100 down to
    // their slots. As it is not saved, the next visit asks the server again.
    if (count == 0 || count > kTextureSlots) {
      Log::Error("Picture count " + url + " is " + std::to_string(count) + "; not kept on disk");
    } else {
      SaveImageCountToDisk(count, folderIndex);
    }
    if (onSuccess) onSuccess(count);
  });
}

// Disk errors are not handed to onFailure, as the server comes next. A stored picture that cannot
// be opened is therefore fetched again and replaced by the new copy.
void DownloadManager::GetImageFromAnywhere(const std::string& imageUrl, int imageIndex, int folderIndex,
                                           TextureAction onSuccess, ErrorAction onFailure, int mIndex) {
  bool read = false;
  GetImageFromDisk(
      imageIndex, folderIndex,
      [&](TexturePtr texture) {
        read = true;
        if (onSuccess) onSuccess(std::move(texture));
      },
      {}, mIndex);
  if (read) return;
  if (!ValidFolder(folderIndex)) {
    if (onFailure) onFailure("no such image folder");
    return;
  }
  RequestPicture(
      imageUrl, folderIndex,
      [this, imageIndex, folderIndex, mIndex, onSuccess](TexturePtr texture, const std::vector<std::uint8_t>& bytes) {
        // Once stored, a level picture is held as one read from the store is: opened only, its
        // pixels decoded when it is played, so a visit's arrivals do not stay decoded. Not
        // stored (a full disk), the decoded picture serves this visit.
        const engine::DecodeOptions options = PictureOptions(folderIndex);
        if (StorePicture(texture, bytes, folderIndex, imageIndex, mIndex) && options.width > 0 && options.height > 0)
          if (TexturePtr opened = engine::ImageCodec::LoadFileDeferred(
                  ModeFolder(folderIndex) + PictureName(imageIndex, mIndex), options))
            texture = std::move(opened);
        if (onSuccess) onSuccess(std::move(texture));
      },
      std::move(onFailure));
}

// [SECTION] Folder loaders

std::string DownloadManager::CountUrl(int i) const { return path + folder[static_cast<std::size_t>(i)] + textFile; }

// The name goes straight after the folder, mirroring ModeFolder, so a picture has the same
// relative place on the server and on disk.
std::string DownloadManager::PictureUrl(int i, const std::string& name) const {
  return path + folder[static_cast<std::size_t>(i)] + "/" + name;
}

void DownloadManager::DownloadImagesOfFolder(int i, Action downloaded) {
  ResetTextureArray();
  // Numbered before the index is checked, so even a request for a bad folder makes the answers of
  // the previous load stale.
  const std::uint64_t load = ++folderLoad;
  if (!ValidFolder(i)) return;
  LoadFolderInto(i, texArray, texArrayLength, allFetched, folderLoad, load, std::move(downloaded));
}

void DownloadManager::DownloadImagesOfSceneSaved(int i, Action downloaded) {
  ResetTextureSceneSaved();
  // Saved scenes have their own counter, so loading them does not cancel a level folder still
  // arriving, nor the other way round.
  const std::uint64_t load = ++sceneSavedLoad;
  if (!ValidFolder(i)) return;
  LoadFolderInto(i, texSceneSaved, texSceneSavedLength, allFetechedSceneSaved, sceneSavedLoad, load,
                 std::move(downloaded));
}

// length, fetched and currentLoad refer to members and are captured by reference, so callers must
// not pass locals: a server answer may use them long after this returns. load is a copy, and
// comparing it with currentLoad tells whether this load is still the latest. With every picture on
// disk, downloaded runs before this returns.
void DownloadManager::LoadFolderInto(int i, std::span<TexturePtr> slots, std::int32_t& length, bool& fetched,
                                     const std::uint64_t& currentLoad, std::uint64_t load, Action downloaded) {
  GetImageCountFromAnywhere(CountUrl(i), i,
                            [this, i, slots, &length, &fetched, &currentLoad, load, downloaded](std::int32_t count) {
                              if (load != currentLoad) return;  // a later load owns the arrays now
                              const std::int32_t n = ClampCount(count, static_cast<std::int32_t>(slots.size()), i);
                              length = n;
                              // An empty folder ends here: no picture is asked for, fetched is not
                              // set and downloaded does not run.
                              if (n <= 0) return;
                              // Shared by all the picture callbacks, which outlive this function
                              // when the answers come from the server.
                              auto finished = std::make_shared<std::int32_t>(0);
                              auto finish = [n, load, finished, &fetched, &currentLoad, downloaded] {
                                if (load != currentLoad) return;
                                // Tested before the increment, so the last answer finds n - 1:
                                // with 3 pictures the answers see 0, 1 and 2, and the third one
                                // completes the load.
                                if (*finished == n - 1) {
                                  fetched = true;
                                  if (downloaded) downloaded();
                                }
                                ++*finished;
                              };
                              for (int k = 0; k < n; ++k) {
                                GetImageFromAnywhere(
                                    PictureUrl(i, PictureName(k + 1, -1)), k + 1, i,
                                    [slots, k, load, &currentLoad, finish](TexturePtr texture) {
                                      if (load != currentLoad) return;
                                      slots[k] = std::move(texture);
                                      finish();
                                    },
                                    [finish](const std::string& error) {
                                      // A failed picture counts as ended and leaves its slot null,
                                      // so one missing file does not hold up the folder. Code
                                      // using the array must expect null slots.
                                      Log::Message(error);
                                      finish();
                                    },
                                    -1);
                              }
                            });
}

void DownloadManager::DownloadImagesOfSpotDifference(int i, Action downloaded) {
  ResetTextureArray();
  ResetTextureDifferenceArray();
  // The same counter as DownloadImagesOfFolder, since both fill texArray and a new load of either
  // kind must replace the other.
  const std::uint64_t load = ++folderLoad;
  if (!ValidFolder(i)) return;
  GetImageCountFromAnywhere(CountUrl(i), i, [this, i, load, downloaded](std::int32_t count) {
    if (load != folderLoad) return;
    const std::int32_t n = ClampCount(count, kTextureSlots, i);
    texArrayLength = n;
    if (n <= 0) return;
    // One count for both passes: server answers end in any order, and the folder is complete
    // only when every "a" and every "b" picture has ended.
    auto finished = std::make_shared<std::int32_t>(0);
    auto finish = [this, n, load, finished, downloaded] {
      if (load != folderLoad) return;
      // Two pictures per pair: 3 pairs give 6 answers, and the sixth finds the counter at 5.
      if (*finished == 2 * n - 1) {
        allFetched = true;
        if (downloaded) downloaded();
      }
      ++*finished;
    };
    // The pass number is also the mIndex of the names: pass 0 puts the "a" pictures in texArray,
    // pass 1 the "b" pictures in texArrayDifference. Slot k of both arrays belongs to pair k + 1.
    for (int pass = 0; pass < 2; ++pass) {
      auto& slots = pass == 0 ? texArray : texArrayDifference;
      for (int k = 0; k < n; ++k) {
        GetImageFromAnywhere(
            PictureUrl(i, PictureName(k + 1, pass)), k + 1, i,
            [this, &slots, k, load, finish](TexturePtr texture) {
              if (load != folderLoad) return;
              slots[k] = std::move(texture);
              finish();
            },
            [finish](const std::string& error) {
              Log::Message(error);
              finish();
            },
            pass);
      }
    }
  });
}

void DownloadManager::GetDailyRewardTexture() {
  // Bonus number 0 asks for picture 1. The game data must already be in place, as this runs from
  // Start.
  const std::int32_t n = GameManager::data->gameData.dailyBonusNumber + 1;
  GetImageFromAnywhere(
      PictureUrl(kDailyRewardFolder, PictureName(n, -1)), n, kDailyRewardFolder,
      [this](TexturePtr texture) { dailyRewardTexture = std::move(texture); },
      [](const std::string& error) { Log::Message("Daily reward picture: " + error); }, -1);
}
