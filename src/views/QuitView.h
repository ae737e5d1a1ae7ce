#pragma once
// Asks whether to leave the app (opened by the landing page's close button).
#include <functional>
#include <vector>

#include "core/AView.h"
#include "core/LocalizedLabels.h"

namespace engine {
class Button;
}

class QuitView : public AView {
 public:
  // [SECTION] Scene data
  engine::Button* _yesButton = nullptr;
  engine::Button* _noButton = nullptr;
  std::vector<LocalizedLabel> _labels;  // filled on every load
  // Leaves the app; by default asks the running application to close (the save is written
  // as it closes).
  std::function<void()> quitApplication;

  EView View() const override { return QUIT; }
  EViewType Type() const override { return POPUP; }
  void OnViewLoad() override;

  void YesButton_Clicked();
  void NoButton_Clicked();

 protected:
  void Awake() override;
};
