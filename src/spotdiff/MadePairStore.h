#pragma once
// The picture pairs the children made in the scene builder, on disk in a folder of their own
// beside the image store's folders, numbered like them:
//   folder    DataFolder + "/JigsawImages/" + kFolderName + "/"
//   count     "0.txt", the number of pairs (decimal)
//   pairs     n + "a.png" (the scene as saved) and n + "b.png" (the changed copy), n from 1
// They are levels of the difference mode after the shipped pairs and the content server's:
// made pair k (0-based) is level shipped + served + k. At most kMostPairs are kept; storing one
// more drops the oldest and the others move down a number, as the saved scenes do.
//
// Every write replaces its file atomically, the pictures before the count, so a crash leaves
// either the old count or the new one, each with its pictures in place.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gfx/Texture.h"

class MadePairStore {
 public:
  static constexpr const char* kFolderName = "spotmade";
  static constexpr int kMostPairs = 10;

  static std::string Folder();
  // Pairs stored (0 without a count file, or with one that cannot be read, which is logged).
  static int Count();
  // Stores the pair as the newest. Returns its number (1-based), or 0 when it could not be
  // written (logged; the pairs stored before are kept). `droppedOldest` tells whether the
  // oldest pair made room for it.
  static int Add(const engine::Texture& first, const engine::Texture& second, bool* droppedOldest = nullptr);
  // Picture `which` (0: "a", 1: "b") of pair `number` (1-based); null (logged) when missing.
  static std::shared_ptr<engine::Texture> LoadPicture(int number, int which);
};
