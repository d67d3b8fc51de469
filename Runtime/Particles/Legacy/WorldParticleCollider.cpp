#include "Runtime/Particles/Legacy/WorldParticleCollider.h"

#include <cmath>

#include "Runtime/Camera/BitField.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/Modules/IRaycast.h"

WorldParticleCollider::WorldParticleCollider(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

void WorldParticleCollider::Reset() {
    Super::Reset();
    m_BounceFactor = 0.5f;
    m_CollisionEnergyLoss = 0.0f;
    m_CollidesWith = 0xFFFFFFFFu;
    m_SendCollisionMessage = false;
    m_MinKillVelocity = 0.0f;
}

template <class TransferFunction>
void WorldParticleCollider::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, RemapTransfer>) return;
    transfer.Transfer(m_BounceFactor, "m_BounceFactor");
    transfer.Transfer(m_CollisionEnergyLoss, "m_CollisionEnergyLoss");
    BitField mask{m_CollidesWith};
    transfer.Transfer(mask, "m_CollidesWith");
    if constexpr (TransferFunction::IsReading()) m_CollidesWith = mask.m_Bits;
    transfer.Transfer(m_SendCollisionMessage, "m_SendCollisionMessage");
    transfer.Align();
    transfer.Transfer(m_MinKillVelocity, "m_MinKillVelocity");
}

ORVAN_DEFINE_TRANSFER(WorldParticleCollider)
ORVAN_INSTANTIATE_TRANSFER(WorldParticleCollider)

namespace {

Orvan::GameObject* GameObjectOf(int32_t instanceID) {
    auto* component = dynamic_cast<Orvan::Component*>(ResolveInstanceID(instanceID));
    return component ? component->GetGameObjectPtr() : nullptr;
}

}  // namespace

void WorldParticleCollider::UpdateCollider(ParticleEmitter& emitter, float dt) {
    if (!HasIRaycast()) return;
    IRaycast& raycast = GetIRaycast();
    const int32_t emitterID = emitter.GetInstanceID(), selfID = GetInstanceID();
    const bool world = emitter.GetInfo().useWorldSpace;
    Matrix4x4f X;
    X.SetIdentity();
    if (!world)
        if (const Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr)
            X = transform->GetLocalToWorldMatrixNoScale();
    const float kill2 = m_MinKillVelocity * m_MinKillVelocity;
    ParticleArray* particles = &emitter.GetParticles();
    for (size_t i = 0; i < particles->size();) {
        Particle& p = (*particles)[i];
        Vector3f movement = p.velocity * dt;
        const float length = Magnitude(movement);
        Vector3f origin = p.position - movement;
        if (!world) {
            movement = X.MultiplyVector3(movement);
            origin = X.MultiplyPoint3(p.position) - movement;
        }
        if (!(length >= 0.00001f)) {
            ++i;
            continue;
        }
        RaycastRay ray{origin, movement / length};
        RaycastHit hit;
        if (!raycast.Raycast(ray, m_CollidesWith, p.size * 0.5f + length, hit)) {
            ++i;
            continue;
        }
        Vector3f v = world ? p.velocity * m_BounceFactor : X.MultiplyVector3(p.velocity) * m_BounceFactor;
        v = v - 2.0f * Dot(v, hit.normal) * hit.normal;
        Vector3f position = hit.point + hit.normal * (0.51f * p.size);
        if (!world) {
            const Vector3f t = X.GetPosition();
            const Vector3f d = position - t;
            // The transposed rotation part takes world vectors back.
            position = Vector3f(X.Get(0, 0) * d.x + X.Get(1, 0) * d.y + X.Get(2, 0) * d.z,
                                X.Get(0, 1) * d.x + X.Get(1, 1) * d.y + X.Get(2, 1) * d.z,
                                X.Get(0, 2) * d.x + X.Get(1, 2) * d.y + X.Get(2, 2) * d.z);
            v = Vector3f(X.Get(0, 0) * v.x + X.Get(1, 0) * v.y + X.Get(2, 0) * v.z,
                         X.Get(0, 1) * v.x + X.Get(1, 1) * v.y + X.Get(2, 1) * v.z,
                         X.Get(0, 2) * v.x + X.Get(1, 2) * v.y + X.Get(2, 2) * v.z);
        }
        p.position = position;
        p.velocity = v;
        if (m_SendCollisionMessage) {
            Orvan::GameObject* own = GetGameObjectPtr();
            Orvan::GameObject* other = GameObjectOf(hit.colliderInstanceID);
            if (own && other) {
                MessageData withOther = MessageData::ObjectParameter(other, kClassGameObject);
                own->SendMessage(kOnParticleCollision, withOther);
                if (ResolveInstanceID(emitterID) != &emitter || ResolveInstanceID(selfID) != this) return;
                own = GetGameObjectPtr();
                other = GameObjectOf(hit.colliderInstanceID);
                if (own && other) {
                    MessageData withOwn = MessageData::ObjectParameter(own, kClassGameObject);
                    other->SendMessage(kOnParticleCollision, withOwn);
                    if (ResolveInstanceID(emitterID) != &emitter || ResolveInstanceID(selfID) != this) return;
                }
            }
            // Receivers may have changed the array.
            particles = &emitter.GetParticles();
            if (i >= particles->size()) break;
        }
        Particle& q = (*particles)[i];
        q.energy -= m_CollisionEnergyLoss;
        if (!(q.energy > 0.0f) || SqrMagnitude(q.velocity) < kill2) {
            q = particles->back();
            particles->pop_back();
            continue;
        }
        emitter.GetInfo().GrowBounds(q.position);
        ++i;
    }
}

ORVAN_DEFINE_OBJECT_PRODUCE(WorldParticleCollider)
