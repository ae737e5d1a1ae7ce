#include "app/ScreenTrace.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/JigsawPlay.h"
#include "core/GameManager.h"
#include "engine/app/Application.h"
#include "engine/device/DialogOverlay.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "progress/LevelManager.h"
#include "views/AView.h"
#include "views/RefusalSign.h"
#include "views/ViewManager.h"

namespace app {
namespace {

// Frames a block must stay the same before it is written.
constexpr int kStillFrames = 6;

const char* ViewName(EView view) {
  switch (view) {
    case GAME: return "GAME";
    case LANGUAGE: return "LANGUAGE";
    case LEVEL: return "LEVEL";
    case MODE: return "MODE";
    case SETTINGS: return "SETTINGS";
    case SPLASH: return "SPLASH";
    case NEXT_PUZZLE: return "NEXT_PUZZLE";
    case GALLERY_CAMERA: return "GALLERY_CAMERA";
    case DAILY_REWARD: return "DAILY_REWARD";
    case GAME_END: return "GAME_END";
    case UNLOCK: return "UNLOCK";
    case WELCOME: return "WELCOME";
    case QUIT: return "QUIT";
    case RATE: return "RATE";
    case PERMISSION: return "PERMISSION";
    case SCENE_CHOOSER: return "SCENE_CHOOSER";
    case LANDING: return "LANDING";
    case UNLOCK_SCENE: return "UNLOCK_SCENE";
    case DELETE: return "DELETE";
  }
  return "UNKNOWN";
}

// [SECTION] Refusals and dialog labels
// What a refused tap shows, and the words of a system dialog's buttons (the engine's picture
// chooser lists the file names there), so that a player from outside can check the one and
// choose among the other.
template <typename Point>
void DescribeRefusals(const engine::GameObject& root, const Point& point, std::vector<std::string>& lines) {
  for (RefusalSign* sign : root.GetComponentsInChildren<RefusalSign>()) {
    if (!sign->IsActiveAndEnabled() || !sign->IsShowing()) continue;
    const auto c = sign->_mark->Rect().WorldCorners();
    lines.push_back("Trace: refusal " + sign->gameObject()->Name() + " " +
                    point({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}));
  }
}

void DescribeDialogLabels(const engine::GameObject& root, std::vector<std::string>& lines) {
  for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
    if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
    if (const engine::Text* label = button->gameObject()->GetComponentInChildren<engine::Text>())
      lines.push_back("Trace: label " + button->gameObject()->Name() + " " + label->text);
  }
}

}  // namespace

bool ScreenTrace::Requested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--trace") return true;
  return false;
}

ScreenTrace::ScreenTrace(engine::Application& app) : application(app) {
  hook = application.AddFrameHook([this](float) { Frame(); });
}

ScreenTrace::~ScreenTrace() { application.RemoveListener(hook); }

std::vector<std::string> ScreenTrace::Describe() const {
  AView* view = GameManager::view ? GameManager::view->CurrentView() : nullptr;
  if (!view) return {};
  const float height = static_cast<float>(application.ScreenSize().y);
  // Screen pixels (y up) -> window pixels from the top-left.
  auto point = [height](glm::vec2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " +
           std::to_string(static_cast<int>(std::lround(height - p.y)));
  };
  std::vector<std::string> lines;
  auto addButtons = [&](const engine::GameObject& root) {
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
      if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
      const auto c = button->gameObject()->Rect().WorldCorners();
      lines.push_back("Trace: button " + button->gameObject()->Name() + " " +
                      point({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}));
    }
  };

  // A system dialog takes every press while it is up: it is the screen then.
  for (engine::Scene* scene : application.world().Scenes()) {
    if (!scene->Name().starts_with(engine::DialogOverlay::kSceneName)) continue;
    addButtons(scene->Root());
    if (lines.empty()) continue;
    lines.insert(lines.begin(), "Trace: screen DIALOG, " + std::to_string(lines.size()) + " buttons, 0 pieces left");
    DescribeDialogLabels(scene->Root(), lines);
    lines.push_back("Trace: end");
    return lines;
  }

  addButtons(*view->gameObject());
  const std::size_t buttons = lines.size();
  int left = 0;
  if (LevelManager* level = GameManager::level; level && view->View() == GAME && level->PuzzleGenerator) {
    const PuzzleGenerator_Runtime& generator = *level->PuzzleGenerator;
    left = level->StepCount;
    if (AllDraggable(generator))
      if (auto piece = FrontLoosePiece(generator)) lines.push_back("Trace: piece " + point(piece->grip) + " home " + point(piece->home));
  }
  lines.insert(lines.begin(), "Trace: screen " + std::string(ViewName(view->View())) + ", " + std::to_string(buttons) +
                                  " buttons, " + std::to_string(left) + " pieces left");
  DescribeRefusals(*view->gameObject(), point, lines);
  lines.push_back("Trace: end");
  return lines;
}

void ScreenTrace::Frame() {
  std::vector<std::string> now = Describe();
  if (now != pending) {
    pending = std::move(now);
    stillFrames = 0;
    return;
  }
  if (++stillFrames < kStillFrames || pending == written) return;
  written = pending;
  for (const std::string& line : written) engine::Log::Message(line);
}

}  // namespace app
