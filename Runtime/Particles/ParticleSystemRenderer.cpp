#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Math/VertexData.h"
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

ParticleSystemRenderer::~ParticleSystemRenderer() {
    for (ListNode<Object>& node : m_MeshNodes) node.RemoveFromList();
}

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
    for (int i = 0; i < kMaxMeshes; ++i) {
        m_CachedMeshes[i] = nullptr;
        m_MeshNodes[i].RemoveFromList();
        m_MeshIndices[i].clear();
    }
    for (int i = 0; i < kMaxMeshes; ++i) {
        Mesh* mesh = m_Meshes[i].Get();
        if (!mesh || mesh->GetSubMeshCount() != 1) continue;
        const int topology = mesh->GetSubMesh(0).topology;
        if (topology == kPrimitiveTriangles || topology == kPrimitiveTriangleStrip) {
            std::vector<uint32_t> triangles;
            mesh->GetTriangles(0, triangles);
            // Indices past the vertices (a damaged or downloaded mesh) drop their triangle.
            const uint32_t vertices = mesh->GetVertexCount();
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
                if (triangles[t] >= vertices || triangles[t + 1] >= vertices || triangles[t + 2] >= vertices) continue;
                for (int k = 0; k < 3; ++k) m_MeshIndices[next].push_back(uint16_t(triangles[t + size_t(k)]));
            }
        }
        m_CachedMeshes[next] = mesh;
        mesh->GetMessageUsers().PushBack(m_MeshNodes[next]);
        ++next;
    }
}

void ParticleSystemRenderer::OnMeshDeleted(Mesh* mesh) {
    for (int i = 0; i < kMaxMeshes; ++i) {
        if (!mesh || m_CachedMeshes[i] != mesh) continue;
        m_CachedMeshes[i] = nullptr;
        m_MeshNodes[i].RemoveFromList();
        m_MeshIndices[i].clear();
    }
}

int ParticleSystemRenderer::GetUsableMeshCount() const {
    int n = 0;
    while (n < kMaxMeshes && m_CachedMeshes[n]) ++n;
    return n;
}

void ParticleSystemRenderer::InitializeClass() {
    RegisterMessageHandler(
        kClassParticleSystemRenderer, kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData& data) {
            if (auto* renderer = dynamic_cast<ParticleSystemRenderer*>(receiver))
                renderer->OnMeshDeleted(dynamic_cast<Mesh*>(data.data.object));
        },
        0);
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

namespace {

// A draw's working arrays, kept with their storage from one draw to the
// next on the thread; each draw starts them as new ones would be.
struct DrawScratch {
    std::vector<ParticleSystem*> systems;
    std::vector<unsigned char> block;
    std::vector<uint32_t> colors;
    std::vector<float> sizes;
    std::vector<float> frames;
};

DrawScratch& GetDrawScratch() {
    thread_local DrawScratch scratch;
    return scratch;
}

}  // namespace

