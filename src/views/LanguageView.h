#pragma once
// The pop-up in which the interface language is chosen. A tap on a language loads its texts
// at once (there is no cancel); the select button closes the pop-up so that the screen below
// reloads in the new language.
#include <memory>
#include <vector>

#include "core/AView.h"
#include "core/LocalizedLabels.h"
#include "engine/gfx/Color.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

class LanguageView : public AView {
 public:
  struct LanguageButtons {
    engine::Button* button = nullptr;
    engine::Image* bgImage = nullptr;  // tinted by the selection
    engine::Image* radio = nullptr;
  };

  // [SECTION] Scene data
  std::vector<LanguageButtons> _languageButtons;  // entry j is LanguageFiles value j
  engine::Button* _selectButton = nullptr;
  engine::Color _selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _notSelectedColor{0.8f, 0.8f, 0.8f, 1.0f};
  std::shared_ptr<engine::Sprite> _selectedRadioSprite;
  std::shared_ptr<engine::Sprite> _notSelectedRadioSprite;
  std::vector<LocalizedLabel> _labels;  // filled on every load and language change

  EView View() const override { return LANGUAGE; }
  EViewType Type() const override { return POPUP; }
  void OnViewLoad() override;

  void Language_Clicked(int index);
  // Marks the saved language's button and unmarks every other.
  void UpdateLanguage();
  void Select_Clicked();

 protected:
  void Awake() override;
};
