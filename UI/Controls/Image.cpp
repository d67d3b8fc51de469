#include "UI/Controls/Image.h"

#include <cmath>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Texture.h"
#include "UI/Core/PropertyUpdate.h"

namespace OrvanEngine::UI {

namespace {

using DataUtility = Sprites::DataUtility;

bool Alive(const sr::Ref<Sprite>& sprite) { return !OrvanEngine::Object::CompareBaseObjects(sprite.get(), nullptr); }

// Shared by every image: mesh building runs on the main thread only, so
// one set of scratch points serves them all without allocating.
Vector2 s_SliceVerts[4];
Vector2 s_SliceUVs[4];
Vector2 s_FillPoints[4];
Vector2 s_FillUVs[4];

void AddQuad(VertexList& vertices, UIVertex vertex, Vector2 posMin, Vector2 posMax, Vector2 uvMin, Vector2 uvMax) {
    const Vector2 pos[4] = {{posMin.x, posMin.y}, {posMin.x, posMax.y}, {posMax.x, posMax.y}, {posMax.x, posMin.y}};
    const Vector2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    for (int i = 0; i < 4; ++i) {
        vertex.position = Vector3(pos[i].x, pos[i].y, 0);
        vertex.uv0 = uv[i];
        vertices.Add(vertex);
    }
}

void AddQuad(VertexList& vertices, UIVertex vertex, const Vector2 (&pos)[4], const Vector2 (&uv)[4]) {
    for (int i = 0; i < 4; ++i) {
        vertex.position = Vector3(pos[i].x, pos[i].y, 0);
        vertex.uv0 = uv[i];
        vertices.Add(vertex);
    }
}

float& Axis(Vector4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }
float& Axis(Vector2& v, int i) { return i == 0 ? v.x : v.y; }

// Borders wider than the rectangle shrink in proportion on that axis.
Vector4 AdjustBorders(Vector4 border, Vector2 size) {
    for (int axis = 0; axis <= 1; ++axis) {
        const float sum = Axis(border, axis) + Axis(border, axis + 2);
        if (sum != 0 && Axis(size, axis) < sum) {
            const float scale = Axis(size, axis) / sum;
            Axis(border, axis) *= scale;
            Axis(border, axis + 2) *= scale;
        }
    }
    return border;
}

void RadialCutPoints(Vector2 (&p)[4], float cos, float sin, bool invert, int corner) {
    const int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    if ((corner & 1) == 1) {
        if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                p[i1].x = Mathf::Lerp(p[i0].x, p[i2].x, cos);
                p[i2].x = p[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                p[i2].y = Mathf::Lerp(p[i0].y, p[i2].y, sin);
                p[i3].y = p[i2].y;
            }
        } else {
            cos = sin = 1;
        }
        if (invert) p[i1].y = Mathf::Lerp(p[i0].y, p[i2].y, sin);
        else p[i3].x = Mathf::Lerp(p[i0].x, p[i2].x, cos);
    } else {
        if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                p[i1].y = Mathf::Lerp(p[i0].y, p[i2].y, sin);
                p[i2].y = p[i1].y;
            }
        } else if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                p[i2].x = Mathf::Lerp(p[i0].x, p[i2].x, cos);
                p[i3].x = p[i2].x;
            }
        } else {
            cos = sin = 1;
        }
        if (invert) p[i3].y = Mathf::Lerp(p[i0].y, p[i2].y, sin);
        else p[i1].x = Mathf::Lerp(p[i0].x, p[i2].x, cos);
    }
}

// False when nothing is left to draw; the points and UVs are cut in place.
bool RadialCut(Vector2 (&points)[4], Vector2 (&uvs)[4], float fill, bool invert, int corner) {
    if (fill < 0.001f) return false;
    if ((corner & 1) == 1) invert = !invert;
    if (!invert && fill > 0.999f) return true;
    float angle = Mathf::Clamp01(fill);
    if (invert) angle = 1.0f - angle;
    angle *= 1.5707964f;
    const float cos = std::cos(angle), sin = std::sin(angle);
    RadialCutPoints(points, cos, sin, invert, corner);
    RadialCutPoints(uvs, cos, sin, invert, corner);
    return true;
}

