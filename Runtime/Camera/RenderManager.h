#pragma once
#include <map>
#include <vector>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Objects/IntrusiveList.h"

class Behaviour;
class Camera;
class Renderable;

// The registry of cameras and the driver of their rendering: once a frame
// the player renders the off-screen cameras (those with a target texture),
// then the on-screen ones, each list in ascending depth. Cameras are held by
// instance ID and resolved on each use. Filing and unfiling while cameras
// render waits until the render operation ends. Also holds the current
// camera, the window rect, the current viewport, the renderables drawn by
// queue index and the script components that get "OnRenderObject". Main
// thread only.
class RenderManager {
public:
    using CameraList = std::vector<int, STLAllocator<int, kMemRenderer>>;
    using Renderables = std::multimap<int, Renderable*, std::less<int>,
                                      STLAllocator<std::pair<const int, Renderable*>, kMemRenderer>>;

    RenderManager();
    ~RenderManager();
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    // Null when none (Camera.current).
    Camera* GetCurrentCamera() const;
    int GetCurrentCameraID() const { return m_CurrentCamera; }
    void SetCurrentCamera(Camera* camera);

    // Files by target and depth; a camera of equal depth goes after the ones
    // filed before it.
    void AddCamera(Camera* camera);
    // When the camera is current, the current camera becomes the first
    // on-screen camera (or none) at once, also while rendering.
    void RemoveCamera(Camera* camera);
    void RenderOffscreenCameras();
    void RenderCameras();
    bool IsInsideRenderLoop() const { return m_InsideRenderLoop; }

    const CameraList& GetOnscreenCameras() const { return m_Cameras; }
    const CameraList& GetOffscreenCameras() const { return m_OffScreenCameras; }
    // On-screen cameras first, then off-screen ones, each in depth order;
    // only those that resolve (the script API's all-cameras queries).
    std::vector<Camera*> GetAllCameras() const;

    // Tells every on-screen camera that the window size changed.
    void SetWindowRect(const Rectf& rect);
    const Rectf& GetWindowRect() const { return m_WindowRect; }
    const int* GetCurrentViewport() const { return m_CurrentViewport; }
    void SetCurrentViewport(const int viewport[4]);

    // After the existing entries of the same depth.
    void AddCameraRenderable(Renderable* renderable, int depth);
    // Every entry of the renderable.
    void RemoveCameraRenderable(Renderable* renderable);
    const Renderables& GetRenderables() const { return m_Renderables; }

    // Script components whose script implements "OnRenderObject".
    void AddOnRenderObject(ListNode<Behaviour>& node) { m_OnRenderObjectCallbacks.PushBack(node); }
    void RemoveOnRenderObject(ListNode<Behaviour>& node) { node.RemoveFromList(); }
    void InvokeOnRenderObject();
    // The scripting bridge's call of one component's "OnRenderObject" (it
    // checks the script instance and the game object, and runs "Main" and
    // "Start" first when they have not run).
    using InvokeRenderObjectFunction = void (*)(Behaviour& behaviour);
    static void SetInvokeRenderObjectFunction(InvokeRenderObjectFunction function);

    // Renderers queued for an update refresh their scene nodes (with the
    // renderer components); called before rendering. Pending particle
    // updates are completed first, so the systems' bounds are final.
    void UpdateAllRenderers();
    // The particles module's completion of the frame's particle jobs (none
    // without the module).
    using CompletePendingParticleUpdatesFunction = void (*)();
    static void SetCompletePendingParticleUpdatesFunction(CompletePendingParticleUpdatesFunction function);

private:
    void ApplyPendingCameraChanges();
    void InsertByDepth(CameraList& list, Camera& camera);

    int m_CurrentCamera = 0;
    CameraList m_Cameras;
    CameraList m_OffScreenCameras;
    CameraList m_CamerasToAdd;
    CameraList m_CamerasToRemove;
    bool m_InsideRenderLoop = false;
    Rectf m_WindowRect{0.f, 0.f, 128.f, 128.f};
    int m_CurrentViewport[4] = {0, 0, 128, 128};
    Renderables m_Renderables;
    List<Behaviour> m_OnRenderObjectCallbacks;
};

// The render manager; GraphicsSettings' class callbacks create and destroy it.
RenderManager& GetRenderManager();
// Null outside that span.
RenderManager* FindRenderManager();
void InitRenderManager();
void CleanupRenderManager();
