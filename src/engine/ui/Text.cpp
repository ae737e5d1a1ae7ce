/*
 * Renders text through SDL_ttf into a texture that is kept until something it depends on changes.
 * Populate calls Refresh, which compares the current settings with those of the last render and
 * calls Render when they differ; Place then aligns the result in the rectangle. PreferredSize and
 * DrawnRect take the same path with the scale of the last Refresh. Fonts are shared by path and
 * keep one open face per pixel size, so Render must set or restore the face state it relies on.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <utf8proc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include <glm/common.hpp>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Weak entries let a font close its faces once its last user is gone, while later loads of a font
// still in use share it.
std::map<std::string, std::weak_ptr<Font>>& LoadedFonts() {
  static std::map<std::string, std::weak_ptr<Font>> fonts;
  return fonts;
}

// Used in the comparison in Refresh, so that fading an outlined text does not render it again;
// Populate applies the alpha.
Color Opaque(const Color& c) { return {c.r, c.g, c.b, 1.0f}; }
int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

}  // namespace

std::string NormalizeNfc(const std::string& utf8) {
  utf8proc_uint8_t* out = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(utf8.c_str()));
  // Text that cannot be normalized, such as invalid UTF-8, is passed on unchanged.
  if (!out) return utf8;
  std::string result(reinterpret_cast<char*>(out));
  // The library allocates the result with malloc, so it is released with free.
  std::free(out);
  return result;
}

Font::Font(std::string path) : path_(std::move(path)) {}

Font::~Font() {
  for (auto& [size, face] : faces_) TTF_CloseFont(face);
  // The faces must be closed before the library reference is given up.
  if (!faces_.empty()) TTF_Quit();
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  auto& fonts = LoadedFonts();
  if (auto it = fonts.find(path); it != fonts.end())
    if (auto font = it->second.lock()) return font;
  // Only checks that the file opens; faces are opened later, on demand. A failure is not
  // remembered, so the next call tries again.
  SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
  if (!probe) {
    Log::Error("Font not found: " + path);
    return nullptr;
  }
  SDL_RWclose(probe);
  auto font = std::make_shared<Font>(path);
  fonts[path] = font;
  return font;
}

// The face stays owned by the font and is valid only while the font lives.
TTF_Font* Font::Face(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1000);
  for (auto& [size, face] : faces_)
    if (size == pixelSize) return face;
  // The font holds one reference to the library while it has open faces.
  const bool first = faces_.empty();
  if (first && TTF_Init() != 0) return nullptr;
  TTF_Font* face = TTF_OpenFont(path_.c_str(), pixelSize);
  if (!face) {
    Log::Error("Font not readable: " + path_ + " (" + TTF_GetError() + ")");
    if (first) TTF_Quit();
    return nullptr;
  }
  faces_.push_back({pixelSize, face});
  return face;
}

namespace {

// An SDL surface as RGBA8 rows, top row first.
SDL_Surface* ToRgba(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // The source is freed even when the conversion fails, so the caller owns just the result, which
  // may be null.
  SDL_FreeSurface(surface);
  return rgba;
}

SDL_Surface* RenderLines(TTF_Font* face, const std::string& text, int wrapPixels) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapPixels));
  if (!surface) Log::Error(std::string("Text render failed: ") + TTF_GetError());
  return ToRgba(surface);
}

}  // namespace

int Text::OutlinePixels(int pixelSize) const {
  if (outlineWidth <= 0.0f || fontSize <= 0) return 0;
  // The width is given at fontSize and grows with the render: width 2 at font size 40, rendered at
  // 60 pixels, gives 3. A thin outline still gets one pixel.
  return std::max(
      1, static_cast<int>(std::lround(outlineWidth * static_cast<float>(pixelSize) / static_cast<float>(fontSize))));
}

std::shared_ptr<Texture> Text::Render(int pixelSize, int wrapPixels) {
  TTF_Font* face = font->Face(pixelSize);
  if (!face) return nullptr;
  static const int aligns[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  // Other texts may share this face, so the alignment is set before each render.
  TTF_SetFontWrappedAlign(face, aligns[HorizontalPart(alignment)]);
  const std::string nfc = NormalizeNfc(text);
  const int outline = OutlinePixels(pixelSize);
  // The outline takes room on both sides: wrap 200 with outline 3 leaves 194. Without wrapping the
  // product is 0, which makes SDL_ttf break at newlines only.
  SDL_Surface* fill = RenderLines(face, nfc, std::max(1, wrapPixels - 2 * outline) * (wrapPixels > 0));
  if (!fill) return nullptr;
  SDL_Surface* ring = nullptr;
  if (outline > 0) {
    TTF_SetFontOutline(face, outline);
    ring = RenderLines(face, nfc, std::max(1, wrapPixels - 2 * outline) * (wrapPixels > 0));
    // The outline setting stays on the shared face; left on, it would thicken the next fill
    // rendered with it.
    TTF_SetFontOutline(face, 0);
  }
  SDL_Surface* base = ring ? ring : fill;
  auto texture = Texture::Create(base->w, base->h);
  const std::size_t rowBytes = static_cast<std::size_t>(base->w) * 4;
  // The surface starts with its top row and the texture with its bottom row, so rows are copied in
  // reverse. They go one by one because the pitch may exceed the row's bytes.
  for (int y = 0; y < base->h; ++y)
    std::memcpy(texture->Data() + (base->h - 1 - y) * rowBytes,
                static_cast<const std::uint8_t*>(base->pixels) + y * base->pitch, rowBytes);
  if (ring) {
    // The outline in its colour, the letters in theirs over it (the fill sits `outline` pixels
    // in from the outline's top-left corner).
    const Color32 fillColor = color.ToColor32(), ringColor = outlineColor.ToColor32();
    for (int y = 0; y < base->h; ++y) {
      std::uint8_t* row = texture->Data() + static_cast<std::size_t>(base->h - 1 - y) * rowBytes;
      const int fy = y - outline;
      const std::uint8_t* fillRow =
          fy >= 0 && fy < fill->h ? static_cast<const std::uint8_t*>(fill->pixels) + fy * fill->pitch : nullptr;
      for (int x = 0; x < base->w; ++x) {
        std::uint8_t* px = row + x * 4;
        const float ringA = px[3] / 255.0f * ringColor.a / 255.0f;
        const int fx = x - outline;
        const float fillA = fillRow && fx >= 0 && fx < fill->w ? fillRow[fx * 4 + 3] / 255.0f : 0.0f;
        // The fill covers the ring: fillA 0.5 over an opaque ring gives alpha 1 and an even mix of
        // both colours. The fill colour's own alpha is left out here, as Populate applies it.
        const float a = fillA + ringA * (1.0f - fillA);
        const auto mix = [&](std::uint8_t f, std::uint8_t r) {
          // Dividing by the total alpha gives a colour not premultiplied by it; fully transparent
          // pixels skip the division by zero.
          return static_cast<std::uint8_t>(a > 0.0f ? std::lround((f * fillA + r * ringA * (1.0f - fillA)) / a) : 0);
        };
        px[0] = mix(fillColor.r, ringColor.r);
        px[1] = mix(fillColor.g, ringColor.g);
        px[2] = mix(fillColor.b, ringColor.b);
        px[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
      }
    }
    SDL_FreeSurface(ring);
  }
  SDL_FreeSurface(fill);
  return texture;
}

// A failed render leaves rendered_ null, so the next call tries again.
void Text::Refresh(glm::vec2 rectSize, float pixelScale) {
  lastScale_ = pixelScale;
  if (text.empty() || !font) {
    rendered_.reset();
    renderedText_.clear();
    return;
  }
  int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
  int wrapPixels = wrap ? std::max(1, static_cast<int>(std::floor(rectSize.x * pixelScale))) : 0;
  const int fitWidth = std::max(1, static_cast<int>(std::floor(rectSize.x * pixelScale)));
  // Without bestFit this stays -1, so a change of height alone causes no new render.
  const int fitHeight = bestFit ? std::max(1, static_cast<int>(std::floor(rectSize.y * pixelScale))) : -1;
  // With bestFit the stored pixel size may be the shrunk one, so it is not compared. Colours count
  // only with an outline, since a plain render is white and gets its colour as a tint.
  if (rendered_ && renderedText_ == text && renderedFont_ == font.get() && renderedWrap_ == wrapPixels &&
      renderedAlignment_ == alignment && renderedFit_ == fitHeight && renderedScale_ == pixelScale &&
      (bestFit || renderedPixelSize_ == pixelSize) && renderedOutline_ == outlineWidth &&
      (outlineWidth <= 0.0f || (renderedColors_[0] == Opaque(color) && renderedColors_[1] == outlineColor)))
    return;
  renderedText_ = text;
  renderedFont_ = font.get();
  renderedWrap_ = wrapPixels;
  renderedAlignment_ = alignment;
  renderedFit_ = fitHeight;
  renderedScale_ = pixelScale;
  renderedOutline_ = outlineWidth;
  renderedColors_[0] = Opaque(color);
  renderedColors_[1] = outlineColor;
  // Counts refreshes, not the extra tries of the best-fit loop below.
  ++renderCount_;

  rendered_ = Render(pixelSize, wrapPixels);
  if (bestFit) {
    // Shrink in proportion to the overflow (by area for wrapped text, which reflows), then a
    // step at a time, until the render fits or the smallest size is reached.
    const int smallest = std::min(pixelSize, std::max(1, static_cast<int>(std::lround(minFontSize * pixelScale))));
    while (rendered_ && pixelSize > smallest && (rendered_->Width() > fitWidth || rendered_->Height() > fitHeight)) {
      const float ratio = std::min(static_cast<float>(fitWidth) / static_cast<float>(rendered_->Width()),
                                   static_cast<float>(fitHeight) / static_cast<float>(rendered_->Height()));
      // Wrapped text twice too tall at 40 pixels goes to 28 (40 × √0.5, rounded down), unwrapped
      // text to 20.
      const float shrink = wrap ? std::sqrt(std::min(ratio, 1.0f)) : std::min(ratio, 1.0f);
      // The upper bound pixelSize - 1 makes each pass smaller, so the loop ends.
      pixelSize =
          std::clamp(static_cast<int>(std::floor(static_cast<float>(pixelSize) * shrink)), smallest, pixelSize - 1);
      rendered_ = Render(pixelSize, wrapPixels);
    }
  }
  renderedPixelSize_ = pixelSize;
}

glm::vec2 Text::PreferredSize() {
  Refresh(gameObject()->Rect().Size(), lastScale_);
  if (!rendered_) return {0, 0};
  // Render pixels divided by the scale give local units.
  return glm::vec2(rendered_->Width(), rendered_->Height()) / renderedScale_;
}

// Needs a render, so callers check rendered_ first. Text larger than the rectangle overflows it:
// evenly when centred, otherwise away from the aligned edge.
Rect Text::Place(const Rect& rect) const {
  glm::vec2 size = glm::vec2(rendered_->Width(), rendered_->Height()) / renderedScale_;
  glm::vec2 min;
  switch (HorizontalPart(alignment)) {
    case 0: min.x = rect.min.x; break;
    case 1: min.x = rect.min.x + (rect.size.x - size.x) * 0.5f; break;
    default: min.x = rect.Max().x - size.x; break;
  }
  switch (VerticalPart(alignment)) {
    // y points up, so upper text hangs from the rectangle's maximum.
    case 0: min.y = rect.Max().y - size.y; break;
    case 1: min.y = rect.min.y + (rect.size.y - size.y) * 0.5f; break;
    default: min.y = rect.min.y; break;
  }
  return Rect{min, size};
}

Rect Text::DrawnRect() {
  Refresh(gameObject()->Rect().Size(), lastScale_);
  if (!rendered_) return Rect{};
  return Place(gameObject()->Rect().LocalRect());
}

void Text::Populate(const Rect& rect, float pixelScale, std::vector<UiQuad>& out) {
  Refresh(rect.size, pixelScale);
  if (!rendered_) return;
  Rect placed = Place(rect);
  // Whole pixels keep the glyphs sharp.
  placed.min = glm::round(placed.min * pixelScale) / pixelScale;
  // An outlined render holds its colours; the tint keeps only the fading.
  const Color tint = outlineWidth > 0.0f ? Color{1.0f, 1.0f, 1.0f, color.a} : color;
  AddRectQuad(placed, rendered_.get(), {0, 0, 1, 1}, tint, out);
}

}  // namespace engine
