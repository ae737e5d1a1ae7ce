/*
 * Writes the current screen to the log as text lines once it has stopped changing. The constructor
 * hooks Frame into the application's frames; Frame asks Describe for a block and compares it with
 * that of the frame before. Describe settles on one screen, trying system dialog, parental gate,
 * scene builder and current view in that order, and the first that applies gives the whole block.
 * Helpers append their lines to a shared vector, and the heading goes in at the front afterwards,
 * when the buttons are counted. Points are turned from y up to y down as they are written.
 */
#include "app/ScreenTrace.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/JigsawPlay.h"
#include "builder/SceneBuilderCamera.h"
#include "builder/SceneBuilderItem.h"
#include "builder/SceneBuilderUI.h"
#include "core/AView.h"
#include "core/GameManager.h"
#include "core/RefusalSign.h"
#include "core/ViewManager.h"
#include "engine/app/Application.h"
#include "engine/device/DialogOverlay.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/GrownUpPopup.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "photo/PhotoCheckSign.h"
#include "progress/LevelManager.h"
#include "spotdiff/DifferenceImages.h"
#include "spotdiff/Differentiator.h"
#include "views/ParentsCornerView.h"

namespace app {
namespace {

// Frames a block must stay the same before it is written.
constexpr int kStillFrames = 6;

// The spot-the-difference board of the loaded "Spot" scene: its hearts, what is found, picture 1
// as a box and every difference still to find (its marked point nearest its centre, on picture
// 1), in window pixels.
void DescribeSpotBoard(engine::World& world, const std::function<std::string(glm::vec2)>& point,
                       std::vector<std::string>& lines) {
  // Adds nothing unless the scene, a board in it, its detector and picture 1 are all there, so a
  // call before the scene is loaded does no harm.
  engine::Scene* scene = world.GetScene("Spot");
  if (!scene) return;
  const auto boards = scene->Root().GetComponentsInChildren<DifferenceImages>();
  if (boards.empty() || !boards.front()->Differentiator() || !boards.front()->_image1) return;
  const DifferenceImages& board = *boards.front();
  const Differentiator& detector = *board.Differentiator();
  const auto pending = detector.PendingRegions();
  // The total is worked out as found plus pending: 2 found with 3 pending reads "found 2 of 5".
  const std::size_t found = detector.circle.size();
  lines.push_back("Trace: spot hearts " + std::to_string(board.currentLives) + " found " + std::to_string(found) +
                  " of " + std::to_string(found + pending.size()) + (board.levelFinished ? " finished" : ""));
  // Corners 1 and 3 lie opposite each other, as do 0 and 2, which give the centres elsewhere; two
  // points are enough for the box.
  const auto c = board._image1->rectTransform().WorldCorners();
  lines.push_back("Trace: spot picture " + point(glm::vec2(c[1])) + " " + point(glm::vec2(c[3])));
  for (const auto& region : pending)
    lines.push_back("Trace: spot difference " + point(board.PictureToScreen(1, region.tapX, region.tapY)));
  // The hinted points go through the same mapping to picture 1 as the differences above, so the
  // two kinds of line can be compared.
  for (glm::ivec2 hinted : board.HintedDifferences())
    lines.push_back("Trace: spot hint " + point(board.PictureToScreen(1, hinted.x, hinted.y)));
}

const char* ViewName(EView view) {
  // There is no default case, so a compiler that checks enum switches can point out a view without
  // a name; at run time such a value reads UNKNOWN.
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
    case PARENTS_CORNER: return "PARENTS_CORNER";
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
    // The point is that of the mark, halfway between two opposite corners, while the name on the
    // line is that of the object carrying the sign.
    const auto c = sign->_mark->Rect().WorldCorners();
    lines.push_back("Trace: refusal " + sign->gameObject()->Name() + " " +
                    point({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}));
  }
}

// The photo pop-up's photo check sign, and what the parents' corner shows: its open tab, the
// pictures on its page and its statement.
void DescribeSigns(const AView& view, std::vector<std::string>& lines) {
  for (PhotoCheckSign* sign : view.gameObject()->GetComponentsInChildren<PhotoCheckSign>())
    if (sign->IsShowing())
      lines.push_back(std::string("Trace: photo check ") + PhotoCheck::VerdictName(sign->Verdict()));
  // The cast gives null for every other kind of view, so the corner lines appear for the parents'
  // corner alone.
  if (const auto* corner = dynamic_cast<const ParentsCornerView*>(&view)) {
    int shown = 0;
    // A bool adds 0 or 1, so this counts the slots that have a root switched on, not all the slots
    // of the page.
    for (const ParentsCornerView::Thumbnail& slot : corner->_thumbnails) shown += slot.root && slot.root->ActiveSelf();
    lines.push_back("Trace: corner tab " + std::to_string(corner->tab) + " page " + std::to_string(corner->page) +
                    " pictures " + std::to_string(shown));
    if (corner->_storedText) lines.push_back("Trace: corner stored " + corner->_storedText->text);
    if (corner->_questionPanel && corner->_questionPanel->ActiveSelf() && corner->_questionText)
      lines.push_back("Trace: corner question " + corner->_questionText->text);
  }
}

void DescribeDialogLabels(const engine::GameObject& root, std::vector<std::string>& lines) {
  for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
    // The same test as for the button lines, so a label is given just for buttons that are listed.
    // A button without a Text below it gets no label line.
    if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
    if (const engine::Text* label = button->gameObject()->GetComponentInChildren<engine::Text>())
      lines.push_back("Trace: label " + button->gameObject()->Name() + " " + label->text);
  }
}

}  // namespace

