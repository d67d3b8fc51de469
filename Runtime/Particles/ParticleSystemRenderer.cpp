#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <cmath>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemUpdate.h"

ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererParticleSystem, label, mode), m_LocalBounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0)) {
    m_Renderable = false;
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

template <class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    transfer.Transfer(m_SortMode, "m_SortMode");
    transfer.Transfer(m_Meshes[0], "m_Mesh");
    transfer.Transfer(m_Meshes[1], "m_Mesh1");
    transfer.Transfer(m_Meshes[2], "m_Mesh2");
    transfer.Transfer(m_Meshes[3], "m_Mesh3");
}

ORVAN_DEFINE_TRANSFER(ParticleSystemRenderer)
ORVAN_INSTANTIATE_TRANSFER(ParticleSystemRenderer)

void ParticleSystemRenderer::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    CacheMeshes();
}

void ParticleSystemRenderer::CheckConsistency() {
    Super::CheckConsistency();
    if (!(m_MaxParticleSize >= 0.0f)) m_MaxParticleSize = 0.0f;
    m_NormalDirection = m_NormalDirection < 0.0f ? 0.0f : (m_NormalDirection > 1.0f ? 1.0f : m_NormalDirection);
}

void ParticleSystemRenderer::Reset() {
    Super::Reset();
    m_RenderMode = kParticleRenderBillboard;
    m_SortMode = 0;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
}

void ParticleSystemRenderer::CacheMeshes() {
    int next = 0;
    for (int i = 0; i < kMaxMeshes; ++i) m_CachedMeshes[i] = nullptr;
    for (int i = 0; i < kMaxMeshes; ++i) {
        Mesh* mesh = m_Meshes[i].Get();
        if (mesh && mesh->GetSubMeshCount() == 1) m_CachedMeshes[next++] = mesh;
    }
}

void ParticleSystemRenderer::BecameVisible() {
    Super::BecameVisible();
    if (ParticleSystem* system = GetGameObjectPtr() ? GetGameObject().QueryComponent<ParticleSystem>() : nullptr)
        system->OnRendererBecameVisible();
}

void ParticleSystemRenderer::BecameInvisible() {
    Super::BecameInvisible();
    if (ParticleSystem* system = GetGameObjectPtr() ? GetGameObject().QueryComponent<ParticleSystem>() : nullptr)
        system->OnRendererBecameInvisible(IsInScene());
}

void ParticleSystemRenderer::SetLocalBounds(const AABB& bounds) {
    m_LocalBounds = bounds;
    MarkSceneNodeDirty();
}

void ParticleSystemRenderer::UpdateLocalAABB() { m_TransformInfo.localAABB = m_LocalBounds; }

void ParticleSystemRenderer::UpdateRenderer() {
    if (GetGameObjectPtr() && GetGameObject().QueryComponent<ParticleSystem>()) {
        SetRenderable(true);
        MarkSceneNodeDirty();
    } else {
        SetInRendererList(false);
    }
    Super::UpdateRenderer();
}

namespace {

bool HasOwnRenderer(const ParticleSystem& system) {
    return system.GetGameObjectPtr() && system.GetGameObject().QueryComponent<ParticleSystemRenderer>();
}

template <class F>
void ForEachChildSystem(const ParticleSystem& system, F&& f) {
    Transform* transform = system.GetGameObjectPtr() ? system.GetGameObject().QueryTransform() : nullptr;
    if (!transform) return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i) {
        Transform* child = transform->GetChild(i);
        if (!child || !child->GetGameObjectPtr()) continue;
        if (ParticleSystem* s = child->GetGameObject().QueryComponent<ParticleSystem>()) f(*s);
    }
}

// Every system drawn with `system`, depth first in child order.
void CollectSystems(ParticleSystem& system, bool root, std::vector<ParticleSystem*>& out) {
    if (!root && HasOwnRenderer(system)) return;
    out.push_back(&system);
    ForEachChildSystem(system, [&](ParticleSystem& child) { CollectSystems(child, false, out); });
}