// One piece of the fill rectangle, by fractions of its width and height.
void SetFillPiece(const Vector4& v, float tx0, float ty0, float tx1, float ty1, float fx0, float fx1, float fy0,
                  float fy1) {
    const float x0 = Mathf::Lerp(v.x, v.z, fx0), x1 = Mathf::Lerp(v.x, v.z, fx1);
    const float y0 = Mathf::Lerp(v.y, v.w, fy0), y1 = Mathf::Lerp(v.y, v.w, fy1);
    const float u0 = Mathf::Lerp(tx0, tx1, fx0), u1 = Mathf::Lerp(tx0, tx1, fx1);
    const float w0 = Mathf::Lerp(ty0, ty1, fy0), w1 = Mathf::Lerp(ty0, ty1, fy1);
    s_FillPoints[0] = {x0, y0};
    s_FillPoints[1] = {x0, y1};
    s_FillPoints[2] = {x1, y1};
    s_FillPoints[3] = {x1, y0};
    s_FillUVs[0] = {u0, w0};
    s_FillUVs[1] = {u0, w1};
    s_FillUVs[2] = {u1, w1};
    s_FillUVs[3] = {u1, w0};
}

}  // namespace

// --- properties

void Image::set_sprite(const sr::Ref<Sprite>& value) {
    if (PropertyUpdate::SetReference(m_Sprite, value)) SetAllDirty();
}

sr::Ref<Sprite> Image::get_overrideSprite() { return Alive(m_OverrideSprite) ? m_OverrideSprite : m_Sprite; }

void Image::set_overrideSprite(const sr::Ref<Sprite>& value) {
    if (PropertyUpdate::SetReference(m_OverrideSprite, value)) SetAllDirty();
}

void Image::set_type(Type value) {
    if (PropertyUpdate::SetValue(m_Type, value)) SetVerticesDirty();
}
void Image::set_preserveAspect(bool value) {
    if (PropertyUpdate::SetValue(m_PreserveAspect, value)) SetVerticesDirty();
}
void Image::set_fillCenter(bool value) {
    if (PropertyUpdate::SetValue(m_FillCenter, value)) SetVerticesDirty();
}
void Image::set_fillMethod(FillMethod value) {
    if (PropertyUpdate::SetValue(m_FillMethod, value)) {
        SetVerticesDirty();
        m_FillOrigin = 0;
    }
}
void Image::set_fillAmount(float value) {
    if (PropertyUpdate::SetValue(m_FillAmount, Mathf::Clamp01(value))) SetVerticesDirty();
}
void Image::set_fillClockwise(bool value) {
    if (PropertyUpdate::SetValue(m_FillClockwise, value)) SetVerticesDirty();
}
void Image::set_fillOrigin(int32_t value) {
    if (PropertyUpdate::SetValue(m_FillOrigin, value)) SetVerticesDirty();
}

// --- queries

bool Image::HasActiveSprite() { return Alive(get_overrideSprite()); }

sr::Ref<Texture> Image::get_mainTexture() {
    sr::Ref<Sprite> sprite = get_overrideSprite();
    if (!Alive(sprite)) return Graphic::get_mainTexture();
    return sr::Ref<Texture>(dynamic_cast<Texture*>(sprite->get_texture().get()));
}

bool Image::get_hasBorder() {
    sr::Ref<Sprite> sprite = get_overrideSprite();
    if (!Alive(sprite)) return false;
    const Vector4 b = sprite->get_border();
    return b.x * b.x + b.y * b.y + b.z * b.z + b.w * b.w > 0;
}

float Image::get_pixelsPerUnit() {
    const float spritePixelsPerUnit = Alive(m_Sprite) ? m_Sprite->get_pixelsPerUnit() : 100;
    sr::Ref<Canvas> canvas = get_canvas();
    const float referencePixelsPerUnit = canvas != nullptr ? canvas->get_referencePixelsPerUnit() : 100;
    return spritePixelsPerUnit / referencePixelsPerUnit;
}

float Image::get_preferredWidth() {
    sr::Ref<Sprite> sprite = get_overrideSprite();
    if (!Alive(sprite)) return 0;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled) return DataUtility::GetMinSize(sprite).x / get_pixelsPerUnit();
    return sprite->get_rect().width / get_pixelsPerUnit();
}

