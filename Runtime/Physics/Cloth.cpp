#include "Runtime/Physics/Cloth.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsMeshes.h"

namespace {

struct ClothRandom {
    uint32_t x, y, z, w;
};
ClothRandom s_Random{1, 1812433254u, 1900727103u, 3690981084u};

constexpr float kWakeCounter = 0.39999998f;  // bits 0x3ECCCCCC

void ClothReleasedByKit(NxCloth& cloth) {
    if (auto* owner = static_cast<Orvan::Cloth*>(cloth.userData)) owner->ForgetKitCloth();
}

// The skinned renderer's hand-over, through the module's service.
void HandOverSkinnedVertices(void* cloth, int, const void* positions, const void* normals, const void* tangents,
                             int stride) {
    if (cloth)
        GetIPhysics().SetSkinnedClothVertices(*static_cast<Orvan::Cloth*>(cloth), positions, normals, tangents, stride);
}

void LogClothError(const char* message, int instanceID) {
    LogMessage(message, 0, __FILE__, __LINE__, kLogError, instanceID, 0);
}

// Welded positions, the triangles of every submesh on them, and the weld
// map (mesh vertex -> welded vertex); false with the reason logged.
bool ExtractClothMeshData(Mesh& mesh, std::vector<Vector3f>& positions, std::vector<uint16_t>& indices,
                          std::vector<uint16_t>& weldMap) {
    DynamicArray<Vector3f> welded;
    DynamicArray<uint16_t> weldedIndices, remap;
    if (!ExtractCollisionData(mesh, welded, weldedIndices, &remap)) return false;
    if (remap.size() != mesh.GetVertexCount()) return false;  // refused: too many vertices for 16-bit indices
    positions.assign(welded.begin(), welded.end());
    indices.assign(weldedIndices.begin(), weldedIndices.end());
    weldMap.assign(remap.begin(), remap.end());
    return true;
}

template <class T>
bool ReadChannel(const Mesh& mesh, int channel, uint32_t count, std::vector<T>& out) {
    uint32_t stride = 0;
    const uint8_t* base = mesh.GetVertexData().GetChannelBegin<const uint8_t>(channel, stride);
    if (!base) return false;
    out.resize(count);
    for (uint32_t i = 0; i < count; ++i) std::memcpy(&out[i], base + size_t(i) * stride, sizeof(T));
    return true;
}

}  // namespace