// Start colours and sizes of [from, to), then the colour, size and sheet modules' changes.
void FillRenderArrays(ParticleSystem& system, const ParticleStorage& storage, ParticleRenderArrays& arrays,
                      std::vector<float>& frames, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const ColorRGBA32& c = storage.color[i];
        arrays.colors[i] = uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
        arrays.sizes[i] = storage.sizes[i];
    }
    if (system.GetColorModule().enabled) system.GetColorModule().Update(storage, arrays.colors, from, to);
    if (system.GetColorBySpeedModule().enabled)
        system.GetColorBySpeedModule().Update(storage, arrays.colors, from, to);
    if (system.GetSizeModule().enabled) system.GetSizeModule().Update(storage, arrays.sizes, from, to);
    if (system.GetSizeBySpeedModule().enabled) system.GetSizeBySpeedModule().Update(storage, arrays.sizes, from, to);
    if (system.GetUVModule().enabled) {
        if (frames.empty()) frames.assign(arrays.count, 0.0f);  // the part before `from` stays 0
        arrays.frames = frames.data();
        system.GetUVModule().Update(storage, arrays.frames, from, to);
    } else if (arrays.frames) {
        for (size_t i = from; i < to; ++i) arrays.frames[i] = 0.0f;
    }
}

}  // namespace

size_t ParticleSystemRenderer::CountParticles(const ParticleSystem& system, bool root) {
    if (!root && HasOwnRenderer(system)) return 0;
    size_t n = system.GetParticleCount();
    ForEachChildSystem(system, [&](ParticleSystem& child) { n += CountParticles(child, false); });
    return n;
}

