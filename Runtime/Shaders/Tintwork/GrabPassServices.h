#pragma once

// The grab passes' services over the frame: the render manager's current
// camera, the temporary render-texture pool, copies of the current target
// and the global property sheet. Installing them also lets render textures
// bind themselves as global textures through that sheet.
namespace Tintwork {

void InstallPoolGrabPassServices();
void UninstallPoolGrabPassServices();

}  // namespace Tintwork
