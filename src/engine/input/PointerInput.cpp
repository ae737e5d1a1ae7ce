/*
 * Routes pointer presses, moves and releases to handlers found on scene objects. Press, move and
 * release share one pattern: drop stored targets that are no longer shown, record the new
 * position, raycast the canvases, update the hover, then call the handlers. The press stores the
 * targets that later moves and the release go by. Handlers can hide or destroy objects, so stored
 * targets are checked again between several of the calls.
 */
#include "engine/input/PointerInput.h"

#include <unordered_set>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDraw.h"

namespace engine {
namespace {

// The first object from `object` up whose active behaviours include a handler of type H.
template <typename H>
GameObject* FindHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->Parent()) {
    for (std::size_t i = 0, n = o->ComponentCount(); i < n; ++i) {
      Behaviour* b = o->Component(i);
      // An object whose only matching behaviour is disabled is passed over, and the search goes on
      // to its parent.
      if (b->IsActiveAndEnabled() && dynamic_cast<H*>(b)) return o;
    }
  }
  return nullptr;
}

// Calls `call` on every active handler of type H of the object.
template <typename H, typename Call>
void Execute(GameObject* object, Call&& call) {
  if (!object) return;
  // The list is complete before the first call, so a handler that adds a component does not
  // disturb the walk over the components.
  std::vector<H*> handlers;
  for (std::size_t i = 0, n = object->ComponentCount(); i < n; ++i) {
    Behaviour* b = object->Component(i);
    if (!b->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(b)) handlers.push_back(h);
  }
  for (H* h : handlers) call(*h);
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* o = object; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

// Copies the pointer's state as it is now, so callers update position, hover and targets first.
// The event keeps these values even if a handler changes the pointer later.
PointerEvent PointerInput::MakeEvent(int id, const Pointer& p, glm::vec2 delta) const {
  PointerEvent e;
  e.pointerId = id;
  e.position = p.position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.pressed = p.pressTarget;
  e.hovered = p.hovered;
  e.dragging = p.dragging;
  return e;
}

GameObject* PointerInput::Raycast(glm::vec2 position) const {
  UiHit hit = RaycastCanvases(world_, screenSize_, position);
  return hit.graphic ? hit.graphic->gameObject() : nullptr;
}

// The stored pointers may belong to destroyed objects, so they are only compared by address with
// the objects now shown and not dereferenced. A drag whose target is lost stops here without an
// OnEndDrag.
void PointerInput::DropLostTargets(Pointer& p) const {
  if (!p.pressTarget && !p.dragTarget && !p.hovered) return;
  std::unordered_set<const GameObject*> shown;
  CollectShownUiObjects(world_, shown);
  for (GameObject** target : {&p.pressTarget, &p.dragTarget, &p.hovered})
    if (*target && !shown.count(*target)) *target = nullptr;
  if (!p.dragTarget) p.dragging = false;
}

// Exit for the objects left (from the old element up to the common ancestor), enter for the
// objects reached, so moving between a button and its own label neither leaves nor enters.
void PointerInput::UpdateHover(int id, Pointer& p, GameObject* hit) {
  if (hit == p.hovered) return;
  GameObject* old = p.hovered;
  GameObject* common = nullptr;
  // The first ancestor of the old element that also contains the new one. From a label to its
  // parent button this is the button, so only the label gets an exit. With no new element it stays
  // null and the whole old chain is left.
  for (GameObject* o = old; o && !common; o = o->Parent())
    if (IsAncestorOrSelf(o, hit)) common = o;
  // Set before the event is built, so exit and enter handlers both see the new element in
  // `hovered`.
  p.hovered = hit;
  PointerEvent e = MakeEvent(id, p, {0, 0});
  for (GameObject* o = old; o && o != common; o = o->Parent())
    Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  std::vector<GameObject*> entered;
  for (GameObject* o = hit; o && o != common; o = o->Parent()) entered.push_back(o);
  for (GameObject* o : entered) Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void PointerInput::PointerDown(int id, glm::vec2 position) {
  Pointer& p = pointers_[id];
  DropLostTargets(p);
  if (p.pressed) PointerUp(id, p.position);  // a lost release: finish the old press first
  // Looked up again because PointerUp erases a finger's entry, which leaves `p` dangling.
  Pointer& q = pointers_[id];
  q.position = position;
  q.pressPosition = position;
  q.pressed = true;
  q.dragging = false;
  GameObject* hit = Raycast(position);
  UpdateHover(id, q, hit);

  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  // The drag target is searched for separately, so a button inside a list can take the press while
  // the list takes the drag.
  q.pressTarget = down ? down : FindHandler<IPointerClickHandler>(hit);
  q.dragTarget = FindHandler<IDragHandler>(hit);
  PointerEvent e = MakeEvent(id, q, {0, 0});
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void PointerInput::PointerMove(int id, glm::vec2 position) {
  Pointer& p = pointers_[id];
  DropLostTargets(p);
  glm::vec2 delta = position - p.position;
  p.position = position;
  UpdateHover(id, p, Raycast(position));
  if (!p.pressed || !p.dragTarget) return;
  if (!p.dragging) {
    glm::vec2 moved = position - p.pressPosition;
    // Squared lengths avoid a root. With the default threshold of 10, a move of (6, 7) gives 85 <
    // 100 and waits, while (6, 8) gives 100 and starts the drag.
    if (glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
    p.dragging = true;
    // A drag owned by another object than the press (a list under a button) ends the press.
    if (p.pressTarget && p.pressTarget != p.dragTarget) {
      // Built before the press target is cleared, so `pressed` still names the object being
      // released. The begin event after it has none, and the later release makes no click.
      PointerEvent up = MakeEvent(id, p, {0, 0});
      Execute<IPointerUpHandler>(p.pressTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
      p.pressTarget = nullptr;
    }
    PointerEvent begin = MakeEvent(id, p, {0, 0});
    Execute<IBeginDragHandler>(p.dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    DropLostTargets(p);
    if (!p.dragTarget) return;
  }
  // `delta` covers this move only. On the move that starts a drag, the distance covered since the
  // press is position minus pressPosition.
  PointerEvent e = MakeEvent(id, p, delta);
  Execute<IDragHandler>(p.dragTarget, [&](IDragHandler& h) { h.OnDrag(e); });
}

void PointerInput::PointerUp(int id, glm::vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.pressed) {
    // A mouse release without a press still updates the hover; for a finger it is ignored.
    if (id == MousePointerId) PointerMove(id, position);
    return;
  }
  Pointer& p = it->second;
  DropLostTargets(p);
  glm::vec2 delta = position - p.position;
  p.position = position;
  GameObject* hit = Raycast(position);
  UpdateHover(id, p, hit);
  GameObject* pressTarget = p.pressTarget;
  // Remembered only if a drag had really begun, so a plain click gets no OnEndDrag.
  GameObject* dragTarget = p.dragging ? p.dragTarget : nullptr;
  PointerEvent e = MakeEvent(id, p, delta);
  Execute<IPointerUpHandler>(pressTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });

  // Handlers may hide or destroy objects: look again before each further call.
  DropLostTargets(p);
  // The target must itself be the nearest click handler. If a child took the press through
  // OnPointerDown and only its parent handles clicks, the two differ and no click follows.
  if (p.pressTarget && p.pressTarget == FindHandler<IPointerClickHandler>(Raycast(position)))
    Execute<IPointerClickHandler>(p.pressTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  DropLostTargets(p);
  if (dragTarget && p.dragTarget == dragTarget)
    Execute<IEndDragHandler>(dragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(e); });

  p.pressed = false;
  p.dragging = false;
  p.pressTarget = nullptr;
  p.dragTarget = nullptr;
  // A finger no longer exists after its release, so it leaves its element and its entry goes. The
  // erase comes last because it invalidates `p`. The mouse keeps its entry, and with it the
  // position for the next delta.
  if (id != MousePointerId) {
    DropLostTargets(p);
    UpdateHover(id, p, nullptr);
    pointers_.erase(id);
  }
}

void PointerInput::CancelAll() {
  for (auto& [id, p] : pointers_) {
    DropLostTargets(p);
    PointerEvent e = MakeEvent(id, p, {0, 0});
    if (p.pressed) Execute<IPointerUpHandler>(p.pressTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    DropLostTargets(p);
    if (p.dragging && p.dragTarget) Execute<IEndDragHandler>(p.dragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    DropLostTargets(p);
    p.pressed = p.dragging = false;
    p.pressTarget = p.dragTarget = nullptr;
    UpdateHover(id, p, nullptr);
  }
  // Erased after the loop, since erasing the current entry inside it would invalidate the
  // iterator.
  std::erase_if(pointers_, [](const auto& entry) { return entry.first != MousePointerId; });
}

bool PointerInput::IsPressed(int id) const {
  // Uses find, so asking about an unknown id adds no entry and gives false.
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.pressed;
}

std::size_t PointerInput::PressedCount() const {
  std::size_t n = 0;
  for (const auto& [id, p] : pointers_) n += p.pressed ? 1 : 0;
  return n;
}

}  // namespace engine
