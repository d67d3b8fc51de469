#include "Runtime/Physics/PhysicsManager.h"

#include "Runtime/Physics/CharacterController.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"

namespace {

// Hands the kit's memory requests to the C heap, 16-byte aligned.
class NovodexAllocator final : public NxUserAllocator {
public:
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) & ~size_t(15)); }
    void* realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void free(void* memory) override { std::free(memory); }
};

// The kit's errors, assertions and prints go to the log; its debug
// warnings (code 206) are dropped.
class ErrorStream final : public NxUserOutputStream {
public:
    void reportError(int code, const char* message, const char* file, int line) override {
        if (code == 206) return;
        LogMessage(message, 0, file, line, kLogError, 0, 0);
    }
    void print(const char* message) override { LogMessage(message, 0, "", 0, kLogLog, 0, 0); }
};

class TriggerMessage final : public NxUserTriggerReport {
public:
    explicit TriggerMessage(std::vector<TriggerRecord>& records) : m_Records(records) {}
    void onTrigger(NxShape& trigger, NxShape& other, int status) override {
        m_Records.push_back({status, static_cast<Collider*>(trigger.userData), static_cast<Collider*>(other.userData)});
    }

private:
    std::vector<TriggerRecord>& m_Records;
};

Vector3f ToVector(const NxVec3& v) { return Vector3f(v.x, v.y, v.z); }

class ContactMessage final : public NxUserContactReport {
public:
    explicit ContactMessage(std::list<Collision>& records) : m_Records(records) {}
    void onContactNotify(NxContactPair& pair, uint32_t events) override {
        Collision& c = m_Records.emplace_back();
        c.events = events;
        for (int i = 0; i < 2; ++i) {
            NxActor* actor = pair.actors[i];
            c.owner[i] = static_cast<Rigidbody*>(actor->userData);
            c.collider[i] = actor->getNbShapes() ? static_cast<Collider*>(actor->getShapes()[0]->userData) : nullptr;
        }
        c.normalForce = ToVector(pair.sumNormalForce);
        c.frictionForce = ToVector(pair.sumFrictionForce);
        Vector3f velocity(0, 0, 0);
        if (pair.actors[0]->isDynamic()) velocity = ToVector(pair.actors[0]->getLinearVelocity());
        if (pair.actors[1]->isDynamic()) velocity = velocity - ToVector(pair.actors[1]->getLinearVelocity());
        c.relativeVelocity = velocity;
        for (const NxContactShapePair& shapes : pair.stream) {
            Collider* c0 = shapes.deleted[0] ? nullptr : static_cast<Collider*>(shapes.shapes[0]->userData);
            Collider* c1 = shapes.deleted[1] ? nullptr : static_cast<Collider*>(shapes.shapes[1]->userData);
            for (const NxContactPatch& patch : shapes.patches)
                for (const NxVec3& point : patch.points)
                    c.points.push_back({c0, c1, ToVector(point), ToVector(patch.normal)});
        }
    }

private:
    std::list<Collision>& m_Records;
};

class BrokenJointMessage final : public NxUserNotify {
public:
    explicit BrokenJointMessage(std::vector<BrokenJointRecord>& records) : m_Records(records) {}
    // The kit releases the broken joint itself once this returns true.
    bool onJointBreak(float impulse, NxJoint& joint) override {
        if (auto* component = static_cast<Joint*>(joint.userData)) {
            component->ForgetBrokenKitJoint();
            m_Records.push_back({impulse, component->GetInstanceID()});
        }
        return true;
    }
    void onWake(NxActor**, uint32_t) override {}
    void onSleep(NxActor**, uint32_t) override {}

private:
    std::vector<BrokenJointRecord>& m_Records;
};

NovodexAllocator s_Allocator;
ErrorStream s_ErrorStream;
NxPhysicsSDK* s_SDK = nullptr;
NxScene* s_MainScene = nullptr;
NxScene* s_DormantScene = nullptr;
float s_SmoothedFrameTime = 0;
PhysicsManager* s_CallbackOwner = nullptr;  // whose record lists the scene's reports fill

