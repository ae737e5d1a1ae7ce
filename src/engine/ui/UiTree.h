// Walking a canvas's shown tree with each object's resolved rectangle and world matrix,
// computed top-down once per object (drawing and pointer routing share this walk).
#pragma once

#include <glm/mat4x4.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

struct UiNode {
  GameObject* object = nullptr;
  glm::mat4 world{1.0f};  // world (screen) space <- own local space
  Rect rect;              // own rectangle in own local space
  float alpha = 1.0f;     // product of the canvas groups' alpha down to here
  bool blocksRaycasts = true;
  bool interactable = true;
  float pixelScale = 1.0f;  // screen pixels per reference unit (the canvas scale)
};

glm::mat4 LocalMatrixOf(const RectTransform& layout, const ResolvedRect& resolved);

// Calls visit(node) for the canvas object and every shown object below it, parents first,
// siblings in order. visit returns false to skip the node's children.
template <typename Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit);

namespace detail {
template <typename Visit>
void WalkChildren(const UiNode& parent, Visit& visit) {
  GameObject* object = parent.object;
  for (std::size_t i = 0, n = object->ChildCount(); i < n; ++i) {
    GameObject* child = object->Child(i);
    if (!child->ActiveSelf()) continue;
    UiNode node;
    node.object = child;
    const RectTransform& layout = child->Rect();
    ResolvedRect resolved = RectTransform::Resolve(layout, parent.rect);
    node.world = parent.world * LocalMatrixOf(layout, resolved);
    node.rect = resolved.rect;
    node.alpha = parent.alpha;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.interactable = parent.interactable;
    node.pixelScale = parent.pixelScale;
    if (auto* group = child->GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
      node.alpha = group->ignoreParentGroups ? group->alpha : node.alpha * group->alpha;
      node.blocksRaycasts = (group->ignoreParentGroups || node.blocksRaycasts) && group->blocksRaycasts;
      node.interactable = (group->ignoreParentGroups || node.interactable) && group->interactable;
    }
    if (visit(node)) WalkChildren(node, visit);
  }
}
}  // namespace detail

template <typename Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit) {
  GameObject* object = canvas.gameObject();
  if (!object->ActiveInHierarchy()) return;
  UiNode node;
  node.object = object;
  const RectTransform& layout = object->Rect();
  ResolvedRect resolved = RectTransform::Resolve(layout, layout.ParentRect());
  glm::mat4 parentWorld(1.0f);
  if (object->Parent()) parentWorld = object->Parent()->Rect().WorldMatrix();
  node.world = parentWorld * LocalMatrixOf(layout, resolved);
  node.rect = resolved.rect;
  node.pixelScale = canvas.scaleFactor();
  for (const GameObject* o = object; o; o = o->Parent()) {
    auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->IsActiveAndEnabled()) continue;
    node.alpha *= group->alpha;
    node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    node.interactable = node.interactable && group->interactable;
    if (group->ignoreParentGroups) break;
  }
  if (visit(node)) detail::WalkChildren(node, visit);
}

}  // namespace engine
