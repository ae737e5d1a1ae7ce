/*
 * Closes the app on yes, through quitApplication when it is set and otherwise through the running
 * application, and on no removes the pop-up.
 */
#include "views/QuitView.h"

#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"

void QuitView::Awake() {
  if (_yesButton) _yesButton->onClick.AddListener([this] { YesButton_Clicked(); });
  if (_noButton) _noButton->onClick.AddListener([this] { NoButton_Clicked(); });
}

void QuitView::OnViewLoad() {
  AView::OnViewLoad();
  FillLocalizedLabels(_labels);
}

void QuitView::YesButton_Clicked() {
  PlayClickSound();
  // A function set here replaces the default entirely; with neither it nor a running application,
  // yes only clicks.
  if (quitApplication) {
    quitApplication();
  } else if (engine::Application* app = engine::Application::Instance()) {
    app->Quit();
  }
}

void QuitView::NoButton_Clicked() {
  GameManager::view->RemovePopUpView(true);
  PlayClickSound();
}
