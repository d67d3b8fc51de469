#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Particles/ParticleRandom.h"

// One particle of the component-based emitters, in world space or in the
// emitter's local space.
struct Particle {
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;         // radians
    float angularVelocity;  // radians per second
    float energy;           // remaining life; dead at 0 or less
    float startEnergy;
    ColorRGBA32 color;
};
static_assert(sizeof(Particle) == 48);

using ParticleArray = std::vector<Particle, STLAllocator<Particle, kMemParticles>>;

// The most particles one emitter holds: four vertices each, 65,000 vertices.
inline constexpr uint32_t kMaxLegacyParticles = 16250;

// What the emitter tells its animator, collider and renderer each frame.
struct ParticleEmitterInfo {
    Vector3f boundsMin{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    Vector3f boundsMax{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    float maxParticleSize = 0.0f;
    float maxGrownParticleSize = 0.0f;
    float maxParticleEnergy = 0.0f;
    bool useWorldSpace = true;
    bool hadEmitted = false;
    bool isEmitting = false;

    void ResetBounds() {
        boundsMin = Vector3f(3.4028235e38f, 3.4028235e38f, 3.4028235e38f);
        boundsMax = Vector3f(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f);
    }
    void GrowBounds(const Vector3f& p) {
        for (int k = 0; k < 3; ++k) {
            if (p[k] < boundsMin[k]) boundsMin[k] = p[k];
            if (p[k] > boundsMax[k]) boundsMax[k] = p[k];
        }
    }
    bool HasBounds() const { return boundsMin.x <= boundsMax.x; }
};

// The legacy generator: the half-open draw r = (w & 0x7FFFFF) * 2^-23 in [0, 1).
struct LegacyRandom {
    XorShift128 generator;
    explicit LegacyRandom(uint32_t seed) : generator(seed) {}
    void Seed(uint32_t seed) { generator.Seed(seed); }
    float Draw() { return XorShift128::ToHalfOpenFloat(generator.Next()); }
    uint32_t DrawWord() { return generator.Next(); }
};

// "A random value between a and b" of the legacy emitters: a*r + b*(1 - r).
inline float RandomBetween(float a, float b, float r) { return a * r + b * (1.0f - r); }

class ParticleEmitter;

// The emitters updated each frame, in the order they last joined. Removing
// the emitter a walk will visit next moves the walk on, so receivers of
// messages may take any emitter out during the walk.
class ParticleEmitterList {
public:
    struct Node {
        Node* prev = nullptr;
        Node* next = nullptr;
        ParticleEmitter* owner = nullptr;
        bool IsLinked() const { return prev != nullptr; }
    };
    ParticleEmitterList() { m_Head.prev = m_Head.next = &m_Head; }
    ParticleEmitterList(const ParticleEmitterList&) = delete;
    ParticleEmitterList& operator=(const ParticleEmitterList&) = delete;

    void PushBack(Node& node);
    void Remove(Node& node);
    size_t size() const;
    // Calls fn for each emitter; emitters may leave (or join) meanwhile.
    template <class Fn>
    void ForEach(Fn&& fn) {
        Node* saved = m_WalkNext;
        for (Node* n = m_Head.next; n != &m_Head; n = m_WalkNext) {
            m_WalkNext = n->next;
            fn(*n->owner);
        }
        m_WalkNext = saved;
    }

private:
    Node m_Head;
    Node* m_WalkNext = nullptr;
};

ParticleEmitterList& GetParticleEmitters();

// The abstract emitter (class 88) of the legacy particles: it owns the
// particles and each frame emits, then runs its object's animator and world
// collider, then queues its renderer. Main thread only.
class ParticleEmitter : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(ParticleEmitter, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    ParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleEmitter() override;

    static void InitializeClass();
    static void CleanupClass();

    void OnAfterLoad(int mode) override;
    void Deactivate(int kind) override;

    // The subclass sets every particle from `first` on and grows the bounds.
    virtual void SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                                size_t first) = 0;

    void UpdateEmitter(float dt);
    void EmitFrame(float dt);
    void EmitParticles(uint32_t count, float inverseDeltaTime);
    void GetInitialVelocityAndRotation(float inverseDeltaTime, Vector3f& velocity, Matrix3x3f& rotation);
    // One draw: the energy between minEnergy and maxEnergy (within [0, 1e20]),
    // plus the frame's time and 0.001 so that after the frame's aging the
    // particle holds its start energy plus 0.001.
    void InitParticleEnergy(LegacyRandom& random, Particle& p, float dt) const;
    void ResetEmitterPosition();
    void ClearParticles();
    void SetEmit(bool emit);
    bool GetEmit() const { return m_Emit; }
    void SetInUpdateList(bool listed);
    bool IsInUpdateList() const { return m_ListNode.IsLinked(); }

    ParticleArray& GetParticles() { return m_Particles; }
    const ParticleArray& GetParticles() const { return m_Particles; }
    ParticleEmitterInfo& GetInfo() { return m_Info; }
    const ParticleEmitterInfo& GetInfo() const { return m_Info; }
    size_t GetParticleCount() const { return m_Particles.size(); }
    // The frame's budget: the count the array is reserved to.
    uint32_t ComputeBudget() const;

    static void ReseedRandom();
    static LegacyRandom& GetRandom();

    bool m_Enabled = true;
    bool m_Emit = true;
    float minSize = 0.1f, maxSize = 0.1f;
    float minEnergy = 3.0f, maxEnergy = 3.0f;
    float minEmission = 50.0f, maxEmission = 50.0f;
    Vector3f worldVelocity{0, 0, 0};
    Vector3f localVelocity{0, 0, 0};
    Vector3f rndVelocity{0, 0, 0};
    float emitterVelocityScale = 0.05f;
    Vector3f tangentVelocity{0, 0, 0};
    float angularVelocity = 0.0f;
    float rndAngularVelocity = 0.0f;
    bool rndRotation = false;
    bool useWorldSpace = true;
    bool m_OneShot = false;

protected:
    bool IsObjectActive() const;
    // The delta time of the frame being emitted (the time manager's in the player loop).
    float m_FrameDeltaTime = 0.0f;
    float m_EmissionCarry = 0.0f;
    Vector3f m_EmitterPosition{0, 0, 0};
    Vector3f m_PreviousEmitterPosition{0, 0, 0};
    bool m_FirstFrame = true;
    ParticleArray m_Particles;
    ParticleEmitterInfo m_Info;
    ParticleEmitterList::Node m_ListNode;
};

// Every listed emitter's frame, with the time manager's delta time; nothing
// for a delta time below 0.0001.
void UpdateAllParticleEmitters();
void UpdateAllParticleEmitters(float dt);

// The shared parts of the ellipsoid and mesh emitters' particle set-up.
namespace legacyparticles {
// A point inside the ellipsoid of radii `radii` (three draws), rotated.
Vector3f RandomVelocity(LegacyRandom& random, const Matrix3x3f& rotation, const Vector3f& radii);
// Rotation (one draw when random), angular velocity (one draw), white, size (one draw).
void FinishParticle(LegacyRandom& random, const ParticleEmitter& emitter, Particle& p);
}  // namespace legacyparticles
