/*
 * Hands the link unchanged to the device services, which open it.
 */
#include "family/GameAppController.h"

#include "engine/device/DeviceServices.h"

void GameAppController::RequestURL(const std::string& url) { engine::DeviceServices::Current().OpenLink(url); }
