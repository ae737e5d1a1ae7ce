#include "core/AView.h"

#include "engine/ui/CanvasGroup.h"

void AView::OnViewUnLoad() { SetInputEnabled(false); }

void AView::OnViewReady() { SetInputEnabled(true); }

// Only the pointer gate: the screen keeps its look while it waits below a pop-up or a slide.
void AView::SetInputEnabled(bool on) {
  if (_canvasGroup) _canvasGroup->blocksRaycasts = on;
}
