#include "Runtime/Graphics/SpriteRenderer.h"

#include <cstring>
#include <vector>

#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/ColorSpaceConversion.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/Kernels/BatchGeometry.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

constexpr const char* kDefaultMaterialName = "Sprites-Default.mat";

PPtr<Material> s_DefaultMaterial;
SpriteRendererAnimationBinding* s_AnimationBinding = nullptr;
SpriteRenderer::BuiltinResourceFinder s_BuiltinFinder = nullptr;
SpriteRenderer::ColorSpaceFunction s_ColorSpace = nullptr;

int MainTexID() {
    static const int id = GetShaderPropertyID("_MainTex");
    return id;
}
int MainTexTexelSizeID() {
    static const int id = GetShaderPropertyID("_MainTex_TexelSize");
    return id;
}

// The sprite a renderer draws, when it has geometry to draw.
Sprite* DrawableSprite(PPtr<Sprite> reference) {
    Sprite* sprite = reference.Get();
    return sprite && !sprite->GetRenderData().indices.empty() ? sprite : nullptr;
}

}  // namespace

uint32_t GetSpriteChannelMask(const ChannelAssigns& channels) {
    return (channels.GetSourceMap() & (kVertexNormalBit | kVertexTangentBit)) |
           (kVertexPositionBit | kVertexColorBit | kVertexUV0Bit);
}

SpriteRenderer::SpriteRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererSprite, label, mode) {
    m_CastShadows = false;
    m_ReceiveShadows = false;
}

template <class TransferFunction>
void SpriteRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(SpriteRenderer)
ORVAN_DEFINE_OBJECT_PRODUCE(SpriteRenderer)

void SpriteRenderer::OnAfterLoad(int mode) {
    Renderer::OnAfterLoad(mode);
    MarkSceneNodeDirty();
    UpdateSpriteProperties();
}

void SpriteRenderer::ResetToDefaults() {
    Renderer::ResetToDefaults();
    SetMaterialCount(1);
    SetMaterialAt(s_DefaultMaterial, 0);
}

void SpriteRenderer::SetSprite(PPtr<Sprite> sprite) {
    if (sprite == m_Sprite) return;
    m_Sprite = sprite;
    MarkSceneNodeDirty();
    UpdateSpriteProperties();
}

void SpriteRenderer::UpdateSpriteProperties() {
    Sprite* sprite = m_Sprite.Get();
    if (!sprite) return;
    MaterialPropertyBlock& block = GetOrCreatePropertyBlock();
    float texelSize[4] = {0.f, 0.f, 0.f, 0.f};
    uint32_t textureID = 0;
    if (Texture2D* texture = sprite->GetRenderData().texture.Get()) {
        textureID = uint32_t(texture->GetTextureID().m_ID);
        const Vector2f texel = texture->GetTexelSize();
        texelSize[0] = texel.x;
        texelSize[1] = texel.y;
        texelSize[2] = float(texture->GetDataWidth());
        texelSize[3] = float(texture->GetDataHeight());
    }
    block.ReplacePropertyTexture(MainTexID(), kTexDim2D, textureID);
    block.ReplacePropertyVector(MainTexTexelSizeID(), texelSize);
    UpdateCustomPropertiesHash();
}

void SpriteRenderer::UpdateLocalAABB() {
    if (Sprite* sprite = m_Sprite.Get())
        m_TransformInfo.localAABB = sprite->GetBounds(Vector2f(0.f, 0.f));
    else
        m_TransformInfo.localAABB = AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(0.f, 0.f, 0.f));
}

void SpriteRenderer::UpdateTransformInfo() {
    Transform* transform = GetRenderingTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty) {
        // Sprites are drawn with their full matrix, scale included.
        const int type = transform ? int(transform->GetLocalToWorldMatrix(info.worldMatrix)) : 0;
        if (!transform) info.worldMatrix.SetIdentity();
        info.transformType = (type & ~3) | 2;
        info.invScale = 1.f;
    }
    if (m_BoundsDirty) UpdateLocalAABB();
    TransformAABBByCorners(info.localAABB, info.worldMatrix, info.worldAABB);
}

