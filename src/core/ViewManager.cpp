/*
 * Opens and closes screens by passing one "current" role between them. LoadView tells the current
 * screen it is being covered, shows the new one, and either makes it current at once or, for a
 * FULL screen, waits for its slide to end in FinishFullLoad. SetCurrentView is where a newly
 * opened screen becomes current and joins the history; RemoveView takes the top off and returns to
 * the one below. Initialize has to run first, since it fills the map used for each lookup.
 */
#include "core/ViewManager.h"

#include <cmath>
#include <string>

#include "core/AnimationManager.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

void ViewManager::Initialize() {
  PopulateViewsDictionary();
  for (AView* screen : _viewReference)
    if (screen) screen->gameObject()->SetActive(false);
  if (views.find(SPLASH) == views.end()) {
    // An interface without the start-up screens (the one-picture player) opens its own first.
    engine::Log::Message("ViewManager: no splash screen is registered; nothing opens first");
    return;
  }
  LoadView(SPLASH);
}

void ViewManager::PopulateViewsDictionary() {
  views.clear();
  for (AView* screen : _viewReference) {
    if (!screen) {
      engine::Log::Error("ViewManager: an empty entry in the screen list is skipped");
      continue;
    }
    auto [where, added] = views.emplace(screen->View(), screen);
    if (!added) {
      engine::Log::Error("ViewManager: two screens are registered as EView " +
                         std::to_string(static_cast<int>(screen->View())) + "; the first is kept");
    }
  }
}

AView* ViewManager::GetView(EView viewEnum) const {
  auto found = views.find(viewEnum);
  if (found == views.end()) {
    engine::Log::Error("ViewManager: no screen is registered as EView " + std::to_string(static_cast<int>(viewEnum)));
    return nullptr;
  }
  return found->second;
}

void ViewManager::LoadView(EView viewEnum) {
  AView* screen = GetView(viewEnum);
  if (!screen) return;
  engine::GameObject* object = screen->gameObject();
  object->SetAsLastSibling();
  // Still reaches the old screen, because currentView changes only in SetCurrentView.
  UnloadView();
  object->SetActive(true);
  screen->OnViewLoad();
  if (screen->Type() == FULL) {
    incomingFullView = screen;
    ++slidesUnderWay;
    auto onComplete = [this, viewEnum] { FinishFullLoad(viewEnum); };
    GameManager::anim->PlayViewLoad(&object->Rect(), onComplete, kSlideSeconds);
    // If the slide has already completed inside PlayViewLoad, FinishFullLoad has cleared
    // incomingFullView and there is nothing left to watch.
    if (incomingFullView == screen) StartRoutine(EndSlideInPlace(screen));
    return;
  }
  SetCurrentView(viewEnum);
}

engine::Routine ViewManager::EndSlideInPlace(AView* screen) {
  // The slide's ease spends its last frames less than half a pixel from home: once a frame has
  // drawn the screen in place, its slide ends, so the child's next tap is taken. Slides that
  // overlap end as their tweens do, in the order they were started.
  while (incomingFullView == screen) {
    co_await engine::EndOfFrame{};
    if (incomingFullView != screen) co_return;
    engine::GameObject* object = screen->gameObject();
    if (slidesUnderWay == 1 && std::abs(object->Rect().anchoredPosition.x) < kSettledPixels)
      engine::Tweens::Complete(object);
  }
}

void ViewManager::FinishFullLoad(EView viewEnum) {
  AView* screen = views.at(viewEnum);
  --slidesUnderWay;
  // A later LoadView may have put another screen here; that one is still sliding and keeps its
  // entry.
  if (incomingFullView == screen) incomingFullView = nullptr;
  // Takes the old top off before the new screen is pushed. With a history of A and pop-up P,
  // opening B removes P, reloads A and ends as A, B; with A alone it ends as B. The loop below
  // then hides a screen reloaded this way.
  RemoveView(true);
  for (auto& [otherEnum, other] : views) other->gameObject()->SetActive(other == screen);
  SetCurrentView(viewEnum);
}

void ViewManager::RemovePopUpView(bool reloadPrevious) {
  UnloadView();
  RemoveView(reloadPrevious);
}

void ViewManager::RemoveView(bool reloadPrevious) {
  if (!currentView) return;
  AView* closing = currentView;
  closing->gameObject()->SetActive(false);
  closing->OnViewRemove();
  if (!history.empty()) history.pop_back();
  if (history.empty()) return;
  AView* previous = history.back();
  if (reloadPrevious) previous->OnViewLoad();
  currentView = previous;
  previous->OnViewReady();
}

void ViewManager::SetCurrentView(EView viewEnum) {
  AView* screen = views.at(viewEnum);
  if (screen->Type() == FULL) CurrentFullView = screen;
  currentView = screen;
  screen->OnViewReady();
  history.push_back(screen);
}

void ViewManager::UnloadView() {
  if (currentView) currentView->OnViewUnLoad();
}
