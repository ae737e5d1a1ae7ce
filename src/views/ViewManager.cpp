/*
 * Supplies the start-up step with an empty body, so calling it changes nothing.
 */
#include "views/ViewManager.h"

void ViewManager::Initialize() {}
