#pragma once
// Labels of a screen that show a text of the language files: each is given its text and the
// language's font whenever the screen fills its labels.
#include <string>
#include <vector>

namespace engine {
class Text;
class Button;
}  // namespace engine

struct LocalizedLabel {
  engine::Text* text = nullptr;
  std::string key;
};

// Sets each label from its key, then gives it the language's font.
void FillLocalizedLabels(const std::vector<LocalizedLabel>& labels);

// The feedback of a button press: the tap effect and the click sound.
void PlayButtonFeedback(engine::Button* button);
// The click sound alone.
void PlayClickSound();
