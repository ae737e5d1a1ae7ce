#pragma once
// The in-house promotion: one other app of the maker at a time. A small index file on the
// promotion server names the app promoted now ("number;id" or "number;id;link"); the record
// goes into the save, the app's picture is fetched once and kept in the data folder, and the
// mode menu now and then shows it in the promotion pop-up (AdInHouseUI).
//
// Per promotion (its number): recorded → picture fetched once, kept on disk → shown now and
// then → followed (Now, behind the parental gate) or refused (Never), then never shown again
// until the index names another number. Per run, GameManager::isInHouseAdReady turns true only
// once the picture has arrived (from the disk or the server).
//
// The behaviour must sit on an object that stays shown for the run: the index request and the
// picture loader (a child object, see LoadImage) live on it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/Http.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine
struct GameData;

// One index file read: the promoted app's number, its id and the link Now opens.
struct PromotionIndex {
  std::int32_t appNo = 0;
  std::string appId;
  std::string link;
};

class AdInHouse : public engine::Behaviour {
 public:
  // The promotion server's path below its base URL.
  static constexpr const char* kServerPath = "/wp-content/uploads/AdManager/";

  // [SECTION] Fixed values
  std::string uRL;  // base URL + kServerPath, ending in "/"; empty: no promotion server
  const std::string fileName = "vavavir_ezirirovareva_dorizo.txt";
  const std::string imageExt = ".png";
  const std::string marketId = "market://details?id=";

  // [SECTION] Scene data
  engine::GameObject* inHouseCanvas = nullptr;  // the pop-up's canvas, shown by the hub

  // [SECTION] State
  GameData* gameData = nullptr;              // the live record, taken when reading starts
  std::shared_ptr<engine::Texture> adImage;  // the picture; null until it has arrived

  // Sets `uRL` from the server's scheme and host ("https://apps.example"); the same rule as
  // the content server: https, or plain http to a loopback host. A refused URL leaves `uRL`
  // empty, so nothing is ever fetched. Returns whether it was taken.
  bool SetServerBaseUrl(const std::string& baseUrl);
  // The HTTP client of the index and the picture; null means engine::Http::Shared().
  void SetHttp(engine::Http* client) { http = client; }
  engine::Http& Client() const;

  // Once per run, before the hub's first frame. Without a network: "No Connection Internet"
  // and nothing more. With a promotion recorded and an odd start count the recorded picture
  // is loaded without asking the server; otherwise the index is read (GetText).
  void ReadTextFile();
  // Fetches the index and hands its text to ReadIndex; a failed request leaves the promotion
  // not ready for this run.
  engine::Routine GetText();
  // The index text as the server sent it: empty, or fewer than two ";" fields, is ignored;
  // a first field that is not a whole number is logged (the text, then the reason) and
  // changes nothing; otherwise the promotion is recorded (SaveGameData) and loaded (LoadAd).
  void ReadIndex(const std::string& text);
  // The fields of an index text, or nothing (with the reason in `error` when the text has
  // two fields or more but the first is not a number). Fields are not trimmed; the number
  // may have white space around it. The link is the third field when it is not empty, else
  // the store link of the id.
  std::optional<PromotionIndex> ParseIndex(std::string_view text, std::string* error = nullptr) const;
  // Records a promotion: the same number changes nothing; a new one replaces id and link,
  // clears isInHouseAdClicked and saves the game data at once.
  void SaveGameData(std::int32_t appNo, const std::string& appId, const std::string& url);
  // Loads the recorded promotion's picture unless the player already acted on it.
  void LoadAd();

  // True for a name that stays one file inside a folder: 1 to kMaxFileNameLength printable
  // ASCII characters (no NUL, control character or space), no "/" or "\\", no "..", not starting
  // with ".".
  static constexpr std::size_t kMaxFileNameLength = 100;
  static bool IsPlainFileName(std::string_view name);

 protected:
  void OnDestroy() override;

 private:
  GameData* Record();
  engine::Http* http = nullptr;
  engine::HttpOperationPtr request;  // the index request while it runs
};
