// Text: UTF-8 text rendered with SDL_ttf inside its rectangle.
//
// The text is brought to precomposed form (NFC) before rendering, since decomposed
// sequences (Vietnamese in particular) render as loose marks. It is rendered at the font
// size times the canvas scale, so it stays sharp on every screen; the render is cached and
// made again only when the text, font, size, wrapping width or alignment change (colour and
// alpha are a tint over the cached render).
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A font asset: a TrueType file, opened once per pixel size.
class Font {
 public:
  // The same path gives the same font while it is in use; null when the file does not open.
  static std::shared_ptr<Font> Load(const std::string& path);
  ~Font();
  const std::string& Path() const { return path_; }
  // The face at a pixel size (1 .. 1000), opened on first use; null when it cannot be.
  TTF_Font* Face(int pixelSize);

  explicit Font(std::string path);

 private:
  std::string path_;
  std::vector<std::pair<int, TTF_Font*>> faces_;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 40;  // reference units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  // wrap lines at the rectangle's width
  // Shrinks the font below fontSize, as far as minFontSize, until the text fits its rectangle
  // (long words and long translations stay inside their tag).
  bool bestFit = false;
  int minFontSize = 12;  // reference units
  // An outline round every letter, this wide (reference units; 0: none), in outlineColor.
  // An outlined text is drawn in its colour and the outline's: the colour's alpha still fades
  // both, and the outline counts in the text's size (fitting keeps it inside the rectangle).
  float outlineWidth = 0.0f;
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

  // Size of the rendered text in reference units (0 × 0 for empty text or no font).
  glm::vec2 PreferredSize();
  // Where the text is drawn in its object's local space (empty for no text).
  Rect DrawnRect();
  // The font size the text is drawn at, in reference units (below fontSize when fitted).
  float DrawnFontSize() const { return static_cast<float>(renderedPixelSize_) / renderedScale_; }
  // Times the cached render was made (tests check the cache with it).
  int RenderCount() const { return renderCount_; }

  void Populate(const Rect& rect, float pixelScale, std::vector<UiQuad>& out) override;

 private:
  void Refresh(glm::vec2 rectSize, float pixelScale);
  // The render at `pixelSize` (null when the font cannot render it).
  std::shared_ptr<Texture> Render(int pixelSize, int wrapPixels);
  int OutlinePixels(int pixelSize) const;
  Rect Place(const Rect& rect) const;

  std::shared_ptr<Texture> rendered_;
  std::string renderedText_;
  Font* renderedFont_ = nullptr;
  int renderedPixelSize_ = 0;
  int renderedWrap_ = -1;
  int renderedFit_ = -1;  // the rectangle's height in pixels when fitted
  float renderedOutline_ = 0.0f;
  Color renderedColors_[2];  // fill and outline, baked in when outlined
  TextAnchor renderedAlignment_ = TextAnchor::MiddleCenter;
  float renderedScale_ = 1.0f;
  float lastScale_ = 1.0f;
  int renderCount_ = 0;
};

// Precomposed (NFC) form of UTF-8 text; invalid UTF-8 comes back unchanged.
std::string NormalizeNfc(const std::string& utf8);

}  // namespace engine