float Image::get_preferredHeight() {
    sr::Ref<Sprite> sprite = get_overrideSprite();
    if (!Alive(sprite)) return 0;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled) return DataUtility::GetMinSize(sprite).y / get_pixelsPerUnit();
    return sprite->get_rect().height / get_pixelsPerUnit();
}

// --- commands

void Image::SetNativeSize() {
    sr::Ref<Sprite> sprite = get_overrideSprite();
    if (!Alive(sprite)) return;
    const Rect r = sprite->get_rect();
    const float ppu = get_pixelsPerUnit();
    sr::Ref<RectTransform> rect = get_rectTransform();
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2(r.width / ppu, r.height / ppu));
    SetAllDirty();
}

void Image::OnAfterDeserialize() {
    if (m_FillOrigin < 0) m_FillOrigin = 0;
    else if ((m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) && m_FillOrigin > 1)
        m_FillOrigin = 0;
    else if (m_FillOrigin > 3) m_FillOrigin = 0;
    m_FillAmount = Mathf::Clamp01(m_FillAmount);
}

UIVertex Image::VertexTemplate() const {
    UIVertex vertex = UIVertex::simpleVertex();
    vertex.color = Color32(get_color());
    return vertex;
}

void Image::FillVertices(VertexList& vertices) {
    if (!HasActiveSprite()) {
        Graphic::FillVertices(vertices);
        return;
    }
    switch (m_Type) {
        case Type::Simple: BuildSimpleMesh(vertices, m_PreserveAspect); break;
        case Type::Sliced: BuildSlicedMesh(vertices); break;
        case Type::Tiled: BuildTiledMesh(vertices); break;
        case Type::Filled: BuildFilledMesh(vertices, m_PreserveAspect); break;
    }
}

