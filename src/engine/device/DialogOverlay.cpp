/*
 * Shows the device services' dialogs one at a time over the game, each in a scene of its own. A
 * request becomes a closure in a queue; ShowNext takes the front one and sets showing, and the
 * closure builds its scene through Begin. A button press or the notice timer unloads that scene,
 * clears showing and moves on to the next entry. Those late closures may outlive the overlay, so
 * they hold the shared alive flag and test it before touching anything else.
 */
#include "engine/device/DialogOverlay.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Bright, friendly, readable at arm's length; buttons well above the 90-unit touch size.
const Color kBackdrop{0.05f, 0.08f, 0.2f, 0.55f};
const Color kPanel{1.0f, 0.98f, 0.92f, 1.0f};
const Color kInk{0.18f, 0.2f, 0.35f, 1.0f};
const Color kButton{0.25f, 0.6f, 0.95f, 1.0f};
const Color kQuietButton{0.62f, 0.66f, 0.78f, 1.0f};
const Color kButtonText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kPanelWidth = 1000.0f;
constexpr float kButtonHeight = 120.0f;
constexpr float kGap = 26.0f;
constexpr float kTitleHeight = 200.0f;

// Hides the notice after its time (delayed calls belong to a behaviour).
class NoticeTimer : public Behaviour {};

void Stretch(RectTransform& rect) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  rect.anchoredPosition = {0, 0};
}

Text* AddText(GameObject& parent, const std::string& name, const std::string& content,
              const std::shared_ptr<Font>& font, int size, Color color) {
  GameObject* object = parent.CreateChild(name);
  Stretch(object->Rect());
  auto* text = object->AddComponent<Text>();
  text->text = content;
  text->font = font;
  text->fontSize = size;
  text->color = color;
  return text;
}

}  // namespace

DialogOverlay::DialogOverlay(World& world, std::shared_ptr<Font> font)
    : world(world), font(std::move(font)), alive(std::make_shared<bool>(true)) {
  // The parameter hides the member and has already been moved from, hence this->font.
  if (!this->font) this->font = Font::Load(Files::AssetPath("fonts/Andika-Bold.ttf").string());
}

DialogOverlay::~DialogOverlay() {
  *alive = false;
  // The last dialog may be long closed, so its scene is looked up before unloading.
  if (!currentScene.empty() && world.GetScene(currentScene)) world.UnloadScene(currentScene);
}

// The hooks capture the overlay itself, not the alive flag, so it must live as long as the
// services may call them.
void DialogOverlay::Install(DesktopDeviceServices& services) {
  services.dialogs.askPermission = [this](const std::string& q, auto answer) { AskPermission(q, std::move(answer)); };
  services.dialogs.showSettings = [this](std::function<void()> reset) { ShowSettings(std::move(reset)); };
  services.dialogs.chooseFile = [this](std::vector<std::string> files, auto chosen) {
    ChooseFile(std::move(files), std::move(chosen));
  };
  services.dialogs.showNotice = [this](const std::string& text) { ShowNotice(text); };
}

// With no dialog up, the front of the queue is shown before this returns; otherwise the request
// waits its turn.
void DialogOverlay::Enqueue(std::function<void()> show) {
  queue.push_back(std::move(show));
  if (!showing) ShowNext();
}

void DialogOverlay::ShowNext() {
  if (queue.empty()) return;
  auto show = std::move(queue.front());
  queue.pop_front();
  // Set before the call, so a request made while the dialog is being built is queued and not drawn
  // on top.
  showing = true;
  show();
}

GameObject& DialogOverlay::Begin() {
  // An earlier dialog's scene may still be waiting for the end of its frame to go.
  currentScene = kSceneName;
  // While the old scene still exists the new one gets a numbered name, for example ending in "-3"
  // when serial was 2.
  if (world.GetScene(currentScene)) currentScene += "-" + std::to_string(++serial);
  Scene& scene = world.CreateScene(currentScene);
  auto* canvas = scene.Root().AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->matchWidthOrHeight = 0.5f;
  GameObject* backdrop = scene.Root().CreateChild("Backdrop");
  Stretch(backdrop->Rect());
  backdrop->AddComponent<Image>()->color = kBackdrop;  // takes the presses meant for the game
  return *backdrop;
}