size_t ParticleSystemRenderer::DrawParticles(ParticleSystem& system, const ChannelAssigns& channels,
                                             ParticleQuadVertex* out, size_t n) {
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view;
    device.GetViewMatrix(view);

    // The particles drawn: the system's own, or those of its family gathered into world space.
    std::vector<ParticleSystem*> systems;
    CollectSystems(system, true, systems);
    ParticleStorage gathered;
    std::vector<unsigned char> block;
    ParticleStorage* storage = &system.GetParticles();
    const bool gather = n > system.GetParticleCount();
    std::vector<uint32_t> colors(n);
    std::vector<float> sizes(n);
    std::vector<float> frames;
    ParticleRenderArrays arrays;
    arrays.colors = colors.data();
    arrays.sizes = sizes.data();
    arrays.count = n;
    Matrix4x4f world;
    world.SetIdentity();
    if (gather) {
        block.resize(n * ParticleStorage::kExternalBytesPerParticle);
        gathered.AttachExternalBlock(block.data(), n);
        size_t offset = 0;
        for (ParticleSystem* s : systems) {
            const ParticleStorage& p = s->GetParticles();
            const size_t count = p.size();
            for (size_t i = 0; i < count; ++i) {
                Vector3f position = p.position[i], velocity = p.velocity[i], moduleVelocity = p.moduleVelocity[i];
                if (s->GetSettings().moveWithTransform) {
                    const Matrix4x4f& m = s->GetRuntime().localToWorld;
                    position = m.MultiplyPoint3(position);
                    velocity = m.MultiplyVector3(velocity);
                    moduleVelocity = m.MultiplyVector3(moduleVelocity);
                }
                const size_t j = offset + i;
                gathered.position[j] = position;
                gathered.velocity[j] = velocity;
                gathered.moduleVelocity[j] = moduleVelocity;
                gathered.rotation[j] = p.rotation[i];
                gathered.sizes[j] = p.sizes[i];
                gathered.color[j] = p.color[i];
                gathered.seed[j] = p.seed[i];
                gathered.lifetime[j] = p.lifetime[i];
                gathered.initialLifetime[j] = p.initialLifetime[i];
            }
            FillRenderArrays(*s, gathered, arrays, frames, offset, offset + count);
            offset += count;
        }
        if (m_SortMode != 0) SortParticles(Vector3f(view.Get(2, 0), view.Get(2, 1), view.Get(2, 2)), gathered, m_SortMode, &arrays);
        storage = &gathered;
    } else {
        if (system.GetSettings().moveWithTransform) world = system.GetRuntime().localToWorld;
        if (m_SortMode != 0) {
            Matrix4x4f mv;
            MultiplyMatrices4x4(view, world, mv);
            SortParticles(Vector3f(mv.Get(2, 0), mv.Get(2, 1), mv.Get(2, 2)), *storage, m_SortMode, nullptr);
        }
        FillRenderArrays(system, *storage, arrays, frames, 0, n);
    }

    ParticleQuadParameters params;
    params.Prepare(view, world, m_RenderMode, m_NormalDirection);
    if (system.GetUVModule().enabled) {
        params.tilesX = system.GetUVModule().tilesX;
        params.tilesY = system.GetUVModule().tilesY;
    }
    params.cameraVelocityScale = m_CameraVelocityScale;
    params.velocityScale = m_VelocityScale;
    params.lengthScale = m_LengthScale;
    if (Camera* camera = GetRenderManager().GetCurrentCamera()) {
        const float nearPlane = camera->GetNear();
        float width;
        if (camera->GetOrthographic()) {
            width = 2.0f * camera->GetOrthographicSize() * camera->GetAspect();
            params.limitConst = width * m_MaxParticleSize;
            params.limitPerDepth = 0.0f;
        } else {
            width = 2.0f * nearPlane * std::tan(camera->GetFov() * 0.5f * 3.1415927f / 180.0f) * camera->GetAspect();
            params.limitConst = 0.0f;
            params.limitPerDepth = -(width * m_MaxParticleSize) / nearPlane;
        }
    }
    if (m_RenderMode == kParticleRenderMesh) return 0;  // mesh particles are drawn in their own runs (not built yet)

    if (out) {
        WriteParticleQuads(params, *storage, arrays, 0, n, out);
        return n;
    }
    // The quads are built in view space; they are drawn with the matrices the
    // render loop set (view, and this renderer's world matrix), so each chunk's
    // vertices are taken back through their inverse. Devices that replay the
    // calls on a worker then see no matrix change between draws.
    Matrix4x4f drawWorld, drawModelView, toDrawSpace;
    device.GetWorldMatrix(drawWorld);
    MultiplyMatrices4x4(view, drawWorld, drawModelView);
    if (!InvertMatrix4x4General(drawModelView, toDrawSpace)) return 0;
    DynamicVBO& vbo = device.GetDynamicVBO();
    for (size_t first = 0; first < n; first += kMaxQuadsPerChunk) {
        const size_t count = std::min(kMaxQuadsPerChunk, n - first);
        void* vertices = nullptr;
        void* indices = nullptr;
        // As triangles with their own indices: every device path (the worker's replay included) draws them alike.
        if (!vbo.GetChunk(kParticleQuadChannels, uint32_t(count * 4), uint32_t(count * 6), kPrimitiveTriangles,
                          &vertices, &indices))
            break;
        FillQuadTriangleIndices(static_cast<uint16_t*>(indices), int(count));
        auto* quads = static_cast<ParticleQuadVertex*>(vertices);
        WriteParticleQuads(params, *storage, arrays, first, count, quads);
        for (size_t v = 0; v < count * 4; ++v) {
            quads[v].position = toDrawSpace.MultiplyPoint3(quads[v].position);
            quads[v].normal = toDrawSpace.MultiplyVector3(quads[v].normal);
        }
        vbo.ReleaseChunk(uint32_t(count * 4), uint32_t(count * 6));
        vbo.DrawChunk(channels);
    }
    return 0;
}

void ParticleSystemRenderer::Render(int, const ChannelAssigns& channels) {
    ParticleSystem* system = GetGameObjectPtr() ? GetGameObject().QueryComponent<ParticleSystem>() : nullptr;
    if (!system) return;
    ParticleSystem::CompletePendingUpdates(*system);
    if (!GetRenderManager().GetCurrentCamera()) return;
    const size_t n = CountParticles(*system, true);
    if (n > 0) DrawParticles(*system, channels, nullptr, n);
}