constexpr uint32_t kNotifyFlags[3] = {0, 6, 14};

void CreatePhysicsScenes() {
    const NxSceneDesc desc = MakePhysicsSceneDesc();
    if (!s_DormantScene) s_DormantScene = s_SDK->createScene(desc);
    s_MainScene = s_SDK->createScene(desc);
    s_MainScene->setGravity({0, -9.81f, 0});
    s_MainScene->setTiming(1.0f, 8, 1);
    for (uint16_t i = 0; i < 3; ++i)
        for (uint16_t j = 0; j < 3; ++j) s_MainScene->setActorGroupPairFlags(i, j, kNotifyFlags[i] | kNotifyFlags[j]);
    s_MainScene->setGroupCollisionFlag(3, 3, false);
    NxMaterialDesc plain;
    s_MainScene->createMaterial(plain);
    NxMaterialDesc frictionless = plain;
    frictionless.flags = NX_MF_DISABLE_FRICTION;
    s_MainScene->createMaterial(frictionless);
}

void RemoveSceneCallbacks() {
    if (!s_MainScene) return;
    delete s_MainScene->getUserTriggerReport();
    delete s_MainScene->getUserContactReport();
    delete s_MainScene->getUserNotify();
    s_MainScene->setUserTriggerReport(nullptr);
    s_MainScene->setUserContactReport(nullptr);
    s_MainScene->setUserNotify(nullptr);
    s_CallbackOwner = nullptr;
}

void InstallSceneCallbacks(PhysicsManager& manager) {
    if (!s_MainScene) return;
    RemoveSceneCallbacks();
    s_MainScene->setUserTriggerReport(new TriggerMessage(manager.GetTriggerRecords()));
    s_MainScene->setUserContactReport(new ContactMessage(manager.GetContactRecords()));
    s_MainScene->setUserNotify(new BrokenJointMessage(manager.GetBrokenJointRecords()));
    s_CallbackOwner = &manager;
}

PhysicsManager* HookManager() { return s_SDK ? GetPhysicsManagerPtr() : nullptr; }
void HookFixedUpdate() {
    if (PhysicsManager* m = HookManager()) m->FixedUpdate();
}
void HookInterpolate() {
    if (PhysicsManager* m = HookManager()) m->Interpolate();
}
void HookZeroTime() {
    if (PhysicsManager* m = HookManager()) m->SimulateZeroTime();
}
void HookCloth() {
    if (!HookManager()) return;
    // No cloth is built yet: only the smoothed frame time is kept.
    const TimeManager* time = GetTimeManager();
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    s_SmoothedFrameTime = s_SmoothedFrameTime == 0 ? dt : 0.99f * s_SmoothedFrameTime + 0.01f * dt;
}
void HookPreStepSync() {
    if (PhysicsManager* m = HookManager()) m->ResetInterpolatedTransforms();
}

NxVec3 Kit(const Vector3f& v) { return NxVec3{v.x, v.y, v.z}; }

float KitDistance(float distance) {
    return distance == INFINITY ? physics_detail::kLargestFloat : distance;
}

}  // namespace

NxPhysicsSDK* GetPhysicsSDK() { return s_SDK; }
NxScene* GetPhysicsScene() { return s_MainScene; }
NxScene* GetDormantScene() { return s_DormantScene; }

PhysicsManager* GetPhysicsManagerPtr() {
    Object* manager = GetManagerByIndex(kManagerPhysics);
    return Object::IsDerivedFrom(manager, kClassPhysicsManager) ? static_cast<PhysicsManager*>(manager) : nullptr;
}

PhysicsManager& GetPhysicsManager() { return *GetPhysicsManagerPtr(); }