uint32_t SpriteRenderer::GetDrawColor() const {
    const bool linear = s_ColorSpace && s_ColorSpace() == 1;
    const ColorRGBA32 bytes = ColorRGBA32::FromColorRGBA(linear ? GammaToLinearSpace(m_Color) : m_Color);
    uint32_t packed;
    std::memcpy(&packed, &bytes, sizeof(packed));
    return packed;
}

void SpriteRenderer::GetGeometrySize(int& indexCount, int& vertexCount) const {
    const Sprite* sprite = DrawableSprite(m_Sprite);
    indexCount = sprite ? int(sprite->GetRenderData().indices.size()) : 0;
    vertexCount = sprite ? int(sprite->GetRenderData().vertices.size()) : 0;
}

void SpriteRenderer::GetGeometry(const SpriteVertex*& vertices, const uint16_t*& indices) const {
    const Sprite* sprite = DrawableSprite(m_Sprite);
    vertices = sprite ? sprite->GetRenderData().GetVertexData() : nullptr;
    indices = sprite ? sprite->GetRenderData().indices.data() : nullptr;
}

void SpriteRenderer::Render(int, const ChannelAssigns& channels) {
    Sprite* sprite = DrawableSprite(m_Sprite);
    if (!sprite || !IsGfxDevicePresent()) return;
    const SpriteRenderData& data = sprite->GetRenderData();
    const uint32_t indexCount = uint32_t(data.indices.size());
    const uint32_t vertexCount = uint32_t(data.vertices.size());
    const uint32_t mask = GetSpriteChannelMask(channels);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(mask, vertexCount, indexCount, kDynamicPrimitiveIndexedTriangles, &vertices, &indices)) return;
    Matrix4x4f identity;
    identity.SetIdentity();
    AppendDynamicBatchSprite(vertices, static_cast<uint16_t*>(indices), mask, identity.GetPtr(), data.GetVertexData(),
                             vertexCount, data.indices.data(), indexCount, GetDrawColor(), 0);
    vbo.ReleaseChunk(vertexCount, indexCount);
    if (const MaterialPropertyBlock* properties = GetCustomProperties()) device.SetMaterialProperties(*properties);
    vbo.DrawChunk(channels);
}

void SpriteRenderer::RenderMultiple(const BatchInstance* instances, size_t count, const ChannelAssigns& channels) {
    size_t batchStart = 0;
    uint32_t indexTotal = 0, vertexTotal = 0;
    for (size_t i = 0; i < count;) {
        const auto* renderer = static_cast<const SpriteRenderer*>(instances[i].renderer);
        const Sprite* sprite = renderer->m_Sprite.Get();
        if (!sprite) {
            ++i;  // stays inside the batch's range and draws nothing
            continue;
        }
        const uint32_t indexCount = uint32_t(sprite->GetRenderData().indices.size());
        const uint32_t vertexCount = uint32_t(sprite->GetRenderData().vertices.size());
        if (indexTotal + indexCount <= kMaxBatchIndices) {
            indexTotal += indexCount;
            vertexTotal += vertexCount;
            ++i;
            continue;
        }
        if (indexTotal != 0) {
            // The batch ends before this entry, which is examined again.
            RenderBatch(instances + batchStart, i - batchStart, indexTotal, vertexTotal, channels);
            batchStart = i;
            indexTotal = vertexTotal = 0;
            continue;
        }
        // Too large for any batch: drawn alone.
        RenderBatch(instances + i, 1, indexCount, vertexCount, channels);
        batchStart = ++i;
    }
    if (indexTotal != 0) RenderBatch(instances + batchStart, count - batchStart, indexTotal, vertexTotal, channels);
}

