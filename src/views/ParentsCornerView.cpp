/*
 * Shows the stored pictures of one folder at a time, four to a page, and carries out the deletes
 * and the reset once they are confirmed. The state is the open tab, its page and the pending
 * question; button handlers change it and Refresh redraws the corner from it, reading counts and
 * pictures from disk anew. Destructive buttons only call Ask, and Yes_Clicked acts on the question
 * that is pending. The static functions below work on the shared managers and not on the view, and
 * DeleteStored keeps store, level progress and board records in step.
 */
#include "views/ParentsCornerView.h"

#include <algorithm>
#include <cstdio>

#include "builder/SceneLayout.h"
#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedLabels.h"
#include "core/RefusalSign.h"
#include "core/ViewManager.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jigsaw/BoardRecord.h"
#include "progress/LevelManager.h"

// The header writes these folders as plain numbers. If an enum value moves, the build stops here;
// otherwise a tab would list and delete the pictures of another folder.
static_assert(ParentsCornerView::kTabFolders[0] == PHOTOS && ParentsCornerView::kTabFolders[1] == BUILDER &&
              ParentsCornerView::kTabFolders[2] == DownloadManager::kSceneSavedFolder);

namespace {

void Bind(engine::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

std::string Localized(const char* key) { return GameManager::local->GetLocalizedValue(key); }

// `text` with every "{name}" replaced by `value`.
std::string Fill(std::string text, const std::string& name, const std::string& value) {
  const std::string mark = "{" + name + "}";
  // The search goes on behind the inserted value, so a value that contains the mark itself cannot
  // loop forever. "{n} KB" with n = "850" becomes "850 KB"; a text without the mark comes back
  // unchanged.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

}  // namespace

// [SECTION] Lifecycle

void ParentsCornerView::Awake() {
  Bind(_closeButton, [this] { Close_Clicked(); });
  // The index is captured by value, since the loop variable is gone when the click comes.
  for (std::size_t t = 0; t < _tabs.size(); ++t) Bind(_tabs[t].button, [this, t] { Tab_Clicked(static_cast<int>(t)); });
  for (std::size_t k = 0; k < _thumbnails.size(); ++k)
    Bind(_thumbnails[k].deleteButton, [this, k] { Delete_Clicked(static_cast<int>(k)); });
  Bind(_previousButton, [this] { Previous_Clicked(); });
  Bind(_nextButton, [this] { Next_Clicked(); });
  Bind(_deleteAllButton, [this] { DeleteAll_Clicked(); });
  Bind(_resetButton, [this] { Reset_Clicked(); });
  Bind(_yesButton, [this] { Yes_Clicked(); });
  Bind(_noButton, [this] { No_Clicked(); });
}

void ParentsCornerView::OnViewLoad() {
  AView::OnViewLoad();
  std::vector<LocalizedLabel> labels = {{_titleText, "parents_corner"},
                                        {_deleteAllText, "delete_all"},
                                        {_resetText, "reset_progress"},
                                        {_privateText, "corner_private"}};
  for (const TabButton& entry : _tabs) labels.push_back({entry.label, entry.key});
  FillLocalizedLabels(labels);
  // Tab, page and question are set before Refresh, which draws from all three.
  tab = 0;
  page = 0;
  question = Question::None;
  Refresh();
}

// [SECTION] Showing the open tab

int ParentsCornerView::PageCount() const {
  const std::int32_t count = StoredCount(kTabFolders[tab]);
  // Rounds up: 9 pictures give (9 + 3) / 4 = 3 pages. An empty folder still has one page, which
  // keeps the clamp in Refresh valid.
  return std::max(1, static_cast<int>((count + kPageSize - 1) / kPageSize));
}

void ParentsCornerView::Refresh() {
  // The one place that keeps the page in range. With 5 pictures and page 1 open, deleting the
  // fifth leaves one page, and the view falls back to page 0.
  page = std::clamp(page, 0, PageCount() - 1);
  for (std::size_t t = 0; t < _tabs.size(); ++t)
    if (_tabs[t].image) _tabs[t].image->sprite = static_cast<int>(t) == tab ? _tabSelected : _tabNotSelected;

  const int folderIndex = kTabFolders[tab];
  const std::int32_t count = StoredCount(folderIndex);
  for (std::size_t k = 0; k < _thumbnails.size(); ++k) {
    Thumbnail& slot = _thumbnails[k];
    // Store numbers start at 1 while pages and slots start at 0: page 1, slot 2 is picture 1 * 4 +
    // 2 + 1 = 7.
    const std::int32_t number = page * kPageSize + static_cast<std::int32_t>(k) + 1;
    // Filled through a reference by the callback below, so GetImageFromDisk has to call back
    // before it returns. A failed read leaves it null and the slot is hidden, though the picture
    // still counts.
    std::shared_ptr<engine::Texture> picture;
    if (number <= count)
      GameManager::download->GetImageFromDisk(
          number, folderIndex, [&picture](auto texture) { picture = texture; }, [](const std::string&) {});
    if (slot.picture) slot.picture->texture = picture;
    if (slot.root) slot.root->SetActive(picture != nullptr);
  }
  if (_emptySign) _emptySign->SetActive(count == 0);
  if (_emptyIcon && static_cast<std::size_t>(tab) < _tabs.size())
    _emptyIcon->sprite = _tabs[static_cast<std::size_t>(tab)].icon;
  if (_previousButton) _previousButton->gameObject()->SetActive(page > 0);
  if (_nextButton) _nextButton->gameObject()->SetActive(page + 1 < PageCount());
  if (_questionPanel) _questionPanel->SetActive(question != Question::None);
  if (_storedText) {
    _storedText->text = StoredStatement();
    GameManager::local->SetFont(_storedText);
  }
}

// [SECTION] Buttons

void ParentsCornerView::Close_Clicked() {
  GameManager::view->RemovePopUpView(true);
  PlayButtonFeedback(_closeButton);
}

void ParentsCornerView::Tab_Clicked(int index) {
  if (index < 0 || index >= kTabCount) return;
  PlayButtonFeedback(_tabs[static_cast<std::size_t>(index)].button);
  tab = index;
  page = 0;
  Refresh();
}

void ParentsCornerView::Previous_Clicked() {
  PlayButtonFeedback(_previousButton);
  // No bound test here: from page 0 this gives -1, and Refresh brings it back to 0. Next_Clicked
  // relies on the same clamp at the other end.
  --page;
  Refresh();
}

void ParentsCornerView::Next_Clicked() {
  PlayButtonFeedback(_nextButton);
  ++page;
  Refresh();
}

void ParentsCornerView::Delete_Clicked(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= _thumbnails.size()) return;
  PlayButtonFeedback(_thumbnails[static_cast<std::size_t>(slot)].deleteButton);
  // Turned into a store number now, so Yes_Clicked needs neither page nor slot: page 2, slot 0 is
  // picture 9.
  questionNumber = page * kPageSize + slot + 1;
  Ask(Question::DeleteOne, "delete");
}

void ParentsCornerView::DeleteAll_Clicked() {
  // An empty folder gets the refusal sign and no question, so the question panel stays closed.
  if (StoredCount(kTabFolders[tab]) == 0) {
    if (_deleteAllRefusal) _deleteAllRefusal->Show();
    return;
  }
  PlayButtonFeedback(_deleteAllButton);
  Ask(Question::DeleteAll, "delete_all_question");
}

void ParentsCornerView::Reset_Clicked() {
  PlayButtonFeedback(_resetButton);
  Ask(Question::Reset, "reset_question");
}

void ParentsCornerView::Ask(Question asked, const char* key) {
  question = asked;
  if (_questionText) {
    _questionText->text = Localized(key);
    // The single delete borrows the bare word of the "delete" key, so the question mark is added
    // here; the other questions use their text as it is.
    if (asked == Question::DeleteOne) _questionText->text += "?";
    GameManager::local->SetFont(_questionText);
  }
  if (_questionPanel) _questionPanel->SetActive(true);
}

// Acts on the pending question, then clears it and redraws, which also hides the panel. The first
// yes to a reset only moves on to the second question.
void ParentsCornerView::Yes_Clicked() {
  PlayButtonFeedback(_yesButton);
  const int folderIndex = kTabFolders[tab];
  switch (question) {
    case Question::None: break;
    case Question::DeleteOne: DeleteStored(folderIndex, questionNumber); break;
    case Question::DeleteAll:
      // From the last, so nothing is renumbered on the way.
      for (std::int32_t number = StoredCount(folderIndex); number >= 1; --number) DeleteStored(folderIndex, number);
      break;
    // Returns instead of breaking: the code after the switch would clear the new question and
    // close the panel before it could be answered.
    case Question::Reset: Ask(Question::ResetSure, "reset_sure"); return;
    case Question::ResetSure: ResetProgress(firstStartCoins); break;
  }
  question = Question::None;
  Refresh();
}

void ParentsCornerView::No_Clicked() {
  PlayButtonFeedback(_noButton);
  // Nothing stored has changed, so hiding the panel is enough and the pictures are not read again.
  question = Question::None;
  if (_questionPanel) _questionPanel->SetActive(false);
}

// [SECTION] The store and the progress

std::int32_t ParentsCornerView::StoredCount(int folderIndex) {
  // Stays 0 when the store reports no count. The callback writes to this local, so it must run
  // before the call returns; a negative count is raised to 0.
  std::int32_t count = 0;
  GameManager::download->GetImageCountFromDisk(folderIndex, [&count](std::int32_t n) { count = n; }, {});
  return std::max<std::int32_t>(0, count);
}

void ParentsCornerView::DeleteStored(int folderIndex, std::int32_t number) {
  // Checked against the count on disk at this moment, so a number that no longer exists does
  // nothing.
  if (number < 1 || number > StoredCount(folderIndex)) return;
  DownloadManager& store = *GameManager::download;
  LevelManager& levels = *GameManager::level;
  engine::Log::Message("Parents' corner: picture " + std::to_string(number) + " of folder " +
                       std::to_string(folderIndex) + " deleted");
  // Done while the number still names the picture that is to go; the store's delete renumbers
  // those after it.
  if (folderIndex == DownloadManager::kSceneSavedFolder) SceneLayout::ForgetSavedScene(number);
  store.DeleteImage(folderIndex, number);
  if (folderIndex == DownloadManager::kSceneSavedFolder) {
    // The chooser builds its saved entries afresh when it next opens.
    store.allFetechedSceneSaved = false;
    // Level progress and board records are kept by mode, and a saved scene has neither to update.
    return;
  }
  // The level grid's pictures are the folder of the current mode.
  if (levels.CurrentMode == folderIndex && number <= store.texArrayLength) store.ReduceLenghtByOneAfterDeletion(number);
  // Pictures count from 1 and levels from 0, so picture 3 is level 2 both here and in the board
  // records.
  levels.DeleteLevelProgressOfIndex(static_cast<EMode>(folderIndex), number - 1);
  BoardRecords::PictureDeleted(folderIndex, number - 1);
}

// Resets progress, coins, background locks and board records but deletes no pictures from the
// store. The steps change shared game data, so the order matters: the locks are cleared before the
// game data values are initialized again.
void ParentsCornerView::ResetProgress(std::int32_t coins) {
  GameData& data = GameManager::data->gameData;
  GameManager::level->CreateCompletionProgressJsonStructure();
  data.coins = coins;
  data.sceneBackGroundLocked.reset();
  GameManager::data->InitializeGameDataValues();
  BoardRecords::ClearAll();
  engine::Log::Message("Parents' corner: progress and coins reset");
  // Last, so that the save holds all the changes above.
  GameManager::data->Save();
}

std::string ParentsCornerView::SizeText(std::uintmax_t bytes) {
  char number[32];
  if (bytes < 1000 * 1000) {
    // Rounds up, so a single byte shows as 1 KB and not 0; 850,000 bytes give 850.
    std::snprintf(number, sizeof number, "%ju", (bytes + 999) / 1000);
    return Fill(Localized("size_kb"), "n", number);
  }
  // Rounds to the nearest tenth in whole numbers: 12,440,000 bytes give 124 tenths, shown as 12,
  // the language's separator and 4.
  const std::uintmax_t tenths = (bytes + 50'000) / 100'000;
  std::snprintf(number, sizeof number, "%ju", tenths / 10);
  return Fill(Localized("size_mb"), "n", number + Localized("decimal_separator") + std::to_string(tenths % 10));
}

std::string ParentsCornerView::StoredStatement() {
  std::string text = Localized("corner_stored");
  text = Fill(text, "photos", std::to_string(StoredCount(kTabFolders[0])));
  text = Fill(text, "built", std::to_string(StoredCount(kTabFolders[1])));
  text = Fill(text, "scenes", std::to_string(StoredCount(kTabFolders[2])));
  // Measures the whole data folder and not just the three picture folders. Refresh calls this each
  // time it fills the statement, so a page turn measures it again.
  return Fill(text, "size", SizeText(engine::Files::FolderSize(engine::Files::DataFolder())));
}