ScreenTrace::ScreenTrace(engine::Application& app) : application(app) {
  // The hook holds `this`, which is why the class cannot be copied and why the destructor has to
  // take the hook out again. The application must outlive the trace, as it is kept by reference.
  hook = application.AddFrameHook([this](float) { Frame(); });
}

ScreenTrace::~ScreenTrace() { application.RemoveListener(hook); }

std::vector<std::string> ScreenTrace::Describe() const {
  // Checked before anything else: without a current view the block is empty, even if a dialog is
  // up.
  AView* view = GameManager::view->CurrentView();
  if (!view) return {};
  // Used to turn y over: on a screen 720 high, the point (96, 656) is written as "96 64". The
  // scene builder does the same with its own copy.
  const float height = static_cast<float>(application.ScreenSize().y);
  // Screen pixels (y up) -> window pixels from the top-left.
  auto point = [height](glm::vec2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " +
           std::to_string(static_cast<int>(std::lround(height - p.y)));
  };
  std::vector<std::string> lines;
  auto addButtons = [&](const engine::GameObject& root) {
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
      // A hidden, disabled or non-interactable button is left out, as the reader takes each button
      // line for something that can be tapped now.
      if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
      const auto c = button->gameObject()->Rect().WorldCorners();
      lines.push_back("Trace: button " + button->gameObject()->Name() + " " +
                      point({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}));
    }
  };

  // A system dialog takes every press while it is up: it is the screen then.
  for (engine::Scene* scene : application.world().Scenes()) {
    // Compared by prefix, so a dialog scene whose name goes on after kSceneName is found too.
    if (!scene->Name().starts_with(engine::DialogOverlay::kSceneName)) continue;
    addButtons(scene->Root());
    // A dialog scene with no usable button is passed over, and the search goes on to the next
    // scene and then to the screens below.
    if (lines.empty()) continue;
    // The heading goes in while `lines` holds nothing but buttons, so its size is their count; the
    // labels must come after this step.
    lines.insert(lines.begin(), "Trace: screen DIALOG, " + std::to_string(lines.size()) + " buttons, 0 pieces left");
    DescribeDialogLabels(scene->Root(), lines);
    lines.push_back("Trace: end");
    return lines;
  }

  // The parental gate is over every screen while it is up: it is the screen then, with the
  // digits it asks for (a grown-up reads them as words).
  if (GrownUpPopup::IsShown() && GrownUpPopup::instance) {
    addButtons(*GameManager::Instance->grownUpPanel);
    lines.insert(lines.begin(), "Trace: screen GATE, " + std::to_string(lines.size()) + " buttons, 0 pieces left");
    std::string digits;
    // Each digit brings its own leading space: 3, 7 and 1 give "Trace: gate asks 3 7 1".
    for (std::int32_t digit : GrownUpPopup::instance->selectedIndex) digits += " " + std::to_string(digit);
    lines.push_back("Trace: gate asks" + digits);
    lines.push_back("Trace: end");
    return lines;
  }
  // An empty block means that no builder is loaded; otherwise it replaces that of the view
  // underneath, whose buttons are not listed.
  if (std::vector<std::string> builder = DescribeBuilder(); !builder.empty()) return builder;
  addButtons(*view->gameObject());
  // Counted now, because the piece, badge and board lines that follow go into the same vector.
  const std::size_t buttons = lines.size();
  int left = 0;
  if (const LevelManager* level = GameManager::level; view->View() == GAME && level->PuzzleGenerator) {
    const PuzzleGenerator_Runtime& generator = *level->PuzzleGenerator;
    // Taken from the level and not from the loose pieces, so the heading has a number even when
    // the pieces cannot all be dragged and no piece lines follow.
    left = level->StepCount;
    if (AllDraggable(generator)) {
      const std::vector<PieceOnScreen> loose = LoosePieces(generator);
      // The last loose piece is the front one, with no other loose piece drawn over it, so it is
      // the one given with its home. It appears again among the loose lines.
      if (!loose.empty())
        lines.push_back("Trace: piece " + point(loose.back().grip) + " home " + point(loose.back().home));
      for (const PieceOnScreen& piece : loose) lines.push_back("Trace: loose " + point(piece.grip));
    }
  }
  // The level grid's half-done badges.
  if (view->View() == LEVEL)
    for (const engine::Image* image : view->gameObject()->GetComponentsInChildren<engine::Image>())
      if (image->gameObject()->Name() == "UnderWay" && image->IsActiveAndEnabled() && image->gameObject()->Parent())
        lines.push_back("Trace: underway " + image->gameObject()->Parent()->Name());
  if (view->View() == GAME && GameManager::level->CurrentMode == DIFFERENCE)
    DescribeSpotBoard(application.world(), point, lines);
  // Inserted last but placed first, since both counts are known only now. The refusal and sign
  // lines are appended after it, and "end" closes the block.
  lines.insert(lines.begin(), "Trace: screen " + std::string(ViewName(view->View())) + ", " + std::to_string(buttons) +
                                  " buttons, " + std::to_string(left) + " pieces left");
  DescribeRefusals(*view->gameObject(), point, lines);
  DescribeSigns(*view, lines);
  lines.push_back("Trace: end");
  return lines;
}

