#pragma once
#include <cstdint>

#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/ISerializationCallbackReceiver.h"
#include "ScriptAPI/Sprite.h"
#include "UI/Core/MaskableGraphic.h"
#include "UI/Layout/LayoutInterfaces.h"

namespace OrvanEngine::UI {

// A graphic drawing a sprite: stretched, nine-sliced, tiled or partly
// filled, with an optional alpha test for hits.
class Image : public MaskableGraphic,
              public ISerializationCallbackReceiver,
              public ILayoutElement,
              public ICanvasHitFilter {
    SR_CLASS_IN("OrvanEngine.UI", Image, MaskableGraphic);
    SR_IMPLEMENTS(ISerializationCallbackReceiver);
    SR_IMPLEMENTS(ILayoutElement);
    SR_IMPLEMENTS(ICanvasHitFilter);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Image"), 10));

public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    sr::Ref<Sprite> get_sprite() const { return m_Sprite; }
    void set_sprite(const sr::Ref<Sprite>& value);
    // The override sprite while it is alive, else the sprite.
    sr::Ref<Sprite> get_overrideSprite();
    void set_overrideSprite(const sr::Ref<Sprite>& value);
    Type get_type() const { return m_Type; }
    void set_type(Type value);
    bool get_preserveAspect() const { return m_PreserveAspect; }
    void set_preserveAspect(bool value);
    bool get_fillCenter() const { return m_FillCenter; }
    void set_fillCenter(bool value);
    FillMethod get_fillMethod() const { return m_FillMethod; }
    // A new method starts again from origin 0.
    void set_fillMethod(FillMethod value);
    float get_fillAmount() const { return m_FillAmount; }
    void set_fillAmount(float value);
    bool get_fillClockwise() const { return m_FillClockwise; }
    void set_fillClockwise(bool value);
    int32_t get_fillOrigin() const { return m_FillOrigin; }
    void set_fillOrigin(int32_t value);
    float get_eventAlphaThreshold() const { return m_HitAlphaThreshold; }
    float get_hitAlphaThreshold() const { return m_HitAlphaThreshold; }
    void set_hitAlphaThreshold(float value) { m_HitAlphaThreshold = value; }

    sr::Ref<Texture> get_mainTexture() override;
    bool get_hasBorder();
    // Sprite density over the canvas's reference density.
    float get_pixelsPerUnit();

    void SetNativeSize() override;
    void FillVertices(VertexList& vertices) override;

    void OnBeforeSerialize() override {}
    // Brings an origin outside its method's range back to 0 and the amount
    // into 0..1.
    void OnAfterDeserialize() override;
    SR_METHOD(OnBeforeSerialize);
    SR_METHOD(OnAfterDeserialize);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float get_minWidth() override { return 0; }
    float get_preferredWidth() override;
    float get_flexibleWidth() override { return -1; }
    float get_minHeight() override { return 0; }
    float get_preferredHeight() override;
    float get_flexibleHeight() override { return -1; }
    int32_t get_layoutPriority() override { return 0; }

    // Whether the sprite is opaque enough at the point; an unreadable
    // texture is logged and counts as a hit.
    bool IsHitLocationValid(Vector2 screenPoint, const sr::Ref<Camera>& eventCamera) override;

private:
    bool HasActiveSprite();
    // (left, bottom, right, top) of the sprite's drawn area inside the
    // pixel-adjusted rectangle.
    Vector4 GetDrawingRect(bool preserveAspect);
    void BuildSimpleMesh(VertexList& vertices, bool preserveAspect);
    void BuildSlicedMesh(VertexList& vertices);
    void BuildTiledMesh(VertexList& vertices);
    void BuildFilledMesh(VertexList& vertices, bool preserveAspect);
    Vector2 MapToSpriteSpace(Vector2 local, const Rect& rect);
    UIVertex VertexTemplate() const;

    SR_SERIALIZE_FIELD(sr::Ref<Sprite>, m_Sprite,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_Frame")));
    SR_PRIVATE_FIELD(sr::Ref<Sprite>, m_OverrideSprite);
    SR_SERIALIZE_FIELD(Type, m_Type) = Type::Simple;
    SR_SERIALIZE_FIELD(bool, m_PreserveAspect) = false;
    SR_SERIALIZE_FIELD(bool, m_FillCenter) = true;
    SR_SERIALIZE_FIELD(FillMethod, m_FillMethod) = FillMethod::Radial360;
    SR_SERIALIZE_FIELD(float, m_FillAmount) = 1.0f;
    SR_SERIALIZE_FIELD(bool, m_FillClockwise) = true;
    SR_SERIALIZE_FIELD(int32_t, m_FillOrigin) = 0;
    SR_PRIVATE_FIELD(float, m_HitAlphaThreshold) = 1.0f;
};

SR_ENUM(Image::Type, "OrvanEngine.UI", "Image/Type");
SR_ENUM(Image::FillMethod, "OrvanEngine.UI", "Image/FillMethod");

}  // namespace OrvanEngine::UI
