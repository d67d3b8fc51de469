// The rendering core's side of the player loop: the cameras, and the
// renderer scene's steps at the start and at the end of a frame.
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Player/Services/RenderServices.h"

namespace render_services {

void RenderOffscreenCameras() {
    if (RenderManager* manager = FindRenderManager()) manager->RenderOffscreenCameras();
}

void RenderCameras() {
    if (RenderManager* manager = FindRenderManager()) manager->RenderCameras();
}

// Removals deferred while a cull was calling scripts.
void SceneUpdateDeferredNodes() { GetCullingScene().ApplyDeferredRemovals(); }

// The frame's one-frame renderers are gone, and renderers no camera saw
// this frame become invisible.
void SceneEndFrame() {
    CullingScene& scene = GetCullingScene();
    scene.GetGlobalIntermediateRenderers().Clear(0);
    scene.UpdateVisibilityStates();
}

void UpdateQueuedRenderers() {
    if (RenderManager* manager = FindRenderManager()) manager->UpdateAllRenderers();
}

}  // namespace render_services
