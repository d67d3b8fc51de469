#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Mesh.h"

namespace {

constexpr uint32_t kMeshSeed = 4;

LegacyRandom& MeshRandom() {
    static LegacyRandom s_Random(kMeshSeed);
    return s_Random;
}

}  // namespace

// What one call's particles share: the mesh's data read in place, the
// frame's velocity and matrices.
struct MeshParticleEmitter::Frame {
    const uint8_t* positions = nullptr;
    uint32_t positionStride = 0;
    const uint8_t* normals = nullptr;
    uint32_t normalStride = 0;
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    Vector3f velocity;
    Matrix3x3f rotation;
    Matrix3x3f scale;
    Matrix3x3f normalMatrix;
    float dt = 0.0f;

    Vector3f Position(uint32_t i) const {
        Vector3f v;
        std::memcpy(&v, positions + size_t(i) * positionStride, sizeof(v));
        return v;
    }
    Vector3f Normal(uint32_t i) const {
        Vector3f v;
        std::memcpy(&v, normals + size_t(i) * normalStride, sizeof(v));
        return v;
    }
    // A triangle of distinct vertices that all exist.
    bool Usable(uint32_t a, uint32_t b, uint32_t c) const {
        return a != b && b != c && a != c && a < vertexCount && b < vertexCount && c < vertexCount;
    }
};

MeshParticleEmitter::MeshParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : ParticleEmitter(label, mode) {}

void MeshParticleEmitter::ReseedRandom() { MeshRandom().Seed(kMeshSeed); }

void MeshParticleEmitter::InitializeClass() {
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Register(&MeshParticleEmitter::ReseedRandom);
}

void MeshParticleEmitter::CleanupClass() {
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Unregister(&MeshParticleEmitter::ReseedRandom);
}

void MeshParticleEmitter::Reset() {
    Super::Reset();
    m_InterpolateTriangles = false;
    m_Systematic = false;
    m_MinNormalVelocity = 0.0f;
    m_MaxNormalVelocity = 0.0f;
}

template <class TransferFunction>
void MeshParticleEmitter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, RemapTransfer>) {
        transfer.Transfer(m_Mesh, "m_Mesh");
    } else {
        transfer.Transfer(m_InterpolateTriangles, "m_InterpolateTriangles");
        transfer.Transfer(m_Systematic, "m_Systematic");
        transfer.Align();
        transfer.Transfer(m_MinNormalVelocity, "m_MinNormalVelocity");
        transfer.Transfer(m_MaxNormalVelocity, "m_MaxNormalVelocity");
        transfer.Transfer(m_Mesh, "m_Mesh");
    }
}

ORVAN_DEFINE_TRANSFER(MeshParticleEmitter)
ORVAN_INSTANTIATE_TRANSFER(MeshParticleEmitter)

void MeshParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& velocity,
                                         const Matrix3x3f& rotation, size_t first) {
    Frame frame;
    frame.velocity = velocity;
    frame.rotation = rotation;
    frame.dt = m_FrameDeltaTime;
    // The world scale alone: the world rotation taken out of rotation-and-scale.
    frame.scale.SetIdentity();
    if (const Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr) {
        Matrix3x3f inverseRotation;
        QuaternionToMatrix3x3(Conjugate(Normalize(transform->GetRotation())), inverseRotation);
        frame.scale = inverseRotation * transform->GetWorldRotationAndScale();
    }
    frame.normalMatrix = rotation * frame.scale;
    frame.normalMatrix.InvertTranspose();

    const Mesh* mesh = m_Mesh.Get();
    bool usable = mesh && mesh->GetSubMeshCount() > 0 && mesh->GetSubMesh(0).indexCount != 0 &&
                  mesh->GetVertexCount() > 0 && mesh->GetVertexData().HasChannel(kVertexChannelPosition);
    if (usable) {
        const SubMesh& sub = mesh->GetSubMesh(0);
        const Mesh::IndexContainer& buffer = mesh->GetIndexBuffer();
        // Index data must lie inside the buffer: meshes can come from bundles.
        usable = (sub.firstByte % 2) == 0 && size_t(sub.firstByte) + size_t(sub.indexCount) * 2 <= buffer.size();
        if (usable) {
            frame.indices = reinterpret_cast<const uint16_t*>(buffer.data() + sub.firstByte);
            frame.indexCount = sub.indexCount;
            frame.vertexCount = mesh->GetVertexCount();
            const VertexData& data = mesh->GetVertexData();
            frame.positions = data.GetChannelBegin<uint8_t>(kVertexChannelPosition, frame.positionStride);
            if (data.HasChannel(kVertexChannelNormal))
                frame.normals = data.GetChannelBegin<uint8_t>(kVertexChannelNormal, frame.normalStride);
            usable = frame.positions != nullptr;
        }
    }

    if (!usable) {
        for (size_t i = first; i < particles.size(); ++i) {
            InitParticleAtVertex(frame, particles[i], Vector3f(0, 0, 0), nullptr);
            m_Info.GrowBounds(particles[i].position);
        }
        return;
    }
    const uint32_t n = frame.vertexCount;
    LegacyRandom& random = MeshRandom();
    if (m_Systematic) {
        int32_t cursor = m_VertexCursor >= 0 && uint32_t(m_VertexCursor) < n ? m_VertexCursor : 0;
        for (size_t i = first; i < particles.size(); ++i) {
            Vector3f normal;
            if (frame.normals) normal = frame.Normal(uint32_t(cursor));
            InitParticleAtVertex(frame, particles[i], frame.Position(uint32_t(cursor)),
                                 frame.normals ? &normal : nullptr);
            m_Info.GrowBounds(particles[i].position);
            cursor = uint32_t(cursor + 1) < n ? cursor + 1 : 0;
        }
        m_VertexCursor = cursor;
        return;
    }
    if (m_InterpolateTriangles) {
        const int topology = mesh->GetSubMesh(0).topology;
        // Fewer than three indices make no triangle.
        if ((topology != kPrimitiveTriangles && topology != kPrimitiveTriangleStrip) || frame.indexCount < 3) return;
        for (size_t i = first; i < particles.size(); ++i) {
            const bool placed = topology == kPrimitiveTriangles ? InitParticleOnTriangles(frame, particles[i])
                                                               : InitParticleOnStrip(frame, particles[i]);
            if (placed) m_Info.GrowBounds(particles[i].position);
            else particles[i] = Particle{};
        }
        return;
    }
    for (size_t i = first; i < particles.size(); ++i) {
        const uint32_t v = random.DrawWord() % n;
        Vector3f normal;
        if (frame.normals) normal = frame.Normal(v);
        InitParticleAtVertex(frame, particles[i], frame.Position(v), frame.normals ? &normal : nullptr);
        m_Info.GrowBounds(particles[i].position);
    }
}

