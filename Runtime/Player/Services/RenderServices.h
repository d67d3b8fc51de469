#pragma once

// What the player asks of the rendering core: the cameras and the renderer
// scene's frame. The null object has no camera and no scene.
class IRenderServices {
public:
    virtual void RenderOffscreenCameras() = 0;
    virtual void RenderCameras() = 0;
    // The renderer scene at the start and at the end of a frame.
    virtual void SceneUpdateDeferredNodes() = 0;
    virtual void SceneEndFrame() = 0;
    virtual void UpdateQueuedRenderers() = 0;

protected:
    ~IRenderServices() = default;
};

// The installed services, or the null object.
IRenderServices& GetRenderServices();
// Null puts the null object back; answers the previous object.
IRenderServices* SetRenderServices(IRenderServices* services);