PhysicsManager::PhysicsManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    m_LayerCollisionMatrix.assign(32, 0xFFFFFFFFu);
    if (s_SDK) {
        s_SDK->setParameter(NX_SKIN_WIDTH, 0.01f);
        s_SDK->setParameter(NX_CONTINUOUS_CD, 1.0f);
        s_SDK->setParameter(73, 0.01f);
        SetupDefaultMaterial();
        InstallSceneCallbacks(*this);
    }
}

PhysicsManager::~PhysicsManager() {
    // The scene's reports fill this manager's lists: they go to the
    // registered manager, or away.
    if (s_CallbackOwner != this) return;
    PhysicsManager* registered = GetPhysicsManagerPtr();
    if (registered && registered != this) InstallSceneCallbacks(*registered);
    else RemoveSceneCallbacks();
}

template <class TransferFunction>
void PhysicsManager::TransferKitSettings(TransferFunction& transfer) {
    // Held by the kit, converted on every transfer.
    float bounce = 2, sleep = 0.15f, sleepAngular = 0.14f, maxAngular = 7, penetration = 1.0f;
    if (s_SDK) {
        bounce = -s_SDK->getParameter(NX_BOUNCE_THRESHOLD);
        sleep = std::sqrt(s_SDK->getParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED));
        sleepAngular = std::sqrt(s_SDK->getParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED));
        maxAngular = s_SDK->getParameter(NX_MAX_ANGULAR_VELOCITY);
        penetration = s_SDK->getParameter(NX_SKIN_WIDTH);
    }
    transfer.Transfer(bounce, "m_BounceThreshold");
    transfer.Transfer(sleep, "m_SleepVelocity");
    transfer.Transfer(sleepAngular, "m_SleepAngularVelocity");
    transfer.Transfer(maxAngular, "m_MaxAngularVelocity");
    transfer.Transfer(penetration, "m_MinPenetrationForPenalty");
    if (transfer.IsReading() && s_SDK) {
        s_SDK->setParameter(NX_BOUNCE_THRESHOLD, -bounce);
        s_SDK->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, sleep * sleep);
        s_SDK->setParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, sleepAngular * sleepAngular);
        s_SDK->setParameter(NX_MAX_ANGULAR_VELOCITY, maxAngular);
        s_SDK->setParameter(NX_SKIN_WIDTH, penetration);
    }
}

template <class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity", kMetaFlagPlainField);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", kMetaFlagPlainField);
    TransferKitSettings(transfer);
    int solverCount = m_SolverIterationCount;
    transfer.Transfer(solverCount, "m_SolverIterationCount");
    if (transfer.IsReading() && s_SDK) m_SolverIterationCount = solverCount < 1 ? 1 : solverCount > 100 ? 100 : solverCount;
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", kMetaFlagInternal);
    // Every user of the matrix reads 32 words: a shorter stored matrix is
    // padded with words that let every layer collide.
    if (transfer.IsReading() && m_LayerCollisionMatrix.size() < 32) m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
}

ORVAN_DEFINE_TRANSFER(PhysicsManager)
ORVAN_INSTANTIATE_TRANSFER(PhysicsManager)

void PhysicsManager::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (!s_SDK) return;
    if (GetManagerByIndex(kManagerPhysics) == this && s_CallbackOwner != this) InstallSceneCallbacks(*this);
    s_MainScene->setGravity(Kit(m_Gravity));
    ApplyLayerCollisionMatrix();
    if (GetManagerByIndex(kManagerPhysics) == this) SetupDefaultMaterial();
}

void PhysicsManager::Reset() {
    Super::Reset();
    if (!s_SDK) return;
    m_Gravity = Vector3f(0, -9.81f, 0);
    m_LayerCollisionMatrix.assign(32, 0xFFFFFFFFu);
    m_SolverIterationCount = 6;
    s_SDK->setParameter(NX_SKIN_WIDTH, 0.01f);
}

void PhysicsManager::SetGravity(const Vector3f& gravity) {
    m_Gravity = gravity;
    if (s_MainScene) s_MainScene->setGravity(Kit(gravity));
}

