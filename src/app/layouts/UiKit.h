#pragma once
// Building blocks of the screens' layouts: the interface sprites of data/sprites (loaded once
// per kit), the fonts, and small helpers that place images, buttons, labels and stretchable
// panels in reference units (1920 × 1080).
//
// Loading behind the first screen: while DeferLoads is on, a sprite not loaded yet is made at
// once at its picture's size (read from the file's header) and left transparent; its pixels
// are decoded on a worker thread and put in place on the main thread, by PlaceLoaded (at each
// frame) or FinishLoads (before a screen that uses them is shown).
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/Color.h"

namespace engine {
class Button;
class Font;
class GameObject;
class Image;
class Sprite;
class Text;
class Texture;
}  // namespace engine
class CustomAnimator;

class RefusalSign;

namespace app {

class UiKit {
 public:
  UiKit() = default;
  ~UiKit();  // stops the worker (what it has not decoded stays transparent)
  UiKit(const UiKit&) = delete;
  UiKit& operator=(const UiKit&) = delete;

  // On: new sprites are decoded later. Off: the sprites deferred so far start decoding on the
  // worker, and new ones decode at once again.
  void DeferLoads(bool on);
  // Puts decoded pixels in place, about `byteBudget` bytes of them (at least one sprite); true
  // when none are left waiting.
  bool PlaceLoaded(std::size_t byteBudget = 8u << 20);
  // Waits for the worker and puts every sprite in place.
  void FinishLoads();
  // Decodes the deferred sprites on the calling thread instead, one per PlaceLoaded call (the
  // web build, which has no threads, always does).
  void DecodeOnThisThread(bool on) { sameThread = on; }

  // The sprite data/sprites/NAME.png; null (logged) when it does not load.
  std::shared_ptr<engine::Sprite> Sprite(const std::string& name);
  // A white rounded rectangle of w × h pixels with corners of `radius`, to be tinted.
  std::shared_ptr<engine::Sprite> RoundedSprite(int w, int h, int radius);
  // The font of every interface text (Latin, Cyrillic and Vietnamese alike).
  std::shared_ptr<engine::Font> Font();
  // The fonts the localization manager hands out: entry 0 all languages, entry 1 Russian.
  std::vector<std::shared_ptr<engine::Font>> LanguageFonts();

  // An object centred on `position` (from the parent's centre) with the given size.
  static engine::GameObject* Place(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                                   glm::vec2 size);
  // An object whose both anchors sit at `anchor` of the parent (a corner, an edge's middle),
  // centred `position` from there, with the given size.
  static engine::GameObject* PlaceAnchored(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                           glm::vec2 position, glm::vec2 size);
  // An object stretched over its parent.
  static engine::GameObject* Stretch(engine::GameObject& parent, const std::string& name);

