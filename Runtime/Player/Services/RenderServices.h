#pragma once

// What the player asks of the rendering core: the cameras and the renderer
// scene's frame. OrvanPlayerNullRendering has no camera; the rendering core
// takes its place when it lands.
namespace render_services {

void RenderOffscreenCameras();
void RenderCameras();
// The renderer scene at the start and at the end of a frame.
void SceneUpdateDeferredNodes();
void SceneEndFrame();
void UpdateQueuedRenderers();

}  // namespace render_services
