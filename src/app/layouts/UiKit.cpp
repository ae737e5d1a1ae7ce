/*
 * Supplies the building blocks of the interface: cached sprites and fonts, placed objects, labels,
 * buttons, stretchable panels and pop-up cards. Sprites are loaded at once or, between
 * DeferLoads(true) and DeferLoads(false), handed out with blank textures of the right size.
 * Turning deferral off starts a batch that a worker thread decodes, and PlaceLoaded copies the
 * results into those textures a portion per call until it returns true. The worker and the placing
 * side share the batch, guarded by its mutex and condition variable. Layout code can therefore use
 * a sprite before its pixels have arrived.
 */
#include "app/layouts/UiKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/layouts/Fitting.h"
#include "core/CustomAnimator.h"
#include "core/RefusalSign.h"
#include "core/SafeArea.h"
#include "core/TweenComponent.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FitBandHeight.h"
#include "engine/ui/FitInside.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

// Returns the cached sprite of that name, loading it on first use. A failure is cached as null
// too, so a missing picture is logged once and its file is not tried again.
std::shared_ptr<engine::Sprite> UiKit::Sprite(const std::string& name) {
  if (name.empty()) return nullptr;
  auto found = sprites.find(name);
  if (found != sprites.end()) return found->second;
  const std::filesystem::path path = engine::Files::AssetPath("sprites/" + name + ".png");
  std::shared_ptr<engine::Sprite> sprite;
  if (deferring) {
    std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadBytes(path);
    // Only the size is needed now: with it the texture has its final dimensions, so SlicedPanel
    // can cut it before the pixels are there.
    const engine::ImageInfo info = bytes ? engine::ImageCodec::ReadInfo(*bytes) : engine::ImageInfo{};
    if (info.format != engine::ImageInfo::Format::Unknown && info.width > 0 && info.height > 0) {
      auto texture = engine::Texture::Create(info.width, info.height);  // transparent until placed
      sprite = engine::Sprite::Create(texture);
      // The queue keeps the same texture the sprite uses. Filling it later updates every sprite
      // cut from it, with no need to replace pointers.
      queued.push_back({name, std::move(*bytes), texture, nullptr});
    }
  } else if (auto texture = engine::ImageCodec::LoadFile(path.string())) {
    sprite = engine::Sprite::Create(texture);
  }
  if (!sprite) engine::Log::Error("UiKit: no sprite " + name);
  sprites.emplace(name, sprite);
  return sprite;
}

// Stops a batch still in progress. The worker may be asleep waiting for room, so it is flagged
// under the lock, woken and waited for; a picture already being decoded is finished first.
UiKit::~UiKit() {
  if (!batch) return;
  {
    std::lock_guard lock(batch->mutex);
    batch->cancelled = true;
  }
  batch->changed.notify_all();
  if (worker.valid()) worker.wait();
}

// Pictures asked for while this is on gather in one queue, and switching it off starts them as a
// batch. Until then they are not part of any batch, so FinishLoads does not load them.
void UiKit::DeferLoads(bool on) {
  deferring = on;
  if (!on && !queued.empty()) StartWorker();
}

void UiKit::StartWorker() {
  // This blocks until the earlier batch is fully placed, as its pointer is replaced on the next
  // line.
  FinishLoads();  // one batch at a time
  batch = std::make_shared<Batch>();
  batch->items = std::move(queued);
  queued.clear();
  if (sameThread) return;  // PlaceLoaded decodes them
  // The worker holds its own reference to the batch and does not touch the kit, so the caches need
  // no lock.
  worker = std::async(std::launch::async, [batch = batch] {
    for (std::size_t i = 0; i < batch->items.size(); ++i) {
      {
        std::unique_lock lock(batch->mutex);
        // Holds decoding back while too many decoded bytes wait to be placed, which bounds memory.
        // The check comes before decoding, so the limit can be passed by one picture.
        batch->changed.wait(lock, [&] { return batch->aheadBytes < kAheadBytes || batch->cancelled; });
        if (batch->cancelled) return;
      }
      std::shared_ptr<engine::Texture> decoded = engine::ImageCodec::Decode(batch->items[i].bytes);
      std::lock_guard lock(batch->mutex);
      // A picture that fails to decode adds no bytes but still counts as ready, so the placing
      // side can report it by name and move on.
      if (decoded) batch->aheadBytes += decoded->SizeBytes();
      batch->items[i].decoded = std::move(decoded);
      batch->ready = i + 1;
      batch->changed.notify_all();
    }
  });
}

