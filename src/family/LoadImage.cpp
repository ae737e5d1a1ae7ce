/*
 * Brings the promotion picture into `adImage`, from disk when a readable copy exists and from the
 * network otherwise. LoadSpriteToObject finds or creates the one loader, which starts GetTexture
 * as a routine. The routine sets the game-wide ready flag to the outcome, and only success
 * destroys the loader's object. `loadImageObject` is shared by all calls, so it is cleared
 * whenever its loader goes away.
 */
#include "family/LoadImage.h"

#include <optional>
#include <vector>

#include "core/GameManager.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "family/AdInHouse.h"

using engine::Files;
namespace Log = engine::Log;

namespace {

void SetReady(bool ready) { GameManager::Instance->isInHouseAdReady = ready; }

// The picture of the disk copy; a copy that no longer decodes is deleted, so it is fetched anew.
std::shared_ptr<engine::Texture> ReadDiskCopy(const std::string& localPath) {
  if (!Files::Exists(localPath)) return nullptr;
  std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(localPath);
  std::shared_ptr<engine::Texture> picture = bytes ? engine::ImageCodec::Decode(*bytes) : nullptr;
  if (!picture) {
    Log::Error("The promotion picture on disk is damaged; it is fetched again: " + localPath);
    Files::Delete(localPath);
  }
  return picture;
}

}  // namespace

void LoadImage::LoadSpriteToObject(const std::string& newURL, AdInHouse* adinHouse) {
  if (!adinHouse || !adinHouse->gameObject()) return;
  if (!loadImageObject) {
    engine::GameObject* object = adinHouse->gameObject()->CreateChild(kObjectName);
    loadImageObject = object->AddComponent<LoadImage>();
  }
  loadImageObject->LoadSpriteImage(newURL, adinHouse);
}

void LoadImage::LoadSpriteImage(const std::string& newURL, AdInHouse* adinHouse) {
  if (newURL.empty() || !adinHouse) return;
  if (gameObject()->Parent() != adinHouse->gameObject()) gameObject()->SetParent(adinHouse->gameObject());
  adinHouseObj = adinHouse;
  StartRoutine(GetTexture(newURL));
}

// Keeps what follows the last slash: "a/b/cat.png" becomes "cat.png" in the picture folder. A URL
// without a slash is taken whole as the name.
std::string LoadImage::LocalPath(const std::string& url) {
  const std::size_t slash = url.find_last_of('/');
  const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
  if (!AdInHouse::IsPlainFileName(name)) return {};
  return (Files::DataFolder() / kPictureFolder).string() + "/" + name;
}

engine::Routine LoadImage::GetTexture(std::string newURL) {
  // Held locally, because a later LoadSpriteImage call may change `adinHouseObj` while this
  // routine waits.
  AdInHouse* asking = adinHouseObj;
  const std::string localPath = LocalPath(newURL);
  if (localPath.empty()) {
    Log::Error("Promotion picture not loaded: its name is not a plain file name: " + newURL);
    SetReady(false);
    co_return;
  }
  std::shared_ptr<engine::Texture> picture = ReadDiskCopy(localPath);
  if (!picture) {
    request = asking->Client().GetPicture(newURL);
    co_await request;
    // Emptying `request` tells OnDestroy that nothing is left to cancel, while `done` keeps the
    // answer alive for the lines below.
    const engine::HttpOperationPtr done = std::move(request);
    if (!done->Succeeded()) {
      // An error status or a body that is no picture fails too: nothing is stored or shown.
      Log::Error("Promotion picture: " + done->Error());
      SetReady(false);
      co_return;
    }
    picture = done->texture;
    // The picture is handed over whether or not this write succeeds; a missing copy only means
    // another download next time.
    Files::ReplaceAtomically(localPath, done->response.body);
  }
  asking->adImage = std::move(picture);
  SetReady(true);
  finished = true;
  if (loadImageObject == this) loadImageObject = nullptr;  // the next call makes a new loader
  engine::Destroy(gameObject());
}

void LoadImage::Start() {
  // Registers a loader that was not made through LoadSpriteToObject. `finished` keeps out one
  // whose routine has already ended, for example straight from the disk copy, and which is about
  // to be destroyed.
  if (!finished && !loadImageObject) loadImageObject = this;
}

void LoadImage::OnDestroy() {
  if (loadImageObject == this) loadImageObject = nullptr;
  // Only a request still under way is cancelled, through the client of the promotion that asked.
  if (request && !request->IsDone() && adinHouseObj) adinHouseObj->Client().Cancel(request->handle);
  request.reset();
}
