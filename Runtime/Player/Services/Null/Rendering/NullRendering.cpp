// The rendering-core stand-in: no camera, no renderer.
#include "Runtime/Player/Services/RenderServices.h"

namespace render_services {
void RenderOffscreenCameras() {}
void RenderCameras() {}
void SceneUpdateDeferredNodes() {}
void SceneEndFrame() {}
void UpdateQueuedRenderers() {}
}  // namespace render_services
