#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Delegate.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvanEngine {

class Camera;
class Material;

// The root of a UI tree (engine calls).
class Canvas : public Behaviour {
    SR_CLASS_IN("OrvanEngine", Canvas, Behaviour);

public:
    using WillRenderCanvases = sr::Delegate<void()>;

    int32_t get_renderMode();
    bool get_isRootCanvas();
    sr::Ref<Camera> get_worldCamera();
    // Both live on the root canvas.
    float get_scaleFactor();
    void set_scaleFactor(float value);
    float get_referencePixelsPerUnit();
    void set_referencePixelsPerUnit(float value);
    bool get_pixelPerfect();
    int32_t get_renderOrder();
    int32_t get_sortingOrder();
    int32_t get_cachedSortingLayerValue();
    static sr::Ref<Material> GetDefaultCanvasMaterial();
    static sr::Ref<Material> GetDefaultCanvasTextMaterial();

    static void add_canvasesWillRender(const sr::Ref<WillRenderCanvases>& value);
    static void remove_canvasesWillRender(const sr::Ref<WillRenderCanvases>& value);
    // Called by the engine once per frame, after the updates.
    static void SendWillRenderCanvases();
    SR_STATIC_METHOD(SendWillRenderCanvases);
    static void ForceCanvasUpdate() { SendWillRenderCanvases(); }

private:
    SR_STATIC_FIELD(sr::Ref<WillRenderCanvases>, canvasesWillRender);
};

}  // namespace OrvanEngine
