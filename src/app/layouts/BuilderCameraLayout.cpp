#include "app/layouts/BuilderCameraLayout.h"

#include "app/layouts/Palette.h"

#include <glm/common.hpp>

#include "builder/CameraMover.h"
#include "builder/PlayCapturedPanel.h"
#include "builder/SceneBuilderCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using engine::GameObject;

// Runs the camera's flash: it stays shown while the camera is hidden (the editor's save flashes too).
class CameraFlashHost : public engine::Behaviour {};

const glm::vec2 kFrameSize{650.0f, 600.0f};  // one screen pixel per stored pixel at 1920 × 1080
constexpr float kSideWidth = 340.0f;
constexpr float kDimReach = 4000.0f;  // the dim around the frame reaches past any screen
const engine::Color kDim{0.05f, 0.05f, 0.15f, 0.45f};

// A child of `parent` with both anchors at `anchor` and the pivot at `pivot`.
GameObject* Pin(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size) {
  GameObject* o = parent.CreateChild(name);
  o->Rect().anchorMin = o->Rect().anchorMax = anchor;
  o->Rect().pivot = pivot;
  o->Rect().sizeDelta = size;
  return o;
}

engine::Image* Plain(GameObject& o, engine::Color color, bool catchesPointer) {
  auto* image = o.AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = catchesPointer;
  return image;
}

// Keeps the frame's area on the parent's rectangle less the margins and, with a picture given,
// on the part of it that the picture covers; the frame stays inside the area.
class FrameAreaFit : public engine::Behaviour {
 public:
  CameraAreaMargins margins;
  const engine::RectTransform* within = nullptr;
  engine::RectTransform* frame = nullptr;

  void Fit() {
    GameObject* parent = gameObject()->Parent();
    if (!parent) return;
    const engine::Rect room = parent->Rect().LocalRect();
    glm::vec2 low = room.min + glm::vec2(margins.left, margins.bottom);
    glm::vec2 high = room.Max() - glm::vec2(margins.right, margins.top);
    if (within) {
      const auto corners = within->WorldCorners();  // world positions are screen pixels
      glm::vec2 a, b;
      if (parent->Rect().ScreenPointToLocalPoint(glm::vec2(corners[0]), a) &&
          parent->Rect().ScreenPointToLocalPoint(glm::vec2(corners[2]), b)) {
        low = glm::max(low, glm::min(a, b));
        high = glm::min(high, glm::max(a, b));
      }
    }
    high = glm::max(high, low);
    engine::RectTransform& rect = gameObject()->Rect();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = (low + high) / 2.0f - room.Center();
    rect.sizeDelta = high - low;
    if (frame)
      frame->anchoredPosition = CameraMover::ClampInside(frame->anchoredPosition, frame->Size(), rect.sizeDelta);
  }

 protected:
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
};

// The area the frame moves in, pivot at its centre (the mover's frame of reference).
GameObject* Area(GameObject& parent, const CameraAreaMargins& margins, const engine::RectTransform* within) {
  GameObject* area = UiKit::Stretch(parent, "FrameArea");
  auto* fit = area->AddComponent<FrameAreaFit>();
  fit->margins = margins;
  fit->within = within;
  return area;
}

// The frame's look: the scene dimmed outside it, the viewfinder's border and corner brackets.
void FrameLook(GameObject& frame, UiKit& kit) {
  const struct {
    const char* name;
    glm::vec2 anchor, pivot, size;
  } dims[] = {
      {"DimLeft", {0, 0.5f}, {1, 0.5f}, {kDimReach, kFrameSize.y + 2 * kDimReach}},
      {"DimRight", {1, 0.5f}, {0, 0.5f}, {kDimReach, kFrameSize.y + 2 * kDimReach}},
      {"DimBelow", {0.5f, 0}, {0.5f, 1}, {kFrameSize.x, kDimReach}},
      {"DimAbove", {0.5f, 1}, {0.5f, 0}, {kFrameSize.x, kDimReach}},
  };
  for (const auto& d : dims) Plain(*Pin(frame, d.name, d.anchor, d.pivot, d.size), kDim, false);
  engine::Image* brackets = kit.Picture(frame, "Brackets", "camera_frame", {0.0f, 0.0f}, kFrameSize);
  brackets->preserveAspect = false;
  brackets->raycastTarget = false;
}

