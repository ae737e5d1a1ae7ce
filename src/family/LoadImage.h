#pragma once
// The promotion picture's loader: reads the picture from its disk copy in the data folder, or
// fetches it from the promotion server and keeps the copy, then hands it to the AdInHouse
// that asked. One loader at a time (`loadImageObject`), on an object "LoadImageManager" under
// the promotion's object; the object goes once the picture has arrived and stays (for the
// next call) when it could not be had.
//
// Disk copy: the folder "promotion" of the data folder + "/" + the file name of the picture URL,
// so no name the server chooses can ever stand for a file of the game's own (the save, the
// image store). Only a plain file name is used; only a body that decodes as a picture is stored
// or shown (an error page never is).
#include <string>

#include "engine/net/Http.h"
#include "engine/scene/Behaviour.h"

class AdInHouse;

class LoadImage : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "LoadImageManager";
  static constexpr const char* kPictureFolder = "promotion";

  static inline LoadImage* loadImageObject = nullptr;  // the live loader, or none
  AdInHouse* adinHouseObj = nullptr;                   // who asked

  // Creates the loader when there is none, then LoadSpriteImage on it.
  static void LoadSpriteToObject(const std::string& newURL, AdInHouse* adinHouse);
  // Nothing for an empty URL; else moves the loader under the promotion's object and starts
  // GetTexture.
  void LoadSpriteImage(const std::string& newURL, AdInHouse* adinHouse);
  engine::Routine GetTexture(std::string newURL);

  // The promotion folder + "/" + the last path segment of `url`; empty when that is not a plain
  // name.
  static std::string LocalPath(const std::string& url);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::HttpOperationPtr request;  // the picture request while it runs
  bool finished = false;             // the picture arrived; the object is on its way out
};
