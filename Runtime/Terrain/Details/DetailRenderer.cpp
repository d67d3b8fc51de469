#include "Runtime/Terrain/Details/DetailRenderer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"

const char* const kDetailShaderNames[kDetailRenderModeCount] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
    "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass",
};

MemoryPool& GetDetailPatchNodePool() {
    // Thread-safe first use; it outlives every renderer.
    static MemoryPool* pool = new MemoryPool(true, "mempoolalloc", 64, 32768);
    return *pool;
}

namespace {

constexpr int kRuntimeHideFlags = 13;

struct DetailPropertyIDs {
    int mainTex = GetShaderPropertyID("_MainTex");
    int cutoff = GetShaderPropertyID("_Cutoff");
    int maxDistanceSqr = GetShaderPropertyID("_maxDistanceSqr");
    int cameraPosition = GetShaderPropertyID("_CameraPosition");
    int waveAndDistance = GetShaderPropertyID("_WaveAndDistance");
    int wavingTint = GetShaderPropertyID("_WavingTint");
    int cameraRight = GetShaderPropertyID("_CameraRight");
    int cameraUp = GetShaderPropertyID("_CameraUp");
};

const DetailPropertyIDs& IDs() {
    static const DetailPropertyIDs ids;
    return ids;
}

Vector3f NormalizeOrZero(const Vector3f& v) {
    const float length = Magnitude(v);
    return length < 0.00001f ? Vector3f(0, 0, 0) : v / length;
}

// floor(value) as an integer; a far camera or a zero-sized terrain gives
// values no int holds, so they are bounded first (NaN as 0). Any bound far
// beyond the patch grid leaves the clamped window unchanged.
int BoundedFloor(float value) {
    constexpr float kBound = 16777216.0f;
    if (std::isnan(value)) return 0;
    value = std::clamp(value, -kBound, kBound);
    return int(value < 0 ? value - 0.99999994f : value);
}

int BoundedCeil(float value) {
    constexpr float kBound = 16777216.0f;
    if (std::isnan(value)) return 0;
    return int(std::ceil(std::clamp(value, -kBound, kBound)));
}

}  // namespace

DetailRenderer::DetailRenderer(PPtr<TerrainData> terrainData, int lightmapIndex, const Vector3f& terrainPosition)
    : m_TerrainData(terrainData), m_LightmapIndex(uint8_t(lightmapIndex)), m_Position(terrainPosition) {
    bool missing = false;
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode) {
        Shader* shader = FindTerrainShader(kDetailShaderNames[mode]);
        if (!shader) {
            shader = FindTerrainShader("Diffuse");
            missing = true;
        }
        if (!shader) continue;
        m_Materials[mode] = Material::CreateMaterial(shader, kRuntimeHideFlags);
        m_Materials[mode]->SetFloat(IDs().cutoff, 0.375f);
    }
    if (missing) ErrorString(kTerrainShadersMissingError);
}

DetailRenderer::~DetailRenderer() { Cleanup(); }

void DetailRenderer::ClearCache(PatchCache& cache) {
    for (auto& [key, entry] : cache)
        if (entry.mesh) DestroySingleObject(entry.mesh);
    cache.clear();
}

void DetailRenderer::Cleanup() {
    for (Material*& material : m_Materials) {
        if (material) DestroySingleObject(material);
        material = nullptr;
    }
    for (PatchCache& cache : m_Caches)
        for (auto& [key, entry] : cache) {
            entry.initialised = false;
            if (entry.mesh) DestroySingleObject(entry.mesh);
            entry.mesh = nullptr;
        }
}

void DetailRenderer::ReloadAllDetails() {
    for (PatchCache& cache : m_Caches) ClearCache(cache);
}

void DetailRenderer::ReloadDirtyDetails() {
    TerrainData* data = m_TerrainData.Get();
    if (!data) return;
    DetailDatabase& details = data->GetDetailDatabase();
    for (PatchCache& cache : m_Caches)
        for (auto it = cache.begin(); it != cache.end();) {
            if (!details.IsPatchDirty(it->second.x, it->second.z)) {
                ++it;
                continue;
            }
            if (it->second.mesh) DestroySingleObject(it->second.mesh);
            it = cache.erase(it);
        }
}

DetailRenderer::PatchEntry& DetailRenderer::GetPatchEntry(int x, int z, int mode) {
    TerrainData* data = m_TerrainData.Get();
    const int P = data ? data->GetDetailDatabase().m_PatchCount : 0;
    PatchEntry& entry = m_Caches[mode][x + z * P];
    if (!entry.initialised) {
        entry.mesh = data ? data->GetDetailDatabase().CreatePatchMesh(x, z, mode, m_TerrainSize, m_Density) : nullptr;
        entry.meshIsNone = entry.mesh == nullptr;
        entry.x = x;
        entry.z = z;
        entry.initialised = true;
    }
    entry.lastUsed = m_DrawCount;
    return entry;
}