// Copies finished pictures into their textures and returns true once nothing is left. Call it
// repeatedly, for instance once per frame; it never waits for the worker while pictures are still
// missing.
bool UiKit::PlaceLoaded(std::size_t byteBudget) {
  if (!batch) return true;
  if (sameThread && batch->ready < batch->items.size()) {  // one decode per call
    Deferred& item = batch->items[batch->ready];
    item.decoded = engine::ImageCodec::Decode(item.bytes);
    if (item.decoded) batch->aheadBytes += item.decoded->SizeBytes();
    ++batch->ready;
  }
  std::size_t placed, ready;
  {
    // Items below `ready` are no longer touched by the worker, so this snapshot is enough to copy
    // them without holding the lock.
    std::lock_guard lock(batch->mutex);
    placed = batch->placed;
    ready = batch->ready;
  }
  std::size_t copied = 0, freed = 0;
  // At least one picture is placed if one is ready, whatever the budget, so loading always moves
  // on. With a budget of 4 MB and pictures of 3 MB, two are copied: after the first, 3 is still
  // below 4.
  for (; placed < ready && (copied == 0 || copied < byteBudget); ++placed) {
    Deferred& item = batch->items[placed];
    // The copy takes the target's byte count, so the decoded picture must have the size announced
    // by its header. Otherwise the texture stays transparent and the error is logged.
    if (item.decoded && item.decoded->Width() == item.target->Width() &&
        item.decoded->Height() == item.target->Height()) {
      std::memcpy(item.target->Data(), item.decoded->Data(), item.target->SizeBytes());
      item.target->Apply();
      copied += item.target->SizeBytes();
    } else {
      engine::Log::Error("UiKit: sprite " + item.name + " does not decode");
    }
    if (item.decoded) freed += item.decoded->SizeBytes();
    item = Deferred{};  // the file and the decoded copy are let go
  }
  {
    std::lock_guard lock(batch->mutex);
    batch->placed = placed;
    // Gives back the bytes just released; the notification below wakes a worker that was held back
    // by the limit.
    batch->aheadBytes -= freed;
  }
  batch->changed.notify_all();
  if (placed < batch->items.size()) return false;
  // The last item is marked ready shortly before the worker returns, so it is waited for before
  // the batch is dropped.
  if (worker.valid()) worker.wait();
  batch.reset();
  return true;
}

// Blocks until the current batch is placed; with no batch it returns at once.
void UiKit::FinishLoads() {
  while (batch && !PlaceLoaded(SIZE_MAX)) {
    if (sameThread) continue;  // each call decoded one more
    std::unique_lock lock(batch->mutex);
    // Sleeps until there is something new to place. The worker cannot be stuck on its limit here,
    // because everything it had decoded has just been placed and its bytes given back.
    batch->changed.wait(lock, [&] { return batch->ready > batch->placed; });
  }
}

// Draws a white rounded rectangle with soft edges, cached by its measures. The radius must not
// exceed half the width or height, or the clamps below would get crossed limits.
std::shared_ptr<engine::Sprite> UiKit::RoundedSprite(int w, int h, int radius) {
  const std::string key = "#rounded" + std::to_string(w) + "x" + std::to_string(h) + "r" + std::to_string(radius);
  auto found = sprites.find(key);
  if (found != sprites.end()) return found->second;
  auto texture = engine::Texture::Create(w, h);
  const float r = static_cast<float>(radius);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The nearest point of the inner rectangle that the corner circles are centred on. Along the
      // straight edges only one coordinate differs, so the same distance works for edges and
      // corners.
      const float cx = std::clamp(x + 0.5f, r, w - r), cy = std::clamp(y + 0.5f, r, h - r);
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Opacity falls from 1 to 0 over one pixel at the rim. With radius 10, pixel (2, 3) is 9.92
      // from the corner's centre, which gives 0.58 and an alpha of 147.
      const float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      texture->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))});
    }
  }
  texture->Apply();
  auto sprite = engine::Sprite::Create(texture);
  sprites.emplace(key, sprite);
  return sprite;
}

