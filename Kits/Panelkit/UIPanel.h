#pragma once
#include <cstdint>
#include <vector>

#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Vector4.h"

namespace Panelkit {

class UIPanel;
using PanelList = System::Collections::Generic::List<sr::Ref<UIPanel>>;

// Draws the enabled widgets below it, down to the next panel: every frame
// it sorts them by depth, then by material, and draws each run of one
// material and texture as one mesh (a draw call) with Graphics.DrawMesh on
// its game object's layer. Each draw call has its own copy of the material,
// whose render queue follows the panels' depth and the draw order. With
// `clipping` on, the copies discard what lies outside `clipRegion`.
class UIPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIPanel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kFirstRenderQueue = 3000;
    static constexpr int32_t kQueuesPerPanel = 100;

    SR_FIELD(float, alpha) = 1.f;
    SR_FIELD(int32_t, depth) = 0;
    // 0 none, 1 clipped to clipRegion.
    SR_FIELD(int32_t, clipping) = 0;
    // Centre x, y and size x, y in the panel's own space (virtual pixels).
    SR_FIELD(OrvanEngine::Vector4, clipRegion);

public:
    float get_alpha() const { return alpha; }
    // Clamped to 0..1.
    void set_alpha(float value);
    // The alpha with every panel's above it.
    float get_finalAlpha();
    int32_t get_depth() const { return depth; }
    void set_depth(int32_t value);
    int32_t get_clipping() const { return clipping; }
    void set_clipping(int32_t value);
    OrvanEngine::Vector4 get_clipRegion() const { return clipRegion; }
    void set_clipRegion(OrvanEngine::Vector4 value);

    // Asks for a rebuild (the panel rebuilds every frame it draws, so this
    // is a hint for callers that change widgets behind their setters).
    void SetDirty() { m_Dirty = true; }
    // Rebuilds the draw calls from the widgets now.
    void Refresh();
    int32_t get_drawCallCount() const { return int32_t(m_Calls.size()); }
    sr::Ref<OrvanEngine::Mesh> GetDrawCallMesh(int32_t index);
    sr::Ref<OrvanEngine::Material> GetDrawCallMaterial(int32_t index);
    // The widgets of the last rebuild in draw order.
    int32_t get_widgetCount() const { return m_WidgetCount; }

    // The enabled panels, in the order they were enabled.
    static sr::Ref<PanelList> get_list();
    // The first render queue of this panel's draw calls.
    int32_t get_startingRenderQueue();

    void VisitReferences(sr::RefVisitor& visitor) const override;

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnTransformParentChanged);
    SR_METHOD(LateUpdate);
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnTransformParentChanged();
    void LateUpdate();

private:
    SR_STATIC_FIELD(sr::Ref<PanelList>, panels);

    struct DrawCall {
        sr::Ref<OrvanEngine::Material> source;
        sr::Ref<OrvanEngine::Texture> texture;
        sr::Ref<OrvanEngine::Material> copy;
        sr::Ref<OrvanEngine::Mesh> mesh;
        bool clipped = false;
    };
    std::vector<DrawCall> m_Calls;
    // The widgets collected at tree version m_CollectedAt, and their
    // transforms (a component keeps its transform for its life).
    std::vector<sr::Ref<UIWidget>> m_Widgets;
    std::vector<sr::Ref<OrvanEngine::Transform>> m_WidgetTransforms;
    uint64_t m_CollectedAt = ~uint64_t(0);
    int32_t m_WidgetCount = 0;
    bool m_Dirty = true;
    bool m_ClipWarned = false;

    void Collect(OrvanEngine::Transform& node, bool top, std::vector<sr::Ref<UIWidget>>& widgets);
    DrawCall& Slot(size_t index, const sr::Ref<OrvanEngine::Material>& source,
                   const sr::Ref<OrvanEngine::Texture>& texture);
    void ApplyClip(DrawCall& call);
};

}  // namespace Panelkit
