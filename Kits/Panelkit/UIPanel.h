#pragma once
#include <cstdint>
#include <vector>

#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Vector4.h"

namespace Panelkit {

class UIPanel;
using PanelList = System::Collections::Generic::List<sr::Ref<UIPanel>>;

// Draws the enabled widgets below it, down to the next panel: it sorts them
// by depth, then by material, and draws each run of one material and
// texture as one mesh (a draw call) with Graphics.DrawMesh on its game
// object's layer, every frame. Each draw call has its own copy of the
// material, whose render queue follows the panels' depth and the draw
// order. With `clipping` on, the copies discard what lies outside
// `clipRegion`. The meshes are made again only in a frame where something
// they show changed: the widgets drawn, one's transform in the panel's
// space, its material, texture or what it fills from (fields set directly
// too), the alpha of the panel and the panels above it, or a font texture's
// rebuild; a frame where nothing did draws the meshes of the last.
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

    // Makes the meshes again in the next frame the panel draws, whatever
    // changed (for callers that change what a widget shows in a way the
    // panel's comparison does not see).
    void SetDirty() { m_Dirty = true; }
    // A widget of the panel's says it changed (its setters, MarkAsChanged):
    // the next frame fills it again, besides whatever else changed.
    void MarkWidgetChanged(const UIWidget* widget);
    // Rebuilds the draw calls from the widgets now.
    void Refresh();
    // How many times the draw calls were made again (Refresh and the frames
    // whose widgets changed).
    int32_t get_rebuildCount() const { return m_RebuildCount; }
    int32_t get_drawCallCount() const { return int32_t(m_Calls.size()); }
    sr::Ref<OrvanEngine::Mesh> GetDrawCallMesh(int32_t index);
    sr::Ref<OrvanEngine::Material> GetDrawCallMaterial(int32_t index);
    // The widgets of the last rebuild in draw order.
    int32_t get_widgetCount() const { return m_WidgetCount; }
    // The widgets the last rebuild filled: all that it draws, or those that
    // changed when only some did (the ones that only moved placed again).
    int32_t get_filledCount() const { return m_FilledCount; }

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
        // What the mesh was last given (null before the first time). A give
        // of as many vertices writes into them again; the triangles depend
        // on the count alone.
        sr::Ref<sr::Array<OrvanEngine::Vector3>> vertices;
        sr::Ref<sr::Array<OrvanEngine::Vector2>> uv;
        sr::Ref<sr::Array<OrvanEngine::Color>> tints;
        sr::Ref<sr::Array<int32_t>> triangles;
        bool clipped = false;
    };
    std::vector<DrawCall> m_Calls;
    // The widgets collected at tree version m_CollectedAt, and their
    // transforms (a component keeps its transform for its life).
    std::vector<sr::Ref<UIWidget>> m_Widgets;
    std::vector<sr::Ref<OrvanEngine::Transform>> m_WidgetTransforms;
    uint64_t m_CollectedAt = ~uint64_t(0);
    int32_t m_WidgetCount = 0;
    int32_t m_RebuildCount = 0;
    bool m_Dirty = true;
    bool m_ClipWarned = false;
    // The panels above this one, nearest first (what get_finalAlpha
    // multiplies by), found at tree version m_AboveAt. Whatever adds, takes
    // away or moves a panel above moves the version (a panel's enable and
    // disable, a parent's change); a panel above destroyed while disabled
    // reads as null, and then they are found again.
    std::vector<sr::Ref<UIPanel>> m_Above;
    uint64_t m_AboveAt = ~uint64_t(0);

    // What the last rebuild drew of each collected widget (in m_Widgets'
    // order): its material's and texture's instance IDs (0 for none) and
    // its transform into the panel's space; and of the panel, the alpha it
    // gave the vertices and the font rebuilds it had seen.
    // Besides, each drawn widget's depth, its run (the widgets drawn as one
    // mesh) and its quads as they went into the run's mesh, so that a frame
    // where a few widgets changed fills those alone and gives only their
    // runs' meshes again.
    // Besides, the quads as the widget filled them, in its own space (their
    // uvs are the mesh's): a widget that only moved is placed again from
    // them, not filled again.
    struct DrawnWidget {
        int32_t material = 0, texture = 0, depth = 0;
        int32_t run = -1;
        OrvanEngine::Matrix4x4 toPanel;
        UIGeometry filled;
        std::vector<OrvanEngine::Vector3> positions;
        std::vector<OrvanEngine::Color> colors;
    };
    std::vector<DrawnWidget> m_Drawn;
    // A run of widgets (their places among the collected ones, in draw
    // order) and its draw call (-1 when it filled nothing).
    struct Run {
        std::vector<size_t> widgets;
        int32_t call = -1;
    };
    std::vector<Run> m_Runs;
    std::vector<size_t> m_Changed;  // a frame's changed widgets, its storage kept
    // For each of m_Changed: whether it fills again (what it shows changed,
    // or a setter marked it), or only moved and is placed again.
    std::vector<bool> m_Refill;
    // The widgets marked since the last rebuild (compared, never followed).
    std::vector<const UIWidget*> m_Marked;
    int32_t m_FilledCount = 0;
    float m_DrawnAlpha = -1.f;
    int32_t m_DrawnFontRebuilds = -1;
    // The clipping the copies were last given.
    int32_t m_AppliedClipping = 0;
    OrvanEngine::Vector4 m_AppliedClipRegion;

    // Collects the widgets again when the hierarchy changed; true when they
    // are others than before (or collected for the first time).
    bool CollectIfChanged();
    // What the meshes show that changed since the last rebuild (the anchors
    // already moved): nothing, only some widgets' quads (listed in
    // `changed`: their transforms or what they fill from; `refill` says
    // which fill again, the others only moved), or more (the widgets drawn,
    // a material, texture or depth, the alpha, the fonts).
    enum class Change { kNone, kWidgets, kAll };
    Change DrawnChanges(const OrvanEngine::Matrix4x4& toPanel, float panelAlpha, std::vector<size_t>& changed,
                        std::vector<bool>& refill);
    // Fills the changed widgets again (places the ones that only moved
    // again) and gives their runs' meshes anew; false, having given
    // nothing, when the draw calls must all be made again (a run that fills
    // nothing now or something again, or a font rebuilt by the fills).
    bool RefillChanged(const std::vector<size_t>& changed, const std::vector<bool>& refill,
                       const OrvanEngine::Matrix4x4& toPanel, float panelAlpha);
    // Fills one widget into its drawn quads, in the panel's space (`m`),
    // its colours faded by the panel's alpha.
    static void FillDrawn(UIWidget& widget, const OrvanEngine::Matrix4x4& m, float panelAlpha, DrawnWidget& drawn);
    // Places a widget's quads as last filled in the panel's space (`m`)
    // again: what a fill gives when nothing it fills from changed.
    static void PlaceDrawn(const OrvanEngine::Matrix4x4& m, DrawnWidget& drawn);
    void Give(DrawCall& call, const std::vector<OrvanEngine::Vector3>& positions,
              const std::vector<OrvanEngine::Vector2>& uvs, const std::vector<OrvanEngine::Color>& colors);
    void ApplyClipIfMoved();
    // Makes the draw calls from the collected widgets (the anchors already
    // moved) and keeps what they were made from.
    void Rebuild(const OrvanEngine::Matrix4x4& toPanel, float panelAlpha);
    void Collect(OrvanEngine::Transform& node, bool top, std::vector<sr::Ref<UIWidget>>& widgets);
    DrawCall& Slot(size_t index, const sr::Ref<OrvanEngine::Material>& source,
                   const sr::Ref<OrvanEngine::Texture>& texture);
    void ApplyClip(DrawCall& call);
};

}  // namespace Panelkit
