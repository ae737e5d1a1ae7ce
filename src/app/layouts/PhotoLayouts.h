#pragma once
// Layouts of the photo pop-up (camera, gallery, close) and of the permission pop-up, in
// reference units. Both fit from 4:3 tablets to 21:9 phones. Build them under a hidden canvas
// (or hidden screen objects) and show it afterwards, so each behaviour wakes with its scene
// data set.
#include "app/layouts/UiKit.h"

class GalleryCameraView;
class PermissionView;

namespace app {

GalleryCameraView* BuildGalleryCamera(engine::GameObject& canvas, UiKit& kit);
PermissionView* BuildPermission(engine::GameObject& canvas, UiKit& kit);

}  // namespace app
