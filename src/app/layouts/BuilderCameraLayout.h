#pragma once
// Layout of the scene builder's camera, in reference units: a viewfinder frame that the child
// drags over the scene (the rest of the scene dimmed around it), a column at the right side with
// the big capture button, retake and play, a close button, the confirmation panel with the
// picture and big yes / no buttons, a white flash over the screen and an input blocker, so the
// editor behind gets no taps while the camera is open. Fits 4:3 to 21:9.
//
// The frame moves in the parent's rectangle less the margins; given a picture's rectangle
// (`within`, the builder's background), only in the part of it that the picture covers, so the
// frame never takes in the bands beside a picture of another shape than the screen. The area
// follows both rectangles every frame and keeps the frame inside it.
//
//   parent
//     SceneBuilderCamera   (hidden; SetActive shows and hides the camera)
//       RaycastBlocker
//       CameraUI           frame area, frame, preview, bottom retake / play
//       SideUI             close, capture, side retake / play
//       ConfirmPlayPanel   (hidden)
//     CameraFlash          always shown, runs the flash; its child Flash is the white layer
#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
}

#include "app/layouts/UiKit.h"

class SceneBuilderCamera;

namespace app {

struct CameraAreaMargins {
  float left = 60.0f;
  float right = 400.0f;   // room for the side column
  float bottom = 110.0f;  // room for the bottom buttons below the frame
  float top = 60.0f;
};

// Builds the camera under `parent` (an object stretched over the canvas, in the same canvas as
// `within`), hidden.
SceneBuilderCamera* BuildSceneBuilderCamera(engine::GameObject& parent, UiKit& kit, const engine::RectTransform* within,
                                            const CameraAreaMargins& margins = {});

}  // namespace app