std::shared_ptr<engine::Font> UiKit::Font() {
  if (!font) font = engine::Font::Load(engine::Files::AssetPath("fonts/Andika-Bold.ttf").string());
  return font;
}

// Loads the listed fonts in their order, skipping entries that are not text or do not load. The
// result has at least two entries, filled up with the kit's own font.
std::vector<std::shared_ptr<engine::Font>> UiKit::LanguageFonts() {
  std::vector<std::shared_ptr<engine::Font>> fonts;
  // Parsing without exceptions turns a broken list into a value that is not an object, so it ends
  // in the fallback below instead of a throw.
  const nlohmann::json list = nlohmann::json::parse(
      engine::Files::ReadText(engine::Files::AssetPath("catalogues/fonts.json")).value_or(""), nullptr, false);
  if (list.is_object() && list.contains("fonts") && list["fonts"].is_array())
    for (const nlohmann::json& path : list["fonts"])
      if (path.is_string())
        if (auto font = engine::Font::Load(engine::Files::AssetPath(path.get<std::string>()).string()))
          fonts.push_back(font);
  if (fonts.empty()) engine::Log::Error("UiKit: no fonts in catalogues/fonts.json");
  while (fonts.size() < 2) fonts.push_back(Font());
  return fonts;
}

engine::GameObject* UiKit::Place(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                                 glm::vec2 size) {
  engine::GameObject* object = parent.CreateChild(name);
  object->Rect().anchoredPosition = position;
  object->Rect().sizeDelta = size;
  return object;
}

engine::GameObject* UiKit::PlaceAnchored(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                         glm::vec2 position, glm::vec2 size) {
  engine::GameObject* object = Place(parent, name, position, size);
  // Equal anchors make a single point, so `size` stays the full size and `position` counts from
  // that point of the parent.
  object->Rect().anchorMin = object->Rect().anchorMax = anchor;
  return object;
}

// Anchors in opposite corners with no extra size make the object follow its parent's rectangle
// whenever that changes.
engine::GameObject* UiKit::Stretch(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* object = parent.CreateChild(name);
  object->Rect().anchorMin = {0.0f, 0.0f};
  object->Rect().anchorMax = {1.0f, 1.0f};
  object->Rect().sizeDelta = {0.0f, 0.0f};
  return object;
}

// Keeps the sprite's proportions inside `size`; callers that want the area filled switch
// preserveAspect off. A missing sprite still gives a placed image.
engine::Image* UiKit::Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                              glm::vec2 position, glm::vec2 size) {
  auto* image = Place(parent, name, position, size)->AddComponent<engine::Image>();
  image->sprite = Sprite(sprite);
  image->preserveAspect = true;
  return image;
}

engine::Button* UiKit::SpriteButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                    glm::vec2 position, glm::vec2 size) {
  engine::Image* image = Picture(parent, name, sprite, position, size);
  image->preserveAspect = false;
  return image->gameObject()->AddComponent<engine::Button>();
}

engine::Button* UiKit::AnchoredButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                      glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  engine::Button* button = SpriteButton(parent, name, sprite, position, size);
  button->gameObject()->Rect().anchorMin = button->gameObject()->Rect().anchorMax = anchor;
  return button;
}

engine::Text* UiKit::Label(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                           int fontSize, engine::Color color) {
  auto* text = Place(parent, name, position, size)->AddComponent<engine::Text>();
  text->font = Font();
  text->fontSize = fontSize;
  text->color = color;
  text->bestFit = true;
  // Best fit may shrink a long text to a third of its size but not below 12: 56 can go down to 18,
  // while 30 stops at 12.
  text->minFontSize = std::max(12, fontSize / 3);
  return text;
}

