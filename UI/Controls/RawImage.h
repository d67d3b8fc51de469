#pragma once
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Texture.h"
#include "UI/Core/MaskableGraphic.h"

namespace OrvanEngine::UI {

// A graphic drawing a whole texture, or a rectangle of it in UV units, as
// one quad.
class RawImage : public MaskableGraphic {
    SR_CLASS_IN("OrvanEngine.UI", RawImage, MaskableGraphic);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Raw Image"), 12));

public:
    sr::Ref<Texture> get_texture() const { return m_Texture; }
    void set_texture(const sr::Ref<Texture>& value);
    Rect get_uvRect() const { return m_UVRect; }
    void set_uvRect(Rect value);
    // The texture, or the shared white one while there is none.
    sr::Ref<Texture> get_mainTexture() override;

    // The rect's size becomes the drawn part of the texture in pixels.
    void SetNativeSize() override;
    // An empty drawn part (a texture or UV rectangle without width or
    // height) gives no vertices.
    void FillVertices(VertexList& vertices) override;

private:
    SR_SERIALIZE_FIELD(sr::Ref<Texture>, m_Texture,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("m_Tex")));
    SR_SERIALIZE_FIELD(Rect, m_UVRect) = Rect(0, 0, 1, 1);
};

}  // namespace OrvanEngine::UI
