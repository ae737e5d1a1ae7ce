#pragma once
// The registry of screens and pop-ups and the history of what was shown.
//
// Every screen exists from the start (listed in `_viewReference`, which the interface scene
// fills before the hub is shown) and is only shown and hidden. Opening a FULL screen slides it
// in over 0.8 s (ended once it is within half a pixel of its place) and only then closes what
// was current and hides every other screen; opening a POPUP shows it at once over the current
// screen, which stays visible without input.
//
// States, and when they hold:
//   CurrentView()    the screen taking input: from its OnViewReady until the next screen's
//                    OnViewReady (it keeps naming a screen closed as the last in the history)
//   CurrentFullView  the last FULL screen made current, from its OnViewReady on
//   IncomingFullView the FULL screen sliding in, from its LoadView to the end of its slide
//   History()        the screens that can become current again; the top is the current one
//   shown            a screen's object is active; FULL screens other than the one that slid
//                    in last are hidden when a slide ends
//
// A screen is shown before its OnViewLoad runs, so it may start delayed calls and routines
// there. Opening a screen that is not registered is a set-up error: it is logged and nothing
// happens.
#include <map>
#include <vector>

#include "core/AView.h"
#include "core/EView.h"
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

class ViewManager : public engine::Behaviour, public IManager {
 public:
  static constexpr float kSlideSeconds = 0.8f;
  // A sliding screen closer to its place than this looks in place: its slide ends there.
  static constexpr float kSettledPixels = 0.5f;

  // [SECTION] Scene data (set before the hub is shown)
  std::vector<AView*> _viewReference;  // every screen, one per EView

  // [SECTION] State
  AView* CurrentFullView = nullptr;

  // Start-up step 1, before the save is read: registers the screens, hides them all and opens
  // the splash screen. With no screens at all (a bare hub) there is nothing to open.
  void Initialize() override;

  void LoadView(EView viewEnum);
  // Closes the current screen (normally a pop-up) and hands control back to the one below;
  // with reloadPrevious that one gets OnViewLoad again before its OnViewReady.
  void RemovePopUpView(bool reloadPrevious);

  const std::map<EView, AView*>& Views() const { return views; }
  // The registered screen, or null (with an error line) when none is.
  AView* GetView(EView viewEnum) const;
  template <typename T>
  T* GetView(EView viewEnum) const {
    return dynamic_cast<T*>(GetView(viewEnum));
  }
  AView* CurrentView() const { return currentView; }
  AView* IncomingFullView() const { return incomingFullView; }
  const std::vector<AView*>& History() const { return history; }

 private:
  void PopulateViewsDictionary();
  void RemoveView(bool reloadPrevious);
  void SetCurrentView(EView viewEnum);
  void UnloadView();
  void FinishFullLoad(EView viewEnum);
  engine::Routine EndSlideInPlace(AView* screen);

  std::map<EView, AView*> views;
  AView* currentView = nullptr;
  AView* incomingFullView = nullptr;
  int slidesUnderWay = 0;  // FULL screens sliding in, from their LoadView to their FinishFullLoad
  std::vector<AView*> history;
};