engine::Button* UiKit::LabelledButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                      glm::vec2 position, glm::vec2 size, float inset, float labelHeight, int fontSize,
                                      engine::Text** label) {
  engine::Button* button = SpriteButton(parent, name, sprite, position, size);
  *label = TagLabel(*button->gameObject(), "Label", {0.0f, 4.0f}, {size.x - inset, labelHeight}, fontSize);
  return button;
}

engine::Text* UiKit::TagLabel(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                              int fontSize) {
  engine::Text* text = Label(parent, name, position, size, fontSize);
  TagStyle(text);
  return text;
}

// Overrides the colour that Label set, so it must come after it. Null is accepted and ignored.
void UiKit::TagStyle(engine::Text* text) {
  if (!text) return;
  text->color = {1.0f, 1.0f, 1.0f, 1.0f};
  text->bestFit = true;
  text->outlineWidth = kTagOutline;
  text->outlineColor = {0.27f, 0.09f, 0.30f, 1.0f};  // the deep plum of the painted titles
}

// Builds a panel from nine pieces of one texture. Without the sprite the panel is still returned
// at its place and size, only empty, so its children can be added as usual.
engine::GameObject* UiKit::SlicedPanel(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                       int border, glm::vec2 position, glm::vec2 size) {
  engine::GameObject* panel = Place(parent, name, position, size);
  std::shared_ptr<engine::Sprite> whole = Sprite(sprite);
  if (!whole) return panel;
  const std::shared_ptr<engine::Texture>& texture = whole->texture();
  const int w = texture->Width(), h = texture->Height();
  // The border is cut to half the texture so that the middle never gets a negative size, and below
  // to half the panel so that opposite corners do not overlap.
  const int b = std::min({border, w / 2, h / 2});
  const float bw = std::min<float>(b, size.x / 2), bh = std::min<float>(b, size.y / 2);
  // Columns and rows: texture pixels and reference units, from the left and from the bottom.
  // The corners keep their size and the edges and middle stretch with the panel, so a panel
  // resized later (a progress bar's fill) is drawn at its new size.
  const int px[3] = {0, b, w - b}, pw[3] = {b, w - 2 * b, b};
  const int py[3] = {0, b, h - b}, ph[3] = {b, h - 2 * b, b};
  const float anchorMin[3] = {0.0f, 0.0f, 1.0f}, anchorMax[3] = {0.0f, 1.0f, 1.0f};
  const float pivot[3] = {0.0f, 0.0f, 1.0f};
  // The middle pieces are anchored to both sides and made smaller by two borders. On a panel 1400
  // wide with a border of 80, the middle starts at 80 and is 1400 - 160 = 1240 wide.
  const float ux[3] = {0, bw, 0}, uw[3] = {bw, -2 * bw, bw};
  const float uy[3] = {0, bh, 0}, uh[3] = {bh, -2 * bh, bh};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      engine::GameObject* piece = panel->CreateChild("Slice");
      engine::RectTransform& rect = piece->Rect();
      rect.anchorMin = {anchorMin[col], anchorMin[row]};
      rect.anchorMax = {anchorMax[col], anchorMax[row]};
      rect.pivot = {pivot[col], pivot[row]};
      rect.anchoredPosition = {ux[col], uy[row]};
      rect.sizeDelta = {uw[col], uh[row]};
      auto* image = piece->AddComponent<engine::Image>();
      image->sprite = engine::Sprite::Create(texture, {px[col], py[row], pw[col], ph[row]});
      // Only the middle piece takes taps; the border pieces let them through.
      image->raycastTarget = row == 1 && col == 1;
    }
  }
  return panel;
}

// Call it before adding the card, so that the shade lies behind it.
engine::GameObject* UiKit::Dim(engine::GameObject& parent) {
  engine::GameObject* dim = Stretch(parent, "Dim");
  auto* image = dim->AddComponent<engine::Image>();
  image->color = {0.05f, 0.05f, 0.15f, 0.6f};
  return dim;
}

