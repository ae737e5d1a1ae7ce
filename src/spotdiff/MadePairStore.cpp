/*
 * Keeps finished pairs as numbered PNG files whose count file decides which of them exist for the
 * game. Add reads that count, makes room when the folder is full, writes both pictures under the
 * next number and raises the count last. Nothing is cached in memory, so each call works from what
 * is on disk.
 */
#include "spotdiff/MadePairStore.h"

#include <algorithm>
#include <vector>

#include "content/DownloadManager.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

using engine::Files;

namespace {

std::string PicturePath(int number, int which) {
  return MadePairStore::Folder() + DownloadManager::PictureName(number, which);
}

bool WritePicture(const engine::Texture& picture, int number, int which) {
  const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(picture);
  // An empty encoding counts as a failure before the file is touched, so an existing picture is
  // not replaced by nothing.
  return !png.empty() && Files::ReplaceAtomically(PicturePath(number, which), png);
}

bool WriteCount(int count) {
  return Files::ReplaceAtomically(MadePairStore::Folder() + "0.txt", std::to_string(count));
}

}  // namespace

std::string MadePairStore::Folder() { return DownloadManager::StoreRoot() + kFolderName + "/"; }

int MadePairStore::Count() {
  const std::string path = Folder() + "0.txt";
  if (!Files::Exists(path)) return 0;
  const auto text = Files::ReadText(path, 64);
  const auto count = text ? DownloadManager::ParseCount(*text) : std::nullopt;
  if (!count || *count < 0) {
    engine::Log::Error("The count of the made pairs cannot be read; none are listed");
    return 0;
  }
  // A larger number in the file is read as kMostPairs, so Add drops one pair at most.
  return std::min<int>(*count, kMostPairs);
}

int MadePairStore::Add(const engine::Texture& first, const engine::Texture& second, bool* droppedOldest) {
  if (droppedOldest) *droppedOldest = false;
  if (!Files::CreateFolder(Folder())) {
    engine::Log::Error("The folder of the made pairs cannot be made; the pair is not stored");
    return 0;
  }
  int count = Count();
  if (count >= kMostPairs) {
    // The oldest goes: every later pair moves down one number, then the count says so.
    for (int n = 2; n <= count; ++n)
      for (int which = 0; which < 2; ++which) Files::Move(PicturePath(n, which), PicturePath(n - 1, which));
    // Former pairs 2 to 10 are now 1 to 9. Number 10 is listed again only after its new pictures
    // are written.
    count = kMostPairs - 1;
    WriteCount(count);
    if (droppedOldest) *droppedOldest = true;
  }
  const int number = count + 1;
  // The || chain stops at the first failure, so the count is not raised for half a pair.
  if (!WritePicture(first, number, 0) || !WritePicture(second, number, 1) || !WriteCount(number)) {
    engine::Log::Error("The made pair " + std::to_string(number) + " could not be written");
    return 0;
  }
  engine::Log::Message("Made pair " + std::to_string(number) + " stored");
  return number;
}

std::shared_ptr<engine::Texture> MadePairStore::LoadPicture(int number, int which) {
  auto picture = engine::ImageCodec::LoadFile(PicturePath(number, which));
  if (!picture) engine::Log::Error("The made pair picture " + PicturePath(number, which) + " cannot be read");
  return picture;
}
