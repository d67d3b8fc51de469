#include "Runtime/Camera/RenderManager.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderingServices.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Renderer.h"

namespace {

RenderManager* s_RenderManager = nullptr;
RenderManager::InvokeRenderObjectFunction s_InvokeRenderObject = nullptr;
RenderManager::CompletePendingParticleUpdatesFunction s_CompletePendingParticleUpdates = nullptr;

Camera* ResolveCamera(int instanceID) { return PPtr<Camera>(instanceID).Get(); }

void EraseAll(RenderManager::CameraList& list, int id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }

// Clears the inside-render-loop flag on every way out.
class RenderLoopScope {
public:
    explicit RenderLoopScope(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~RenderLoopScope() { m_Flag = false; }
    RenderLoopScope(const RenderLoopScope&) = delete;
    RenderLoopScope& operator=(const RenderLoopScope&) = delete;

private:
    bool& m_Flag;
};

}  // namespace

RenderManager::RenderManager() = default;
RenderManager::~RenderManager() { m_OnRenderObjectCallbacks.Clear(); }

Camera* RenderManager::GetCurrentCamera() const { return ResolveCamera(m_CurrentCamera); }

void RenderManager::SetCurrentCamera(Camera* camera) { m_CurrentCamera = camera ? camera->GetInstanceID() : 0; }

void RenderManager::InsertByDepth(CameraList& list, Camera& camera) {
    const float depth = camera.GetDepth();
    for (auto it = list.begin(); it != list.end(); ++it) {
        const Camera* other = ResolveCamera(*it);
        if (other && other->GetDepth() > depth) {
            list.insert(it, camera.GetInstanceID());
            return;
        }
    }
    list.push_back(camera.GetInstanceID());
}

void RenderManager::AddCamera(Camera* camera) {
    if (!camera) return;
    const int id = camera->GetInstanceID();
    if (m_InsideRenderLoop) {
        EraseAll(m_CamerasToRemove, id);
        m_CamerasToAdd.push_back(id);
        return;
    }
    EraseAll(m_CamerasToAdd, id);
    EraseAll(m_CamerasToRemove, id);
    EraseAll(m_Cameras, id);
    EraseAll(m_OffScreenCameras, id);
    InsertByDepth(camera->GetTargetTexture() ? m_OffScreenCameras : m_Cameras, *camera);
}

void RenderManager::RemoveCamera(Camera* camera) {
    if (!camera) return;
    const int id = camera->GetInstanceID();
    EraseAll(m_CamerasToAdd, id);
    EraseAll(m_CamerasToRemove, id);
    if (m_InsideRenderLoop) {
        m_CamerasToRemove.push_back(id);
    } else {
        EraseAll(m_Cameras, id);
        EraseAll(m_OffScreenCameras, id);
    }
    if (m_CurrentCamera == id) m_CurrentCamera = m_Cameras.empty() ? 0 : m_Cameras.front();
}

void RenderManager::ApplyPendingCameraChanges() {
    CameraList removals;
    removals.swap(m_CamerasToRemove);
    for (int id : removals) {
        if (Camera* camera = ResolveCamera(id)) {
            RemoveCamera(camera);
        } else {
            EraseAll(m_Cameras, id);
            EraseAll(m_OffScreenCameras, id);
            if (m_CurrentCamera == id) m_CurrentCamera = m_Cameras.empty() ? 0 : m_Cameras.front();
        }
    }
    CameraList additions;
    additions.swap(m_CamerasToAdd);
    for (int id : additions)
        if (Camera* camera = ResolveCamera(id)) AddCamera(camera);
}

void RenderManager::RenderOffscreenCameras() {
    BaseRenderer::BeginResolvedMaterialsFrame();
    {
        RenderLoopScope scope(m_InsideRenderLoop);
        int savedViewport[4];
        std::copy(m_CurrentViewport, m_CurrentViewport + 4, savedViewport);
        for (size_t i = 0; i < m_OffScreenCameras.size(); ++i) {
            const int id = m_OffScreenCameras[i];
            Camera* camera = ResolveCamera(id);
            m_CurrentCamera = camera ? id : 0;
            if (camera && camera->GetEnabled()) {
                KeptCullResults kept;
                camera->Cull(kept.Get());
                // A script may disable the camera while it is culled.
                if (camera->GetEnabled()) camera->Render(kept.Get(), Camera::kRenderFlagSetRenderTarget);
            }
        }
        std::copy(savedViewport, savedViewport + 4, m_CurrentViewport);
    }
    ApplyPendingCameraChanges();
}

void RenderManager::RenderCameras() {
    BaseRenderer::BeginResolvedMaterialsFrame();
    {
        RenderLoopScope scope(m_InsideRenderLoop);
        CullingScene& scene = GetCullingScene();
        for (size_t i = 0; i < m_Cameras.size(); ++i) {
            scene.ReloadOcclusionIfNeeded();
            const int id = m_Cameras[i];
            if (Camera* camera = ResolveCamera(id)) {
                m_CurrentCamera = id;
                if (camera->GetEnabled() && camera->GetStereoEnabled()) {
                    camera->RenderStereo(Camera::kRenderFlagSetRenderTarget);
                } else if (camera->GetEnabled()) {
                    KeptCullResults kept;
                    camera->Cull(kept.Get());
                    if (camera->GetEnabled()) camera->Render(kept.Get(), Camera::kRenderFlagSetRenderTarget);
                }
            } else {
                m_CurrentCamera = 0;
            }
            scene.ProcessPendingRemovals();
        }
    }
    ApplyPendingCameraChanges();
}

std::vector<Camera*> RenderManager::GetAllCameras() const {
    std::vector<Camera*> out;
    for (const CameraList* list : {&m_Cameras, &m_OffScreenCameras})
        for (int id : *list)
            if (Camera* camera = ResolveCamera(id)) out.push_back(camera);
    return out;
}

void RenderManager::SetWindowRect(const Rectf& rect) {
    m_WindowRect = rect;
    for (size_t i = 0; i < m_Cameras.size(); ++i)
        if (Camera* camera = ResolveCamera(m_Cameras[i])) camera->WindowSizeHasChanged();
}

void RenderManager::SetCurrentViewport(const int viewport[4]) { std::copy(viewport, viewport + 4, m_CurrentViewport); }

void RenderManager::AddCameraRenderable(Renderable* renderable, int depth) {
    if (renderable) m_Renderables.insert(std::make_pair(depth, renderable));
}

void RenderManager::RemoveCameraRenderable(Renderable* renderable) {
    for (auto it = m_Renderables.begin(); it != m_Renderables.end();) {
        if (it->second == renderable)
            it = m_Renderables.erase(it);
        else
            ++it;
    }
}

void RenderManager::InvokeOnRenderObject() {
    // Components that register or leave during the calls do not disturb the walk.
    List<Behaviour> pending;
    pending.SpliceAtEnd(m_OnRenderObjectCallbacks);
    while (ListNode<Behaviour>* node = pending.First()) {
        m_OnRenderObjectCallbacks.PushBack(*node);
        if (Behaviour* behaviour = node->GetOwner(); behaviour && s_InvokeRenderObject) s_InvokeRenderObject(*behaviour);
    }
}

void RenderManager::SetInvokeRenderObjectFunction(InvokeRenderObjectFunction function) {
    s_InvokeRenderObject = function;
}

void RenderManager::SetCompletePendingParticleUpdatesFunction(CompletePendingParticleUpdatesFunction function) {
    s_CompletePendingParticleUpdates = function;
}

void RenderManager::UpdateAllRenderers() {
    if (s_CompletePendingParticleUpdates) s_CompletePendingParticleUpdates();
    // The renderer components' queue enters, refreshes or removes their scene
    // nodes, then the culling scene refreshes the bounds queued so far.
    Renderer::UpdateQueuedRenderers();
    GetCullingScene().UpdateDirtyNodes();
}

RenderManager& GetRenderManager() {
    if (!s_RenderManager) InitRenderManager();
    return *s_RenderManager;
}

RenderManager* FindRenderManager() { return s_RenderManager; }

void InitRenderManager() {
    if (s_RenderManager) return;
    CreateCullingScene();
    s_RenderManager = ORVAN_NEW(RenderManager, kMemRenderer);
    InstallCameraRenderingServices();
}

void CleanupRenderManager() {
    UninstallCameraRenderingServices();
    ORVAN_DELETE(s_RenderManager, kMemRenderer);
    s_RenderManager = nullptr;
    DestroyCullingScene();
}
