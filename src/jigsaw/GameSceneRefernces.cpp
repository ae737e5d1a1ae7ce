/*
 * Starts the jigsaw scene's music and returns the board to full scale at the origin whenever the
 * scene's directory is enabled, and logs the scene's start.
 */
#include "jigsaw/GameSceneRefernces.h"

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void GameSceneRefernces::EnableHint(bool value) {
  if (_hint) _hint->SetEnabled(value);
}

void GameSceneRefernces::OnEnable() {
  GameManager::aud->PlayBackgroundMusic(1, true);
  if (_board) {
    _board->Rect().localScale = {1.0f, 1.0f, 1.0f};
    _board->Rect().SetLocalPosition({0.0f, 0.0f});
  }
}

void GameSceneRefernces::Start() { GameManager::analytics->LogEvent("jigsaw_scene_start"); }
