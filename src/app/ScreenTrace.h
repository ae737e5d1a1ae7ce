#pragma once
// The screen trace (puzzlebox --trace): the game writes to its log what a player outside the
// process needs to play it by the pointer alone, each time it has held still for a few frames
// (slides, pop-up tweens and the scatter have ended):
//
//   Trace: screen LEVEL, 14 buttons, 0 pieces left
//   Trace: button Back 96 64
//   Trace: piece 412 300 home 640 355          (game screen: the front loose piece)
//   Trace: loose 412 300                       (game screen: every loose piece, back to front)
//   Trace: underway Level3                     (level grid: a level left half done)
//   Trace: refusal CoinCounter 420 96          (a refusal sign on that element: its mark)
//   Trace: end
//
// A system dialog's block also gives the words of each button ("Trace: label Button0 cat.png":
// the picture chooser lists its file names so).
//
// The screen is the current one by its EView name, or DIALOG while a system dialog of the
// desktop (such as a permission question) is up and takes every press. The buttons are those
// it shows that take a tap now, in drawing order. Every point is in window pixels from the
// top-left corner (on X11 a window pixel is a screen pixel). The block is written again
// whenever any of it changes.
//
// While the scene builder is loaded over the level grid it takes every tap, and it is the
// screen: BUILDER, with the buttons of its scene, each sticker placed (its centre), the
// background and, while the camera is open, the camera's frame (left top right bottom):
//
//   Trace: screen BUILDER, 9 buttons, 0 pieces left
//   Trace: button Camera 1206 346
//   Trace: sticker 812 301
//   Trace: background 0 720 1280 0
//   Trace: frame 140 560 573 160
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace app {

class ScreenTrace {
 public:
  explicit ScreenTrace(engine::Application& application);
  ~ScreenTrace();
  ScreenTrace(const ScreenTrace&) = delete;
  ScreenTrace& operator=(const ScreenTrace&) = delete;

  // The block describing the screen as it is now (empty before the screens exist).
  std::vector<std::string> Describe() const;

 private:
  void Frame();
  // The block of the scene builder (empty when it is not loaded).
  std::vector<std::string> DescribeBuilder() const;

  engine::Application& application;
  int hook = 0;
  std::vector<std::string> pending;  // the block seen last frame
  int stillFrames = 0;
  std::vector<std::string> written;
};

}  // namespace app
