/*
 * Show raises the mark and schedules a delayed call, named EndRefusal, that lowers it; OnDisable
 * finishes the shake, cancels that call and lowers the mark at once.
 */
#include "core/RefusalSign.h"

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

void RefusalSign::Awake() {
  if (_mark) _mark->SetActive(false);
}

void RefusalSign::Show() {
  ++shown;
  // Back to rest first, so that shakes never add up and drift the element away.
  engine::Tweens::Kill(gameObject(), true);
  engine::Tweens::PunchPosition(gameObject(), {kShakeDistance, 0.0f}, kShakeSeconds, 8, 0.6f);
  GameManager::aud->PlaySfxSound(kRefusalEffect, false);
  if (_mark) _mark->SetActive(true);
  // The hide still pending from an earlier refusal would take the mark down before this one's 1.2
  // seconds are over.
  CancelInvoke("EndRefusal");
  Invoke([this] { End(); }, kShowSeconds, "EndRefusal");
}

bool RefusalSign::IsShowing() const { return _mark && _mark->ActiveSelf(); }

void RefusalSign::End() {
  if (_mark) _mark->SetActive(false);
}

void RefusalSign::OnDisable() {
  engine::Tweens::Kill(gameObject(), true);
  CancelInvoke("EndRefusal");
  End();
}