void PhysicsManager::SetDefaultMaterial(PhysicMaterial* material) {
    m_DefaultMaterial = PPtr<PhysicMaterial>(material);
    SetupDefaultMaterial();
}

void PhysicsManager::SetupDefaultMaterial() {
    m_CachedDefaultMaterial = m_DefaultMaterial.Get();
    if (!s_MainScene) return;
    NxMaterial* scene0 = s_MainScene->getMaterialFromIndex(0);
    if (m_CachedDefaultMaterial && m_CachedDefaultMaterial->GetKitMaterial()) {
        NxMaterialDesc desc;
        m_CachedDefaultMaterial->GetKitMaterial()->saveToDesc(desc);
        scene0->loadFromDesc(desc);
        return;
    }
    NxMaterialDesc fallback;
    fallback.dynamicFriction = 0.6f;
    fallback.staticFriction = 0.6f;
    scene0->loadFromDesc(fallback);
}

void PhysicsManager::ApplyLayerCollisionMatrix() {
    if (!s_MainScene) return;
    for (int i = 0; i < 32; ++i)
        for (int j = i; j < 32; ++j)
            s_MainScene->setGroupCollisionFlag(uint16_t(i), uint16_t(j), (m_LayerCollisionMatrix[size_t(i)] >> j) & 1u);
}

void PhysicsManager::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer2 < 0 || unsigned(layer1) > 31 || layer2 > 31) {
        char message[64];
        std::snprintf(message, sizeof message, "layer numbers must be between 0 and %d", 31);
        LogMessage(message, 0, __FILE__, __LINE__, kLogError, 0, 0);
        return;
    }
    if (s_MainScene) s_MainScene->setGroupCollisionFlag(uint16_t(layer1), uint16_t(layer2), !ignore);
    uint32_t& word1 = m_LayerCollisionMatrix[size_t(layer1)];
    uint32_t& word2 = m_LayerCollisionMatrix[size_t(layer2)];
    if (ignore) {
        word1 &= ~(1u << layer2);
        word2 &= ~(1u << layer1);
    } else {
        word1 |= 1u << layer2;
        word2 |= 1u << layer1;
    }
}

NxShape* PhysicsManager::Raycast(const NxRay& ray, uint32_t layerMask, float distance, NxRaycastHit& hit) {
    if (!s_MainScene) return nullptr;
    return s_MainScene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, layerMask, KitDistance(distance), 0xFFFFFFFFu,
                                            nullptr, nullptr);
}

bool PhysicsManager::RaycastTest(const NxRay& ray, uint32_t layerMask, float distance) {
    if (!s_MainScene) return false;
    return s_MainScene->raycastAnyShape(ray, NX_ALL_SHAPES, layerMask, KitDistance(distance), nullptr, nullptr);
}

void PhysicsManager::RaycastAll(const NxRay& ray, uint32_t layerMask, float distance, NxUserRaycastReport& report) {
    if (!s_MainScene) return;
    s_MainScene->raycastAllShapes(ray, report, NX_ALL_SHAPES, layerMask, KitDistance(distance), 0xFFFFFFFFu, nullptr);
}

void PhysicsManager::SetTransformNoticesEnabled(bool enabled) { m_TransformNoticesEnabled = enabled; }

void PhysicsManager::SetRigidbodyDepth(Rigidbody& body, int depth) {
    RemoveRigidbodyDepth(body);
    if (depth >= kDepthBuckets - 1) {
        if (depth >= kDepthBuckets - 1)
            LogMessage("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange", 0,
                       __FILE__, __LINE__, kLogError, 0, 0);
        depth = kDepthBuckets - 1;
    }
    m_Depth[depth].push_front(&body);
    body.depthBucket = depth;
    body.depthNode = m_Depth[depth].begin();
}

void PhysicsManager::RemoveRigidbodyDepth(Rigidbody& body) {
    if (body.depthBucket < 0) return;
    m_Depth[body.depthBucket].erase(body.depthNode);
    body.depthBucket = -1;
}