// [SECTION] The scene builder

std::vector<std::string> ScreenTrace::DescribeBuilder() const {
  engine::Scene* scene = application.world().GetScene(SceneBuilderUI::kSceneName);
  auto* editor = scene ? scene->Root().GetComponentInChildren<SceneBuilderUI>() : nullptr;
  // The empty result is what sends Describe on to the current view, so a loaded builder must never
  // give one; its heading and end line see to that.
  if (!editor) return {};
  const float height = static_cast<float>(application.ScreenSize().y);
  auto number = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  auto point = [&](glm::vec2 p) { return number(p.x) + " " + number(height - p.y); };
  // Takes the lower left and upper right corners with y up and writes left, top, right, bottom. On
  // a screen 720 high, (100, 200) and (500, 600) become "100 120 500 520".
  auto box = [&](glm::vec3 low, glm::vec3 high) {
    return point(glm::vec2(low.x, high.y)) + " " + point(glm::vec2(high.x, low.y));
  };
  auto centre = [](const engine::GameObject& o) {
    const auto c = o.Rect().WorldCorners();
    return glm::vec2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
  };

  std::vector<std::string> lines;
  for (engine::Button* button : scene->Root().GetComponentsInChildren<engine::Button>())
    if (button->IsActiveAndEnabled() && button->IsInteractable())
      lines.push_back("Trace: button " + button->gameObject()->Name() + " " + point(centre(*button->gameObject())));
  // Must come before the stickers are added, as the size of `lines` is the button count.
  lines.insert(lines.begin(), "Trace: screen BUILDER, " + std::to_string(lines.size()) + " buttons, 0 pieces left");
  for (SceneBuilderItem* sticker : editor->AllSceneItems)
    if (sticker && !sticker->gameObject()->IsBeingDestroyed())
      lines.push_back("Trace: sticker " + point(centre(*sticker->gameObject())));
  DescribeRefusals(scene->Root(), point, lines);
  if (editor->_bottomLeftSceneBGRef && editor->_topRightSceneBGRef)
    lines.push_back("Trace: background " + box(editor->_bottomLeftSceneBGRef->Rect().WorldPosition(),
                                               editor->_topRightSceneBGRef->Rect().WorldPosition()));
  if (const SceneBuilderCamera* camera = editor->_camera;
      camera && camera->IsActiveAndEnabled() && camera->_captureImageLeftBottom && camera->_captureImageRightTop)
    lines.push_back("Trace: frame " + box(camera->_captureImageLeftBottom->WorldPosition(),
                                          camera->_captureImageRightTop->WorldPosition()));
  lines.push_back("Trace: end");
  return lines;
}

void ScreenTrace::Frame() {
  std::vector<std::string> now = Describe();
  // Any difference, even one pixel in one point, starts the wait again, so a moving piece or a
  // sliding pop-up holds the block back. A block first seen in frame 10 is written in frame 16,
  // after six equal frames.
  if (now != pending) {
    pending = std::move(now);
    stillFrames = 0;
    return;
  }
  // The second test keeps a still screen from being written over and over. It also means that a
  // change which returns to the block last written, such as a brief pop-up, adds nothing to the
  // log.
  if (++stillFrames < kStillFrames || pending == written) return;
  written = pending;
  for (const std::string& line : written) engine::Log::Message(line);
}

}  // namespace app
