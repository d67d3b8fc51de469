#include "Runtime/Particles/ParticleStorage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

template <class T>
void ParticleChannel<T>::resize(size_t n) {
    if (n > capacity()) {
        size_t grown = capacity() * 2;
        if (grown < n) grown = n;
        T* memory = static_cast<T*>(std::malloc(grown * sizeof(T)));
        if (m_Size) std::memcpy(memory, m_Data, m_Size * sizeof(T));
        if (owns_memory()) std::free(m_Data);
        m_Data = memory;
        m_Capacity = grown;
    }
    m_Size = n;
}

template <class T>
void ParticleChannel<T>::resize(size_t n, const T& fill) {
    resize(n);
    for (size_t i = 0; i < n; ++i) m_Data[i] = fill;
}

template <class T>
void ParticleChannel<T>::attach(T* memory, size_t n) {
    Release();
    m_Data = memory;
    m_Size = n;
    m_Capacity = n | kExternalBit;
}

template <class T>
void ParticleChannel<T>::Release() {
    if (owns_memory()) std::free(m_Data);
    m_Data = nullptr;
    m_Size = 0;
    m_Capacity = 0;
}

template class ParticleChannel<Vector3f>;
template class ParticleChannel<float>;
template class ParticleChannel<ColorRGBA32>;
template class ParticleChannel<uint32_t>;
template class ParticleChannel<ParticleCollisionHit>;

ParticleStorage::~ParticleStorage() {
    // Reverse channel order.
    collisionHits[1].Release();
    collisionHits[0].Release();
    for (int i = kMaxSubEmitCounters - 1; i >= 0; --i) subEmitCounters[i].Release();
    initialLifetime.Release();
    lifetime.Release();
    seed.Release();
    color.Release();
    sizes.Release();
    angularSpeed.Release();
    rotation.Release();
    rotationAxis.Release();
    moduleVelocity.Release();
    velocity.Release();
    position.Release();
}

void ParticleStorage::resize(size_t n) {
    position.resize(n);
    velocity.resize(n);
    moduleVelocity.resize(n);
    rotation.resize(n);
    if (hasAngularSpeed) angularSpeed.resize(n);
    sizes.resize(n);
    color.resize(n);
    seed.resize(n);
    lifetime.resize(n);
    initialLifetime.resize(n);
    if (hasRotationAxis) rotationAxis.resize(n);
    for (int i = 0; i < subEmitCounterCount; ++i) subEmitCounters[i].resize(n);
}

void ParticleStorage::EnableAngularSpeed() {
    hasAngularSpeed = 1;
    angularSpeed.resize(size(), 0.0f);
}

void ParticleStorage::EnableRotationAxis() {
    hasRotationAxis = 1;
    rotationAxis.resize(size(), Vector3f(0.0f, 1.0f, 0.0f));
}

void ParticleStorage::SetSubEmitCounterCount(int n) {
    if (n > kMaxSubEmitCounters) n = kMaxSubEmitCounters;
    if (n < 0) n = 0;
    for (int i = subEmitCounterCount; i < n; ++i) subEmitCounters[i].resize(size(), 0.0f);
    subEmitCounterCount = n;
}

void ParticleStorage::EnableCollisionHits(bool on) {
    if ((hasCollisionHits != 0) == on) return;
    hasCollisionHits = on ? 1 : 0;
    if (!on) {
        collisionHits[0].resize(0);
        collisionHits[1].resize(0);
    }
}

void ParticleStorage::AppendCollisionHit(const ParticleCollisionHit& hit) {
    ParticleChannel<ParticleCollisionHit>& list = CurrentCollisionHits();
    const size_t n = list.size();
    list.resize(n + 1);
    list[n] = hit;
}

void ParticleStorage::SortCollisionHits() {
    ParticleChannel<ParticleCollisionHit>& list = CurrentCollisionHits();
    std::sort(list.begin(), list.end(), [](const ParticleCollisionHit& a, const ParticleCollisionHit& b) {
        return a.receiverInstanceID < b.receiverInstanceID;
    });
}

void ParticleStorage::FlipCollisionHits() {
    currentCollisionHits ^= 1;
    CurrentCollisionHits().Release();
}

void ParticleStorage::SwapParticles(size_t i, size_t j) {
    std::swap(position[i], position[j]);
    std::swap(velocity[i], velocity[j]);
    std::swap(moduleVelocity[i], moduleVelocity[j]);
    std::swap(rotation[i], rotation[j]);
    std::swap(sizes[i], sizes[j]);
    std::swap(color[i], color[j]);
    std::swap(seed[i], seed[j]);
    std::swap(lifetime[i], lifetime[j]);
    std::swap(initialLifetime[i], initialLifetime[j]);
    if (hasRotationAxis) std::swap(rotationAxis[i], rotationAxis[j]);
    if (hasAngularSpeed) std::swap(angularSpeed[i], angularSpeed[j]);
    for (int k = 0; k < subEmitCounterCount; ++k) std::swap(subEmitCounters[k][i], subEmitCounters[k][j]);
}

