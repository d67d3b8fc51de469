#include "Runtime/UI/CanvasManager.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

namespace UI {

namespace {

CanvasManager* s_Manager = nullptr;

void SetGUIZTestMode(float mode) {
    static const int id = GetShaderPropertyID("orvan_GUIZTestMode");
    if (Tintwork::PropertySheet* sheet = Tintwork::GetGlobalPropertySheet()) sheet->SetFloat(id, mode);
}

void HookRenderWorldSpaceCanvases() {
    if (s_Manager) s_Manager->RenderWorldSpaceCanvases();
}
void HookRenderCameraSpaceCanvases() {
    if (s_Manager) s_Manager->RenderCameraSpaceCanvases();
}
void HookRenderOverlays() {
    if (s_Manager) s_Manager->RenderOverlays();
}
void HookUpdateRootCanvasTransforms() {
    if (s_Manager) s_Manager->UpdateRootCanvasTransforms();
}
void HookUpdateCameraCanvasPositions() {
    if (s_Manager) s_Manager->UpdateCameraCanvasPositions();
}

// Each mode's canvases sorted among the list positions they hold, stably:
// canvases of different modes have no order between them, so no mode moves
// another mode's canvases.
void SortModeInPlace(std::vector<Canvas*>& canvases, int mode) {
    std::vector<size_t> positions;
    std::vector<Canvas*> members;
    for (size_t i = 0; i < canvases.size(); ++i) {
        if (canvases[i]->GetRenderMode() != mode) continue;
        positions.push_back(i);
        members.push_back(canvases[i]);
    }
    if (mode == kRenderModeCamera)
        std::stable_sort(members.begin(), members.end(),
                         [](Canvas* a, Canvas* b) { return a->GetPlaneDistance() > b->GetPlaneDistance(); });
    else if (mode == kRenderModeOverlay)
        std::stable_sort(members.begin(), members.end(),
                         [](Canvas* a, Canvas* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    for (size_t i = 0; i < positions.size(); ++i) canvases[positions[i]] = members[i];
}

}  // namespace

CanvasManager* GetCanvasManager() { return s_Manager; }

void CreateCanvasManager() {
    if (!s_Manager) s_Manager = new CanvasManager;
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.slots[kHookCanvasRenderWorldSpace] = &HookRenderWorldSpaceCanvases;
    hooks.slots[kHookCanvasRenderCameraSpace] = &HookRenderCameraSpaceCanvases;
    hooks.slots[kHookCanvasRenderOverlays] = &HookRenderOverlays;
    hooks.slots[kHookCanvasUpdateRootTransforms] = &HookUpdateRootCanvasTransforms;
    hooks.slots[kHookCanvasUpdateCameraPositions] = &HookUpdateCameraCanvasPositions;
    hooks.slots[kHookCanvasSendWillRender] = &InvokeSendWillRenderCanvases;
    SetCameraCanvasManager(s_Manager);
    SetOverlayCanvasRenderer(s_Manager);
}

void DestroyCanvasManager() {
    if (GetCameraCanvasManager() == s_Manager) SetCameraCanvasManager(nullptr);
    if (s_Manager && &GetOverlayCanvasRenderer() == s_Manager) SetOverlayCanvasRenderer(nullptr);
    delete s_Manager;
    s_Manager = nullptr;
}

void InvokeSendWillRenderCanvases() { ScriptStaticCall("OrvanEngine", "Canvas", "SendWillRenderCanvases").Invoke(); }

void CanvasManager::AddCanvas(Canvas* canvas) {
    if (canvas->GetRenderMode() == kRenderModeOverlay) {
        for (auto it = m_Canvases.begin(); it != m_Canvases.end(); ++it) {
            if ((*it)->GetSortingOrder() > canvas->GetSortingOrder()) {
                m_Canvases.insert(it, canvas);
                return;
            }
        }
    }
    m_Canvases.push_back(canvas);
}

void CanvasManager::RemoveCanvas(Canvas* canvas) {
    auto it = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    if (it != m_Canvases.end()) m_Canvases.erase(it);
    m_Changes.erase(canvas);
}

int CanvasManager::GetRenderOrder(const Canvas* canvas) const {
    auto it = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    return int(it - m_Canvases.begin());
}

void CanvasManager::SortCanvases() {
    for (int mode : {kRenderModeOverlay, kRenderModeCamera}) SortModeInPlace(m_Canvases, mode);
}

void CanvasManager::RecordRendererChange(Canvas* canvas, CanvasRenderer* renderer) {
    if (canvas) m_Changes[canvas].insert(renderer);
}

void CanvasManager::ForgetRendererChange(Canvas* canvas, CanvasRenderer* renderer) {
    if (!canvas) return;
    auto it = m_Changes.find(canvas);
    if (it != m_Changes.end()) it->second.erase(renderer);
}

void CanvasManager::ApplyRendererChanges(Canvas* canvas) {
    if (!canvas) return;
    auto it = m_Changes.find(canvas);
    if (it == m_Changes.end()) return;
    // Applying can record nothing new for this canvas, but take the set
    // first so that the loop never walks a set being changed.
    std::set<CanvasRenderer*> pending;
    pending.swap(it->second);
    for (CanvasRenderer* renderer : pending) renderer->ApplyChanges();
}

void CanvasManager::RenderWorldSpaceCanvases() {
    SetGUIZTestMode(kGUIZTestQueued);
    uint16_t counter = 0;
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (canvas->GetRenderMode() == kRenderModeWorld) canvas->QueueForCamera(nullptr, counter);
}

void CanvasManager::RenderCameraSpaceCanvases() {
    SetGUIZTestMode(kGUIZTestQueued);
    uint16_t counter = 0;
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (canvas->GetRenderMode() == kRenderModeCamera) canvas->QueueForCamera(canvas->GetRootCanvas()->GetCamera(), counter);
}

void CanvasManager::RenderOverlays() {
    GetGfxDevice().SetViewport(RectInt{0, 0, GetScreenManager().GetWidth(), GetScreenManager().GetHeight()});
    SetGUIZTestMode(kGUIZTestOverlay);
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
        if (canvas->GetRenderMode() == kRenderModeOverlay) canvas->DrawOverlay();
}

void CanvasManager::UpdateRootCanvasTransforms() {
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases) Canvas::UpdateCanvasRectTransform(*canvas, false);
}

void CanvasManager::UpdateCameraCanvasPositions() {
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases) {
        if (canvas->GetRenderMode() != kRenderModeCamera) continue;
        const uint32_t mask = canvas->PlaceInFrontOfCamera();
        if (mask) canvas->GetGameObject().GetTransform().SendTransformChanged(mask);
    }
}

void CanvasManager::RenderCanvasesForCamera(Camera& camera) {
    SetGUIZTestMode(kGUIZTestQueued);
    uint16_t counter = 0;
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases) {
        const int mode = canvas->GetRenderMode();
        if (mode == kRenderModeWorld || (mode == kRenderModeCamera && canvas->GetRootCanvas()->GetCamera() == &camera))
            canvas->QueueForCamera(&camera, counter);
    }
}

void CanvasManager::PrepareCanvasesForCamera(Camera& camera) {
    UpdateCameraCanvasPositions();
    InvokeSendWillRenderCanvases();
    RenderCanvasesForCamera(camera);
}

}  // namespace UI