void PhysicsManager::FixedUpdate() {
    if (!s_SDK) return;
    for (InterpolationNode& node : m_Interpolated) {
        node.teleported = 0;
        if (node.body->GetInterpolation() == 1) {
            node.previousPosition = node.body->GetPosition();
            node.previousRotation = node.body->GetRotation();
        }
    }
    s_DormantScene->flushCaches();
    const TimeManager* time = GetTimeManager();
    const float dt = time ? time->GetFixedDeltaTime() : 0.02f;
    s_MainScene->simulate(dt);
    s_MainScene->flushStream();
    s_MainScene->fetchResults(1, true, nullptr);

    SetTransformNoticesEnabled(false);
    for (DepthBucket& bucket : m_Depth) {
        for (Rigidbody* body : bucket) {
            NxActor* actor = body->GetActor();
            if (!actor || actor->isSleeping() || body->IsKinematicDriven()) continue;
            Orvan::GameObject* gameObject = body->GetGameObjectPtr();
            if (!gameObject) continue;
            gameObject->GetTransform().SetPositionAndRotation(body->GetPosition(), body->GetRotation());
            if (gameObject->GetSupportedFlags() & kGameObjectWantsVelocityChange) {
                Vector3f velocity = body->GetVelocity();
                MessageData data = MessageData::Pointer(&velocity, kMessageParameterVelocity);
                gameObject->SendMessage(kOnDidVelocityChange, data);
            }
        }
    }
    SetTransformNoticesEnabled(true);
    DispatchEvents();
}

void PhysicsManager::Interpolate() {
    const TimeManager* time = GetTimeManager();
    Interpolate(time ? float(time->GetCurTime() - time->GetFixedClock().currentTime) : 0.0f,
                time ? time->GetFixedDeltaTime() : 0.02f);
}

void PhysicsManager::Interpolate(float dt, float fixed) {
    if (!s_SDK) return;
    SetTransformNoticesEnabled(false);
    m_BodyNoticesEnabled = false;
    float t = fixed > 0 ? dt / fixed : 1.0f;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    for (InterpolationNode& node : m_Interpolated) {
        Rigidbody& body = *node.body;
        NxActor* actor = body.GetActor();
        if (node.teleported || !actor || actor->isSleeping()) continue;
        const Vector3f p = body.GetPosition();
        const Quaternionf q = body.GetRotation();
        Vector3f position;
        Quaternionf rotation;
        if (body.GetInterpolation() == 2) {
            position = p + body.GetVelocity() * dt;
            const Vector3f w = body.GetAngularVelocity();
            const float length = Magnitude(w);
            Quaternionf d(0, 0, 0, 1);
            if (length > 1e-5f) {
                const float h = dt * length / 2;
                const Vector3f axis = w / length * std::sin(h);
                Quaternionf e(axis.x, axis.y, axis.z, std::cos(h));
                const float m = Magnitude(e);
                if (m >= 1e-5f) d = e / m;
            }
            rotation = d * q;
        } else {
            position = p * t + node.previousPosition * (1 - t);
            rotation = QuaternionSlerp(node.previousRotation, q, t);
        }
        if (Orvan::GameObject* gameObject = body.GetGameObjectPtr())
            gameObject->GetTransform().SetPositionAndRotation(position, rotation);
    }
    SetTransformNoticesEnabled(true);
    m_BodyNoticesEnabled = true;
}

void PhysicsManager::ResetInterpolatedTransforms() {
    if (!s_SDK) return;
    for (InterpolationNode& node : m_Interpolated) {
        NxActor* actor = node.body->GetActor();
        if (!actor || actor->isSleeping()) continue;
        if (Orvan::GameObject* gameObject = node.body->GetGameObjectPtr())
            gameObject->GetTransform().SetPositionAndRotationWithoutNotification(node.body->GetPosition(),
                                                                                 node.body->GetRotation());
    }
}

