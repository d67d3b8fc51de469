#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector3f.h"

// One channel of the particle storage: a flat growable array. Memory that the
// channel points into but does not own (an external block) is marked by the
// top bit of the capacity and never freed here. Elements are trivially
// copyable; growing keeps the old elements and leaves new ones uninitialised.
template <class T>
class ParticleChannel {
public:
    ParticleChannel() = default;
    ~ParticleChannel() { Release(); }
    ParticleChannel(const ParticleChannel&) = delete;
    ParticleChannel& operator=(const ParticleChannel&) = delete;

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Capacity & ~kExternalBit; }
    bool owns_memory() const { return (m_Capacity & kExternalBit) == 0; }
    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }

    // Only grows capacity; shrinking keeps the memory.
    void resize(size_t n);
    void resize(size_t n, const T& fill);
    // Points the channel at n elements of caller memory (owned memory is freed first).
    void attach(T* memory, size_t n);
    // Frees owned memory; the channel is empty afterwards.
    void Release();
    void swap(ParticleChannel& other) {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

private:
    static constexpr size_t kExternalBit = size_t(1) << (sizeof(size_t) * 8 - 1);
    T* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

// A collision found by the collision module, in world space: the point, the
// surface normal, the particle's velocity, then the collider's instance ID and
// the ID of the object that hears of it (the collider's body, or the collider
// without one; the buffers are sorted by it before messages go out).
struct ParticleCollisionHit {
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID;
    int32_t receiverInstanceID;
};

// The live particles of one system as parallel arrays; a particle is an index.
// Killing a particle copies the last one over it (the order is not stable).
class ParticleStorage {
public:
    static constexpr int kMaxSubEmitCounters = 2;
    // 21 four-byte values: the full layout with both optional channels and two counters.
    static constexpr size_t kExternalBytesPerParticle = 84;

    ParticleStorage() = default;
    ~ParticleStorage();
    ParticleStorage(const ParticleStorage&) = delete;
    ParticleStorage& operator=(const ParticleStorage&) = delete;

    size_t size() const { return position.size(); }
    bool empty() const { return position.empty(); }

    // Every present channel to n elements; new elements are not initialised.
    void resize(size_t n);

    void EnableAngularSpeed();
    void EnableRotationAxis();
    void SetSubEmitCounterCount(int n);
    void EnableCollisionHits(bool on);
    bool HasCollisionHits() const { return hasCollisionHits != 0; }
    bool HasAngularSpeed() const { return hasAngularSpeed != 0; }
    bool HasRotationAxis() const { return hasRotationAxis != 0; }

    // The double-buffered collision events: this update's list receives,
    // the other holds the previous update's while its messages go out.
    ParticleChannel<ParticleCollisionHit>& CurrentCollisionHits() { return collisionHits[currentCollisionHits]; }
    ParticleChannel<ParticleCollisionHit>& PreviousCollisionHits() { return collisionHits[currentCollisionHits ^ 1]; }
    // Appends to the current list (its storage doubles, from 1).
    void AppendCollisionHit(const ParticleCollisionHit& hit);
    // Orders the current list by receiver ID, ascending.
    void SortCollisionHits();
    // The other list becomes current, emptied and its storage freed.
    void FlipCollisionHits();

    void SwapParticles(size_t i, size_t j);
    // Exchanges every channel and flag with the other storage.
    void Swap(ParticleStorage& other);
    // Copies particle j over particle i.
    void CopyParticle(size_t i, size_t j);
    // Copies every particle of source to [offset, offset + source.size()); this
    // storage must already hold them.
    void CopyFrom(const ParticleStorage& source, size_t offset, bool withRotationAxis, bool withSubEmitCounters);
    // Points every channel at slices of a caller-owned block sized for n
    // particles (the layout of the channels in order, optional ones only when on).
    void AttachExternalBlock(void* block, size_t n);

    ParticleChannel<Vector3f> position;
    ParticleChannel<Vector3f> velocity;
    ParticleChannel<Vector3f> moduleVelocity;
    ParticleChannel<Vector3f> rotationAxis;
    ParticleChannel<float> rotation;
    ParticleChannel<float> angularSpeed;
    ParticleChannel<float> sizes;
    ParticleChannel<ColorRGBA32> color;
    ParticleChannel<uint32_t> seed;
    ParticleChannel<float> lifetime;
    ParticleChannel<float> initialLifetime;
    ParticleChannel<float> subEmitCounters[kMaxSubEmitCounters];
    ParticleChannel<ParticleCollisionHit> collisionHits[2];
    int32_t currentCollisionHits = 0;

    uint8_t hasRotationAxis = 0;
    uint8_t hasAngularSpeed = 0;
    uint8_t hasCollisionHits = 0;
    int32_t subEmitCounterCount = 0;
};

// The renderer's per-draw side arrays, reordered with the particles when sorting.
struct ParticleRenderArrays {
    uint32_t* colors = nullptr;  // packed RGBA, red in the low byte
    float* sizes = nullptr;
    float* frames = nullptr;  // texture-sheet frame; null unless the sheet module is on
    size_t count = 0;

    void swap(size_t i, size_t j);
};
