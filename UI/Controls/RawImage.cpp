#include "UI/Controls/RawImage.h"

#include "ScriptAPI/Mathf.h"

namespace OrvanEngine::UI {

void RawImage::set_texture(const sr::Ref<Texture>& value) {
    if (OrvanEngine::Object::CompareBaseObjects(m_Texture.get(), value.get())) return;
    m_Texture = value;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::set_uvRect(Rect value) {
    if (m_UVRect == value) return;
    m_UVRect = value;
    SetVerticesDirty();
}

sr::Ref<Texture> RawImage::get_mainTexture() {
    if (m_Texture == nullptr) return Graphic::get_mainTexture();
    return m_Texture;
}

void RawImage::SetNativeSize() {
    sr::Ref<Texture> texture = get_mainTexture();
    if (texture == nullptr) return;
    const int32_t w = Mathf::RoundToInt(float(texture->get_width()) * m_UVRect.width);
    const int32_t h = Mathf::RoundToInt(float(texture->get_height()) * m_UVRect.height);
    sr::Ref<RectTransform> rect = get_rectTransform();
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2(float(w), float(h)));
}

void RawImage::FillVertices(VertexList& vertices) {
    sr::Ref<Texture> texture = get_mainTexture();
    if (texture == nullptr) return;
    const int32_t w = Mathf::RoundToInt(float(texture->get_width()) * m_UVRect.width);
    const int32_t h = Mathf::RoundToInt(float(texture->get_height()) * m_UVRect.height);
    // An odd pixel count draws w / (w + 1) of the rectangle; an empty one
    // (or -1, whose divisor is 0 too) draws nothing.
    const int32_t wDivisor = w + (w & 1), hDivisor = h + (h & 1);
    vertices.Clear();
    if (w == 0 || h == 0 || wDivisor == 0 || hDivisor == 0) return;
    sr::Ref<RectTransform> rectTransform = get_rectTransform();
    const Vector2 pivot = rectTransform->get_pivot();
    const Rect r = rectTransform->get_rect();
    const float left = (0 - pivot.x) * r.width, bottom = (0 - pivot.y) * r.height;
    const float right = (float(w) / float(wDivisor) - pivot.x) * r.width;
    const float top = (float(h) / float(hDivisor) - pivot.y) * r.height;
    const Rect uv = m_UVRect;
    UIVertex vertex = UIVertex::simpleVertex();
    vertex.color = Color32(get_color());
    const Vector3 corners[4] = {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}};
    const Vector2 uvs[4] = {
        {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    for (int i = 0; i < 4; ++i) {
        vertex.position = corners[i];
        vertex.uv0 = uvs[i];
        vertices.Add(vertex);
    }
}

}  // namespace OrvanEngine::UI
