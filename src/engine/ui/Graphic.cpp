/*
 * Builds quads and the copies that effects put behind them. Shadow::Modify makes one offset copy
 * of each incoming quad and Outline::Modify four, both through AddCopies. Modify replaces the
 * list, so a second effect also copies what the first one added.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::AddRectQuad(const Rect& rect, Texture* texture, glm::vec4 uv, const Color& color,
                          std::vector<UiQuad>& out) {
  const glm::vec2 lo = rect.min, hi = rect.Max();
  out.push_back({texture, {glm::vec2{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}, uv, color});
}

bool Graphic::IsRaycastLocationValid(glm::vec2, const Rect&) const { return true; }

void Shadow::AddCopies(const std::vector<UiQuad>& source, glm::vec2 offset, std::vector<UiQuad>& out) const {
  for (const UiQuad& q : source) {
    UiQuad copy = q;
    for (glm::vec2& c : copy.corners) c += offset;
    // Graphic alpha 0.5 under an effect alpha of 0.5 gives 0.25.
    copy.color = {effectColor.r, effectColor.g, effectColor.b, effectColor.a * (useGraphicAlpha ? q.color.a : 1.0f)};
    out.push_back(copy);
  }
}

void Shadow::Modify(std::vector<UiQuad>& quads) const {
  // A separate list is needed because AddCopies reads the source while it appends.
  std::vector<UiQuad> result;
  result.reserve(quads.size() * 2);
  AddCopies(quads, effectDistance, result);
  result.insert(result.end(), quads.begin(), quads.end());
  quads.swap(result);
}

void Outline::Modify(std::vector<UiQuad>& quads) const {
  std::vector<UiQuad> result;
  result.reserve(quads.size() * 5);
  const glm::vec2 d = effectDistance;
  for (glm::vec2 offset : {glm::vec2{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}})
    AddCopies(quads, offset, result);
  result.insert(result.end(), quads.begin(), quads.end());
  quads.swap(result);
}

}  // namespace engine
