/*
 * Works with three timed calls: the long press itself, the tick of each second, and the report of
 * -1 after a release. A press cancels what is pending and refills secondsLeft, which the ticks
 * then count down.
 */
#include "family/LongPressButton.h"

void LongPressButton::OnPointerDown(const engine::PointerEvent&) {
  secondsLeft = holdTime;
  CancelInvoke(disableBannerCall);
  // A second finger restarts the hold rather than adding a second countdown.
  CancelInvoke(longPressCall);
  CancelInvoke(everySecondCall);
  longPressCall = Invoke([this] { OnLongPress(); }, static_cast<float>(holdTime));
  OnEverySecond();
  everySecondCall = InvokeRepeating([this] { OnEverySecond(); }, 1.0f, 1.0f);
}

void LongPressButton::OnPointerUp(const engine::PointerEvent&) {
  CancelInvoke(longPressCall);
  CancelInvoke(everySecondCall);
  longPressCall = {};
  everySecondCall = {};
  disableBannerCall = Invoke([this] { DisableBanner(); }, 1.0f);
}

void LongPressButton::OnPointerExit(const engine::PointerEvent&) {}

void LongPressButton::OnLongPress() {
  if (!disableLongPress) m_onlongPress.Invoke();
}

void LongPressButton::OnEverySecond() {
  // With holdTime 2 the ticks report 2, 1 and 0; the last one leaves secondsLeft at -1, which
  // silences the ticks that follow.
  if (disableLongPress || secondsLeft < 0) return;
  m_onEverySecond.Invoke(secondsLeft);
  --secondsLeft;
}

void LongPressButton::DisableBanner() { m_onEverySecond.Invoke(-1); }
