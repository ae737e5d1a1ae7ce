/*
 * Loads fonts, renders text into a cached texture and places it in the rectangle. Populate and
 * PreferredSize both go through Refresh, which renders only when an input differs from the stored
 * one, and then convert pixels back to local units with the scale of that render.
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

// Weak pointers let a font close when its last user drops it; Load then opens it anew.
std::map<std::string, std::weak_ptr<Font>>& LoadedFonts() {
  static std::map<std::string, std::weak_ptr<Font>> fonts;
  return fonts;
}

// Both helpers rely on TextAnchor listing rows of three: MiddleRight is 5, so 5 % 3 = 2 (right)
// and 5 / 3 = 1 (middle).
int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

}  // namespace

std::string NormalizeNfc(const std::string& utf8) {
  utf8proc_uint8_t* out = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(utf8.c_str()));
  if (!out) return utf8;
  std::string result(reinterpret_cast<char*>(out));
  // utf8proc allocates the result with malloc, so it is released with free.
  std::free(out);
  return result;
}

Font::Font(std::string path) : path_(std::move(path)) {}

Font::~Font() {
  // Faces must be closed before the library reference taken in Face is given back.
  for (auto& [size, face] : faces_) TTF_CloseFont(face);
  if (!faces_.empty()) TTF_Quit();
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  auto& fonts = LoadedFonts();
  if (auto it = fonts.find(path); it != fonts.end())
    if (auto font = it->second.lock()) return font;
  // Only tests that the file opens; a failure is not cached, so a later call tries again.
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
    // Gives back the reference just taken, because the destructor calls TTF_Quit only when a face
    // is open.
    if (first) TTF_Quit();
    return nullptr;
  }
  faces_.push_back({pixelSize, face});
  return face;
}

void Text::Refresh(float rectWidth, float pixelScale) {
  // Stored before the early return, so PreferredSize knows the scale even if the text was empty
  // when last drawn.
  lastScale_ = pixelScale;
  if (text.empty() || !font) {
    rendered_.reset();
    renderedText_.clear();
    return;
  }
  int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
  // At least 1 when wrapping, since SDL_ttf takes 0 to mean breaking at newlines only.
  int wrapPixels = wrap ? std::max(1, static_cast<int>(std::floor(rectWidth * pixelScale))) : 0;
  if (rendered_ && renderedText_ == text && renderedFont_ == font.get() &&
      renderedPixelSize_ == pixelSize && renderedWrap_ == wrapPixels &&
      renderedAlignment_ == alignment)
    return;
  renderedText_ = text;
  renderedFont_ = font.get();
  renderedPixelSize_ = pixelSize;
  renderedWrap_ = wrapPixels;
  renderedAlignment_ = alignment;
  renderedScale_ = pixelScale;
  // If a step below fails, rendered_ stays empty and the next call tries again.
  rendered_.reset();
  ++renderCount_;

  TTF_Font* face = font->Face(pixelSize);
  if (!face) return;
  static const int aligns[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                TTF_WRAPPED_ALIGN_RIGHT};
  // The face is shared by texts of the same font and size, so the alignment is set before each
  // render.
  TTF_SetFontWrappedAlign(face, aligns[HorizontalPart(alignment)]);
  std::string nfc = NormalizeNfc(text);
  // Rendered in white so that the quad's colour can tint it.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face, nfc.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapPixels));
  if (!surface) {
    Log::Error(std::string("Text render failed: ") + TTF_GetError());
    return;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return;
  rendered_ = Texture::Create(rgba->w, rgba->h);
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  // SDL stores the top row first and the texture the bottom row first: of 30 rows, row 0 goes to
  // row 29. Rows are copied singly because pitch may exceed rowBytes.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(rendered_->Data() + (rgba->h - 1 - y) * rowBytes,
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
  SDL_FreeSurface(rgba);
}

glm::vec2 Text::PreferredSize() {
  // Uses the last drawn scale, so measuring and drawing can share one render.
  Refresh(wrap ? gameObject()->Rect().Size().x : 0.0f, lastScale_);
  if (!rendered_) return {0, 0};
  return glm::vec2(rendered_->Width(), rendered_->Height()) / renderedScale_;
}

void Text::Populate(const Rect& rect, float pixelScale, std::vector<UiQuad>& out) {
  Refresh(rect.size.x, pixelScale);
  if (!rendered_) return;
  glm::vec2 size = glm::vec2(rendered_->Width(), rendered_->Height()) / renderedScale_;
  glm::vec2 min;
  switch (HorizontalPart(alignment)) {
    case 0: min.x = rect.min.x; break;
    case 1: min.x = rect.min.x + (rect.size.x - size.x) * 0.5f; break;
    default: min.x = rect.Max().x - size.x; break;
  }
  switch (VerticalPart(alignment)) {
    // y grows upwards, so upper alignment measures down from the top edge.
    case 0: min.y = rect.Max().y - size.y; break;
    case 1: min.y = rect.min.y + (rect.size.y - size.y) * 0.5f; break;
    default: min.y = rect.min.y; break;
  }
  // Whole pixels keep the glyphs sharp.
  min = glm::round(min * pixelScale) / pixelScale;
  AddRectQuad(Rect{min, size}, rendered_.get(), {0, 0, 1, 1}, color, out);
}

}  // namespace engine