void SpriteRenderer::RenderBatch(const BatchInstance* instances, size_t count, uint32_t indexTotal,
                                 uint32_t vertexTotal, const ChannelAssigns& channels) {
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    if (count != 0)
        if (const MaterialPropertyBlock* properties = instances[0].renderer->GetCustomProperties())
            device.SetMaterialProperties(*properties);
    const uint32_t mask = GetSpriteChannelMask(channels);
    const uint32_t fence = device.GetNextCPUFence();
    device.BeginDynamicBatching(channels, mask, vertexTotal, indexTotal, kPrimitiveTriangles);
    for (size_t i = 0; i < count; ++i) {
        const auto* renderer = static_cast<const SpriteRenderer*>(instances[i].renderer);
        Sprite* sprite = DrawableSprite(renderer->m_Sprite);
        if (!sprite) continue;
        const SpriteRenderData& data = sprite->GetRenderData();
        sprite->SetRenderFence(fence);
        device.DynamicBatchSprite(&instances[i].matrix, data.GetVertexData(), uint32_t(data.vertices.size()),
                                  data.indices.data(), uint32_t(data.indices.size()), renderer->GetDrawColor());
    }
    device.SetInverseScale(1.f);
    // The vertices are in world space; their normals are not normalised.
    device.EndDynamicBatching(2);
    device.InsertCPUFence();
}

// --- The default material

void SpriteRenderer::SetBuiltinResourceFinder(BuiltinResourceFinder finder) { s_BuiltinFinder = finder; }
void SpriteRenderer::SetActiveColorSpaceFunction(ColorSpaceFunction function) { s_ColorSpace = function; }

void SpriteRenderer::LoadDefaultMaterial() {
    Object* material = s_BuiltinFinder ? s_BuiltinFinder(kClassMaterial, kDefaultMaterialName) : nullptr;
    if (!material) {
        std::vector<Object*> materials;
        Object::FindAllDerivedObjects(kClassMaterial, &materials, true);
        for (Object* candidate : materials)
            if (std::strcmp(candidate->GetName(), kDefaultMaterialName) == 0) {
                material = candidate;
                break;
            }
    }
    s_DefaultMaterial = PPtr<Material>(material ? material->GetInstanceID() : 0);
}

PPtr<Material> SpriteRenderer::GetDefaultMaterial() { return s_DefaultMaterial; }

void SpriteRenderer::InitializeClass() {
    GetGlobalCallbacks()[kGlobalCallbackGraphicsInitialized].Register(&SpriteRenderer::LoadDefaultMaterial);
    if (!s_AnimationBinding) s_AnimationBinding = ORVAN_NEW(SpriteRendererAnimationBinding, kMemAnimation);
    GetAnimationBindingRegistry().RegisterBinding(SpriteRendererAnimationBinding::kBoundClassID,
                                                  SpriteRendererAnimationBinding::kCustomBindingType,
                                                  s_AnimationBinding);
}

void SpriteRenderer::CleanupClass() {
    GetGlobalCallbacks()[kGlobalCallbackGraphicsInitialized].Unregister(&SpriteRenderer::LoadDefaultMaterial);
    s_DefaultMaterial = PPtr<Material>();
    GetAnimationBindingRegistry().UnregisterBinding(SpriteRendererAnimationBinding::kCustomBindingType);
    if (s_AnimationBinding) ORVAN_DELETE(s_AnimationBinding, kMemAnimation);
    s_AnimationBinding = nullptr;
}

// --- Animation binding

const SpriteRendererAnimationBinding* SpriteRendererAnimationBinding::Get() { return s_AnimationBinding; }

float SpriteRendererAnimationBinding::GetFloatValue(const BoundCurve&) const { return 0.f; }
void SpriteRendererAnimationBinding::SetFloatValue(const BoundCurve&, float) const {}

void SpriteRendererAnimationBinding::SetPPtrValue(const BoundCurve& curve, int instanceID) const {
    if (auto* renderer = dynamic_cast<SpriteRenderer*>(curve.target)) renderer->SetSprite(PPtr<Sprite>(instanceID));
}

int SpriteRendererAnimationBinding::GetPPtrValue(const BoundCurve& curve) const {
    const auto* renderer = dynamic_cast<SpriteRenderer*>(curve.target);
    return renderer ? renderer->GetSprite().GetInstanceID() : 0;
}

bool SpriteRendererAnimationBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                                     GenericBinding& out) const {
    if (!isPPtrCurve || attribute != "m_Sprite") return false;
    out.attribute = 0;
    return true;
}

int SpriteRendererAnimationBinding::BindValue(Object&, const GenericBinding&, BoundCurve& out) const {
    out.boundIndex = 0;
    return kClassSprite;
}
