#include "Runtime/Graphics/BaseRenderer.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/Hash.h"
#include "Runtime/Core/Objects/ObjectDepartures.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

namespace {
constexpr uint32_t kCustomPropertiesHashSeed = 0x9747B28C;
uint32_t s_ResolvedMaterialsFrame = 1;

// The materials any renderer resolved this frame, by ID: many renderers (and
// each frame's drawn meshes, renderers made anew) name the same few
// materials. Only materials found are kept, under the same rule as a
// renderer's own record: this frame, these services, and no object gone from
// the object map since.
struct SharedResolved {
    int32_t id = 0;
    Material* material = nullptr;
};
constexpr size_t kSharedResolvedSlots = 64;
SharedResolved s_SharedResolved[kSharedResolvedSlots];
uint32_t s_SharedResolvedFrame = 0;
uint32_t s_SharedResolvedUnregistered = 0;
const IMaterialServices* s_SharedResolvedServices = nullptr;

Material* ResolveShared(int id, uint32_t unregistered) {
    IMaterialServices& services = GetMaterialServices();
    if (s_SharedResolvedFrame != s_ResolvedMaterialsFrame || s_SharedResolvedUnregistered != unregistered ||
        s_SharedResolvedServices != &services) {
        for (SharedResolved& kept : s_SharedResolved) kept.id = 0;
        s_SharedResolvedFrame = s_ResolvedMaterialsFrame;
        s_SharedResolvedUnregistered = unregistered;
        s_SharedResolvedServices = &services;
    }
    const uint32_t bits = uint32_t(id);
    SharedResolved& kept = s_SharedResolved[((bits * 0x9E3779B1u) >> 26) & (kSharedResolvedSlots - 1)];
    if (kept.id == id) return kept.material;
    Material* material = services.ResolveMaterial(id);
    if (material && GetUnregisteredObjectCount() == unregistered) {
        kept.id = id;
        kept.material = material;
    }
    return material;
}
}  // namespace

BaseRenderer::BaseRenderer(RendererType type) : m_RendererType(uint8_t(type)) {}
BaseRenderer::~BaseRenderer() = default;

void BaseRenderer::RendererBecameVisible() { m_IsVisibleInScene = true; }
void BaseRenderer::RendererBecameInvisible() { m_IsVisibleInScene = false; }
float BaseRenderer::GetSortingFudge() const { return 0.f; }
int BaseRenderer::GetSubsetIndex(int materialIndex) const { return materialIndex; }
int BaseRenderer::GetStaticBatchIndex() const { return 0; }
int BaseRenderer::GetMeshID() const { return 0; }
uint16_t BaseRenderer::GetDistanceSortingOrder() const { return 0; }
void BaseRenderer::SetSceneHandle(int) {}

void BaseRenderer::BeginResolvedMaterialsFrame() {
    // 0 stays the mark of a renderer that resolved nothing.
    if (++s_ResolvedMaterialsFrame == 0) s_ResolvedMaterialsFrame = 1;
}

Material* BaseRenderer::GetResolvedMaterial(int slot) const {
    const int id = GetMaterial(slot).GetInstanceID();
    if (id == 0) return nullptr;
    if (slot < 0 || slot >= kResolvedSlots) return GetMaterialServices().ResolveMaterial(id);
    ResolvedMaterials& resolved = m_Resolved;
    const uint32_t unregistered = GetUnregisteredObjectCount();
    if (resolved.frame != s_ResolvedMaterialsFrame || resolved.unregistered != unregistered) {
        resolved.frame = s_ResolvedMaterialsFrame;
        resolved.unregistered = unregistered;
        resolved.known = 0;
    }
    const uint32_t bit = 1u << slot;
    if ((resolved.known & bit) && resolved.ids[slot] == id) return resolved.materials[slot];
    Material* material = ResolveShared(id, unregistered);
    // Resolving may load, and a load may unregister: kept only when nothing left.
    if (GetUnregisteredObjectCount() == unregistered) {
        resolved.ids[slot] = id;
        resolved.materials[slot] = material;
        resolved.known |= bit;
    }
    return material;
}

const AABB& BaseRenderer::GetWorldAABB() {
    if (m_TransformDirty || m_BoundsDirty) {
        UpdateTransformInfo();
        ClearDirtyFlags();
    }
    return m_TransformInfo.worldAABB;
}

void BaseRenderer::SetLightmapIndexInt(int index) {
    if (index == -1) {
        m_LightmapIndex = kLightmapIndexNone;
        return;
    }
    if (index < 0 || index > 255) {
        LogMessage("Lightmap index must be less than 256", 0, __FILE__, __LINE__, kLogError, 0, 0);
        m_LightmapIndex = kLightmapIndexNone;
        return;
    }
    m_LightmapIndex = uint8_t(index);
}

void BaseRenderer::UpdateCustomPropertiesHash() {
    if (!m_CustomProperties) {
        m_CustomPropertiesHash = 0;
        return;
    }
    const DynamicArray<float>& values = m_CustomProperties->GetValues();
    m_CustomPropertiesHash = MurmurHash2A(values.data(), size_t(values.size()) * sizeof(float),
                                          kCustomPropertiesHashSeed);
}

void BaseRenderer::ApplyCustomProperties(Material& material, Shader* shader, int subShaderIndex) const {
    if (!m_CustomProperties) return;
    IMaterialServices& services = GetMaterialServices();
    int declaredCount = 0;
    const int* declared = services.GetSubShaderPropertyIDs(shader, subShaderIndex, declaredCount);
    if (!declared || declaredCount <= 0) return;
    const DynamicArray<MaterialPropertyBlock::Property>& properties = m_CustomProperties->GetProperties();
    const DynamicArray<float>& values = m_CustomProperties->GetValues();
    for (const MaterialPropertyBlock::Property& property : properties) {
        bool isDeclared = false;
        for (int i = 0; i < declaredCount && !isDeclared; ++i) isDeclared = declared[i] == property.nameIndex;
        if (!isDeclared) continue;
        const float* v = values.data() + property.offset;
        if (property.rows == 1 && property.cols == 1) {
            services.SetFloat(material, property.nameIndex, v[0]);
        } else if (property.rows == 1 && property.cols == 4) {
            services.SetColor(material, property.nameIndex, ColorRGBAf(v[0], v[1], v[2], v[3]));
        } else if (property.rows == 4 && property.cols == 4) {
            Matrix4x4f m;
            m.SetFromArray(v);
            services.SetMatrix(material, property.nameIndex, m);
        }
    }
}