  engine::Image* Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                         glm::vec2 position, glm::vec2 size);
  // A button drawn with `sprite`; its label (if any) is a child text named "Label".
  engine::Button* SpriteButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                               glm::vec2 position, glm::vec2 size);
  // A sprite button whose both anchors sit at `anchor` of the parent (a corner, an edge's
  // middle), centred `position` from there.
  engine::Button* AnchoredButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  // A button drawn with `sprite` holding a tag label named "Label" (its text in `*label`): the
  // label is `inset` narrower than the button, `labelHeight` high, 4 units above its middle.
  engine::Button* LabelledButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                 glm::vec2 position, glm::vec2 size, float inset, float labelHeight, int fontSize,
                                 engine::Text** label);
  // A label: its text shrinks (to no less than a third of `fontSize`) until it fits `size`, so
  // a long translation stays inside its place in every language.
  engine::Text* Label(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                      int fontSize, engine::Color color = {1.0f, 1.0f, 1.0f, 1.0f});
  // The label of a tag (a ribbon, a button, a mode tile's band): white, bold, with the design's
  // dark outline, fitted so that the text and its outline stay inside `size`.
  engine::Text* TagLabel(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                         int fontSize);
  // Gives a label the tag look: white with the dark outline, fitted inside its rectangle.
  static void TagStyle(engine::Text* text);
  // How far the tag outline reaches beyond the letters, at the label's font size (reference units).
  static constexpr float kTagOutline = 4.0f;
  // The narrowest canvas the full screens are laid out for (4:3), in reference units: a safe
  // area narrower than this scales their controls down to fit.
  static constexpr float kNarrowestLayout = 1440.0f;
  // How far a card's ribbon or close cross reaches beyond its top (and, for balance, bottom).
  static constexpr float kCardOverhang = 100.0f;
  // A sprite drawn as nine pieces: the corners keep `border` pixels, the edges and the centre
  // stretch to `size`.
  engine::GameObject* SlicedPanel(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                  int border, glm::vec2 position, glm::vec2 size);
  // A see-through dark layer over the whole parent that also takes every touch beneath a pop-up.
  engine::GameObject* Dim(engine::GameObject& parent);
  // A pop-up's card: the screen dimmed behind it and the framed `panelSprite`, centred and `size`
  // large, shrunk to a canvas too short for it with its ribbon and cross, entering with PopIn.
  engine::GameObject* PopupCard(engine::GameObject& root, glm::vec2 size, const std::string& panelSprite = "panel");
  // The entry motion of a pop-up (a CustomAnimator on its root, the object the view manager
  // shows): each time it opens, `card` grows from small with a little overshoot, or, with
  // `slide`, rises from below the screen (for a card whose scale is fitted to the screen).
  static CustomAnimator* PopIn(engine::GameObject& root, engine::GameObject& card, bool slide = false);
  // Keeps a full screen's controls inside the screen's safe area: every child of `root` except
  // the full-screen layers named in `fullScreen` moves, in order, under a "SafeArea" object
  // that fits itself to the safe area (the layers still cover the whole screen).
  static engine::GameObject* KeepInSafeArea(engine::GameObject& root,
                                            const std::vector<std::string>& fullScreen = {"Background"});
  // The close cross at the card's top-right corner: `side` units square, its centre `inset`
  // units in from both edges.
  engine::Button* CloseCross(engine::GameObject& card, glm::vec2 cardSize, float inset = 70.0f, float side = 150.0f);
  // The refusal sign on `target` (the element that shakes): a no-entry mark `side` units square
  // at `position` from the target's centre, hidden until a refusal.
  RefusalSign* RefusalMark(engine::GameObject& target, glm::vec2 position = {0.0f, 0.0f}, float side = 130.0f);

 private:
  struct Deferred {
    std::string name;
    std::vector<std::uint8_t> bytes;           // the PNG file
    std::shared_ptr<engine::Texture> target;   // the sprite's texture, transparent until placed
    std::shared_ptr<engine::Texture> decoded;  // set by the worker
  };
  // The sprites handed to the worker; `decoded` of the first `ready` ones may be read. The
  // worker keeps at most about kAheadBytes decoded and not placed yet, so that the decoded
  // copies never add much to the memory the sprites take.
  static constexpr std::size_t kAheadBytes = 4u << 20;
  struct Batch {
    std::vector<Deferred> items;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t ready = 0;
    std::size_t placed = 0;      // set by the main thread
    std::size_t aheadBytes = 0;  // decoded, not placed
    bool cancelled = false;      // the kit goes away: the worker stops at once
  };
  void StartWorker();

  std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
  std::shared_ptr<engine::Font> font;
  bool deferring = false;
#if defined(__EMSCRIPTEN__)
  bool sameThread = true;
#else
  bool sameThread = false;
#endif
  std::vector<Deferred> queued;  // deferred, not yet handed to the worker
  std::shared_ptr<Batch> batch;
  std::future<void> worker;
};

}  // namespace app