void MeshParticleEmitter::InitParticleAtVertex(const Frame& frame, Particle& p, const Vector3f& position,
                                               const Vector3f* normal) {
    InitParticleEnergy(MeshRandom(), p, frame.dt);
    ContinueAtVertex(frame, p, position, normal);
}

void MeshParticleEmitter::ContinueAtVertex(const Frame& frame, Particle& p, const Vector3f& position,
                                           const Vector3f* normal) {
    LegacyRandom& random = MeshRandom();
    Vector3f d(0, 0, 0);
    if (normal) {
        d = frame.normalMatrix.MultiplyVector3(*normal);
        const float length = Magnitude(d);
        if (length > 0.0f) d /= length;
    }
    p.position = m_PreviousEmitterPosition;
    p.position += frame.velocity * ((1.0f - random.Draw()) * frame.dt);
    p.position += (m_EmitterPosition - m_PreviousEmitterPosition) * random.Draw();
    p.position += frame.rotation.MultiplyVector3(frame.scale.MultiplyVector3(position));
    const float speed = RandomBetween(m_MinNormalVelocity, m_MaxNormalVelocity, random.Draw());
    p.velocity = frame.velocity + d * speed;
    p.velocity += legacyparticles::RandomVelocity(random, frame.rotation, rndVelocity);
    legacyparticles::FinishParticle(random, *this, p);
}

void MeshParticleEmitter::PlaceAt(const Frame& frame, Particle& p, uint32_t i0, uint32_t i1, uint32_t i2) {
    LegacyRandom& random = MeshRandom();
    float a = random.Draw();
    float b = random.Draw();
    if (a + b > 1.0f) {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    const float c = 1.0f - a - b;
    const Vector3f position = frame.Position(i0) * a + frame.Position(i1) * b + frame.Position(i2) * c;
    Vector3f normal;
    if (frame.normals) normal = frame.Normal(i0) * a + frame.Normal(i1) * b + frame.Normal(i2) * c;
    ContinueAtVertex(frame, p, position, frame.normals ? &normal : nullptr);
}

bool MeshParticleEmitter::InitParticleOnTriangles(const Frame& frame, Particle& p) {
    LegacyRandom& random = MeshRandom();
    InitParticleEnergy(random, p, frame.dt);
    const uint32_t triangles = frame.indexCount / 3;
    const uint32_t k = random.DrawWord() % triangles;
    const uint16_t* t = frame.indices + size_t(k) * 3;
    // A triangle reaching past the vertices is skipped: nothing placed.
    if (t[0] >= frame.vertexCount || t[1] >= frame.vertexCount || t[2] >= frame.vertexCount) return false;
    PlaceAt(frame, p, t[0], t[1], t[2]);
    return true;
}

bool MeshParticleEmitter::InitParticleOnStrip(const Frame& frame, Particle& p) {
    LegacyRandom& random = MeshRandom();
    const uint32_t L = frame.indexCount;
    const uint16_t* index = frame.indices;
    auto usableAt = [&](uint32_t e) { return frame.Usable(index[e - 2], index[e - 1], index[e]); };
    // Nothing to place on a strip without one usable triangle.
    bool any = false;
    for (uint32_t e = 2; e < L && !any; ++e) any = usableAt(e);
    if (!any) return false;
    InitParticleEnergy(random, p, frame.dt);
    auto pick = [&] { return 2 + random.DrawWord() % (L - 2); };
    uint32_t e = pick();
    // Re-picks are bounded by one pass over the strip; the first usable
    // triangle from the start ends an unlucky search.
    for (uint32_t picks = 0; !usableAt(e); ++picks) {
        if (picks >= L - 2) {
            e = 2;
            while (!usableAt(e)) ++e;
            break;
        }
        e = pick();
        while (!usableAt(e) && e + 1 < L) ++e;
    }
    PlaceAt(frame, p, index[e - 2], index[e - 1], index[e]);
    return true;
}

ORVAN_DEFINE_OBJECT_PRODUCE(MeshParticleEmitter)
