#pragma once
#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "UI/Core/Graphic.h"

namespace OrvanEngine::UI {

// Clips the maskable graphics below it to the shape of the graphic on its
// own game object, through the stencil buffer; its own graphic may draw
// invisibly. Hits outside its rectangle are refused.
class Mask : public UIComponentBase, public IMask, public IGraphicEnabledDisabled, public IMaterialModifier,
             public ICanvasHitFilter {
    SR_CLASS_IN("OrvanEngine.UI", Mask, UIComponentBase);
    SR_IMPLEMENTS(IMask);
    SR_IMPLEMENTS(IGraphicEnabledDisabled);
    SR_IMPLEMENTS(IMaterialModifier);
    SR_IMPLEMENTS(ICanvasHitFilter);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Mask"), 13));

public:
    sr::Ref<Graphic> get_graphic();
    sr::Ref<RectTransform> get_rectTransform();
    bool get_showMaskGraphic() const { return m_ShowMaskGraphic; }
    void set_showMaskGraphic(bool value);

    bool MaskEnabled() override;
    void OnSiblingGraphicEnabledDisabled() override { NotifyMaskStateChanged(); }
    bool IsHitLocationValid(Vector2 screenPoint, const sr::Ref<Camera>& eventCamera) override;
    // A fresh copy of the base material on every call, writing all colour
    // channels or none.
    sr::Ref<Material> GetModifiedMaterial(const sr::Ref<Material>& baseMaterial) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);

private:
    void NotifyMaskStateChanged();
    void ClearCachedMaterial();

    SR_SERIALIZE_FIELD(bool, m_ShowMaskGraphic,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_ShowGraphic"))) = true;
    SR_PRIVATE_FIELD(sr::Ref<Material>, m_ModifiedMaterial);
    SR_PRIVATE_FIELD(sr::Ref<Graphic>, m_Graphic);
    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_RectTransform);
};

// A change of a graphic's vertices after it made them.
class VertexEffect : public UIComponentBase, public IVertexModifier {
    SR_CLASS_IN("OrvanEngine.UI", VertexEffect, UIComponentBase);
    SR_IMPLEMENTS(IVertexModifier);

public:
    sr::Ref<Graphic> get_graphic();

protected:
    void OnEnable() override;
    void OnDisable() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void DirtyGraphic();

private:
    SR_PRIVATE_FIELD(sr::Ref<Graphic>, m_Graphic);
};

// An offset, recoloured copy drawn under the graphic.
class Shadow : public VertexEffect {
    SR_CLASS_IN("OrvanEngine.UI", Shadow, VertexEffect);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Effects/Shadow"), 14));

public:
    Color get_effectColor() const { return m_EffectColor; }
    void set_effectColor(Color value);
    Vector2 get_effectDistance() const { return m_EffectDistance; }
    // Each component clamped to -600..600.
    void set_effectDistance(Vector2 value);
    bool get_useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void set_useGraphicAlpha(bool value);

    // Turns vertices start..end-1 into the copy moved by (x, y) and appends
    // the untouched ones, which draw later, on top.
    void ApplyShadow(VertexList& vertices, Color32 color, int32_t start, int32_t end, float x, float y);
    void ModifyVertices(VertexList& vertices) override;

protected:
    SR_SERIALIZE_FIELD(Color, m_EffectColor) = Color(0, 0, 0, 0.5f);
    SR_SERIALIZE_FIELD(Vector2, m_EffectDistance) = Vector2(1, -1);
    SR_SERIALIZE_FIELD(bool, m_UseGraphicAlpha) = true;
};

// Four shadow copies, one toward each diagonal.
class Outline final : public Shadow {
    SR_CLASS_IN("OrvanEngine.UI", Outline, Shadow);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Effects/Outline"), 15));

public:
    void ModifyVertices(VertexList& vertices) override;
};

// Each vertex's position written into its second texture coordinate.
class PositionAsUV1 final : public VertexEffect {
    SR_CLASS_IN("OrvanEngine.UI", PositionAsUV1, VertexEffect);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Effects/Position As UV1"), 16));

public:
    void ModifyVertices(VertexList& vertices) override;
};

}  // namespace OrvanEngine::UI
