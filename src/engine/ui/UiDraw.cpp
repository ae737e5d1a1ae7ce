/*
 * Walks the shown canvas trees to turn graphics into screen quads and to find what lies under a
 * point. Both jobs go through WalkCanvas, so they work from the same rectangles and matrices.
 * Drawing carries local quads through effects, tint and group alpha to screen corners; hit testing
 * goes the other way and brings the screen point into each element's local space. Nothing is kept
 * between calls.
 */
#include "engine/ui/UiDraw.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/gfx/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace engine {

// Scale acts on a point first, then rotation, then the move. With scale 2, no rotation and
// localPosition (5, 0), the local point (10, 0) lands at (25, 0). Swapping the order would scale
// the position too.
glm::mat4 LocalMatrixOf(const RectTransform& layout, const ResolvedRect& resolved) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(resolved.localPosition, 0.0f));
  if (layout.localRotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) m *= glm::mat4_cast(layout.localRotation);
  return glm::scale(m, layout.localScale);
}

namespace {

// Takes p at z = 0 and drops the resulting z, so a tilted element is flattened without
// perspective.
glm::vec2 ToScreen(const glm::mat4& m, glm::vec2 p) {
  return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

// A point of the screen in an element's local space (ray along z onto its plane).
bool ScreenToLocal(const glm::mat4& world, glm::vec2 screen, glm::vec2& local) {
  const glm::mat4 inverse = glm::inverse(world);
  const glm::vec4 origin = inverse * glm::vec4(screen, 0.0f, 1.0f);
  const glm::vec4 direction = inverse * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
  // A near-zero z means the element is edge-on to the ray, and a zero scale makes the inverse
  // non-finite; neither gives a usable crossing point.
  if (std::abs(direction.z) < 1e-6f || !std::isfinite(direction.z)) return false;
  const float t = -origin.z / direction.z;
  local = glm::vec2(origin) + t * glm::vec2(direction);
  return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace

void DrawCanvases(const World* world, Renderer& renderer) {
  const glm::vec2 screen = renderer.OutputSize();
  std::vector<UiQuad> quads;
  for (Canvas* canvas : Canvas::RootCanvases(world, screen)) {
    WalkCanvas(*canvas, [&](const UiNode& node) {
      if (node.alpha <= 0.0f) return false;
      GameObject* object = node.object;
      for (std::size_t i = 0, n = object->ComponentCount(); i < n; ++i) {
        auto* graphic = dynamic_cast<Graphic*>(object->Component(i));
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        quads.clear();
        graphic->Populate(node.rect, node.pixelScale, quads);
        if (quads.empty()) continue;
        // Effects run in component order wherever they sit beside the graphic, each on the list
        // the one before it left.
        for (std::size_t j = 0; j < n; ++j) {
          auto* effect = dynamic_cast<Shadow*>(object->Component(j));
          if (effect && effect->IsActiveAndEnabled()) effect->Modify(quads);
        }
        const Color tint = graphic->stateTint;
        for (const UiQuad& q : quads) {
          Color c = q.color * tint;
          // Group alpha fades only the alpha channel: 0.8 under groups totalling 0.5 is drawn at
          // 0.4.
          c.a *= node.alpha;
          std::array<glm::vec2, 4> corners;
          for (int k = 0; k < 4; ++k) corners[k] = ToScreen(node.world, q.corners[k]);
          renderer.DrawQuad(q.texture, corners, q.uv, c.ToColor32());
        }
      }
      return true;
    });
  }
  renderer.Flush();
}

UiHit RaycastCanvases(const World* world, glm::vec2 screenSize, glm::vec2 point) {
  std::vector<Canvas*> canvases = Canvas::RootCanvases(world, screenSize);
  // Back to front of the drawing order, so the first canvas with a hit ends the search.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    UiHit hit;
    // Later in drawing order is in front: keep the last hit of the walk.
    WalkCanvas(**it, [&](const UiNode& node) {
      if (!node.blocksRaycasts) return false;
      GameObject* object = node.object;
      for (std::size_t i = 0, n = object->ComponentCount(); i < n; ++i) {
        auto* graphic = dynamic_cast<Graphic*>(object->Component(i));
        if (!graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
        glm::vec2 local;
        if (ScreenToLocal(node.world, point, local) && node.rect.Contains(local) &&
            graphic->IsRaycastLocationValid(local, node.rect)) {
          hit.graphic = graphic;
          hit.interactable = node.interactable;
        }
        // The first active raycast target on an object decides for it, hit or miss; further
        // graphics there aren't tried.
        break;
      }
      return true;
    });
    if (hit.graphic) return hit;
  }
  return {};
}

// Adds to `out` without clearing it. Alpha isn't looked at, so fully transparent objects count as
// shown.
void CollectShownUiObjects(const World* world, std::unordered_set<const GameObject*>& out) {
  for (Canvas* canvas : Canvas::RootCanvases(world)) {
    WalkCanvas(*canvas, [&](const UiNode& node) {
      out.insert(node.object);
      return true;
    });
  }
}

// Climbs from the object itself. A group's own flag is read before ignoreParentGroups ends the
// climb, so such a group can still refuse.
bool GroupsAllowInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->Parent()) {
    auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->IsActiveAndEnabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace engine