void PhysicsManager::SimulateZeroTime() {
    if (!s_SDK) return;
    s_MainScene->simulate(0);
    s_MainScene->flushCaches();
    s_MainScene->flushStream();
    s_MainScene->fetchResults(1, true, nullptr);
    DispatchEvents();
}

namespace {

Orvan::GameObject* BodyObject(Collider* collider) {
    Rigidbody* body = collider->GetAttachedRigidbody();
    return body ? body->GetGameObjectPtr() : collider->GetGameObjectPtr();
}

void Send(Orvan::GameObject* gameObject, const MessageIdentifier& message, MessageData& data) {
    if (gameObject) gameObject->SendMessage(message, data);
}

}  // namespace

void PhysicsManager::DispatchEvents() {
    SetDisallowImmediateDestroy(true);
    for (size_t i = 0; i < m_Triggers.size(); ++i) {
        const TriggerRecord record = m_Triggers[i];
        const MessageIdentifier& message = record.status == 1   ? kOnTriggerEnter
                                           : record.status == 2 ? kOnTriggerExit
                                                                : kOnTriggerStay;
        Collider* t = record.trigger;
        Collider* o = record.other;
        MessageData withOther = MessageData::ObjectParameter(o, kClassCollider);
        MessageData withTrigger = MessageData::ObjectParameter(t, kClassCollider);
        Send(t->GetGameObjectPtr(), message, withOther);
        Orvan::GameObject* bodyOfOther = BodyObject(o);
        Send(bodyOfOther, message, withTrigger);
        if (bodyOfOther != o->GetGameObjectPtr() && o->GetIsTrigger()) Send(o->GetGameObjectPtr(), message, withTrigger);
        Orvan::GameObject* bodyOfTrigger = BodyObject(t);
        if (bodyOfTrigger != t->GetGameObjectPtr()) Send(bodyOfTrigger, message, withOther);
    }
    m_Triggers.clear();
    for (Collision& record : m_Contacts) {
        const MessageIdentifier* messages[3] = {&kOnCollisionEnter, &kOnCollisionExit, &kOnCollisionStay};
        const uint32_t bits[3] = {2, 4, 8};
        for (int m = 0; m < 3; ++m) {
            if (!(record.events & bits[m])) continue;
            for (uint8_t side = 0; side < 2; ++side) {
                record.side = side;
                Orvan::GameObject* target = record.owner[side] ? record.owner[side]->GetGameObjectPtr()
                                            : record.collider[side] ? record.collider[side]->GetGameObjectPtr()
                                                                    : nullptr;
                MessageData data = MessageData::Pointer(&record, kMessageParameterCollision);
                Send(target, *messages[m], data);
            }
        }
    }
    m_Contacts.clear();
    for (size_t i = 0; i < m_BrokenJoints.size(); ++i) {
        const BrokenJointRecord record = m_BrokenJoints[i];
        Joint* joint = PPtr<Joint>(record.jointInstanceID).Get();
        if (joint && joint->GetGameObjectPtr() && joint->GetGameObjectPtr()->IsActive()) {
            MessageData data = MessageData::Float(record.impulse);
            joint->GetGameObjectPtr()->SendMessage(kOnJointBreak, data);
        }
        joint = PPtr<Joint>(record.jointInstanceID).Get();
        if (joint && joint->GetGameObjectPtr()) {
            SetDisallowImmediateDestroy(false);
            DestroyObjectWithChecks(joint, false);
            SetDisallowImmediateDestroy(true);
        }
    }
    m_BrokenJoints.clear();
    SetDisallowImmediateDestroy(false);
}

