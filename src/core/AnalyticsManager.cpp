/*
 * Hands event names straight to the engine's analytics log and keeps just a started flag.
 */
#include "core/AnalyticsManager.h"

#include "engine/log/Analytics.h"
#include "engine/log/Log.h"

void AnalyticsManager::Initialize() {
  started = true;
  engine::Log::Message("Analytics: started (events stay in this log)");
}

void AnalyticsManager::LogEvent(std::string_view name) { engine::Analytics::Event(name); }