Vector4 Image::GetDrawingRect(bool preserveAspect) {
    sr::Ref<Sprite> sprite = get_overrideSprite();
    const bool has = Alive(sprite);
    const Vector4 padding = has ? DataUtility::GetPadding(sprite) : Vector4();
    const Vector2 size = has ? Vector2(sprite->get_rect().width, sprite->get_rect().height) : Vector2();
    Rect r = GetPixelAdjustedRect();
    const int32_t w = Mathf::RoundToInt(size.x), h = Mathf::RoundToInt(size.y);
    // A sprite rectangle that rounds to nothing has no padding to speak of:
    // draw the whole rectangle rather than divide by zero.
    Vector4 v(0, 0, 1, 1);
    if (w != 0 && h != 0)
        v = Vector4(padding.x / float(w), padding.y / float(h), (float(w) - padding.z) / float(w),
                    (float(h) - padding.w) / float(h));
    if (preserveAspect && size.x != 0 && size.y != 0 && r.width != 0 && r.height != 0) {
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = get_rectTransform()->get_pivot();
        if (spriteRatio > rectRatio) {
            const float oldHeight = r.height;
            r.height = r.width * (1.0f / spriteRatio);
            r.y += (oldHeight - r.height) * pivot.y;
        } else {
            const float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    return Vector4(r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z, r.y + r.height * v.w);
}

void Image::BuildSimpleMesh(VertexList& vertices, bool preserveAspect) {
    const Vector4 d = GetDrawingRect(preserveAspect);
    sr::Ref<Sprite> sprite = get_overrideSprite();
    const Vector4 uv = Alive(sprite) ? DataUtility::GetOuterUV(sprite) : Vector4();
    AddQuad(vertices, VertexTemplate(), Vector2(d.x, d.y), Vector2(d.z, d.w), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

void Image::BuildSlicedMesh(VertexList& vertices) {
    if (!get_hasBorder()) {
        BuildSimpleMesh(vertices, false);
        return;
    }
    sr::Ref<Sprite> sprite = get_overrideSprite();
    const Vector4 outer = DataUtility::GetOuterUV(sprite), inner = DataUtility::GetInnerUV(sprite);
    const float ppu = get_pixelsPerUnit();
    const Vector4 padding = DataUtility::GetPadding(sprite) / ppu;
    const Rect r = GetPixelAdjustedRect();
    const Vector4 border = AdjustBorders(sprite->get_border() / ppu, Vector2(r.width, r.height));

    s_SliceVerts[0] = Vector2(padding.x, padding.y);
    s_SliceVerts[3] = Vector2(r.width - padding.z, r.height - padding.w);
    s_SliceVerts[1] = Vector2(border.x, border.y);
    s_SliceVerts[2] = Vector2(r.width - border.z, r.height - border.w);
    for (Vector2& p : s_SliceVerts) p = Vector2(p.x + r.x, p.y + r.y);
    s_SliceUVs[0] = Vector2(outer.x, outer.y);
    s_SliceUVs[1] = Vector2(inner.x, inner.y);
    s_SliceUVs[2] = Vector2(inner.z, inner.w);
    s_SliceUVs[3] = Vector2(outer.z, outer.w);

    const UIVertex vertex = VertexTemplate();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!m_FillCenter && x == 1 && y == 1) continue;
            AddQuad(vertices, vertex, Vector2(s_SliceVerts[x].x, s_SliceVerts[y].y),
                    Vector2(s_SliceVerts[x + 1].x, s_SliceVerts[y + 1].y), Vector2(s_SliceUVs[x].x, s_SliceUVs[y].y),
                    Vector2(s_SliceUVs[x + 1].x, s_SliceUVs[y + 1].y));
        }
    }
}

void Image::BuildTiledMesh(VertexList& vertices) {
    sr::Ref<Sprite> sprite = get_overrideSprite();
    Vector4 outer, inner, border;
    Vector2 spriteSize(100, 100);
    if (Alive(sprite)) {
        outer = DataUtility::GetOuterUV(sprite);
        inner = DataUtility::GetInnerUV(sprite);
        border = sprite->get_border();
        spriteSize = Vector2(sprite->get_rect().width, sprite->get_rect().height);
    }
    const Rect r = GetPixelAdjustedRect();
    const float ppu = get_pixelsPerUnit();
    float tileWidth = (spriteSize.x - border.x - border.z) / ppu;
    float tileHeight = (spriteSize.y - border.y - border.w) / ppu;
    border = AdjustBorders(border / ppu, Vector2(r.width, r.height));

    const Vector2 uvMin(inner.x, inner.y), uvMax(inner.z, inner.w);
    const float xMin = border.x, xMax = r.width - border.z;
    const float yMin = border.y, yMax = r.height - border.w;
    if (xMax - xMin > tileWidth * 100 || yMax - yMin > tileHeight * 100) {
        tileWidth = (xMax - xMin) / 100;
        tileHeight = (yMax - yMin) / 100;
    }
    const UIVertex vertex = VertexTemplate();
    const Vector2 at(r.x, r.y);
    auto quad = [&](Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1) {
        AddQuad(vertices, vertex, p0 + at, p1 + at, uv0, uv1);
    };

    if (m_FillCenter) {
        for (float y1 = yMin; y1 < yMax; y1 += tileHeight) {
            float y2 = y1 + tileHeight;
            Vector2 clipped = uvMax;
            if (y2 > yMax) {
                clipped.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
                y2 = yMax;
            }
            clipped.x = uvMax.x;
            for (float x1 = xMin; x1 < xMax; x1 += tileWidth) {
                float x2 = x1 + tileWidth;
                if (x2 > xMax) {
                    clipped.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
                    x2 = xMax;
                }
                quad(Vector2(x1, y1), Vector2(x2, y2), uvMin, clipped);
            }
        }
    }
    if (!get_hasBorder()) return;

    if (yMin < yMax) {
        for (float y1 = yMin; y1 < yMax; y1 += tileHeight) {
            float y2 = y1 + tileHeight;
            Vector2 clipped = uvMax;
            if (y2 > yMax) {
                clipped.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
                y2 = yMax;
            }
            quad(Vector2(0, y1), Vector2(xMin, y2), Vector2(outer.x, uvMin.y), Vector2(uvMin.x, clipped.y));
            quad(Vector2(xMax, y1), Vector2(r.width, y2), Vector2(uvMax.x, uvMin.y), Vector2(outer.z, clipped.y));
        }
    }
    if (xMin < xMax) {
        for (float x1 = xMin; x1 < xMax; x1 += tileWidth) {
            float x2 = x1 + tileWidth;
            Vector2 clipped = uvMax;
            if (x2 > xMax) {
                clipped.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
                x2 = xMax;
            }
            quad(Vector2(x1, 0), Vector2(x2, yMin), Vector2(uvMin.x, outer.y), Vector2(clipped.x, uvMin.y));
            quad(Vector2(x1, yMax), Vector2(x2, r.height), Vector2(uvMin.x, uvMax.y), Vector2(clipped.x, outer.w));
        }
    }
    quad(Vector2(0, 0), Vector2(xMin, yMin), Vector2(outer.x, outer.y), Vector2(uvMin.x, uvMin.y));
    quad(Vector2(xMax, 0), Vector2(r.width, yMin), Vector2(uvMax.x, outer.y), Vector2(outer.z, uvMin.y));
    quad(Vector2(0, yMax), Vector2(xMin, r.height), Vector2(outer.x, uvMax.y), Vector2(uvMin.x, outer.w));
    quad(Vector2(xMax, yMax), Vector2(r.width, r.height), Vector2(uvMax.x, uvMax.y), Vector2(outer.z, outer.w));
}

void Image::BuildFilledMesh(VertexList& vertices, bool preserveAspect) {
    if (m_FillAmount < 0.001f) return;
    Vector4 v = GetDrawingRect(preserveAspect);
    sr::Ref<Sprite> sprite = get_overrideSprite();
    const Vector4 outer = Alive(sprite) ? DataUtility::GetOuterUV(sprite) : Vector4();
    float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;
    const UIVertex vertex = VertexTemplate();
    const float amount = m_FillAmount;

    if (m_FillMethod == FillMethod::Horizontal) {
        const float fill = (tx1 - tx0) * amount;
        if (m_FillOrigin == 1) {
            v.x = v.z - (v.z - v.x) * amount;
            tx0 = tx1 - fill;
        } else {
            v.z = v.x + (v.z - v.x) * amount;
            tx1 = tx0 + fill;
        }
    } else if (m_FillMethod == FillMethod::Vertical) {
        const float fill = (ty1 - ty0) * amount;
        if (m_FillOrigin == 1) {
            v.y = v.w - (v.w - v.y) * amount;
            ty0 = ty1 - fill;
        } else {
            v.w = v.y + (v.w - v.y) * amount;
            ty1 = ty0 + fill;
        }
    }
    SetFillPiece(v, tx0, ty0, tx1, ty1, 0, 1, 0, 1);

    if (amount < 1 && m_FillMethod != FillMethod::Horizontal && m_FillMethod != FillMethod::Vertical) {
        if (m_FillMethod == FillMethod::Radial90) {
            if (RadialCut(s_FillPoints, s_FillUVs, amount, m_FillClockwise, m_FillOrigin))
                AddQuad(vertices, vertex, s_FillPoints, s_FillUVs);
            return;
        }
        if (m_FillMethod == FillMethod::Radial180) {
            for (int side = 0; side < 2; ++side) {
                const bool first = side == (m_FillOrigin > 1 ? 1 : 0);
                if (m_FillOrigin == 0 || m_FillOrigin == 2) {
                    if (first) SetFillPiece(v, tx0, ty0, tx1, ty1, 0, 0.5f, 0, 1);
                    else SetFillPiece(v, tx0, ty0, tx1, ty1, 0.5f, 1, 0, 1);
                } else {
                    if (first) SetFillPiece(v, tx0, ty0, tx1, ty1, 0, 1, 0.5f, 1);
                    else SetFillPiece(v, tx0, ty0, tx1, ty1, 0, 1, 0, 0.5f);
                }
                const float part = Mathf::Clamp01(amount * 2 - float(m_FillClockwise ? side : 1 - side));
                if (RadialCut(s_FillPoints, s_FillUVs, part, m_FillClockwise, (side + m_FillOrigin + 3) % 4))
                    AddQuad(vertices, vertex, s_FillPoints, s_FillUVs);
            }
            return;
        }
        for (int corner = 0; corner < 4; ++corner) {
            const float fx0 = corner < 2 ? 0 : 0.5f, fx1 = corner < 2 ? 0.5f : 1;
            const float fy0 = corner == 0 || corner == 3 ? 0 : 0.5f, fy1 = corner == 0 || corner == 3 ? 0.5f : 1;
            SetFillPiece(v, tx0, ty0, tx1, ty1, fx0, fx1, fy0, fy1);
            const int k = (corner + m_FillOrigin) % 4;
            const float part = Mathf::Clamp01(amount * 4 - float(m_FillClockwise ? k : 3 - k));
            if (RadialCut(s_FillPoints, s_FillUVs, part, m_FillClockwise, (corner + 2) % 4))
                AddQuad(vertices, vertex, s_FillPoints, s_FillUVs);
        }
        return;
    }
    AddQuad(vertices, vertex, s_FillPoints, s_FillUVs);
}

// --- hits

Vector2 Image::MapToSpriteSpace(Vector2 local, const Rect& rect) {
    // Without a sprite of its own the image maps with the sprite it shows,
    // so an override alone never leads to reading a missing sprite.
    sr::Ref<Sprite> sprite = Alive(m_Sprite) ? m_Sprite : get_overrideSprite();
    const Rect s = sprite->get_rect();
    if (m_Type == Type::Simple || m_Type == Type::Filled)
        return Vector2(local.x * s.width / rect.width, local.y * s.height / rect.height);
    const Vector4 border = sprite->get_border();
    const Vector2 rectSize(rect.width, rect.height), spriteSize(s.width, s.height);
    const Vector4 adjusted = AdjustBorders(border / get_pixelsPerUnit(), rectSize);
    Vector4 b = border, a = adjusted;
    Vector2 rs = rectSize, ss = spriteSize;
    for (int i = 0; i < 2; ++i) {
        float& l = Axis(local, i);
        if (l <= Axis(a, i)) continue;
        if (Axis(rs, i) - l <= Axis(a, i + 2)) {
            l -= Axis(rs, i) - Axis(ss, i);
        } else if (m_Type == Type::Sliced) {
            const float t = Mathf::InverseLerp(Axis(a, i), Axis(rs, i) - Axis(a, i + 2), l);
            l = Mathf::Lerp(Axis(b, i), Axis(ss, i) - Axis(b, i + 2), t);
        } else {
            l = Mathf::Repeat(l - Axis(a, i), Axis(ss, i) - Axis(b, i) - Axis(b, i + 2)) + Axis(b, i);
        }
    }
    return local;
}

bool Image::IsHitLocationValid(Vector2 screenPoint, const sr::Ref<Camera>& eventCamera) {
    if (m_HitAlphaThreshold >= 1) return true;
    sr::Ref<Sprite> sprite = get_overrideSprite();
    if (!Alive(sprite)) return true;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalInRect(get_rectTransform(), screenPoint, eventCamera, local);
    const Rect r = GetPixelAdjustedRect();
    const Vector2 pivot = get_rectTransform()->get_pivot();
    local.x += pivot.x * r.width;
    local.y += pivot.y * r.height;
    local = MapToSpriteSpace(local, r);
    const Rect t = sprite->get_textureRect();
    const Vector2 n(local.x / t.width, local.y / t.height);
    sr::Ref<Texture2D> texture(dynamic_cast<Texture2D*>(sprite->get_texture().get()));
    const float u = Mathf::Lerp(t.x, t.x + t.width, n.x) / float(texture->get_width());
    const float v = Mathf::Lerp(t.y, t.y + t.height, n.y) / float(texture->get_height());
    try {
        return texture->GetPixelBilinear(u, v).a >= m_HitAlphaThreshold;
    } catch (const sr::ScriptError& error) {
        if (dynamic_cast<OrvanException*>(error.Exception()) == nullptr) throw;
        const sr::Ref<System::String> head = sr::Str("Using the image's alpha for hits needs a readable texture: ");
        const sr::Ref<System::String> tail = sr::Str(" The point counts as a hit.");
        const sr::Ref<System::String> message = System::String::Concat(head.get(), error.Exception()->get_Message().get());
        Debug::LogError(System::String::Concat(message.get(), tail.get()), sr::Ref<OrvanEngine::Object>(this));
        return true;
    }
}

}  // namespace OrvanEngine::UI
