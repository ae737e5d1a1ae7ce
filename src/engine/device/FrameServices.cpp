/*
 * Ties the log file, the desktop dialogs and the polling of network and device answers to the
 * lifetime of one object. The constructor sets them up; the destructor takes down the frame hook
 * first, then the dialogs.
 */
#include "engine/device/FrameServices.h"

#include "engine/app/Application.h"
#include "engine/device/DesktopDeviceServices.h"
#include "engine/device/DialogOverlay.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"

namespace engine {

FrameServices::FrameServices(Application& app) : app(app) {
  Log::OpenFile(Files::DataFolder() / Log::kFileName);
  if (auto* desktop = dynamic_cast<DesktopDeviceServices*>(&DeviceServices::Current())) {
    dialogs = std::make_unique<DialogOverlay>(app.world());
    dialogs->Install(*desktop);
  }
  hookId = app.AddFrameHook([](float) { Poll(); });
}

FrameServices::~FrameServices() {
  app.RemoveListener(hookId);
  // Emptied before the overlay is destroyed, so these services keep no hook leading into it.
  if (auto* desktop = dynamic_cast<DesktopDeviceServices*>(&DeviceServices::Current()); desktop && dialogs)
    desktop->dialogs = {};
  dialogs.reset();
}

void FrameServices::Poll() {
  Http::Shared().Poll();
  DeviceServices::Current().Poll();
}

}  // namespace engine
