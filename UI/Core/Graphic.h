#pragma once
#include <cstdint>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Texture.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Core/ColorTween.h"
#include "UI/Core/GraphicInterfaces.h"
#include "UI/Core/IndexedList.h"
#include "UI/Core/Pools.h"
#include "UI/Core/UIComponentBase.h"

namespace OrvanEngine::UI {

// The base of everything that draws into a canvas: a colour, an optional
// material and vertices made on demand, handed to the canvas renderer on
// its game object once per frame by the rebuild registry. A change only
// marks the vertices, the material or the layout dirty.
class Graphic : public UIComponentBase, public IRebuildElement {
    SR_CLASS_IN("OrvanEngine.UI", Graphic, UIComponentBase);
    SR_IMPLEMENTS(IRebuildElement);
    SR_ATTRIBUTE(sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<RectTransform>()),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<CanvasRenderer>()),
                 sr::Attr<SingleComponentAttribute>());

public:
    using DirtyCallback = sr::Delegate<void()>;

    void Construct() override;

    static sr::Ref<Material> get_defaultGraphicMaterial();
    Color get_color() const { return m_Color; }
    void set_color(Color value);
    // The draw-order number the canvas gave the renderer; -1 while no
    // canvas draws it.
    int32_t get_depth();
    sr::Ref<RectTransform> get_rectTransform();
    sr::Ref<Canvas> get_canvas();
    sr::Ref<CanvasRenderer> get_canvasRenderer();

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual sr::Ref<Material> get_defaultMaterial() { return get_defaultGraphicMaterial(); }
    // The assigned material while it exists, else the default one.
    virtual sr::Ref<Material> get_material();
    virtual void set_material(const sr::Ref<Material>& value);
    // The material after every material modifier on the game object.
    virtual sr::Ref<Material> get_materialForRendering();
    virtual sr::Ref<Texture> get_mainTexture();
    // In the BeforeRender phase: the dirty geometry, then the dirty material.
    void Rebuild(RebuildPhase phase) override;
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();
    // One quad over the pixel-adjusted rectangle, in the graphic's colour.
    virtual void FillVertices(VertexList& vertices);
    virtual void SetNativeSize() {}
    // Whether every hit filter on this object and its ancestors lets the
    // point through (a canvas group that ignores its parents ends the
    // groups' say).
    virtual bool Raycast(Vector2 screenPoint, const sr::Ref<Camera>& eventCamera);

    sr::Ref<Transform> get_transform() override { return Component::get_transform(); }
    bool IsDestroyed() override { return UIComponentBase::IsDestroyed(); }

    Vector2 PixelAdjustPoint(Vector2 point);
    Rect GetPixelAdjustedRect();
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha);
    // Tweens the canvas renderer's colour, never the graphic's own.
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    static Color CreateColorFromAlpha(float alpha) { return Color(0, 0, 0, alpha); }

    void RegisterDirtyLayoutCallback(const sr::Ref<DirtyCallback>& action);
    void UnregisterDirtyLayoutCallback(const sr::Ref<DirtyCallback>& action);
    void RegisterDirtyVerticesCallback(const sr::Ref<DirtyCallback>& action);
    void UnregisterDirtyVerticesCallback(const sr::Ref<DirtyCallback>& action);
    void RegisterDirtyMaterialCallback(const sr::Ref<DirtyCallback>& action);
    void UnregisterDirtyMaterialCallback(const sr::Ref<DirtyCallback>& action);

    // Forgets the shared default material, white texture and vertex lists.
    static void ResetShared();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    void OnDidApplyAnimationProperties() override { SetAllDirty(); }
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnRectTransformDimensionsChange);
    SR_METHOD(OnBeforeTransformParentChanged);
    SR_METHOD(OnTransformParentChanged);
    SR_METHOD(OnCanvasHierarchyChanged);
    SR_METHOD(OnDidApplyAnimationProperties);

    static RecyclePool<VertexList>& VertexListPool();
    // The material assigned to this graphic, without the default.
    sr::Ref<Material> AssignedMaterial() const { return m_Material; }

    SR_SERIALIZE_FIELD(sr::Ref<Material>, m_Material,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_Mat")));
    SR_SERIALIZE_FIELD(Color, m_Color) = Color(1, 1, 1, 1);

private:
    void CacheCanvas();
    void SendGraphicEnabledDisabled();


    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_RectTransform);
    SR_PRIVATE_FIELD(sr::Ref<CanvasRenderer>, m_CanvasRenderer);
    SR_PRIVATE_FIELD(sr::Ref<Canvas>, m_Canvas);
    SR_PRIVATE_FIELD(bool, m_VerticesDirty) = false;
    SR_PRIVATE_FIELD(bool, m_MaterialDirty) = false;
    SR_PRIVATE_FIELD(sr::Ref<DirtyCallback>, m_OnDirtyLayoutCallback);
    SR_PRIVATE_FIELD(sr::Ref<DirtyCallback>, m_OnDirtyVerticesCallback);
    SR_PRIVATE_FIELD(sr::Ref<DirtyCallback>, m_OnDirtyMaterialCallback);
    TweenDriver<ColorTweenDesc> m_ColorTweenDriver;
};

// The graphics of each canvas, for the graphic raycaster. A canvas keeps its
// entry (possibly empty) once it had one.
class CanvasGraphicRegistry {
public:
    using Graphics = IndexedList<sr::Ref<Graphic>>;
    static CanvasGraphicRegistry& instance();
    static void RegisterGraphicForCanvas(const sr::Ref<Canvas>& canvas, const sr::Ref<Graphic>& graphic);
    static void UnregisterGraphicForCanvas(const sr::Ref<Canvas>& canvas, const sr::Ref<Graphic>& graphic);
    // The shared empty list for a canvas without graphics.
    static const Graphics& GetGraphicsForCanvas(const sr::Ref<Canvas>& canvas);
    void Reset();

private:
    CanvasGraphicRegistry();
    using Map = System::Collections::Generic::Dictionary<sr::Ref<Canvas>, Graphics>;
    sr::Ref<Map> m_Graphics;
};

}  // namespace OrvanEngine::UI