bool ParticleSystemRenderer::CanBatch(const BaseRenderer& renderer) {
    const auto* particles = dynamic_cast<const ParticleSystemRenderer*>(&renderer);
    return !particles || particles->m_RenderMode != kParticleRenderMesh;
}

namespace {

struct GroupEntry {
    ParticleSystemRenderer* renderer;
    ParticleSystem* system;
    size_t count;
};

// Writes the group's quads one entry behind the other into one chunk and draws it once.
void DrawGroup(const std::vector<GroupEntry>& group, size_t total, const ChannelAssigns& channels) {
    if (group.empty() || total == 0) return;
    GfxDevice& device = GetGfxDevice();
    if (const MaterialPropertyBlock* properties = group.front().renderer->GetCustomProperties())
        device.SetMaterialProperties(*properties);
    Matrix4x4f view, identity, toDrawSpace;
    device.GetViewMatrix(view);
    identity.SetIdentity();
    // The quads are in view space: the chunk is drawn with an identity world
    // matrix and its vertices taken back through the view.
    if (!InvertMatrix4x4General(view, toDrawSpace)) return;
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kParticleQuadChannels, uint32_t(total * 4), uint32_t(total * 6), kPrimitiveTriangles, &vertices,
                      &indices))
        return;
    auto* quads = static_cast<ParticleQuadVertex*>(vertices);
    size_t written = 0;
    for (const GroupEntry& entry : group)
        written += entry.renderer->DrawParticles(*entry.system, channels, quads + written * 4, entry.count);
    for (size_t v = 0; v < written * 4; ++v) {
        quads[v].position = toDrawSpace.MultiplyPoint3(quads[v].position);
        quads[v].normal = toDrawSpace.MultiplyVector3(quads[v].normal);
    }
    FillQuadTriangleIndices(static_cast<uint16_t*>(indices), int(written));
    vbo.ReleaseChunk(uint32_t(written * 4), uint32_t(written * 6));
    if (written == 0) return;
    device.SetWorldMatrixAndType(identity.GetPtr(), 0);
    vbo.DrawChunk(channels);
    if (group.size() >= 2) device.AddBatchingStats(int(written * 2), int(written * 4), int(group.size()));
}

}  // namespace

void ParticleSystemRenderer::RenderMultiple(const BatchInstance* entries, size_t count,
                                            const ChannelAssigns& channels) {
    CompletePendingParticleUpdates();
    if (!IsGfxDevicePresent() || !GetRenderManager().GetCurrentCamera()) return;
    std::vector<GroupEntry> group;
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        auto* renderer = dynamic_cast<ParticleSystemRenderer*>(entries[i].renderer);
        ParticleSystem* system = renderer && renderer->GetGameObjectPtr()
                                     ? renderer->GetGameObject().QueryComponent<ParticleSystem>()
                                     : nullptr;
        if (!system) continue;
        const size_t n = CountParticles(*system, true);
        if (n == 0) continue;
        if (renderer->m_RenderMode == kParticleRenderMesh || n > kMaxQuadsPerChunk) {
            // Mesh runs and oversized sets are drawn by the renderer alone,
            // after what is already grouped, so the order of draws is kept.
            DrawGroup(group, total, channels);
            group.clear();
            total = 0;
            GetGfxDevice().SetWorldMatrixAndType(entries[i].matrix.GetPtr(), entries[i].transformType);
            renderer->DrawParticles(*system, channels, nullptr, n);
            continue;
        }
        if (total + n > kMaxQuadsPerChunk) {
            DrawGroup(group, total, channels);
            group.clear();
            total = 0;
        }
        group.push_back({renderer, system, n});
        total += n;
    }
    DrawGroup(group, total, channels);
}

ORVAN_DEFINE_OBJECT_PRODUCE(ParticleSystemRenderer)
