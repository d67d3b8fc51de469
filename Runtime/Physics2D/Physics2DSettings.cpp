#include "Runtime/Physics2D/Physics2DSettings.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

namespace {
float Tuning(float value) { return std::clamp(value, 0.0001f, 1000000.0f); }
}  // namespace

Physics2DSettings* GetPhysics2DSettings() {
    Object* manager = GetManagerByIndex(kManagerPhysics2DSettings);
    return Object::IsDerivedFrom(manager, kClassPhysics2DSettings) ? static_cast<Physics2DSettings*>(manager) : nullptr;
}

Physics2DSettings::Physics2DSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    m_LayerCollisionMatrix.assign(32, kAllLayers);
}

template <class TransferFunction>
void Physics2DSettings::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
    transfer.Transfer(m_PositionIterations, "m_PositionIterations");
    transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
    transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Transfer(m_RaycastsStartInColliders, "m_RaycastsStartInColliders");
    transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", kMetaFlagInternal);
    // Every reader of the matrix takes 32 rows: a shorter stored matrix is
    // padded with rows that let every layer collide.
    if (transfer.IsReading() && m_LayerCollisionMatrix.size() < 32) m_LayerCollisionMatrix.resize(32, kAllLayers);
}

ORVAN_DEFINE_TRANSFER(Physics2DSettings)
ORVAN_INSTANTIATE_TRANSFER(Physics2DSettings)

void Physics2DSettings::InitializeClass() {
    RegisterFieldRename("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    GetGlobalCallbacks()[2].Register(&RecreateWorldIfEmpty);
    Physics2DModuleStartup();
}

void Physics2DSettings::CleanupClass() {
    GetGlobalCallbacks()[2].Unregister(&RecreateWorldIfEmpty);
    Physics2DModuleShutdown();
}

void Physics2DSettings::CheckConsistency() {
    Super::CheckConsistency();
    m_VelocityIterations = std::max(m_VelocityIterations, 1);
    m_PositionIterations = std::max(m_PositionIterations, 1);
    for (float* v : {&m_VelocityThreshold, &m_MaxLinearCorrection, &m_MaxAngularCorrection, &m_MaxTranslationSpeed,
                     &m_MaxRotationSpeed, &m_BaumgarteScale, &m_BaumgarteTimeOfImpactScale, &m_TimeToSleep,
                     &m_LinearSleepTolerance, &m_AngularSleepTolerance})
        *v = Tuning(*v);
    m_MinPenetrationForPenalty = std::clamp(m_MinPenetrationForPenalty, 0.0001f, 1.0f);
    if (m_LayerCollisionMatrix.size() < 32) m_LayerCollisionMatrix.resize(32, kAllLayers);
}

void Physics2DSettings::Reset() {
    Super::Reset();
    m_Gravity = Vector2f(0, -9.81f);
    m_DefaultMaterial = PPtr<PhysicsMaterial2D>();
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8;
    m_MaxTranslationSpeed = 100;
    m_MaxRotationSpeed = 360;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2;
    m_RaycastsHitTriggers = true;
    m_RaycastsStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    ApplyTuning();
    m_LayerCollisionMatrix.resize(32, kAllLayers);
}

void Physics2DSettings::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    ApplyGravity();
    ApplyTuning();
}

bool Physics2DSettings::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        LogMessage("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31", 0, __FILE__, __LINE__,
                   kLogError, 0, 0);
        return false;
    }
    // A row past the stored end (a matrix shrunk in memory) collides.
    if (size_t(layer1) >= m_LayerCollisionMatrix.size()) return false;
    return (m_LayerCollisionMatrix[size_t(layer1)] & (1u << layer2)) == 0;
}

void Physics2DSettings::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    if (m_LayerCollisionMatrix.size() < 32) m_LayerCollisionMatrix.resize(32, kAllLayers);
    const auto set = [&](int row, int bit) {
        if (ignore) m_LayerCollisionMatrix[size_t(row)] &= ~(1u << bit);
        else m_LayerCollisionMatrix[size_t(row)] |= 1u << bit;
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

void Physics2DSettings::ApplyGravity() {
    b2World* world = GetPhysics2DWorld();
    if (!world) return;
    world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    if (m_Gravity.x == 0 && m_Gravity.y == 0) return;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0) body->SetAwake(true);
}

void Physics2DSettings::ApplyTuning() {
    Physics2DTuning& t = GetPhysics2DTuning();
    t.polygonRadius = m_MinPenetrationForPenalty;
    t.velocityThreshold = m_VelocityThreshold;
    t.maxLinearCorrection = m_MaxLinearCorrection;
    t.maxAngularCorrection = m_MaxAngularCorrection * kDegreesToRadians;
    t.maxTranslation = m_MaxTranslationSpeed;
    t.maxTranslationSquared = m_MaxTranslationSpeed * m_MaxTranslationSpeed;
    t.maxRotation = m_MaxRotationSpeed * kDegreesToRadians;
    t.maxRotationSquared = t.maxRotation * t.maxRotation;
    t.baumgarte = m_BaumgarteScale;
    t.toiBaumgarte = m_BaumgarteTimeOfImpactScale;
    t.timeToSleep = m_TimeToSleep;
    t.linearSleepTolerance = m_LinearSleepTolerance;
    t.angularSleepTolerance = m_AngularSleepTolerance * kDegreesToRadians;
    // 2.4.1 keeps the bounce threshold per fixture.
    if (b2World* world = GetPhysics2DWorld())
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetRestitutionThreshold(t.velocityThreshold);
}

PhysicsMaterial2D* Physics2DSettings::GetDefaultMaterial() const { return m_DefaultMaterial.Get(); }

ORVAN_DEFINE_OBJECT_PRODUCE(Physics2DSettings)