void PhysicsManager::RecreateSceneIfEmpty() {
    if (!s_SDK || !s_MainScene) return;
    if (s_MainScene->getNbActors() || s_MainScene->getNbStaticShapes() || s_MainScene->getNbJoints()) return;
    std::vector<std::pair<PhysicMaterial*, NxMaterialDesc>> materials;
    for (PhysicMaterial* material : GetLivePhysicMaterials()) {
        NxMaterialDesc desc;
        if (!material->GetKitMaterial()) continue;
        material->GetKitMaterial()->saveToDesc(desc);
        material->ReleaseKitMaterial();
        materials.push_back({material, desc});
    }
    RemoveSceneCallbacks();
    s_SDK->releaseScene(*s_MainScene);
    s_MainScene = nullptr;
    CreatePhysicsScenes();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager) InstallSceneCallbacks(*manager);
    for (auto& [material, desc] : materials) {
        if (NxMaterial* kit = s_MainScene->createMaterial(desc)) {
            material->SetKitMaterial(kit, kit->getMaterialIndex());
        } else {
            material->SetKitMaterial(nullptr, 0);
            LogMessage(EngineString("Invalid physics material ") + material->GetName(), 0, __FILE__, __LINE__, kLogError,
                       0, 0);
        }
        material->OnAfterLoad(0);
    }
    if (manager) manager->OnAfterLoad(0);
}

void PhysicsManager::InitializeClass() {
    RegisterFieldRename("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    CreatePhysXRaycast();
    CreatePhysicsModule();
    s_SDK = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, &s_Allocator, &s_ErrorStream, NxPhysicsSDKDesc(), nullptr);
    if (!s_SDK) {
        LogMessage("Couldn't load physics", 0, __FILE__, __LINE__, kLogDataError, 0, 0);
    } else {
        if (!NxInitCooking(nullptr, &s_ErrorStream))
            LogMessage("Couldn't load physics ", 0, __FILE__, __LINE__, kLogDataError, 0, 0);
        s_SDK->setParameter(98, 0);
        CreatePhysicsScenes();
        CreateControllerManager();
        // A manager that outlived a previous bring-up gets the new scene's reports.
        if (PhysicsManager* manager = GetPhysicsManagerPtr()) InstallSceneCallbacks(*manager);
    }
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.slots[kHookPhysicsFixedStep] = &HookFixedUpdate;
    hooks.slots[kHookPhysicsInterpolation] = &HookInterpolate;
    hooks.slots[kHookPhysicsZeroTimeScale] = &HookZeroTime;
    hooks.slots[kHookCloth] = &HookCloth;
    hooks.slots[kHookPhysicsPreStepSync] = &HookPreStepSync;
    GetGlobalCallbacks()[2].Register(&PhysicsManager::RecreateSceneIfEmpty);
}

void PhysicsManager::CleanupClass() {
    DestroyPhysXRaycast();
    DestroyPhysicsModule();
    GetGlobalCallbacks()[2].Unregister(&PhysicsManager::RecreateSceneIfEmpty);
    if (!s_SDK) return;
    for (PhysicMaterial* material : GetLivePhysicMaterials()) material->ReleaseKitMaterial();
    RemoveSceneCallbacks();
    DestroyControllerManager();
    s_SDK->releaseScene(*s_MainScene);
    s_SDK->releaseScene(*s_DormantScene);
    s_MainScene = s_DormantScene = nullptr;
    s_SDK->release();
    s_SDK = nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(PhysicsManager)

NxSceneDesc MakePhysicsSceneDesc() {
    NxSceneDesc desc;
    desc.gravity = {0, 0, 0};
    desc.maxTimestep = 1.0f / 60.0f;
    desc.maxIter = 8;
    desc.timeStepMethod = 0;
    desc.flags = 0x40;
    desc.simThreadPriority = desc.workerThreadPriority = desc.backgroundThreadPriority = 2;
    desc.subdivisionLevel = 5;
    desc.staticStructure = 4;
    desc.dynamicStructure = 0;
    desc.dynamicTreeRebuildRateHint = 100;
    desc.solverBatchSize = 32;
    desc.extraFloats[0] = 0, desc.extraFloats[1] = -0.2f, desc.extraFloats[2] = 0;
    return desc;
}