engine::GameObject* UiKit::PopupCard(engine::GameObject& root, glm::vec2 size, const std::string& panelSprite) {
  Dim(root);
  // On a canvas shorter than the card with its ribbon and cross (wide phones), the card shrinks
  // to the height; the holder takes the fitting, so the card's own scale is free for its entry.
  engine::GameObject* holder = Stretch(root, "CardFit");
  auto* fit = holder->AddComponent<engine::FitBandHeight>();
  // The overhang is counted above and below, which keeps the card centred while leaving room for
  // what sticks out at the top.
  fit->designHeight = size.y + 2.0f * kCardOverhang;
  engine::GameObject* card = SlicedPanel(*holder, "Card", panelSprite, 80, {0.0f, 0.0f}, size);
  PopIn(root, *card);
  return card;
}

// Adds an entry animation for `card` to the root's animator, creating that on the first call.
// Further calls append to the same list, so several parts of one screen can enter together.
CustomAnimator* UiKit::PopIn(engine::GameObject& root, engine::GameObject& card, bool slide) {
  auto* animator = root.GetComponent<CustomAnimator>();
  if (!animator) animator = root.AddComponent<CustomAnimator>();
  TweenComponent entry;
  entry.rectTransform = &card.Rect();
  if (slide) {
    entry.animationType = CustomAnimator::AnimationType::Position;
    entry.showingLocaion = CustomAnimator::AnimationLocation::Bottom;
    entry.easeType = engine::Ease::OutCubic;
    entry.animationTime = 0.4f;
  } else {
    entry.animationType = CustomAnimator::AnimationType::Scale;
    entry.fromScale = {0.6f, 0.6f};
    // OutBack runs slightly past full size before settling, which gives the pop.
    entry.easeType = engine::Ease::OutBack;
    entry.animationTime = 0.3f;
  }
  animator->allComponent.push_back(entry);
  return animator;
}

// Moves the root's children, except those named in `fullScreen`, under a new safe-area object.
// Call it once the screen is complete, as children added to the root later are not moved.
engine::GameObject* UiKit::KeepInSafeArea(engine::GameObject& root, const std::vector<std::string>& fullScreen) {
  // Collected before the area exists, so it is not put inside itself, and before any move, since
  // moving changes the list being walked.
  std::vector<engine::GameObject*> controls;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    if (std::find(fullScreen.begin(), fullScreen.end(), root.Child(i)->Name()) == fullScreen.end())
      controls.push_back(root.Child(i));
  engine::GameObject* area = Stretch(root, "SafeArea");
  area->AddComponent<SafeArea>();
  area->AddComponent<engine::FitInside>()->designWidth = kNarrowestLayout;
  // Just above the first control, so the drawing order stays as it was.
  if (!controls.empty()) area->SetSiblingIndex(controls.front()->SiblingIndex());
  for (engine::GameObject* control : controls) control->SetParent(area);
  return area;
}

engine::Button* UiKit::CloseCross(engine::GameObject& card, glm::vec2 cardSize, float inset, float side) {
  // Measured from the card's centre: on a card of 1200 by 860, an inset of 20 puts the cross's
  // centre at (580, 410).
  return SpriteButton(card, "Close", "btn_close", {cardSize.x / 2 - inset, cardSize.y / 2 - inset}, {side, side});
}

// Puts the sign on `target` and its picture inside it, so `position` counts from the target and
// the mark moves with it. The mark starts hidden and the sign gets the pointer to it.
RefusalSign* UiKit::RefusalMark(engine::GameObject& target, glm::vec2 position, float side) {
  auto* sign = target.AddComponent<RefusalSign>();
  engine::Image* mark = Picture(target, "RefusalMark", "no_entry", position, {side, side});
  mark->raycastTarget = false;  // the element under it still takes the next tap
  sign->_mark = mark->gameObject();
  sign->_mark->SetActive(false);
  return sign;
}

}  // namespace app