PlayCapturedPanel* ConfirmPanel(GameObject& root, UiKit& kit) {
  GameObject* panelObject = UiKit::Stretch(root, "ConfirmPlayPanel");
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<PlayCapturedPanel>();
  kit.Dim(*panelObject);
  const glm::vec2 cardSize{1320.0f, 720.0f};
  GameObject* card = kit.SlicedPanel(*panelObject, "Card", "panel", 80, {0.0f, 0.0f}, cardSize);
  const glm::vec2 pictureAt{-280.0f, 0.0f};
  const glm::vec2 pictureSize{585.0f, 540.0f};  // the stored picture's 650 : 600
  kit.Picture(*card, "Frame", "level_frame", pictureAt, pictureSize + glm::vec2(50.0f))->preserveAspect = false;
  panel->_displayImage = UiKit::Place(*card, "Picture", pictureAt, pictureSize)->AddComponent<engine::Image>();
  panel->_playText = kit.Label(*card, "Question", {370.0f, 170.0f}, {480.0f, 160.0f}, 90, kInk);
  panel->_yesButton = kit.SpriteButton(*card, "Yes", "btn_check", {270.0f, -120.0f}, {240.0f, 240.0f});
  panel->_noButton = kit.SpriteButton(*card, "No", "btn_close", {500.0f, -120.0f}, {180.0f, 180.0f});
  return panel;
}

}  // namespace

SceneBuilderCamera* BuildSceneBuilderCamera(engine::GameObject& parent, UiKit& kit, const engine::RectTransform* within,
                                            const CameraAreaMargins& margins) {
  GameObject* root = UiKit::Stretch(parent, "SceneBuilderCamera");
  root->SetActive(false);
  auto* camera = root->AddComponent<SceneBuilderCamera>();

  camera->_raycastBlocker = UiKit::Stretch(*root, "RaycastBlocker");
  Plain(*camera->_raycastBlocker, engine::Color::Clear(), true);

  // The frame with its look, the preview inside it and the bottom buttons across its lower edge.
  camera->_cameraUIParent = UiKit::Stretch(*root, "CameraUI");
  GameObject* area = Area(*camera->_cameraUIParent, margins, within);
  GameObject* frame = UiKit::Place(*area, "Frame", {0.0f, 0.0f}, kFrameSize);
  area->GetComponent<FrameAreaFit>()->frame = &frame->Rect();
  Plain(*frame, engine::Color::Clear(), true);  // the whole frame takes the drag
  auto* mover = frame->AddComponent<CameraMover>();
  mover->_frame = &frame->Rect();
  mover->_area = &area->Rect();
  FrameLook(*frame, kit);
  camera->_captureImage = UiKit::Stretch(*frame, "CapturedPicture")->AddComponent<engine::Image>();
  camera->_captureImage->raycastTarget = false;
  camera->_captureImage->gameObject()->SetActive(false);
  camera->_captureImageLeftBottom = &Pin(*frame, "LeftBottom", {0, 0}, {0.5f, 0.5f}, {0, 0})->Rect();
  camera->_captureImageRightTop = &Pin(*frame, "RightTop", {1, 1}, {0.5f, 0.5f}, {0, 0})->Rect();
  const float bottomY = -kFrameSize.y / 2.0f;
  camera->_retakeBottomButton =
      kit.SpriteButton(*frame, "RetakeBottom", "btn_replay", {-130.0f, bottomY}, {180.0f, 180.0f});
  camera->_playJigsawBottomButtton =
      kit.SpriteButton(*frame, "PlayBottom", "btn_play", {130.0f, bottomY}, {200.0f, 200.0f});

  // The side column: close at the top, the big capture button, retake and play beneath it.
  camera->_sideUI = Pin(*root, "SideUI", {1, 0.5f}, {1, 0.5f}, {kSideWidth, 820.0f});
  GameObject& side = *camera->_sideUI;
  camera->_closeButton = kit.SpriteButton(side, "Close", "btn_close", {60.0f, 330.0f}, {150.0f, 150.0f});
  camera->_captureButton = kit.SpriteButton(side, "Capture", "btn_capture", {0.0f, 50.0f}, {240.0f, 240.0f});
  camera->_captureButtonImage = camera->_captureButton->gameObject()->GetComponent<engine::Image>();
  camera->_enabledCaptureImaage = kit.Sprite("btn_capture");
  camera->_disabledCaptureImage = kit.Sprite("btn_capture_disabled");
  camera->_retakeRightButton = kit.SpriteButton(side, "RetakeSide", "btn_replay", {-80.0f, -220.0f}, {150.0f, 150.0f});
  camera->_playJigsawRightButton = kit.SpriteButton(side, "PlaySide", "btn_play", {80.0f, -220.0f}, {150.0f, 150.0f});

  camera->_confirmPlayPanel = ConfirmPanel(*root, kit);

  GameObject* flashHost = UiKit::Stretch(parent, "CameraFlash");
  camera->_flashHost = flashHost->AddComponent<CameraFlashHost>();
  camera->_flash = UiKit::Stretch(*flashHost, "Flash");
  Plain(*camera->_flash, {1.0f, 1.0f, 1.0f, 0.92f}, false);
  camera->_flash->SetActive(false);
  return camera;
}

}  // namespace app
