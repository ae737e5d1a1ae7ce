#pragma once
// The parents' corner (EView PARENTS_CORNER, POPUP), opened from the settings pop-up through
// the parental gate. It shows what the child made and keeps on this device, and lets a
// grown-up clear it:
//   three tabs, one per folder of the image store the player fills: the photos, the puzzles
//   captured in the scene builder and the builder's saved scenes; each lists its pictures as
//   thumbnails, a row of kPageSize at a time, each with a delete button;
//   delete all (the open tab's folder), reset progress and coins;
//   a statement of what is stored, how much room the data folder takes, and that nothing about
//   the child leaves the device.
//
// Deleting goes the way the level grid's delete does: the store deletes the picture and
// renumbers the rest, the level progress of that mode closes the gap, and the memory arrays
// that hold the folder follow (the level grid's when its mode is that folder's, the scene
// chooser's by a reload), so the grid and the chooser show the change at once.
//
// Every delete is asked once in the corner's question panel; the reset is asked twice. A
// delete-all with nothing to delete is refused with the refusal sign.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AView.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Sprite;
class Text;
class Texture;
}  // namespace engine
class RefusalSign;

class ParentsCornerView : public AView {
 public:
  static constexpr int kTabCount = 3;
  static constexpr int kPageSize = 4;
  // The image-store folder of each tab: photos (EMode PHOTOS), builder captures (EMode
  // BUILDER), saved scenes.
  static constexpr int kTabFolders[kTabCount] = {14, 18, 22};

  enum class Question { None, DeleteOne, DeleteAll, Reset, ResetSure };

  struct TabButton {
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;  // shows _tabSelected or _tabNotSelected
    engine::Text* label = nullptr;
    std::string key;                       // its text in the language files
    std::shared_ptr<engine::Sprite> icon;  // what the tab holds; the empty sign shows it too
  };
  struct Thumbnail {
    engine::GameObject* root = nullptr;  // hidden when the slot shows no picture
    engine::RawImage* picture = nullptr;
    engine::Button* deleteButton = nullptr;
  };

  // [SECTION] Scene data
  engine::Button* _closeButton = nullptr;
  std::vector<TabButton> _tabs;  // entry t: tab t
  std::shared_ptr<engine::Sprite> _tabSelected, _tabNotSelected;
  std::vector<Thumbnail> _thumbnails;        // kPageSize slots, left to right, top to bottom
  engine::GameObject* _emptySign = nullptr;  // shown when the open tab holds nothing
  engine::Image* _emptyIcon = nullptr;       // on the empty sign: the open tab's icon
  engine::Button* _previousButton = nullptr;
  engine::Button* _nextButton = nullptr;
  engine::Button* _deleteAllButton = nullptr;
  RefusalSign* _deleteAllRefusal = nullptr;
  engine::Button* _resetButton = nullptr;
  engine::Text* _titleText = nullptr;
  engine::Text* _deleteAllText = nullptr;
  engine::Text* _resetText = nullptr;
  engine::Text* _storedText = nullptr;
  engine::Text* _privateText = nullptr;
  engine::GameObject* _questionPanel = nullptr;  // over the corner while a question is asked
  engine::Text* _questionText = nullptr;
  engine::Button* _yesButton = nullptr;
  engine::Button* _noButton = nullptr;
  std::int32_t firstStartCoins = 10;  // the coins a reset leaves, as on the very first start

  // [SECTION] State
  int tab = 0;   // the open tab
  int page = 0;  // its page
  Question question = Question::None;
  std::int32_t questionNumber = 0;  // the picture number a DeleteOne question is about

  EView View() const override { return PARENTS_CORNER; }
  EViewType Type() const override { return POPUP; }
  // Opens on the first tab, page 1, without a question.
  void OnViewLoad() override;

  void Close_Clicked();
  void Tab_Clicked(int index);
  void Previous_Clicked();
  void Next_Clicked();
  void Delete_Clicked(int slot);
  void DeleteAll_Clicked();
  void Reset_Clicked();
  void Yes_Clicked();
  void No_Clicked();

  // Pictures in the image-store folder (its count file; 0 without one).
  static std::int32_t StoredCount(int folderIndex);
  // Deletes picture `number` of a tab's folder the way the level grid does.
  static void DeleteStored(int folderIndex, std::int32_t number);
  // Level progress back to a first start: no level completed, every lock closed, the scene
  // backgrounds locked but the first, `coins` coins. Written to the save at once.
  static void ResetProgress(std::int32_t coins);
  // "850 KB", "12.4 MB" with the language's units.
  static std::string SizeText(std::uintmax_t bytes);
  // The statement's first line, with the counts and the data folder's size measured now.
  static std::string StoredStatement();

 protected:
  void Awake() override;

 private:
  void Refresh();
  void Ask(Question asked, const char* key);
  int PageCount() const;
};
