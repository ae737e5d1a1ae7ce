/*
 * Chooses at start between the promotion already recorded and a fresh index from the server, then
 * loads the picture. The full path is ReadTextFile, GetText, ReadIndex, SaveGameData, LoadAd; the
 * short one jumps from ReadTextFile to LoadAd. The steps meet in the saved record, so it must be
 * written before LoadAd reads it. SetServerBaseUrl has to come before ReadTextFile, which gives up
 * on an empty uRL.
 */
#include "family/AdInHouse.h"

#include <charconv>
#include <vector>

#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "family/LoadImage.h"

namespace Log = engine::Log;

namespace {

void SetReady(bool ready) { GameManager::Instance->isInHouseAdReady = ready; }

// Empty fields are kept: "7;;x" gives "7", "" and "x", and empty text gives one empty field. The
// views point into `text`, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(';', start);
    fields.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A 32-bit whole number with optional white space around it and an optional sign.
std::optional<std::int32_t> ParseNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus sign but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up, so "12a" is refused, as is 2147483648, which overflows 32
  // bits.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

bool AdInHouse::SetServerBaseUrl(const std::string& baseUrl) {
  // Trailing slashes go because kServerPath starts with its own; the check below gets exactly one
  // back.
  std::string base = baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (!DownloadManager::IsAllowedServerUrl(base + "/")) {
    Log::Error("Promotion server refused (https only, plain http only on this device): " + baseUrl);
    uRL.clear();
    return false;
  }
  uRL = base + kServerPath;
  return true;
}

engine::Http& AdInHouse::Client() const { return http ? *http : engine::Http::Shared(); }

// Fetches the live record on first use, so recording and loading also work when ReadTextFile
// hasn't run.
GameData* AdInHouse::Record() {
  if (!gameData) gameData = &GameManager::data->gameData;
  return gameData;
}

bool AdInHouse::IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxFileNameLength || name.front() == '.') return false;
  for (char c : name)
    if (c <= ' ' || c > '~' || c == '/' || c == '\\') return false;  // also NUL and every control byte
  return name.find("..") == std::string_view::npos;
}

void AdInHouse::ReadTextFile() {
  if (uRL.empty()) {
    Log::Message("No promotion server set; the promotion is off");
    SetReady(false);
    return;
  }
  if (!engine::DeviceServices::Current().IsNetworkReachable(uRL)) {
    Log::Message("No Connection Internet");
    SetReady(false);
    return;
  }
  gameData = &GameManager::data->gameData;
  // With promotion 3 recorded, start count 5 reuses it and 6 asks the server. A number below 1
  // counts as nothing recorded, so the server is asked on any count.
  if (gameData->inHouseAdNumber >= 1 && gameData->timesPlayed % 2 != 0) {
    LoadAd();
    return;
  }
  StartRoutine(GetText());
}

engine::Routine AdInHouse::GetText() {
  // Held in the member while it runs so that OnDestroy can cancel it.
  request = Client().Get(uRL + fileName);
  co_await request;
  // Moving it to a local keeps the response alive for the reading below and leaves the member
  // null, with nothing left to cancel.
  const engine::HttpOperationPtr done = std::move(request);
  if (!done->Succeeded()) {
    Log::Message("Promotion index not read: " + done->Error());
    SetReady(false);
    co_return;
  }
  ReadIndex(done->response.Text());
}

std::optional<PromotionIndex> AdInHouse::ParseIndex(std::string_view text, std::string* error) const {
  if (text.empty()) return std::nullopt;
  const std::vector<std::string_view> fields = SplitFields(text);
  // `error` stays untouched here; ReadIndex takes an empty error as the sign to ignore the text
  // silently.
  if (fields.size() < 2) return std::nullopt;
  const std::optional<std::int32_t> number = ParseNumber(fields[0]);
  if (!number) {
    if (error) *error = "the app number \"" + std::string(fields[0].substr(0, 40)) + "\" is not a whole number";
    return std::nullopt;
  }
  PromotionIndex index{*number, std::string(fields[1]), {}};
  // "7;abc" and "7;abc;" both get marketId + "abc"; a third field with any content is used as it
  // stands.
  index.link = fields.size() >= 3 && !fields[2].empty() ? std::string(fields[2]) : marketId + index.appId;
  return index;
}

void AdInHouse::ReadIndex(const std::string& text) {
  std::string error;
  const std::optional<PromotionIndex> index = ParseIndex(text, &error);
  if (!index) {
    if (error.empty()) return;  // empty, or fewer than two fields: ignored
    Log::Message(text);
    Log::Error("Either Text file is not present or Data is not correct in the file " + error);
    return;
  }
  SaveGameData(index->appNo, index->appId, index->link);
  LoadAd();
}

void AdInHouse::SaveGameData(std::int32_t appNo, const std::string& appId, const std::string& url) {
  GameData* record = Record();
  // The number alone marks a promotion as new: a changed id or link under the same number isn't
  // recorded, and the clicked flag survives.
  if (!record || appNo == record->inHouseAdNumber) return;
  record->inHouseFileId = appId;
  record->inHouseAdNumber = appNo;
  record->isInHouseAdClicked = false;
  record->inHouseAdURL = url;
  GameManager::data->Save();
}

void AdInHouse::LoadAd() {
  GameData* record = Record();
  if (!record || record->isInHouseAdClicked) return;
  const std::string id = record->inHouseFileId.value_or("");
  // The id comes from the server and names a file in the data folder: only a plain name.
  if (!IsPlainFileName(id + imageExt)) {
    Log::Error("Promotion picture not loaded: its name is not a plain file name: \"" + id.substr(0, 80) + "\"");
    SetReady(false);
    return;
  }
  LoadImage::LoadSpriteToObject(uRL + id + imageExt, this);
}

void AdInHouse::OnDestroy() {
  // A finished request needs no cancelling, and the pointer is null before the fetch and after
  // GetText resumes.
  if (request && !request->IsDone()) Client().Cancel(request->handle);
  request.reset();
}
