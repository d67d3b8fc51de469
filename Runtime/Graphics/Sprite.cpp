#include "Runtime/Graphics/Sprite.h"

#include <cmath>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

constexpr const char* kNotRectanglePacked = "Sprite is not rectangle-packed. TextureRect is invalid.";
constexpr const char* kIndicesDoNotFit =
    "Sprite indices do not form triangles of its vertices; the sprite draws nothing.";

}  // namespace

template <class TransferFunction>
void SpriteRenderData::Transfer(TransferFunction& transfer) {
    transfer.Transfer(texture, "texture");
    transfer.Transfer(vertices, "vertices");
    transfer.Transfer(indices, "indices");
    transfer.Align();
    transfer.Transfer(textureRect, "textureRect");
    transfer.Transfer(textureRectOffset, "textureRectOffset");
    transfer.Transfer(settingsRaw, "settingsRaw");
    transfer.Transfer(uvTransform, "uvTransform");
}

void SpriteRenderData::UpdateUVs() {
    if (!uvsDirty) return;
    if ((settingsRaw & kSpriteUVsFromPositions) == 0) {
        uvsDirty = false;
        return;
    }
    Texture2D* tex = texture.Get();
    if (!tex) return;
    int width = tex->GetDataWidth();
    int height = tex->GetDataHeight();
    if (tex->GetDimension() == kTexDim2D && (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height)) && !tex->SupportsNPOT()) {
        width = tex->GetGLWidth();
        height = tex->GetGLHeight();
    }
    const float w = float(width), h = float(height);
    for (SerializedSpriteVertex& v : vertices) {
        v.uv[0] = (v.position[0] * uvTransform.x + uvTransform.y) / w;
        v.uv[1] = (v.position[1] * uvTransform.z + uvTransform.w) / h;
    }
    uvsDirty = false;
}

Sprite::Sprite(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Sprite::~Sprite() {
    if (m_RenderFencePending) {
        if (IsGfxDevicePresent()) GetGfxDevice().WaitOnCPUFence(m_RenderFence);
        m_RenderFencePending = false;
    }
    NotifyMeshIntermediateUsers(m_IntermediateUsers, kMeshIntermediateUsersMeshDestroyed);
    m_IntermediateUsers.Clear();
}

template <class TransferFunction>
void Sprite::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset");
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_RD, "m_RD");
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(Sprite)
ORVAN_DEFINE_OBJECT_PRODUCE(Sprite)

void Sprite::OnAfterLoad(int mode) {
    NamedObject::OnAfterLoad(mode);
    ValidateIndices();
    m_RD.UpdateUVs();
}

void Sprite::ValidateIndices() {
    DynamicArray<uint16_t>& indices = m_RD.indices;
    bool valid = indices.size() % 3 == 0;
    for (size_t i = 0; i < indices.size() && valid; ++i) valid = indices[i] < m_RD.vertices.size();
    if (valid) return;
    indices.Clear();
    LogMessage(kIndicesDoNotFit, 0, __FILE__, __LINE__, kLogError, GetInstanceID(), 0);
}

AABB Sprite::GetBounds(const Vector2f& offset) const {
    const float p = m_PixelsToUnits;
    const float x0 = -0.5f * m_Rect.width / p - m_Offset.x / p + offset.x;
    const float x1 = 0.5f * m_Rect.width / p - m_Offset.x / p + offset.x;
    const float y0 = -0.5f * m_Rect.height / p - m_Offset.y / p + offset.y;
    const float y1 = 0.5f * m_Rect.height / p - m_Offset.y / p + offset.y;
    return AABB(Vector3f((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.f),
                Vector3f(std::fabs(x1 - x0) * 0.5f, std::fabs(y1 - y0) * 0.5f, 0.1f));
}

Vector4f Sprite::GetPadding() const {
    const Rectf& t = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    return Vector4f(o.x, o.y, m_Rect.width - (o.x + t.width), m_Rect.height - (o.y + t.height));
}

Vector4f Sprite::GetOuterUV() const {
    Texture2D* tex = m_RD.texture.Get();
    if (!tex) return Vector4f(0.f, 0.f, 1.f, 1.f);
    const float a = 1.f / float(tex->GetGLWidth()), b = 1.f / float(tex->GetGLHeight());
    const Rectf& t = m_RD.textureRect;
    return Vector4f(a * t.x, b * t.y, a * (t.x + t.width), b * (t.y + t.height));
}

Vector4f Sprite::GetInnerUV() const {
    Texture2D* tex = m_RD.texture.Get();
    if (!tex) return Vector4f(0.f, 0.f, 1.f, 1.f);
    const float a = 1.f / float(tex->GetGLWidth()), b = 1.f / float(tex->GetGLHeight());
    const Rectf& t = m_RD.textureRect;
    const Vector4f padding = GetPadding();
    return Vector4f(a * (t.x + m_Border.x - padding.x), b * (t.y + m_Border.y - padding.y),
                    a * (t.x + t.width - (m_Border.z - padding.z)), b * (t.y + t.height - (m_Border.w - padding.w)));
}

Vector2f Sprite::GetMinSize() const { return Vector2f(m_Border.x + m_Border.z, m_Border.y + m_Border.w); }

const char* Sprite::GetTextureRectError() const {
    return (m_RD.settingsRaw & kSpritePackingMask) == kSpritePackingTight ? kNotRectanglePacked : nullptr;
}

void Sprite::MarkAllSpriteUVsDirty() {
    std::vector<Object*> sprites;
    Object::FindAllDerivedObjects(kClassSprite, &sprites, false);
    for (Object* object : sprites)
        if (auto* sprite = dynamic_cast<Sprite*>(object)) sprite->m_RD.uvsDirty = true;
}
