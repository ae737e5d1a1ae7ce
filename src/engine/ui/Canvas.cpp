/*
 * Keeps a list of the enabled canvases and derives drawing order and scale from it. OnEnable adds
 * a canvas and OnDisable takes it out; RootCanvases filters that list by world, sorts it and lays
 * each result out for the given screen. The list holds plain pointers, so a canvas must be
 * disabled before it is destroyed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::vector<Canvas*>& ShownCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
unsigned long long nextShownOrder = 1;

int SceneIndex(const World* world, const Canvas* canvas) {
  if (!world) return 0;
  std::vector<Scene*> scenes = world->Scenes();
  Scene* own = canvas->gameObject()->GetScene();
  auto it = std::find(scenes.begin(), scenes.end(), own);
  // A scene that is not in the world's list gets the list's size, so it sorts last.
  return static_cast<int>(it - scenes.begin());
}

}  // namespace

float Canvas::ScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
  float m = std::clamp(match, 0.0f, 1.0f);
  // Blending logarithms weighs doubling and halving equally. With reference 1920 × 1080, screen
  // 1920 × 2160 and match 0.5, the logs are 0 and ln 2, so the scale is √2, about 1.41.
  double logW = std::log(static_cast<double>(screen.x) / reference.x);
  double logH = std::log(static_cast<double>(screen.y) / reference.y);
  return static_cast<float>(std::exp((1.0 - m) * logW + m * logH));
}

void Canvas::ApplyScaler(glm::vec2 screenSize) {
  if (!(screenSize.x > 0 && screenSize.y > 0)) return;
  scaleFactor_ = scaleWithScreenSize ? ScaleFactor(screenSize, referenceResolution, matchWidthOrHeight) : 1.0f;
  gameObject()->Rect().SetAsCanvasRoot(screenSize, scaleFactor_);
}

bool Canvas::IsRootCanvas() const {
  GameObject* parent = gameObject()->Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

void Canvas::OnEnable() {
  // A canvas shown again takes a new number and so moves behind its equals in the order, which
  // draws it over them.
  shownOrder_ = nextShownOrder++;
  ShownCanvases().push_back(this);
  if (Application* app = Application::Instance(); app && app->IsReady()) ApplyScaler(app->ScreenSize());
}

void Canvas::OnDisable() { std::erase(ShownCanvases(), this); }

std::vector<Canvas*> Canvas::RootCanvases(const World* world, glm::vec2 screenSize) {
  struct Entry {
    Canvas* canvas;
    int scene;
  };
  std::vector<Entry> entries;
  for (Canvas* c : ShownCanvases()) {
    if (c->gameObject()->GetWorld() != world || !c->IsRootCanvas()) continue;
    entries.push_back({c, SceneIndex(world, c)});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    if (a.scene != b.scene) return a.scene < b.scene;
    return a.canvas->shownOrder_ < b.canvas->shownOrder_;
  });
  std::vector<Canvas*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) {
    if (screenSize.x > 0 && screenSize.y > 0) e.canvas->ApplyScaler(screenSize);
    out.push_back(e.canvas);
  }
  return out;
}

}  // namespace engine
