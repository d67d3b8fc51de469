#pragma once
#include <cstdint>

#include <vector>

#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/BatchInstance.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Particles/ParticleGeometry.h"

class ParticleSystem;

// Draws the particles of the system on its game object and of the systems
// below it that have no renderer of their own: camera-facing, stretched,
// horizontal or vertical quads in view space, written into the device's
// dynamic vertex buffer. Main thread.
class ParticleSystemRenderer : public Renderer {
    ORVAN_DECLARE_OBJECT_CLASS(ParticleSystemRenderer, Renderer)
    ORVAN_DECLARE_TRANSFER

public:
    // Quads per vertex chunk: 21332 vertices.
    static constexpr size_t kMaxQuadsPerChunk = 5333;
    static constexpr int kMaxMeshes = 4;

    ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateLocalAABB() override;
    void UpdateRenderer() override;
    float GetSortingFudge() const override { return m_SortingFudge; }
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    // The particle count of the system and its renderer-less descendants.
    static size_t CountParticles(const ParticleSystem& system, bool root);
    // Prepares the quads of `system` (gathered with its descendants) into out,
    // or draws them in chunks of their own when out is null. Returns the quads written into out.
    size_t DrawParticles(ParticleSystem& system, const ChannelAssigns& channels, ParticleQuadVertex* out, size_t n);
    // Draws a run of batched particle renderers: consecutive entries share
    // one chunk and one draw while their particles fit one chunk; an entry
    // larger than a chunk draws alone, in chunks of its own, and mesh
    // particles draw their own runs. Entries that are not particle renderers
    // with a system are passed over.
    static void RenderMultiple(const BatchInstance* entries, size_t count, const ChannelAssigns& channels);
    // Whether the render loop may batch this renderer (not mesh particles).
    static bool CanBatch(const BaseRenderer& renderer);

    // Given by the particle system after every update (centre and extents).
    void SetLocalBounds(const AABB& bounds);
    const AABB& GetLocalBounds() const { return m_LocalBounds; }
    // The usable meshes compacted into the cache with their triangle lists;
    // each joins the mesh's user list so that its deletion reaches us.
    void CacheMeshes();
    // Empties every cache slot holding the mesh (no compaction).
    void OnMeshDeleted(Mesh* mesh);
    static void InitializeClass();
    // The cached meshes from the first slot up to the first empty one.
    int GetUsableMeshCount() const;

    int32_t GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int32_t mode) { m_RenderMode = mode; }
    int32_t GetSortMode() const { return m_SortMode; }
    void SetSortMode(int32_t mode) { m_SortMode = mode; }
    float GetMaxParticleSize() const { return m_MaxParticleSize; }
    void SetMaxParticleSize(float size) { m_MaxParticleSize = size; }
    float GetCameraVelocityScale() const { return m_CameraVelocityScale; }
    void SetCameraVelocityScale(float scale) { m_CameraVelocityScale = scale; }
    float GetVelocityScale() const { return m_VelocityScale; }
    float GetLengthScale() const { return m_LengthScale; }
    float GetNormalDirection() const { return m_NormalDirection; }
    void SetNormalDirection(float value) { m_NormalDirection = value; }
    Mesh* GetCachedMesh(int index) const { return m_CachedMeshes[index]; }
    // Slot 0 to 3; the cache follows at once.
    void SetMesh(int slot, Mesh* mesh) {
        m_Meshes[slot] = PPtr<Mesh>(mesh);
        CacheMeshes();
    }

private:
    int32_t m_RenderMode = kParticleRenderBillboard;
    int32_t m_SortMode = 0;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    float m_NormalDirection = 1.0f;
    PPtr<Mesh> m_Meshes[kMaxMeshes];
    Mesh* m_CachedMeshes[kMaxMeshes] = {nullptr, nullptr, nullptr, nullptr};
    ListNode<Object> m_MeshNodes[kMaxMeshes] = {ListNode<Object>{this}, ListNode<Object>{this}, ListNode<Object>{this},
                                                ListNode<Object>{this}};
    std::vector<uint16_t> m_MeshIndices[kMaxMeshes];
    size_t DrawMeshParticles(const ParticleStorage& particles, const ParticleRenderArrays& arrays, size_t n,
                             const Matrix4x4f& world, const ChannelAssigns& channels);
    AABB m_LocalBounds;
};

// The particle quads' channels: position, normal, colour, first texture coordinate and tangent.
inline constexpr uint32_t kParticleQuadChannels =
    kVertexPositionBit | kVertexNormalBit | kVertexColorBit | kVertexUV0Bit | kVertexTangentBit;
