// Puzzle Box: start-up on the desktop.
//
// Until the game's own start-up is wired in, this shows a small sample interface: a title,
// greetings in English, Russian and Vietnamese, and three buttons that bounce when tapped.
// Options: --headless (no window), --frames N (stop after N frames), --screenshot FILE (save
// the last frame as PNG), --size WxH (screen size), --tap X,Y (a finger taps that screen point,
// origin bottom-left, on the first frames: shows the tap animation headless).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/input/PointerInput.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// A rounded rectangle, white with soft edges, to be tinted.
std::shared_ptr<Texture> RoundedRect(int w, int h, float radius) {
  auto t = Texture::Create(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float cx = std::clamp(x + 0.5f, radius, w - radius), cy = std::clamp(y + 0.5f, radius, h - radius);
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      t->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
    }
  }
  return t;
}

// Squeezes a button for a moment when it is pressed.
void PlayTap(GameObject* button) {
  Tweens::Kill(button);
  button->Rect().localScale = {1, 1, 1};
  SequencePtr tap = Tweens::MakeSequence();
  tap->Append(Tweens::Scale(button, 0.88f, 0.09f));
  tap->Append(Tweens::Scale(button, 1.0f, 0.09f));
  tap->SetTarget(button);
}

GameObject* Place(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
  GameObject* o = parent.CreateChild(name);
  o->Rect().anchoredPosition = position;
  o->Rect().sizeDelta = size;
  return o;
}

Text* Label(GameObject& parent, const std::string& name, const std::string& text,
            const std::shared_ptr<Font>& font, int size, glm::vec2 position, glm::vec2 box) {
  auto* label = Place(parent, name, position, box)->AddComponent<Text>();
  label->text = text;
  label->font = font;
  label->fontSize = size;
  return label;
}

void BuildSample(Scene& scene) {
  GameObject& root = scene.Root();
  auto* canvas = root.AddComponent<Canvas>();
  canvas->matchWidthOrHeight = 0.5f;

  std::string fontPath = Files::AssetPath("fonts/Andika-Bold.ttf").string();
  if (!Files::Exists(fontPath)) fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::shared_ptr<Font> font = Font::Load(fontPath);

  Text* title = Label(root, "Title", "Puzzle Box", font, 150, {0, 330}, {1600, 220});
  title->color = {1.0f, 0.93f, 0.35f, 1.0f};
  auto* shadow = title->gameObject()->AddComponent<Shadow>();
  shadow->effectColor = {0.1f, 0.2f, 0.45f, 0.6f};
  shadow->effectDistance = {6, -6};
  Label(root, "Greeting", "Hello!  Привет!  Xin chào!", font, 64, {0, 170}, {1600, 100});

  struct ButtonSpec {
    const char* name;
    const char* label;
    Color color;
  };
  const ButtonSpec specs[] = {
      {"PlayEnglish", "Play", {1.0f, 0.55f, 0.2f, 1.0f}},
      {"PlayRussian", "Играть", {0.3f, 0.78f, 0.35f, 1.0f}},
      {"PlayVietnamese", "Chơi nào", {0.62f, 0.4f, 0.9f, 1.0f}},
  };
  auto shape = Sprite::Create(RoundedRect(440, 200, 70));
  auto* taps = Label(root, "Taps", "", font, 48, {0, -330}, {1200, 80});
  auto count = std::make_shared<int>(0);
  for (int i = 0; i < 3; ++i) {
    GameObject* b = Place(root, specs[i].name, {(i - 1) * 520.0f, -90}, {440, 200});
    auto* image = b->AddComponent<Image>();
    image->sprite = shape;
    image->color = specs[i].color;
    auto* drop = b->AddComponent<Shadow>();
    drop->effectColor = {0, 0, 0, 0.25f};
    drop->effectDistance = {8, -10};
    auto* button = b->AddComponent<Button>();
    button->onPress.AddListener([b] { PlayTap(b); });
    Text* label = Label(*b, "Label", specs[i].label, font, 72, {0, 0}, {420, 180});
    auto* outline = label->gameObject()->AddComponent<Outline>();
    outline->effectColor = {0, 0, 0, 0.35f};
    outline->effectDistance = {3, -3};
    button->onClick.AddListener([taps, count] {
      taps->text = std::to_string(++*count);
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::Message("Puzzle Box v" PB_VERSION);
  engine::Files::ApplyCommandLine(argc, argv);
  ApplicationOptions options;
  int frames = -1;
  std::string screenshot;
  bool tap = false;
  glm::vec2 tapPoint{0, 0};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") options.headless = true;
    else if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
    else if (arg == "--tap" && i + 1 < argc) tap = std::sscanf(argv[++i], "%f,%f", &tapPoint.x, &tapPoint.y) == 2;
    else if (arg == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
  }
  if (options.headless) options.vsync = false;

  Application app(options);
  if (!app.IsReady()) return 1;
  app.clearColor = {0.36f, 0.68f, 0.95f, 1.0f};
  BuildSample(app.world().CreateScene("Interface"));

  if (frames >= 0) {
    for (int i = 0; i < frames && !app.QuitRequested(); ++i) {
      if (tap && i == 1) app.input().PointerDown(0, tapPoint);
      if (tap && i == 3) app.input().PointerUp(0, tapPoint);
      app.Frame(1.0f / 60.0f);
    }
    app.NotifyClosing();
  } else {
    app.Run();
  }
  if (!screenshot.empty()) {
    app.Draw();
    auto shot = app.renderer().ReadScreen();
    if (!shot || !engine::ImageCodec::SavePng(*shot, screenshot)) return 1;
    engine::Log::Message("Screenshot saved: " + screenshot);
  }
  return 0;
}