size_t ParticleSystemRenderer::DrawParticles(ParticleSystem& system, const ChannelAssigns& channels,
                                             ParticleQuadVertex* out, size_t n) {
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view;
    device.GetViewMatrix(view);

    DrawScratch& scratch = GetDrawScratch();
    // The particles drawn: the system's own, or those of its family gathered into world space.
    std::vector<ParticleSystem*>& systems = scratch.systems;
    systems.clear();
    CollectSystems(system, true, systems);
    ParticleStorage gathered;
    std::vector<unsigned char>& block = scratch.block;
    ParticleStorage* storage = &system.GetParticles();
    const bool gather = n > system.GetParticleCount();
    std::vector<uint32_t>& colors = scratch.colors;
    colors.assign(n, 0u);
    std::vector<float>& sizes = scratch.sizes;
    sizes.assign(n, 0.f);
    std::vector<float>& frames = scratch.frames;
    frames.clear();
    ParticleRenderArrays arrays;
    arrays.colors = colors.data();
    arrays.sizes = sizes.data();
    arrays.count = n;
    Matrix4x4f world;
    world.SetIdentity();
    if (gather) {
        block.assign(n * ParticleStorage::kExternalBytesPerParticle, 0);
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
        // Stretching is relative to the moving camera: its velocity in view space.
        params.cameraVelocity = view.MultiplyVector3(camera->GetVelocity());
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
    if (m_RenderMode == kParticleRenderMesh) return DrawMeshParticles(*storage, arrays, n, world, channels), 0;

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

namespace {

// A mesh's vertex channels as mesh particles read them.
struct MeshCopySource {
    std::vector<Vector3f> positions, normals;
    std::vector<std::array<float, 4>> tangents;
    std::vector<std::array<float, 2>> uv;
    std::vector<uint32_t> colors;
};

template <class T>
void CopyChannel(const VertexData& data, int channel, uint32_t n, std::vector<T>& out) {
    out.clear();
    if (!data.HasChannel(channel)) return;
    uint32_t stride = 0;
    const uint8_t* p = data.GetChannelBegin<uint8_t>(channel, stride);
    if (!p) return;
    out.resize(n);
    for (uint32_t i = 0; i < n; ++i, p += stride) std::memcpy(&out[i], p, sizeof(T));
}

void FillMeshSource(const Mesh& mesh, const std::vector<uint16_t>& indices, MeshCopySource& copy,
                    ParticleMeshSource& source) {
    const uint32_t n = mesh.GetVertexCount();
    const VertexData& data = mesh.GetVertexData();
    copy.positions.resize(n);
    mesh.GetVertices(copy.positions.data());
    CopyChannel(data, kVertexChannelNormal, n, copy.normals);
    CopyChannel(data, kVertexChannelTangent, n, copy.tangents);
    copy.uv.clear();
    if (data.HasChannel(kVertexChannelTexCoord0)) {
        std::vector<Vector2f> uv(n);
        mesh.GetUv(0, uv.data());
        copy.uv.resize(n);
        for (uint32_t i = 0; i < n; ++i) copy.uv[i] = {uv[i].x, uv[i].y};
    }
    copy.colors.clear();
    if (data.HasChannel(kVertexChannelColor)) {
        std::vector<ColorRGBAf> colors(n);
        mesh.GetColors(colors.data());
        copy.colors.resize(n);
        auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        for (uint32_t i = 0; i < n; ++i)
            copy.colors[i] = byte(colors[i].r) | byte(colors[i].g) << 8 | byte(colors[i].b) << 16 | byte(colors[i].a) << 24;
    }
    source.positions = copy.positions.data();
    source.normals = copy.normals.empty() ? nullptr : copy.normals.data();
    source.tangents = copy.tangents.empty() ? nullptr : reinterpret_cast<const float(*)[4]>(copy.tangents.data());
    source.uv = copy.uv.empty() ? nullptr : reinterpret_cast<const float(*)[2]>(copy.uv.data());
    source.colors = copy.colors.empty() ? nullptr : copy.colors.data();
    source.vertexCount = n;
    source.indices = indices.data();
    source.indexCount = uint32_t(indices.size());
}

}  // namespace

size_t ParticleSystemRenderer::DrawMeshParticles(const ParticleStorage& particles, const ParticleRenderArrays& arrays,
                                                 size_t n, const Matrix4x4f& world, const ChannelAssigns& channels) {
    const int meshCount = GetUsableMeshCount();
    if (meshCount == 0 || n == 0) return 0;
    MeshCopySource copies[kMaxMeshes];
    ParticleMeshSource sources[kMaxMeshes];
    for (int j = 0; j < meshCount; ++j) FillMeshSource(*m_CachedMeshes[j], m_MeshIndices[j], copies[j], sources[j]);
    std::vector<uint8_t> meshOf(n);
    for (size_t i = 0; i < n; ++i) meshOf[i] = uint8_t(ChooseParticleMesh(particles.seed[i], meshCount));

    // Mesh vertices stay in simulation space: into the space of the world
    // matrix the render loop set for this renderer.
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f drawWorld, drawInverse, toDraw;
    device.GetWorldMatrix(drawWorld);
    if (!InvertMatrix4x4General(drawWorld, drawInverse)) return 0;
    MultiplyMatrices4x4(drawInverse, world, toDraw);
    DynamicVBO& vbo = device.GetDynamicVBO();
    for (size_t first = 0; first < n;) {
        uint32_t vertexTotal = 0, indexTotal = 0;
        const size_t end = FindMeshRunEnd(sources, meshOf.data(), first, n, vertexTotal, indexTotal);
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kParticleQuadChannels, vertexTotal, indexTotal, kPrimitiveTriangles, &vertices, &indices))
            break;
        auto* out = static_cast<ParticleQuadVertex*>(vertices);
        auto* outIndices = static_cast<uint16_t*>(indices);
        uint32_t base = 0, written = 0;
        for (size_t i = first; i < end; ++i) {
            const ParticleMeshSource& mesh = sources[meshOf[i]];
            const Vector3f axis = particles.hasRotationAxis ? particles.rotationAxis[i] : Vector3f(0, 0, 1);
            WriteMeshParticle(mesh, particles.position[i], particles.rotation[i], axis, arrays.sizes[i],
                              arrays.colors[i], toDraw, out + base, outIndices + written, base);
            base += mesh.vertexCount;
            written += mesh.indexCount;
        }
        vbo.ReleaseChunk(vertexTotal, indexTotal);
        vbo.DrawChunk(channels);
        first = end;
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
