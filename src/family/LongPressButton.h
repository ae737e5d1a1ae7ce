#pragma once
// A button that fires only after it has been held for `holdTime` whole seconds, and reports
// the seconds still to hold once per second while it is held.
//
// Press: the countdown reports holdTime at once, then one less each second down to 0, when
// onlongPress is raised (once per press); later ticks report nothing. Release: the fire and the
// ticks are cancelled, and one second later the countdown reports -1 (a new press within that
// second cancels the -1). Leaving the button while pressed changes nothing. With
// disableLongPress the button neither fires nor counts down, but a release still reports -1.
//
// The object needs a graphic that takes pointer input; a Button on the same object still gets
// its own press and click.
#include <utility>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiEvent.h"

class LongPressButton : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
 public:
  class ButtonClickedEvent : public engine::UiEvent<> {};
  using EverySecondEvent = engine::UiEvent<int>;

  // [SECTION] Scene data
  int holdTime = 2;
  bool disableLongPress = false;

  ButtonClickedEvent& onlongPress() { return m_onlongPress; }
  EverySecondEvent& EverySecond() { return m_onEverySecond; }
  void SetEverySecond(EverySecondEvent value) { m_onEverySecond = std::move(value); }
  int HoldTime() const { return holdTime; }
  int SecondsLeft() const { return secondsLeft; }

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;

 private:
  void OnLongPress();
  void OnEverySecond();
  void DisableBanner();

  ButtonClickedEvent m_onlongPress;
  EverySecondEvent m_onEverySecond;
  int secondsLeft = 0;
  engine::InvokeHandle longPressCall;
  engine::InvokeHandle everySecondCall;
  engine::InvokeHandle disableBannerCall;
};
