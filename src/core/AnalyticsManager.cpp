#include "core/AnalyticsManager.h"

#include <string>

#include "engine/log/Log.h"

void AnalyticsManager::Initialize() {
  started = true;
  engine::Log::Message("Analytics: started (events stay in this log)");
}

void AnalyticsManager::LogEvent(std::string_view name) {
  engine::Log::Message("Analytics: " + std::string(name));
}