void ParticleStorage::CopyParticle(size_t i, size_t j) {
    position[i] = position[j];
    velocity[i] = velocity[j];
    moduleVelocity[i] = moduleVelocity[j];
    rotation[i] = rotation[j];
    sizes[i] = sizes[j];
    color[i] = color[j];
    seed[i] = seed[j];
    lifetime[i] = lifetime[j];
    initialLifetime[i] = initialLifetime[j];
    if (hasRotationAxis) rotationAxis[i] = rotationAxis[j];
    if (hasAngularSpeed) angularSpeed[i] = angularSpeed[j];
    for (int k = 0; k < subEmitCounterCount; ++k) subEmitCounters[k][i] = subEmitCounters[k][j];
}

namespace {
template <class T>
void CopyChannel(ParticleChannel<T>& to, const ParticleChannel<T>& from, size_t offset, size_t n) {
    if (from.size() < n) return;  // the source lacks the channel: leave ours as it is
    std::memcpy(to.data() + offset, from.data(), n * sizeof(T));
}
}  // namespace

void ParticleStorage::CopyFrom(const ParticleStorage& source, size_t offset, bool withRotationAxis,
                               bool withSubEmitCounters) {
    const size_t n = source.size();
    if (n == 0 || offset + n > size()) return;
    CopyChannel(position, source.position, offset, n);
    CopyChannel(velocity, source.velocity, offset, n);
    CopyChannel(moduleVelocity, source.moduleVelocity, offset, n);
    CopyChannel(rotation, source.rotation, offset, n);
    if (hasAngularSpeed) {
        if (source.hasAngularSpeed)
            CopyChannel(angularSpeed, source.angularSpeed, offset, n);
        else
            std::memset(angularSpeed.data() + offset, 0, n * sizeof(float));
    }
    CopyChannel(sizes, source.sizes, offset, n);
    CopyChannel(color, source.color, offset, n);
    CopyChannel(seed, source.seed, offset, n);
    CopyChannel(lifetime, source.lifetime, offset, n);
    CopyChannel(initialLifetime, source.initialLifetime, offset, n);
    if (withRotationAxis && hasRotationAxis) CopyChannel(rotationAxis, source.rotationAxis, offset, n);
    if (withSubEmitCounters)
        for (int k = 0; k < subEmitCounterCount; ++k) CopyChannel(subEmitCounters[k], source.subEmitCounters[k], offset, n);
}

void ParticleStorage::AttachExternalBlock(void* block, size_t n) {
    float* p = static_cast<float*>(block);
    position.attach(reinterpret_cast<Vector3f*>(p), n);
    p += 3 * n;
    velocity.attach(reinterpret_cast<Vector3f*>(p), n);
    p += 3 * n;
    moduleVelocity.attach(reinterpret_cast<Vector3f*>(p), n);
    p += 3 * n;
    rotation.attach(p, n);
    p += n;
    if (hasAngularSpeed) {
        angularSpeed.attach(p, n);
        p += n;
    }
    sizes.attach(p, n);
    p += n;
    color.attach(reinterpret_cast<ColorRGBA32*>(p), n);
    p += n;
    seed.attach(reinterpret_cast<uint32_t*>(p), n);
    p += n;
    lifetime.attach(p, n);
    p += n;
    initialLifetime.attach(p, n);
    p += n;
    if (hasRotationAxis) {
        rotationAxis.attach(reinterpret_cast<Vector3f*>(p), n);
        p += 3 * n;
    }
    for (int k = 0; k < subEmitCounterCount; ++k) {
        subEmitCounters[k].attach(p, n);
        p += n;
    }
}

void ParticleStorage::Swap(ParticleStorage& other) {
    position.swap(other.position);
    velocity.swap(other.velocity);
    moduleVelocity.swap(other.moduleVelocity);
    rotationAxis.swap(other.rotationAxis);
    rotation.swap(other.rotation);
    angularSpeed.swap(other.angularSpeed);
    sizes.swap(other.sizes);
    color.swap(other.color);
    seed.swap(other.seed);
    lifetime.swap(other.lifetime);
    initialLifetime.swap(other.initialLifetime);
    for (int k = 0; k < kMaxSubEmitCounters; ++k) subEmitCounters[k].swap(other.subEmitCounters[k]);
    collisionHits[0].swap(other.collisionHits[0]);
    collisionHits[1].swap(other.collisionHits[1]);
    std::swap(currentCollisionHits, other.currentCollisionHits);
    std::swap(hasRotationAxis, other.hasRotationAxis);
    std::swap(hasAngularSpeed, other.hasAngularSpeed);
    std::swap(hasCollisionHits, other.hasCollisionHits);
    std::swap(subEmitCounterCount, other.subEmitCounterCount);
}

void ParticleRenderArrays::swap(size_t i, size_t j) {
    std::swap(colors[i], colors[j]);
    std::swap(sizes[i], sizes[j]);
    if (frames) std::swap(frames[i], frames[j]);
}