void DialogOverlay::ShowPanel(const std::string& title, std::vector<Choice> choices) {
  GameObject& backdrop = Begin();
  std::string sceneName = backdrop.GetScene()->Name();
  // Three choices give 200 + 3 * 146 + 26 = 664 units: the title, each button with its gap, and a
  // margin below.
  const float height = kTitleHeight + choices.size() * (kButtonHeight + kGap) + kGap;
  GameObject* panel = backdrop.CreateChild("Panel");
  panel->Rect().sizeDelta = {kPanelWidth, height};
  panel->AddComponent<Image>()->color = kPanel;

  GameObject* titleBox = panel->CreateChild("Title");
  RectTransform& tr = titleBox->Rect();
  tr.anchorMin = {0, 1};
  tr.anchorMax = {1, 1};
  tr.pivot = {0.5f, 1};
  // The width is relative to the stretched anchors: 1000 less 52 leaves 948 units for the title.
  tr.sizeDelta = {-2 * kGap, kTitleHeight};
  tr.anchoredPosition = {0, 0};
  AddText(*titleBox, "Text", title, font, 48, kInk);

  // Buttons hang from the panel's top edge, so y goes down: -200, -346, -492 for three choices.
  float y = -kTitleHeight;
  for (size_t i = 0; i < choices.size(); ++i) {
    GameObject* object = panel->CreateChild("Button" + std::to_string(i));
    RectTransform& r = object->Rect();
    r.anchorMin = {0.5f, 1};
    r.anchorMax = {0.5f, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {kPanelWidth - 4 * kGap, kButtonHeight};
    r.anchoredPosition = {0, y};
    y -= kButtonHeight + kGap;
    object->AddComponent<Image>()->color = i == 0 ? kButton : kQuietButton;
    auto* button = object->AddComponent<Button>();
    AddText(*object, "Label", choices[i].label, font, 44, kButtonText);
    // Carries its own scene name, because currentScene already names another scene once a later
    // dialog is up.
    button->onClick.AddListener([this, guard = alive, sceneName, action = choices[i].action] {
      if (!*guard) return;
      world.UnloadScene(sceneName);
      // Cleared before the action, which may request another dialog: Enqueue then shows the front
      // of the queue at once and sets showing again, and the test below leaves the rest waiting.
      // The guard is read a second time because the action may destroy the overlay.
      showing = false;
      if (action) action();
      if (*guard && !showing) ShowNext();
    });
  }
}

void DialogOverlay::AskPermission(const std::string& question, DeviceServices::PermissionCallback answer) {
  // Shared because the buttons' actions are copied, and each of the three calls the same callback
  // with its own state.
  auto shared = std::make_shared<DeviceServices::PermissionCallback>(std::move(answer));
  Enqueue([this, question, shared] {
    auto reply = [shared](PermissionState state) {
      return [shared, state] {
        if (*shared) (*shared)(state);
      };
    };
    ShowPanel(question, {{"Allow", reply(PermissionState::Granted)},
                         {"Deny", reply(PermissionState::Denied)},
                         {"Deny and don't ask again", reply(PermissionState::DeniedForGood)}});
  });
}

void DialogOverlay::ShowSettings(std::function<void()> reset) {
  Enqueue([this, reset = std::move(reset)] {
    ShowPanel("Puzzle Box settings", {{"Forget permission answers", reset}, {"Close", nullptr}});
  });
}

void DialogOverlay::ChooseFile(std::vector<std::string> files, DeviceServices::PathCallback chosen) {
  auto list = std::make_shared<std::vector<std::string>>(std::move(files));
  auto done = std::make_shared<DeviceServices::PathCallback>(std::move(chosen));
  Enqueue([this, list, done] { ShowChooserPage(list, 0, done); });
}

void DialogOverlay::ShowChooserPage(std::shared_ptr<std::vector<std::string>> files, std::size_t first,
                                    std::shared_ptr<DeviceServices::PathCallback> chosen) {
  std::vector<Choice> choices;
  // The last page may be shorter, and an empty list gives no entries at all, leaving Cancel as the
  // one button.
  const std::size_t end = std::min(files->size(), first + kChooserPageSize);
  for (std::size_t i = first; i < end; ++i) {
    std::string path = (*files)[i];
    choices.push_back({std::filesystem::path(path).filename().string(), [chosen, path] {
                         if (*chosen) (*chosen)(path);
                       }});
  }
  if (end < files->size())
    choices.push_back({"More pictures", [this, files, end, chosen] {
                         // Put at the front, not through Enqueue, so the next page comes before
                         // dialogs already waiting. The button handler calls ShowNext right after
                         // this action and so opens it.
                         queue.push_front([this, files, end, chosen] { ShowChooserPage(files, end, chosen); });
                       }});
  choices.push_back({"Cancel", [chosen] {
                       if (*chosen) (*chosen)(std::nullopt);
                     }});
  ShowPanel(files->empty() ? "No pictures found in the Pictures folder" : "Choose a picture", std::move(choices));
}

void DialogOverlay::ShowNotice(const std::string& text, float seconds) {
  Enqueue([this, text, seconds] {
    GameObject& backdrop = Begin();
    backdrop.GetComponent<Image>()->color = Color{0, 0, 0, 0};
    backdrop.GetComponent<Image>()->raycastTarget = false;  // a notice never blocks play
    std::string sceneName = backdrop.GetScene()->Name();
    GameObject* panel = backdrop.CreateChild("Notice");
    RectTransform& r = panel->Rect();
    r.anchorMin = {0.5f, 0};
    r.anchorMax = {0.5f, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {600, 130};
    r.anchoredPosition = {0, 120};
    panel->AddComponent<Image>()->color = kInk;
    AddText(*panel, "Text", text, font, 48, kButtonText);
    // The timer sits on the notice's own panel, so the delayed call belongs to the scene it
    // closes.
    auto* timer = panel->AddComponent<NoticeTimer>();
    timer->Invoke(
        [this, guard = alive, sceneName] {
          if (!*guard) return;
          world.UnloadScene(sceneName);
          // No outside action runs in between, so the next dialog can follow without the second
          // test the buttons make.
          showing = false;
          ShowNext();
        },
        seconds);
  });
}

}  // namespace engine