void DetailRenderer::Render(Camera* camera, int layer, bool collectPatches, float detailDistance, float density) {
    TerrainData* data = m_TerrainData.Get();
    if (!data || !camera) return;
    m_Density = std::clamp(density, 0.0f, 1.0f);
    if (std::isnan(density)) m_Density = 0;
    DetailDatabase& details = data->GetDetailDatabase();
    if (IsPlaying()) {
        const ITimeManager* time = GetTimeManagerInterface();
        const float delta = time ? time->GetDeltaTime() : 0.0f;
        m_WavingTime += delta * details.m_WavingGrassStrength * 0.05f;
    }
    ++m_DrawCount;
    m_TerrainSize = data->GetHeightmap().GetSize();
    const int P = details.m_PatchCount;
    if (P <= 0) return;
    details.UpdateDetailPrototypesIfDirty();
    for (Material* material : m_Materials)
        if (material && material->HasProperty(IDs().mainTex))
            material->SetTexture(IDs().mainTex, details.GetTextureAtlas());

    // The window of patches around the camera.
    Transform& cameraTransform = camera->GetGameObject().GetTransform();
    const Vector3f c = cameraTransform.GetPosition() - m_Position;
    const float D = detailDistance, D2 = D * D;
    const Vector3f W = m_TerrainSize;
    const int cx = BoundedFloor(float(P) * c.x / W.x + 0.5f);
    const int cz = BoundedFloor(float(P) * c.z / W.z + 0.5f);
    const int rx = BoundedCeil(float(P) * D / W.x) + 1;
    const int rz = BoundedCeil(float(P) * D / W.z) + 1;
    const int minX = std::clamp(cx - rx, 0, P - 1), maxX = std::clamp(cx + rx, 0, P - 1);
    const int minZ = std::clamp(cz - rz, 0, P - 1), maxZ = std::clamp(cz + rz, 0, P - 1);
    Plane planes[6];
    ExtractProjectionPlanes(camera->GetWorldToClipMatrix(), planes);
    bool processed[kDetailRenderModeCount] = {true, true, true};
    Material* billboard = m_Materials[kDetailGrassBillboard];
    processed[kDetailGrassBillboard] = billboard && billboard->GetShader() && billboard->GetShader()->IsSupported();

    auto visit = [&](int x, int z) {
        if (details.IsPatchEmpty(x, z)) return;
        for (int mode = 0; mode < kDetailRenderModeCount; ++mode) {
            if (!processed[mode]) continue;
            PatchEntry& entry = GetPatchEntry(x, z, mode);
            if (!collectPatches && (x > maxX || z > maxZ)) {
                entry.visible = false;
                continue;
            }
            if (!entry.mesh) {
                entry.visible = false;
                continue;
            }
            AABB bounds = entry.mesh->GetBounds();
            entry.visible = SqrDistancePointAABB(c, bounds) <= D2;
            if (!entry.visible) continue;
            bounds.center += m_Position;
            entry.visible = IntersectAABBFrustum(bounds, planes);
        }
    };
    if (collectPatches) {
        for (int z = minZ; z <= maxZ; ++z)
            for (int x = minX; x <= maxX; ++x) visit(x, z);
    } else {
        for (int z = 0; z < P; ++z)
            for (int x = 0; x < P; ++x) visit(x, z);
    }

    // Submission: one property block per mode for all its patches.
    const Vector3f cameraUp = cameraTransform.InverseTransformDirection(Vector3f(0, 1, 0));
    const Vector3f up = NormalizeOrZero(cameraTransform.TransformDirection(Vector3f(cameraUp.x, cameraUp.y, 0)));
    const Vector3f back = cameraTransform.TransformDirection(Vector3f(0, 0, -1));
    const Vector3f right = NormalizeOrZero(Cross(back, up));
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    IntermediateRendererList& list = camera->GetIntermediateRenderers();
    const DetailPropertyIDs& ids = IDs();
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode) {
        m_Properties.Clear();
        m_Properties.AddPropertyFloat(ids.maxDistanceSqr, D2);
        const float position[4] = {c.x, c.y, c.z, 1.0f / D2};
        m_Properties.AddPropertyVector(ids.cameraPosition, position);
        const float wave[4] = {m_WavingTime, details.m_WavingGrassSpeed * 0.4f,
                               mode == kDetailVertexLit ? 0.0f : details.m_WavingGrassAmount * 6.0f, D2};
        m_Properties.AddPropertyVector(ids.waveAndDistance, wave);
        m_Properties.AddPropertyColor(ids.wavingTint, details.WavingGrassTint);
        const float rightVector[4] = {right.x, right.y, right.z, 0};
        const float upVector[4] = {up.x, up.y, up.z, 0};
        m_Properties.AddPropertyVector(ids.cameraRight, rightVector);
        m_Properties.AddPropertyVector(ids.cameraUp, upVector);
        const PPtr<Material> material(m_Materials[mode]);
        for (auto& [key, entry] : m_Caches[mode]) {
            if (!entry.visible || !entry.mesh) continue;
            MeshIntermediateRenderer* renderer =
                CreateMeshIntermediateRenderer(matrix, entry.mesh, entry.mesh->GetBounds(), material, layer, false,
                                               true, 0, &list, &m_Properties);
            if (renderer) renderer->SetLightmapIndexInt(m_LightmapIndex);
        }
    }

    if (!collectPatches) return;
    for (PatchCache& cache : m_Caches)
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.lastUsed >= m_DrawCount) {
                ++it;
                continue;
            }
            if (it->second.mesh) DestroySingleObject(it->second.mesh);
            it = cache.erase(it);
        }
}
