#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Runtime/Camera/CameraSceneManagers.h"
#include "Runtime/Core/Misc/OverlayServices.h"

class Camera;

namespace UI {

class Canvas;
class CanvasRenderer;

// The top-level canvases (roots and nested canvases that sort on their own)
// and, per canvas, the renderers with pending changes; owns the six
// player-loop hooks canvases are updated and drawn from.
class CanvasManager : public ICameraCanvasManager, public IOverlayCanvasRenderer {
public:
    // Overlays before the first canvas of a higher sorting order; others appended.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // The list length when not listed.
    int GetRenderOrder(const Canvas* canvas) const;
    void SortCanvases();
    const std::vector<Canvas*>& GetCanvases() const { return m_Canvases; }

    void RecordRendererChange(Canvas* canvas, CanvasRenderer* renderer);
    void ForgetRendererChange(Canvas* canvas, CanvasRenderer* renderer);
    void ApplyRendererChanges(Canvas* canvas);

    // The hook bodies.
    void RenderWorldSpaceCanvases();
    void RenderCameraSpaceCanvases();
    void RenderOverlays() override;
    void UpdateRootCanvasTransforms();
    void UpdateCameraCanvasPositions();
    // World canvases and this camera's camera canvases, queued as sorted
    // one-frame renderers.
    void RenderCanvasesForCamera(Camera& camera);
    void PrepareCanvasesForCamera(Camera& camera) override;

private:
    std::vector<Canvas*> m_Canvases;
    std::map<Canvas*, std::set<CanvasRenderer*>> m_Changes;
};

CanvasManager* GetCanvasManager();
void CreateCanvasManager();
void DestroyCanvasManager();
void InvokeSendWillRenderCanvases();

// "orvan_GUIZTestMode": 4 while camera and world canvases are queued, 8 while
// overlays draw.
constexpr float kGUIZTestQueued = 4.f;
constexpr float kGUIZTestOverlay = 8.f;

}  // namespace UI