namespace Orvan {

Cloth::Cloth(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
Cloth::~Cloth() { Cloth::Cleanup(); }

void Cloth::InitializeClass() {
    GetGlobalCallbacks()[0].Register(&Cloth::ResetClothRandom);
    NxKitSetClothReleasedCallback(&ClothReleasedByKit);
    // The cloth step takes over the frame's cloth hook from the manager.
    if (GetPhysicsSDK()) GetPlayerLoopHooks().slots[kHookCloth] = &StepClothScenes;
    SkinnedMeshHooks hooks = GetSkinnedMeshHooks();
    hooks.setSkinnedClothVertices = &HandOverSkinnedVertices;
    SetSkinnedMeshHooks(hooks);
}

void Cloth::CleanupClass() {
    GetGlobalCallbacks()[0].Unregister(&Cloth::ResetClothRandom);
    SkinnedMeshHooks hooks = GetSkinnedMeshHooks();
    hooks.setSkinnedClothVertices = nullptr;
    SetSkinnedMeshHooks(hooks);
    ReleaseClothScenes();
    NxKitSetClothReleasedCallback(nullptr);
}

void Cloth::ForgetKitCloth() {
    if (!m_Cloth) return;
    if (NxClothMesh* mesh = m_Cloth->getClothMesh(); mesh && GetPhysicsSDK())
        NxKitReleaseClothMesh(*GetPhysicsSDK(), *mesh);
    m_Cloth = nullptr;
    m_ClothScene = nullptr;
    m_PausedByEngine = false;
}

template <class TransferFunction>
void Cloth::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity", kMetaFlagBoolean);
    transfer.Transfer(m_SelfCollision, "m_SelfCollision", kMetaFlagBoolean);
    transfer.Align();
    transfer.Transfer(m_ExternalAcceleration, "m_ExternalAcceleration");
    transfer.Transfer(m_RandomAcceleration, "m_RandomAcceleration");
}

ORVAN_DEFINE_TRANSFER(Cloth)
ORVAN_INSTANTIATE_TRANSFER(Cloth)

void Cloth::Reset() {
    Super::Reset();
    m_BendingStiffness = 0, m_StretchingStiffness = 1, m_Damping = 0, m_Thickness = 0.2f;
    m_UseGravity = true, m_SelfCollision = false;
    m_ExternalAcceleration = m_RandomAcceleration = Vector3f(0, 0, 0);
}

void Cloth::ResetClothRandom() { s_Random = ClothRandom{1, 1812433254u, 1900727103u, 3690981084u}; }

uint32_t Cloth::DrawClothRandom() {
    ClothRandom& r = s_Random;
    const uint32_t t = r.x ^ (r.x << 11);
    r.x = r.y, r.y = r.z, r.z = r.w;
    r.w = r.w ^ (r.w >> 19) ^ t ^ (t >> 8);
    return r.w;
}

Vector3f Cloth::RandomAcceleration(const Vector3f& bound) {
    const float c = std::bit_cast<float>(0x34000001u);
    Vector3f out;
    for (int k = 0; k < 3; ++k) {
        const float f = float(DrawClothRandom() & 0x7FFFFFu) * c;
        out[k] = bound[k] * (1 - f) - bound[k] * f;
    }
    return out;
}

// --- Mesh set-up

bool Cloth::SetupMeshData(bool transformToWorld, bool skinned, int multiplier) {
    Mesh* mesh = m_Mesh;
    if (!mesh) return false;
    if (!ExtractClothMeshData(*mesh, m_Vertices, m_Indices, m_WeldMap)) return false;
    const uint32_t n = uint32_t(m_Vertices.size());
    m_NumVertices = n;
    m_NumIndices = uint32_t(m_Indices.size());
    const uint32_t meshVertices = mesh->GetVertexCount();

    std::vector<Vector2f> uv0, uv1;
    std::vector<ColorRGBA32> colors;
    const bool hasUV0 = ReadChannel(*mesh, kVertexChannelTexCoord0, meshVertices, uv0);
    const bool hasUV1 = ReadChannel(*mesh, kVertexChannelTexCoord1, meshVertices, uv1);
    const bool hasColors = ReadChannel(*mesh, kVertexChannelColor, meshVertices, colors);

    bool seams = skinned;
    if (!seams) {
        for (uint32_t i = n; i < m_WeldMap.size() && !seams; ++i) {
            const uint32_t j = m_WeldMap[i];
            if (hasUV0 && (uv0[i].x != uv0[j].x || uv0[i].y != uv0[j].y)) seams = true;
            if (hasUV1 && (uv1[i].x != uv1[j].x || uv1[i].y != uv1[j].y)) seams = true;
            if (hasColors && std::memcmp(&colors[i], &colors[j], sizeof(ColorRGBA32)) != 0) seams = true;
        }
        if (!seams) m_WeldMap.clear();
    }

    // Room for torn vertices; never more than 16-bit indices can name.
    const uint32_t grown = std::min<uint32_t>(
        std::max({n, m_NumVerticesFromKit, uint32_t(multiplier) * n}), kNxClothMaxVertices);
    m_Vertices.resize(grown);
    m_Normals.assign(grown, Vector3f(0, 0, 0));
    m_Indices.resize(std::max<size_t>(m_Indices.size(), size_t(multiplier) * m_NumIndices), 0);
    if (multiplier < 2)
        m_ParentIndices.clear();
    else
        m_ParentIndices.assign(grown, 0);

    if (!seams || skinned) {
        m_RenderPositionsRef = &m_Vertices;
        m_RenderNormalsRef = &m_Normals;
        m_RenderIndicesRef = &m_Indices;
        m_RenderVertices.clear(), m_RenderNormals.clear(), m_RenderIndices.clear();
        m_NumVerticesForRendering = n;
        m_NumIndicesForRendering = m_NumIndices;
    } else {
        std::vector<uint32_t> triangles;
        mesh->GetAllTriangles(triangles);
        m_RenderIndices.assign(triangles.size() + size_t(m_NumIndices) * size_t(multiplier - 1), 0);
        for (size_t i = 0; i < triangles.size(); ++i) m_RenderIndices[i] = uint16_t(triangles[i]);
        m_NumIndicesForRendering = uint32_t(triangles.size());
        m_RenderVertices.assign(meshVertices + size_t(multiplier - 1) * n, Vector3f(0, 0, 0));
        m_RenderNormals.assign(m_RenderVertices.size(), Vector3f(0, 0, 0));
        m_NumVerticesForRendering = meshVertices;
        m_RenderPositionsRef = &m_RenderVertices;
        m_RenderNormalsRef = &m_RenderNormals;
        m_RenderIndicesRef = &m_RenderIndices;
        // The render side starts from the mesh's own positions.
        DynamicArray<Vector3f> own;
        own.Resize(meshVertices);
        mesh->GetVertices(own.data());
        for (uint32_t i = 0; i < meshVertices; ++i) m_RenderVertices[i] = own[i];
    }

    std::vector<Vector3f> normals;
    const bool hasNormals = ReadChannel(*mesh, kVertexChannelNormal, meshVertices, normals);
    if (hasNormals) {
        if (!m_WeldMap.empty())
            for (uint32_t i = 0; i < m_WeldMap.size(); ++i) m_Normals[m_WeldMap[i]] = normals[i];
        else
            for (uint32_t j = 0; j < n; ++j) m_Normals[j] = normals[j];
    } else {
        LogMessage("Cloth simulation requires normals!", 0, __FILE__, __LINE__, kLogWarning, GetInstanceID(), 0);
    }

    m_UV.clear(), m_UV1.clear(), m_Colors.clear(), m_Tangents.clear();
    if (!skinned) {
        const size_t renderSize = m_RenderPositionsRef->size();
        const uint32_t count = std::min(m_NumVerticesForRendering, meshVertices);
        auto copy = [&](auto& source, bool has, auto& target) {
            if (!has) return;
            target.assign(renderSize, {});
            for (uint32_t i = 0; i < count; ++i) target[i] = source[i];
        };
        copy(uv0, hasUV0, m_UV);
        copy(uv1, hasUV1, m_UV1);
        copy(colors, hasColors, m_Colors);
        std::vector<Vector4f> tangents;
        const bool hasTangents = ReadChannel(*mesh, kVertexChannelTangent, meshVertices, tangents);
        copy(tangents, hasTangents, m_Tangents);
    }

    if (transformToWorld) {
        Transform& transform = GetGameObject().GetTransform();
        const Matrix4x4f toWorld = transform.GetLocalToWorldMatrix();
        Matrix4x4f rotation;
        QuaternionToMatrix4x4(Normalize(transform.GetRotation()), rotation);
        for (uint32_t i = 0; i < n; ++i) m_Vertices[i] = toWorld.MultiplyPoint3(m_Vertices[i]);
        if (hasNormals)
            for (uint32_t i = 0; i < n; ++i) m_Normals[i] = rotation.MultiplyVector3(m_Normals[i]);
        for (Vector4f& t : m_Tangents) {
            Vector3f v = rotation.MultiplyVector3(Vector3f(t.x, t.y, t.z));
            const float length = Magnitude(v);
            v = length > 1e-5f ? v / length : Vector3f(0, 0, 0);
            t = Vector4f(v.x, v.y, v.z, t.w);
        }
        m_NumVerticesFromKit = n;
    }
    if (!m_WeldMap.empty() && !skinned)
        for (uint32_t i = 0; i < m_WeldMap.size(); ++i) {
            (*m_RenderPositionsRef)[i] = m_Vertices[m_WeldMap[i]];
            (*m_RenderNormalsRef)[i] = m_Normals[m_WeldMap[i]];
        }
    m_SetupVertexCount = n;
    m_SetupWeldCount = uint32_t(m_WeldMap.size());
    return true;
}

NxClothMesh* Cloth::CookClothMesh(bool tearable) {
    NxClothMeshDesc desc;
    desc.numVertices = m_NumVertices;
    desc.numTriangles = m_NumIndices / 3;
    desc.pointStrideBytes = 12;
    desc.triangleStrideBytes = 6;
    desc.points = m_Vertices.data();
    desc.triangles = m_Indices.data();
    desc.flags = NX_CLOTH_MESH_16_BIT_INDICES | (tearable ? NX_CLOTH_MESH_TEARABLE : 0u);
    desc.weldingDistance = 0;
    MemoryStream stream(nullptr, 0);
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    NxClothMesh* mesh = nullptr;
    if (sdk && NxCookClothMesh(desc, stream)) mesh = NxKitCreateClothMesh(*sdk, stream);
    if (!mesh) LogClothError("Failed cooking cloth", GetInstanceID());
    return mesh;
}

void Cloth::SetupClothDesc(NxClothDesc& desc, bool tearable) {
    NxMeshData& data = desc.meshData;
    data.verticesPosBegin = m_Vertices.data();
    data.verticesNormalBegin = m_Normals.empty() ? nullptr : m_Normals.data();
    data.verticesPosByteStride = data.verticesNormalByteStride = 12;
    data.maxVertices = uint32_t(m_Vertices.size());
    data.numVerticesPtr = &m_NumVerticesFromKit;
    data.indicesBegin = m_Indices.data();
    data.indicesByteStride = 2;
    data.maxIndices = uint32_t(m_Indices.size());
    data.numIndicesPtr = &m_NumIndicesFromKit;
    data.flags = NX_MDF_16_BIT_INDICES;
    if (!m_ParentIndices.empty()) {
        data.parentIndicesBegin = m_ParentIndices.data();
        data.parentIndicesByteStride = 2;
        data.maxParentIndices = uint32_t(m_ParentIndices.size());
        data.numParentIndicesPtr = &m_NumParentIndicesFromKit;
    }
    desc.collisionGroup = uint16_t(GetGameObject().GetLayer());
    desc.clothMesh = CookClothMesh(tearable);
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    auto flag = [&](uint32_t bit, bool on) { desc.flags = on ? (desc.flags | bit) : (desc.flags & ~bit); };
    flag(NX_CLF_BENDING, m_BendingStiffness > 0);
    flag(NX_CLF_DAMPING, m_Damping > 0);
    flag(NX_CLF_GRAVITY, m_UseGravity);
    flag(NX_CLF_SELFCOLLISION, m_SelfCollision);
}

// --- Setters

void Cloth::SetKitFlag(uint32_t flag, bool on) {
    if (!m_Cloth) return;
    const uint32_t flags = m_Cloth->getFlags();
    m_Cloth->setFlags(on ? (flags | flag) : (flags & ~flag));
}

namespace {

// The range checks of the setters: the message and the value used instead.
float CheckAbove0(float value, int id) {
    if (!(value > 0)) LogClothError("value must be greater than 0", id), value = 0;
    return value;
}
float CheckAtLeast0(float value, int id) {
    if (value < 0) LogClothError("value must be greater than or equal to 0", id), value = 0;
    return value;
}
float CheckAtMost1(float value, int id) {
    if (value > 1) LogClothError("value must be smaller than or equal to 1", id), value = 1;
    return value;
}

}  // namespace

#define ORVAN_CLOTH_STORE(field, value) \
    if ((value) != (field)) {           \
        m_WakeNeeded = true;            \
        field = (value);                \
    }

void Cloth::SetThickness(float value) {
    value = CheckAbove0(value, GetInstanceID());
    ORVAN_CLOTH_STORE(m_Thickness, value)
    if (m_Cloth) m_Cloth->setThickness(value), m_Cloth->setSelfCollisionThickness(value);
}

void Cloth::SetBendingStiffness(float value) {
    value = CheckAtMost1(CheckAtLeast0(value, GetInstanceID()), GetInstanceID());
    ORVAN_CLOTH_STORE(m_BendingStiffness, value)
    if (!m_Cloth) return;
    if (value > 0) m_Cloth->setBendingStiffness(value);
    SetKitFlag(NX_CLF_BENDING, value > 0);
}

void Cloth::SetStretchingStiffness(float value) {
    value = CheckAtMost1(CheckAbove0(value, GetInstanceID()), GetInstanceID());
    ORVAN_CLOTH_STORE(m_StretchingStiffness, value)
    if (m_Cloth) m_Cloth->setStretchingStiffness(value);
}

void Cloth::SetDamping(float value) {
    value = CheckAtMost1(CheckAtLeast0(value, GetInstanceID()), GetInstanceID());
    ORVAN_CLOTH_STORE(m_Damping, value)
    if (!m_Cloth) return;
    if (value > 0) m_Cloth->setDampingCoefficient(value);
    SetKitFlag(NX_CLF_DAMPING, value > 0);
}

void Cloth::SetUseGravity(bool value) {
    ORVAN_CLOTH_STORE(m_UseGravity, value)
    SetKitFlag(NX_CLF_GRAVITY, value);
}

void Cloth::SetSelfCollision(bool value) {
    ORVAN_CLOTH_STORE(m_SelfCollision, value)
    SetKitFlag(NX_CLF_SELFCOLLISION, value);
}

// --- Life cycle

void Cloth::FixedUpdate() {
    if (m_Cloth) {
        const Vector3f random = RandomAcceleration(m_RandomAcceleration);
        const Vector3f a = m_ExternalAcceleration + random;
        m_Cloth->setExternalAcceleration(NxVec3{a.x, a.y, a.z});
        if (m_WakeNeeded && !m_PausedByEngine) m_Cloth->wakeUp(kWakeCounter);
    }
    m_WakeNeeded = false;
}

void Cloth::OnAfterLoad(int mode) {
    if (m_Cloth) {
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    Super::OnAfterLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !gameObject->IsActive()) {
        Cleanup();
    } else if (m_Cloth) {
        m_WakeNeeded = true;
    } else {
        Create();
    }
    // A disabled component holds one pause request.
    if (!GetEnabled() && !m_DisabledRequest) ++m_PauseCount, m_DisabledRequest = true;
    if (GetEnabled() && m_DisabledRequest) --m_PauseCount, m_DisabledRequest = false;
    if (!GetEnabled() || m_PauseCount != 0) PauseSimulation();
}

void Cloth::Deactivate(int kind) {
    Super::Deactivate(kind);
    Cleanup();
}

void Cloth::SetEnabled(bool enabled) {
    if (enabled == GetEnabled()) return;
    Super::SetEnabled(enabled);
    if (enabled && m_DisabledRequest) --m_PauseCount, m_DisabledRequest = false;
    if (!enabled && !m_DisabledRequest) ++m_PauseCount, m_DisabledRequest = true;
    if (!m_Cloth) return;
    if (m_PauseCount != 0)
        PauseSimulation();
    else
        ResumeSimulation();
}

void Cloth::AddToManager() { GetFixedBehaviourManager().AddBehaviour(GetFixedUpdateNode(), 0); }
void Cloth::RemoveFromManager() { BaseBehaviourManager::RemoveBehaviour(GetFixedUpdateNode()); }

void Cloth::PauseSimulation() {
    if (!m_Cloth || m_Cloth->isSleeping()) return;
    m_PausedByEngine = true;
    m_Cloth->putToSleep();
}

void Cloth::ResumeSimulation() {
    if (!m_PausedByEngine) return;
    m_PausedByEngine = false;
    if (m_Cloth) m_Cloth->wakeUp(kWakeCounter);
}

void Cloth::ChangePauseCount(bool pause) {
    m_PauseCount += pause ? 1 : -1;
    if (!m_Cloth) return;
    if (m_PauseCount != 0)
        PauseSimulation();
    else
        ResumeSimulation();
}

void Cloth::Cleanup() {
    if (m_Cloth) {
        NxClothMesh* mesh = m_Cloth->getClothMesh();
        NxKitReleaseCloth(*m_ClothScene, *m_Cloth);
        if (mesh && GetPhysicsSDK()) NxKitReleaseClothMesh(*GetPhysicsSDK(), *mesh);
        m_Cloth = nullptr;
        m_ClothScene = nullptr;
    }
    m_PausedByEngine = false;
    m_NumVertices = m_NumVerticesFromKit = m_NumVerticesForRendering = 0;
    m_NumIndices = m_NumIndicesFromKit = m_NumIndicesForRendering = 0;
}

// --- Render-side sync

void Cloth::SyncMeshData() {
    if (m_NumVerticesFromKit > m_NumVertices) {
        const uint32_t k = m_NumVerticesFromKit - m_NumVertices;
        uint32_t base = m_NumVertices;
        if (!m_WeldMap.empty()) {
            base = uint32_t(m_WeldMap.size());
            for (uint32_t i = 0; i < k; ++i) m_WeldMap.push_back(uint16_t(m_NumVertices + i));
        }
        for (uint32_t i = 0; i < k; ++i) {
            const uint32_t slot = m_NumVertices + i;
            const uint32_t parent = slot < m_ParentIndices.size() ? m_ParentIndices[slot] : 0;
            auto copy = [&](auto& channel) {
                if (channel.empty()) return;
                if (channel.size() < base + i + 1) channel.resize(base + i + 1);
                if (parent < channel.size()) channel[base + i] = channel[parent];
            };
            copy(m_UV);
            copy(m_UV1);
            copy(m_Colors);
            copy(m_Tangents);
        }
        m_NumVertices = m_NumVerticesFromKit;
        m_NumVerticesForRendering += k;
    }
    if (m_WeldMap.empty()) {
        if (m_NumIndicesFromKit > m_NumIndices) m_NumIndices = m_NumIndicesForRendering = m_NumIndicesFromKit;
        return;
    }
    std::vector<Vector3f>& positions = *m_RenderPositionsRef;
    std::vector<Vector3f>& normals = *m_RenderNormalsRef;
    if (positions.data() != m_Vertices.data()) {
        const size_t count = std::min(m_WeldMap.size(), positions.size());
        for (size_t i = 0; i < count; ++i) {
            positions[i] = m_Vertices[m_WeldMap[i]];
            normals[i] = m_Normals[m_WeldMap[i]];
        }
    }
    if (m_NumIndicesFromKit > m_NumIndices && m_RenderIndicesRef != &m_Indices) {
        // A simulation vertex below the set-up count is the render vertex of
        // the same number; one made by tearing is the render vertex appended
        // for it after the mesh's own.
        std::vector<uint16_t>& render = *m_RenderIndicesRef;
        const uint32_t added = m_NumIndicesFromKit - m_NumIndices;
        const uint32_t room = uint32_t(render.size()) - std::min<uint32_t>(m_NumIndicesForRendering, uint32_t(render.size()));
        for (uint32_t i = 0; i < std::min(added, room); ++i) {
            const uint32_t s = m_Indices[m_NumIndices + i];
            const uint32_t r = s < m_SetupVertexCount ? s : m_SetupWeldCount + (s - m_SetupVertexCount);
            render[m_NumIndicesForRendering + i] = uint16_t(r);
        }
        m_NumIndicesForRendering += std::min(added, room);
        m_NumIndices = m_NumIndicesFromKit;
    }
}

}  // namespace Orvan

ORVAN_DEFINE_OBJECT_PRODUCE(Orvan::Cloth)
