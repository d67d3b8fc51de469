// The physics kit over Bullet. What differs from a plain Bullet world, and why:
// - Actor frame and centre of mass: Bullet moves a body by its centre of
//   mass. An actor keeps its own frame; its body is placed at frame × centre,
//   and its shapes sit in a compound shifted by -centre. An actor with one
//   solid shape at its centre uses that shape directly (no compound).
// - Per-shape group, trigger and material within one actor: solid shapes are
//   children of the actor's body; every trigger shape is a collision object
//   of its own without contact response that follows its actor. Child pairs
//   are filtered by the group table, contact friction and restitution come
//   from the two touching shapes' materials.
// - Our own overlap filter over the 32-group table: static actors never pair
//   with each other, kinematic ones only through triggers; triggers pair with
//   every actor kind but never with other triggers.
// - Reports: after every step the touching shape pairs are collected from
//   the contact manifolds and diffed with the previous step's; the reports
//   go out inside fetchResults in a fixed order (dynamic actors first, then by
//   the report keys the engine gives). Pairs of two resting sides (asleep or
//   static) are kept from the previous step, as Bullet does not test them.
// - A zero-time step runs collision detection alone and reports like a step.
// - Kinematic moves: the target is taken at the start of the next step; the
//   body gets the velocity that reaches it over the step.
// - Static friction: Bullet has one friction coefficient per contact point.
//   A point whose two sides slide past each other slower than
//   kStickingSpeed when the point is made takes the combined static
//   friction, any other point the dynamic one.
// - The bounce threshold (parameter 4, negated) becomes the solver's
//   restitution velocity threshold at every step; the largest angular speed
//   (the body's own, else parameter 7) is enforced before and after every
//   step, as Bullet has no such limit.
// - One solver iteration count per world (the last body's); skin width is
//   stored and read back only; a continuous-collision skeleton becomes a
//   swept-sphere radius of the body.
#include "Platform/Physics/PhysicsKit.h"
#include "Platform/Physics/PhysicsKitCloth.h"
#include "Platform/Physics/PhysicsKitInternal.h"
#include "Platform/Physics/PhysicsKitJoints.h"
#include "Platform/Physics/PhysicsKitMeshes.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace {

bool g_Refuse = false;
bool g_TraceOn = false;
std::vector<std::string> g_Trace;
NxPhysicsSDK* g_SDK = nullptr;

void Trace(const char* format, ...) {
    if (!g_TraceOn) return;
    char buffer[512];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    g_Trace.emplace_back(buffer);
}

void ReportError(int code, const char* message) {
    if (g_SDK && g_SDK->outputStream) g_SDK->outputStream->reportError(code, message, __FILE__, __LINE__);
}

btVector3 Bt(const NxVec3& v) { return btVector3(v.x, v.y, v.z); }
NxVec3 Nx(const btVector3& v) { return NxVec3{v.x(), v.y(), v.z()}; }
btQuaternion Bt(const NxQuat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
NxQuat Nx(const btQuaternion& q) { return NxQuat{q.x(), q.y(), q.z(), q.w()}; }
btTransform Bt(const NxMat34& m) {
    btMatrix3x3 r(m.M.m[0][0], m.M.m[0][1], m.M.m[0][2], m.M.m[1][0], m.M.m[1][1], m.M.m[1][2], m.M.m[2][0],
                  m.M.m[2][1], m.M.m[2][2]);
    return btTransform(r, Bt(m.t));
}
NxMat34 Nx(const btTransform& t) {
    NxMat34 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.M.m[i][j] = t.getBasis()[i][j];
    m.t = Nx(t.getOrigin());
    return m;
}

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

NxMat33 NxMat33FromQuat(const NxQuat& q) {
    btMatrix3x3 r(Bt(q));
    NxMat33 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.m[i][j] = r[i][j];
    return m;
}

NxQuat NxQuatFromMat33(const NxMat33& m) {
    NxMat34 p;
    p.M = m;
    btQuaternion q;
    Bt(p).getBasis().getRotation(q);
    return Nx(q);
}

// ---------------------------------------------------------------- internals

struct NxShapeImpl {
    NxShape pub;
    NxActorImpl* actor = nullptr;
    NxShapeType type = NX_SHAPE_BOX;
    NxMat34 localPose;
    uint32_t flags = 0;
    uint16_t group = 0;
    uint16_t material = 0;
    NxCCDSkeleton* skeleton = nullptr;
    int64_t key = 0;
    uint64_t serial = 0;
    NxVec3 dimensions;
    float radius = 0, height = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> triggerObject;  // trigger shapes only
    int childIndex = -1;                                // solid shapes: index in the body's shape
    void* mesh = nullptr;                               // mesh shapes: the kit mesh they keep alive
    bool moving = false;                                // the actor was dynamic and not kinematic
    btCollisionDispatcher* dispatcher = nullptr;

    ~NxShapeImpl() {
        triggerObject.reset();
        shape.reset();
        NxKitReleaseMeshShape(type, mesh);
    }

    bool IsTrigger() const { return (flags & NX_TRIGGER_ENABLE) != 0; }
    void BuildShape();
    float Volume() const;
};

struct NxActorImpl {
    NxActor pub;
    NxSceneImpl* scene = nullptr;
    bool dynamic = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<std::unique_ptr<NxShapeImpl>> shapes;
    std::vector<NxShape*> shapeList;
    NxVec3 com;  // centre of mass in the actor frame
    float mass = 1;
    NxVec3 inertia{1, 1, 1};
    uint32_t bodyFlags = 0;
    uint16_t group = 0;
    float linearDamping = 0, angularDamping = 0.05f;
    float maxAngularVelocity = -1;  // below 0: the SDK's parameter 7
    btVector3 startLinearVelocity{0, 0, 0}, startAngularVelocity{0, 0, 0};  // as the step began
    float wakeCounter = 0.4f;
    bool hasMoveTarget = false;
    btTransform moveTarget;  // actor frame
    int64_t key = 0;
    uint64_t serial = 0;
    bool inWorld = false;

    bool Kinematic() const { return dynamic && (bodyFlags & NX_BF_KINEMATIC); }
    bool Awake() const {
        if (!dynamic) return false;
        if (Kinematic()) return true;
        return body->getActivationState() != ISLAND_SLEEPING;
    }
    btTransform ComOffset() const { return btTransform(btQuaternion::getIdentity(), Bt(com)); }
    btTransform Frame() const { return body->getWorldTransform() * ComOffset().inverse(); }
    void SetFrame(const btTransform& frame, bool teleport);
    void Rebuild();
    void ApplyBodyFlags();
    void SyncTriggers();
    NxShapeImpl* ChildShape(int index) const;
    NxShapeImpl* MeshChildShape() const;  // the first solid triangle-mesh or height-field shape
};

struct PairKey {
    NxShapeImpl* a;
    NxShapeImpl* b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct NxSceneImpl {
    NxScene pub;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btSoftRigidDynamicsWorld> world;  // soft-rigid: cloths are soft bodies
    struct Filter : btOverlapFilterCallback {
        NxSceneImpl* scene = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    } filter;
    std::vector<std::unique_ptr<NxActorImpl>> actors;
    std::vector<std::unique_ptr<NxMaterial>> materials;  // by index; null for a released one
    uint32_t groupCollision[32];
    uint32_t actorGroupPairFlags[3][3] = {};
    std::map<std::pair<uint16_t, uint16_t>, uint32_t> extraActorGroupPairFlags;
    NxUserTriggerReport* triggerReport = nullptr;
    NxUserContactReport* contactReport = nullptr;
    NxUserNotify* notify = nullptr;
    float pendingStep = -1;
    float lastStep = 0;
    uint64_t nextSerial = 1;
    // Touching pairs of the last step.
    std::set<PairKey> triggerPairs;
    std::set<PairKey> contactShapePairs;
    NxSceneDesc desc;

    bool GroupsCollide(uint16_t a, uint16_t b) const { return (groupCollision[a & 31] >> (b & 31)) & 1u; }
    uint32_t PairFlags(uint16_t a, uint16_t b) const {
        if (a < 3 && b < 3) return actorGroupPairFlags[a][b];
        auto it = extraActorGroupPairFlags.find({std::min(a, b), std::max(a, b)});
        return it == extraActorGroupPairFlags.end() ? 0 : it->second;
    }
    void ForgetShape(NxShapeImpl* shape) {
        for (auto* set : {&triggerPairs, &contactShapePairs})
            for (auto it = set->begin(); it != set->end();) it = (it->a == shape || it->b == shape) ? set->erase(it) : ++it;
    }
    void ApplyKinematicTargets(float dt);
    void LimitAngularVelocities();
    void Step(float dt);
    void Report();
    const NxMaterialDesc* MaterialDesc(uint16_t index) const {
        if (index < materials.size() && materials[index]) return &materials[index]->desc();
        return materials[0] ? &materials[0]->desc() : nullptr;
    }
};

namespace {

// Object kinds in the collision world's user index.
enum : int { kActorBody = 1, kTriggerObject = 2 };

// Null for a cloth's soft body.
NxActorImpl* ActorOf(const btCollisionObject* object) {
    if (object->getInternalType() == btCollisionObject::CO_SOFT_BODY) return nullptr;
    if (object->getUserIndex() == kActorBody) return static_cast<NxActorImpl*>(object->getUserPointer());
    return static_cast<NxShapeImpl*>(object->getUserPointer())->actor;
}
NxShapeImpl* TriggerOf(const btCollisionObject* object) {
    return object->getUserIndex() == kTriggerObject ? static_cast<NxShapeImpl*>(object->getUserPointer()) : nullptr;
}

}  // namespace

namespace {

bool ChildPairCallback(const btCollisionShape* a, const btCollisionShape* b) {
    auto* sa = static_cast<NxShapeImpl*>(a->getUserPointer());
    auto* sb = static_cast<NxShapeImpl*>(b->getUserPointer());
    if (!sa || !sb) return true;
    return sa->actor->scene->GroupsCollide(sa->group, sb->group);
}

float Combine(int mode, float a, float b) {
    switch (mode) {
        case NX_CM_MIN: return std::min(a, b);
        case NX_CM_MULTIPLY: return a * b;
        case NX_CM_MAX: return std::max(a, b);
        default: return (a + b) * 0.5f;
    }
}

// Below this sliding speed (units per second) a contact holds by static friction.
constexpr float kStickingSpeed = 0.01f;
// Manifolds and collision algorithms a scene keeps ready in its pools.
constexpr int kScenePoolSize = 1024;

// The velocity of an actor's point as the step began (collision detection
// runs after the step's forces have been added to the velocities).
btVector3 VelocityAt(const btCollisionObject* object, const btVector3& point) {
    const NxActorImpl* actor = ActorOf(object);
    if (!actor || !actor->dynamic) return btVector3(0, 0, 0);
    return actor->startLinearVelocity +
           actor->startAngularVelocity.cross(point - actor->body->getCenterOfMassPosition());
}

// How fast the two sides of a contact point slide past each other.
float SlidingSpeed(const btManifoldPoint& cp, const btCollisionObject* a, const btCollisionObject* b) {
    const btVector3 point = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f;
    btVector3 relative = VelocityAt(a, point) - VelocityAt(b, point);
    relative -= cp.m_normalWorldOnB * relative.dot(cp.m_normalWorldOnB);
    return relative.length();
}

NxShapeImpl* ShapeOfWrapper(const btCollisionObjectWrapper* wrap) {
    return static_cast<NxShapeImpl*>(wrap->getCollisionShape()->getUserPointer());
}

bool MaterialCallback(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                      int, int) {
    NxShapeImpl* s0 = ShapeOfWrapper(w0);
    NxShapeImpl* s1 = ShapeOfWrapper(w1);
    if (!s0 || !s1) return true;
    const NxSceneImpl* scene = s0->actor->scene;
    const NxMaterialDesc* m0 = scene->MaterialDesc(s0->material);
    const NxMaterialDesc* m1 = scene->MaterialDesc(s1->material);
    if (!m0 || !m1) return true;
    const int frictionMode = std::max(m0->frictionCombineMode, m1->frictionCombineMode);
    const int bounceMode = std::max(m0->restitutionCombineMode, m1->restitutionCombineMode);
    const bool sticking = SlidingSpeed(cp, w0->getCollisionObject(), w1->getCollisionObject()) < kStickingSpeed;
    float friction = sticking ? Combine(frictionMode, m0->staticFriction, m1->staticFriction)
                              : Combine(frictionMode, m0->dynamicFriction, m1->dynamicFriction);
    if ((m0->flags | m1->flags) & NX_MF_DISABLE_FRICTION) friction = 0;
    cp.m_combinedFriction = friction;
    cp.m_combinedRestitution = Combine(bounceMode, m0->restitution, m1->restitution);
    return true;
}

}  // namespace

bool NxSceneImpl::Filter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    auto* o0 = static_cast<btCollisionObject*>(proxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(proxy1->m_clientObject);
    if (o0->getInternalType() == btCollisionObject::CO_SOFT_BODY) return NxKitClothPairAllowed(o0, o1);
    if (o1->getInternalType() == btCollisionObject::CO_SOFT_BODY) return NxKitClothPairAllowed(o1, o0);
    NxActorImpl* a0 = ActorOf(o0);
    NxActorImpl* a1 = ActorOf(o1);
    if (a0 == a1) return false;
    NxShapeImpl* t0 = TriggerOf(o0);
    NxShapeImpl* t1 = TriggerOf(o1);
    if (t0 && t1) return false;
    if (!a0->dynamic && !a1->dynamic) return false;
    if (t0 || t1) {
        NxShapeImpl* trigger = t0 ? t0 : t1;
        NxActorImpl* other = t0 ? a1 : a0;
        for (auto& s : other->shapes)
            if (!s->IsTrigger() && scene->GroupsCollide(trigger->group, s->group)) return true;
        return false;
    }
    if (a0->Kinematic() && (a1->Kinematic() || !a1->dynamic)) return false;
    if (a1->Kinematic() && !a0->dynamic) return false;
    for (auto& s0 : a0->shapes) {
        if (s0->IsTrigger()) continue;
        for (auto& s1 : a1->shapes)
            if (!s1->IsTrigger() && scene->GroupsCollide(s0->group, s1->group)) return true;
    }
    return false;
}

void NxShapeImpl::BuildShape() {
    switch (type) {
        case NX_SHAPE_BOX: {
            const float smallest = std::min({dimensions.x, dimensions.y, dimensions.z});
            auto box = std::make_unique<btBoxShape>(Bt(dimensions));
            // The margin stays inside the box so that its faces stay where they are.
            box->setMargin(std::min(0.04f, std::max(0.0f, smallest * 0.2f)));
            box->setImplicitShapeDimensions(Bt(dimensions) - btVector3(1, 1, 1) * box->getMargin());
            shape = std::move(box);
            break;
        }
        case NX_SHAPE_SPHERE: shape = std::make_unique<btSphereShape>(radius); break;
        case NX_SHAPE_CAPSULE: shape = std::make_unique<btCapsuleShape>(radius, height); break;
        default: {
            NxShapeDesc desc(type);
            desc.meshData = mesh;
            desc.dimensions = dimensions;
            shape.reset(NxKitBuildMeshShape(desc, moving, dispatcher));
            break;
        }
    }
    shape->setUserPointer(this);
}

float NxShapeImpl::Volume() const {
    constexpr float kPi = 3.14159265f;
    switch (type) {
        case NX_SHAPE_BOX: return 8 * dimensions.x * dimensions.y * dimensions.z;
        case NX_SHAPE_SPHERE: return 4.0f / 3.0f * kPi * radius * radius * radius;
        case NX_SHAPE_CAPSULE: return kPi * radius * radius * height + 4.0f / 3.0f * kPi * radius * radius * radius;
        default: {
            // Mesh shapes weigh as their bounding boxes.
            btVector3 low, high;
            btTransform identity;
            identity.setIdentity();
            shape->getAabb(identity, low, high);
            const btVector3 size = high - low;
            return size.x() * size.y() * size.z();
        }
    }
    return 0;
}

NxShapeImpl* NxActorImpl::MeshChildShape() const {
    for (auto& s : shapes)
        if (!s->IsTrigger() && (s->type == NX_SHAPE_MESH || s->type == NX_SHAPE_HEIGHTFIELD)) return s.get();
    return nullptr;
}

NxShapeImpl* NxActorImpl::ChildShape(int index) const {
    for (auto& s : shapes)
        if (!s->IsTrigger() && (s->childIndex == index || !compound)) return s.get();
    return nullptr;
}

void NxActorImpl::SetFrame(const btTransform& frame, bool teleport) {
    const btTransform t = frame * ComOffset();
    body->setWorldTransform(t);
    if (teleport) body->setInterpolationWorldTransform(t);
    // A placed body wakes: its resting pairs must be tested again.
    if (teleport && dynamic && !Kinematic() && inWorld) body->activate(true);
    if (inWorld) scene->world->updateSingleAabb(body.get());
    SyncTriggers();
}

void NxActorImpl::SyncTriggers() {
    const btTransform frame = Frame();
    for (auto& s : shapes)
        if (s->triggerObject) {
            s->triggerObject->setWorldTransform(frame * Bt(s->localPose));
            if (inWorld) scene->world->updateSingleAabb(s->triggerObject.get());
        }
}

void NxActorImpl::ApplyBodyFlags() {
    if (!dynamic) return;
    const bool kinematic = Kinematic();
    int cf = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    cf = kinematic ? (cf | btCollisionObject::CF_KINEMATIC_OBJECT) : (cf & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setCollisionFlags(cf);
    if (kinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body->setMassProps(mass, Bt(inertia));
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
    }
    body->setLinearFactor(btVector3(bodyFlags & NX_BF_FROZEN_POS_X ? 0 : 1, bodyFlags & NX_BF_FROZEN_POS_Y ? 0 : 1,
                                    bodyFlags & NX_BF_FROZEN_POS_Z ? 0 : 1));
    body->setAngularFactor(btVector3(bodyFlags & NX_BF_FROZEN_ROT_X ? 0 : 1, bodyFlags & NX_BF_FROZEN_ROT_Y ? 0 : 1,
                                     bodyFlags & NX_BF_FROZEN_ROT_Z ? 0 : 1));
    int bf = body->getFlags();
    bf = (bodyFlags & NX_BF_DISABLE_GRAVITY) ? (bf | BT_DISABLE_WORLD_GRAVITY) : (bf & ~BT_DISABLE_WORLD_GRAVITY);
    body->setFlags(bf);
    btVector3 gravity = scene->world->getGravity();
    body->setGravity((bodyFlags & NX_BF_DISABLE_GRAVITY) || kinematic ? btVector3(0, 0, 0) : gravity);
    body->updateInertiaTensor();
}

// Rebuilds the body's shape and the trigger objects from the shape list.
void NxActorImpl::Rebuild() {
    const btTransform frame = Frame();
    btDiscreteDynamicsWorld& world = *scene->world;
    if (inWorld) {
        world.removeRigidBody(body.get());
        for (auto& s : shapes)
            if (s->triggerObject && s->triggerObject->getBroadphaseHandle()) world.removeCollisionObject(s->triggerObject.get());
    }
    std::vector<NxShapeImpl*> solids;
    for (auto& s : shapes) {
        if (s->IsTrigger()) {
            s->childIndex = -1;
            if (!s->triggerObject) {
                s->triggerObject = std::make_unique<btCollisionObject>();
                s->triggerObject->setUserPointer(s.get());
                s->triggerObject->setUserIndex(kTriggerObject);
            }
            s->triggerObject->setCollisionShape(s->shape.get());
            s->triggerObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                                (dynamic ? 0 : btCollisionObject::CF_STATIC_OBJECT));
        } else {
            s->triggerObject.reset();
            solids.push_back(s.get());
        }
    }
    const btTransform toCom = ComOffset().inverse();
    btCollisionShape* bodyShape = nullptr;
    compound.reset();
    if (solids.size() == 1 && (toCom * Bt(solids[0]->localPose)).getOrigin().length2() < 1e-12f &&
        Bt(solids[0]->localPose).getBasis() == btMatrix3x3::getIdentity()) {
        solids[0]->childIndex = 0;
        bodyShape = solids[0]->shape.get();
    } else if (!solids.empty()) {
        compound = std::make_unique<btCompoundShape>(solids.size() > 8);
        for (size_t i = 0; i < solids.size(); ++i) {
            solids[i]->childIndex = int(i);
            compound->addChildShape(toCom * Bt(solids[i]->localPose), solids[i]->shape.get());
        }
        bodyShape = compound.get();
    } else {
        if (!empty) empty = std::make_unique<btEmptyShape>();
        bodyShape = empty.get();
    }
    body->setCollisionShape(bodyShape);
    body->setWorldTransform(frame * ComOffset());
    body->setInterpolationWorldTransform(frame * ComOffset());
    float skeleton = 0;
    for (NxShapeImpl* s : solids)
        if (s->skeleton) skeleton = skeleton == 0 ? s->skeleton->radius : std::min(skeleton, s->skeleton->radius);
    const bool ccd = skeleton > 0 && g_SDK && g_SDK->getParameter(NX_CONTINUOUS_CD) != 0;
    body->setCcdSweptSphereRadius(ccd ? skeleton : 0);
    body->setCcdMotionThreshold(ccd ? skeleton : 0);
    if (!dynamic) body->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    ApplyBodyFlags();
    world.addRigidBody(body.get(), -1, -1);
    if (Kinematic()) body->setActivationState(DISABLE_DEACTIVATION);
    for (auto& s : shapes)
        if (s->triggerObject) {
            world.addCollisionObject(s->triggerObject.get(), -1, -1);
            s->triggerObject->setActivationState(dynamic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        }
    inWorld = true;
    SyncTriggers();
    shapeList.clear();
    for (auto& s : shapes) shapeList.push_back(&s->pub);
}

// ---------------------------------------------------------------- materials

void NxMaterial::loadFromDesc(const NxMaterialDesc& desc) {
    Trace("material.loadFromDesc index=%d dynamic=%.9g static=%.9g restitution=%.9g", m_Index, desc.dynamicFriction,
          desc.staticFriction, desc.restitution);
    m_Desc = desc;
}

// ---------------------------------------------------------------- shapes

bool NxShapeDesc::isValid() const {
    if (materialIndex == 0xFFFF) return false;
    for (float v : {localPose.t.x, localPose.t.y, localPose.t.z})
        if (!Finite(v)) return false;
    switch (type) {
        case NX_SHAPE_BOX:
            return Finite(dimensions.x) && Finite(dimensions.y) && Finite(dimensions.z) && dimensions.x >= 0 &&
                   dimensions.y >= 0 && dimensions.z >= 0;
        case NX_SHAPE_SPHERE: return Finite(radius) && radius > 0;
        case NX_SHAPE_CAPSULE: return Finite(radius) && Finite(height) && radius > 0 && height >= 0;
        case NX_SHAPE_CONVEX:
        case NX_SHAPE_MESH: return meshData != nullptr;
        case NX_SHAPE_WHEEL: return NxKitWheelDescIsValid(meshData);
        case NX_SHAPE_HEIGHTFIELD:
            return meshData != nullptr && Finite(dimensions.x) && Finite(dimensions.y) && Finite(dimensions.z);
    }
    return false;
}

NxActor* NxKitActorOf(const btCollisionObject* object) {
    if (NxShapeImpl* trigger = TriggerOf(object)) return &trigger->actor->pub;
    NxActorImpl* actor = ActorOf(object);
    return actor ? &actor->pub : nullptr;
}
NxShape* NxKitShapeOf(const btCollisionObject* object, int childIndex) {
    if (NxShapeImpl* trigger = TriggerOf(object)) return &trigger->pub;
    NxActorImpl* actor = ActorOf(object);
    if (!actor) return nullptr;
    NxShapeImpl* s = actor->ChildShape(childIndex < 0 ? 0 : childIndex);
    return s ? &s->pub : nullptr;
}

NxShapeType NxShape::getType() const { return impl->type; }
void* NxShape::getMeshData() const { return impl->mesh; }
NxActor& NxShape::getActor() const { return impl->actor->pub; }
void NxShape::setGroup(uint16_t group) {
    Trace("shape.setGroup %d", group);
    impl->group = group & 31;
    if (impl->actor->inWorld) {
        // Pairs are filtered when they form: the shape's pairs are formed again.
        NxActorImpl& a = *impl->actor;
        a.scene->world->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            a.body->getBroadphaseHandle(), a.scene->world->getDispatcher());
        a.scene->world->removeRigidBody(a.body.get());
        a.scene->world->addRigidBody(a.body.get(), -1, -1);
        if (a.Kinematic()) a.body->setActivationState(DISABLE_DEACTIVATION);
    }
}
uint16_t NxShape::getGroup() const { return impl->group; }
void NxShape::setFlag(uint32_t flag, bool value) {
    Trace("shape.setFlag 0x%x %d", flag, int(value));
    const bool wasTrigger = impl->IsTrigger();
    impl->flags = value ? (impl->flags | flag) : (impl->flags & ~flag);
    if (wasTrigger != impl->IsTrigger()) {
        impl->actor->scene->ForgetShape(impl);
        impl->actor->Rebuild();
    }
}
bool NxShape::getFlag(uint32_t flag) const { return (impl->flags & flag) == flag; }
uint32_t NxShape::getFlags() const { return impl->flags; }
void NxShape::setLocalPose(const NxMat34& pose) {
    Trace("shape.setLocalPose %.9g,%.9g,%.9g", pose.t.x, pose.t.y, pose.t.z);
    impl->localPose = pose;
    impl->actor->Rebuild();
}
NxMat34 NxShape::getLocalPose() const { return impl->localPose; }
void NxShape::setGlobalPose(const NxMat34& pose) {
    Trace("shape.setGlobalPose %.9g,%.9g,%.9g", pose.t.x, pose.t.y, pose.t.z);
    NxActorImpl& a = *impl->actor;
    if (!a.dynamic && a.shapes.size() == 1) {
        // A static actor of one shape is moved as a whole.
        impl->localPose = NxMat34();
        a.SetFrame(Bt(pose), true);
        return;
    }
    impl->localPose = Nx(a.Frame().inverse() * Bt(pose));
    a.Rebuild();
}
NxMat34 NxShape::getGlobalPose() const { return Nx(impl->actor->Frame() * Bt(impl->localPose)); }
void NxShape::setMaterial(uint16_t index) {
    Trace("shape.setMaterial %d", index);
    impl->material = index;
}
uint16_t NxShape::getMaterial() const { return impl->material; }
void NxShape::setCCDSkeleton(NxCCDSkeleton* skeleton) {
    impl->skeleton = skeleton;
    impl->actor->Rebuild();
}
NxCCDSkeleton* NxShape::getCCDSkeleton() const { return impl->skeleton; }
void NxShape::getWorldBounds(NxBounds3& bounds) const {
    btVector3 mn, mx;
    impl->shape->getAabb(Bt(getGlobalPose()), mn, mx);
    bounds.min = Nx(mn);
    bounds.max = Nx(mx);
}
void NxShape::setDimensions(const NxVec3& halfExtents) {
    Trace("shape.setDimensions %.9g,%.9g,%.9g", halfExtents.x, halfExtents.y, halfExtents.z);
    impl->dimensions = halfExtents;
    impl->BuildShape();
    impl->actor->Rebuild();
}
NxVec3 NxShape::getDimensions() const { return impl->dimensions; }
void NxShape::setRadius(float radius) {
    Trace("shape.setRadius %.9g", radius);
    impl->radius = radius;
    impl->BuildShape();
    impl->actor->Rebuild();
}
float NxShape::getRadius() const { return impl->radius; }
void NxShape::setHeight(float height) {
    Trace("shape.setHeight %.9g", height);
    impl->height = height;
    impl->BuildShape();
    impl->actor->Rebuild();
}
float NxShape::getHeight() const { return impl->height; }

// ---------------------------------------------------------------- actors

NxScene& NxActor::getScene() const { return impl->scene->pub; }
bool NxActor::isDynamic() const { return impl->dynamic; }
NxMat34 NxActor::getGlobalPose() const { return Nx(impl->Frame()); }
NxVec3 NxActor::getGlobalPosition() const { return Nx(impl->Frame().getOrigin()); }
NxQuat NxActor::getGlobalOrientationQuat() const { return Nx(impl->body->getWorldTransform().getRotation()); }
void NxActor::setGlobalPose(const NxMat34& pose) {
    Trace("actor.setGlobalPose %.9g,%.9g,%.9g", pose.t.x, pose.t.y, pose.t.z);
    impl->hasMoveTarget = false;
    impl->SetFrame(Bt(pose), true);
}
void NxActor::setGlobalPosition(const NxVec3& position) {
    Trace("actor.setGlobalPosition %.9g,%.9g,%.9g", position.x, position.y, position.z);
    btTransform frame = impl->Frame();
    frame.setOrigin(Bt(position));
    impl->hasMoveTarget = false;
    impl->SetFrame(frame, true);
}
void NxActor::setGlobalOrientation(const NxMat33& rotation) { setGlobalOrientationQuat(NxQuatFromMat33(rotation)); }
void NxActor::setGlobalOrientationQuat(const NxQuat& rotation) {
    Trace("actor.setGlobalOrientationQuat %.9g,%.9g,%.9g,%.9g", rotation.x, rotation.y, rotation.z, rotation.w);
    btTransform frame = impl->Frame();
    frame.setRotation(Bt(rotation).normalized());
    impl->hasMoveTarget = false;
    impl->SetFrame(frame, true);
}
void NxActor::moveGlobalPose(const NxMat34& pose) {
    Trace("actor.moveGlobalPose %.9g,%.9g,%.9g", pose.t.x, pose.t.y, pose.t.z);
    if (!impl->Kinematic()) return;
    impl->moveTarget = Bt(pose);
    impl->hasMoveTarget = true;
}
void NxActor::moveGlobalPosition(const NxVec3& position) {
    Trace("actor.moveGlobalPosition %.9g,%.9g,%.9g", position.x, position.y, position.z);
    if (!impl->Kinematic()) return;
    btTransform target = impl->hasMoveTarget ? impl->moveTarget : impl->Frame();
    target.setOrigin(Bt(position));
    impl->moveTarget = target;
    impl->hasMoveTarget = true;
}
void NxActor::moveGlobalOrientation(const NxMat33& rotation) { moveGlobalOrientationQuat(NxQuatFromMat33(rotation)); }
void NxActor::moveGlobalOrientationQuat(const NxQuat& rotation) {
    Trace("actor.moveGlobalOrientationQuat %.9g,%.9g,%.9g,%.9g", rotation.x, rotation.y, rotation.z, rotation.w);
    if (!impl->Kinematic()) return;
    btTransform target = impl->hasMoveTarget ? impl->moveTarget : impl->Frame();
    target.setRotation(Bt(rotation).normalized());
    impl->moveTarget = target;
    impl->hasMoveTarget = true;
}
void NxActor::raiseBodyFlag(uint32_t flags) {
    Trace("actor.raiseBodyFlag 0x%x", flags);
    if (!impl->dynamic) return;
    impl->bodyFlags |= flags;
    impl->ApplyBodyFlags();
}
void NxActor::clearBodyFlag(uint32_t flags) {
    Trace("actor.clearBodyFlag 0x%x", flags);
    if (!impl->dynamic) return;
    impl->bodyFlags &= ~flags;
    impl->ApplyBodyFlags();
}
bool NxActor::readBodyFlag(uint32_t flag) const { return (impl->bodyFlags & flag) != 0; }
void NxActor::setLinearVelocity(const NxVec3& velocity) {
    if (!impl->dynamic) return;
    if (impl->Kinematic()) {
        ReportError(1, "Actor::setLinearVelocity: Actor must be (non-kinematic) dynamic!");
        return;
    }
    impl->body->setLinearVelocity(Bt(velocity));
    impl->body->activate(true);
}
NxVec3 NxActor::getLinearVelocity() const { return impl->dynamic ? Nx(impl->body->getLinearVelocity()) : NxVec3{}; }
void NxActor::setAngularVelocity(const NxVec3& velocity) {
    if (!impl->dynamic) return;
    if (impl->Kinematic()) {
        ReportError(1, "Actor::setAngularVelocity: Actor must be (non-kinematic) dynamic!");
        return;
    }
    impl->body->setAngularVelocity(Bt(velocity));
    impl->body->activate(true);
}
NxVec3 NxActor::getAngularVelocity() const { return impl->dynamic ? Nx(impl->body->getAngularVelocity()) : NxVec3{}; }

void NxActor::addForce(const NxVec3& force, int mode, bool wakeup) {
    Trace("actor.addForce %.9g,%.9g,%.9g mode=%d", force.x, force.y, force.z, mode);
    if (!impl->dynamic || impl->Kinematic()) return;
    btRigidBody& b = *impl->body;
    const btVector3 f = Bt(force);
    switch (mode) {
        case NX_IMPULSE: b.applyCentralImpulse(f); break;
        case NX_VELOCITY_CHANGE: b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor()); break;
        case NX_ACCELERATION: b.applyCentralForce(f * impl->mass); break;
        default: b.applyCentralForce(f); break;
    }
    if (wakeup) b.activate(true);
}
void NxActor::addLocalForce(const NxVec3& force, int mode, bool wakeup) {
    addForce(Nx(impl->body->getWorldTransform().getBasis() * Bt(force)), mode, wakeup);
}
void NxActor::addTorque(const NxVec3& torque, int mode, bool wakeup) {
    Trace("actor.addTorque %.9g,%.9g,%.9g mode=%d", torque.x, torque.y, torque.z, mode);
    if (!impl->dynamic || impl->Kinematic()) return;
    btRigidBody& b = *impl->body;
    const btVector3 t = Bt(torque);
    switch (mode) {
        case NX_IMPULSE: b.applyTorqueImpulse(t); break;
        case NX_VELOCITY_CHANGE: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
        case NX_ACCELERATION: {
            const btMatrix3x3& inv = b.getInvInertiaTensorWorld();
            b.applyTorque(inv.inverse() * t);
            break;
        }
        default: b.applyTorque(t); break;
    }
    if (wakeup) b.activate(true);
}
void NxActor::addLocalTorque(const NxVec3& torque, int mode, bool wakeup) {
    addTorque(Nx(impl->body->getWorldTransform().getBasis() * Bt(torque)), mode, wakeup);
}
void NxActor::wakeUp(float wakeCounterValue) {
    Trace("actor.wakeUp %.9g", wakeCounterValue);
    impl->wakeCounter = wakeCounterValue;
    if (impl->dynamic && !impl->Kinematic()) impl->body->activate(true);
}
void NxActor::putToSleep() {
    if (impl->dynamic && !impl->Kinematic()) {
        impl->body->setLinearVelocity(btVector3(0, 0, 0));
        impl->body->setAngularVelocity(btVector3(0, 0, 0));
        impl->body->forceActivationState(ISLAND_SLEEPING);
    }
}
bool NxActor::isSleeping() const { return impl->dynamic && !impl->Kinematic() && !impl->Awake(); }
void NxActor::setMass(float mass) {
    Trace("actor.setMass %.9g", mass);
    impl->mass = mass;
    impl->ApplyBodyFlags();
}
float NxActor::getMass() const { return impl->dynamic ? impl->mass : 0; }
void NxActor::setCMassOffsetLocalPosition(const NxVec3& position) {
    Trace("actor.setCMassOffsetLocalPosition %.9g,%.9g,%.9g", position.x, position.y, position.z);
    const btTransform frame = impl->Frame();
    impl->com = position;
    impl->body->setWorldTransform(frame * impl->ComOffset());
    impl->Rebuild();
}
NxVec3 NxActor::getCMassLocalPosition() const { return impl->com; }
void NxActor::setMassSpaceInertiaTensor(const NxVec3& inertia) {
    Trace("actor.setMassSpaceInertiaTensor %.9g,%.9g,%.9g", inertia.x, inertia.y, inertia.z);
    impl->inertia = inertia;
    impl->ApplyBodyFlags();
}
NxVec3 NxActor::getMassSpaceInertiaTensor() const { return impl->inertia; }
bool NxActor::updateMassFromShapes(float density, float totalMass) {
    Trace("actor.updateMassFromShapes %.9g %.9g", density, totalMass);
    if (!impl->dynamic) return false;
    std::vector<NxShapeImpl*> solids;
    float volume = 0;
    for (auto& s : impl->shapes)
        if (!s->IsTrigger()) solids.push_back(s.get()), volume += s->Volume();
    if (solids.empty()) return false;
    btVector3 centre(0, 0, 0);
    for (NxShapeImpl* s : solids) {
        const float w = volume > 0 ? s->Volume() / volume : 1.0f / float(solids.size());
        centre += Bt(s->localPose.t) * w;
    }
    btVector3 inertia(0, 0, 0);
    for (NxShapeImpl* s : solids) {
        const float w = volume > 0 ? s->Volume() / volume : 1.0f / float(solids.size());
        const float m = totalMass * w;
        btVector3 local;
        s->shape->calculateLocalInertia(m, local);
        const btMatrix3x3 r = Bt(s->localPose).getBasis();
        const btMatrix3x3 world = r.scaled(local) * r.transpose();
        const btVector3 d = Bt(s->localPose.t) - centre;
        inertia += btVector3(world[0][0] + m * (d.y() * d.y() + d.z() * d.z()),
                             world[1][1] + m * (d.x() * d.x() + d.z() * d.z()),
                             world[2][2] + m * (d.x() * d.x() + d.y() * d.y()));
    }
    const btTransform frame = impl->Frame();
    impl->mass = totalMass;
    impl->inertia = Nx(inertia);
    impl->com = Nx(centre);
    impl->body->setWorldTransform(frame * impl->ComOffset());
    impl->Rebuild();
    return true;
}
void NxActor::setLinearDamping(float damping) {
    impl->linearDamping = damping;
    if (impl->dynamic) impl->body->setDamping(std::clamp(impl->linearDamping, 0.0f, 1.0f), std::clamp(impl->angularDamping, 0.0f, 1.0f));
}
float NxActor::getLinearDamping() const { return impl->linearDamping; }
void NxActor::setAngularDamping(float damping) {
    impl->angularDamping = damping;
    if (impl->dynamic) impl->body->setDamping(std::clamp(impl->linearDamping, 0.0f, 1.0f), std::clamp(impl->angularDamping, 0.0f, 1.0f));
}
float NxActor::getAngularDamping() const { return impl->angularDamping; }
void NxActor::setGroup(uint16_t group) {
    Trace("actor.setGroup %d", group);
    impl->group = group;
}
uint16_t NxActor::getGroup() const { return impl->group; }

NxShape* NxActor::createShape(const NxShapeDesc& desc) {
    Trace("actor.createShape type=%d flags=0x%x group=%d material=%d dims=%.9g,%.9g,%.9g radius=%.9g height=%.9g",
          desc.type, desc.shapeFlags, desc.group, desc.materialIndex, desc.dimensions.x, desc.dimensions.y,
          desc.dimensions.z, desc.radius, desc.height);
    if (!desc.isValid()) return nullptr;
    auto s = std::make_unique<NxShapeImpl>();
    s->pub.impl = s.get();
    s->pub.userData = desc.userData;
    s->actor = impl;
    s->type = desc.type;
    s->localPose = desc.localPose;
    s->flags = desc.shapeFlags;
    s->group = desc.group & 31;
    s->material = desc.materialIndex;
    s->skeleton = desc.ccdSkeleton;
    s->key = desc.reportKey;
    s->serial = impl->scene->nextSerial++;
    s->dimensions = desc.dimensions;
    s->radius = desc.radius;
    s->height = desc.height;
    s->moving = impl->dynamic && !(impl->bodyFlags & NX_BF_KINEMATIC);
    s->dispatcher = impl->scene->dispatcher.get();
    s->mesh = desc.meshData;
    s->mesh = NxKitRetainMeshShape(s->type, s->mesh);
    s->BuildShape();
    NxShape* shape = &s->pub;
    NxKitShapeCreated(*shape);
    impl->shapes.push_back(std::move(s));
    impl->Rebuild();
    return shape;
}

void NxActor::releaseShape(NxShape& shape) {
    Trace("actor.releaseShape");
    auto& list = impl->shapes;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& s) { return &s->pub == &shape; });
    if (it == list.end()) return;
    impl->scene->ForgetShape(it->get());
    if (impl->inWorld) {
        impl->scene->world->removeRigidBody(impl->body.get());
        for (auto& s : list)
            if (s->triggerObject) impl->scene->world->removeCollisionObject(s->triggerObject.get());
        impl->inWorld = false;
    }
    list.erase(it);
    impl->Rebuild();
}

uint32_t NxActor::getNbShapes() const { return uint32_t(impl->shapes.size()); }
NxShape* const* NxActor::getShapes() const { return impl->shapeList.data(); }

bool NxActor::saveBodyToDesc(NxBodyDesc& desc) const {
    if (!impl->dynamic) return false;
    desc.mass = impl->mass;
    desc.massSpaceInertia = impl->inertia;
    desc.massLocalPose = NxMat34();
    desc.massLocalPose.t = impl->com;
    desc.linearVelocity = Nx(impl->body->getLinearVelocity());
    desc.angularVelocity = Nx(impl->body->getAngularVelocity());
    desc.linearDamping = impl->linearDamping;
    desc.angularDamping = impl->angularDamping;
    desc.maxAngularVelocity = impl->maxAngularVelocity;
    desc.flags = impl->bodyFlags;
    desc.wakeUpCounter = impl->wakeCounter;
    return true;
}

// ---------------------------------------------------------------- scenes

NxScene::~NxScene() = default;

// What the joints need of actors and worlds.
btRigidBody* NxKitBody(NxActor& actor) { return actor.impl->body.get(); }
btVector3 NxKitCentreOfMass(NxActor& actor) { return Bt(actor.impl->com); }
btDiscreteDynamicsWorld* NxKitWorld(NxScene& scene) { return scene.impl->world.get(); }
bool NxKitGroupsCollide(NxScene& scene, uint16_t group1, uint16_t group2) {
    return scene.impl->GroupsCollide(group1, group2);
}

void NxScene::setGravity(const NxVec3& gravity) {
    Trace("scene.setGravity %.9g,%.9g,%.9g", gravity.x, gravity.y, gravity.z);
    impl->world->setGravity(Bt(gravity));
    for (auto& a : impl->actors)
        if (a->dynamic) a->ApplyBodyFlags();
}
void NxScene::getGravity(NxVec3& gravity) const { gravity = Nx(impl->world->getGravity()); }
void NxScene::setTiming(float maxTimestep, uint32_t maxIter, int method) {
    Trace("scene.setTiming %.9g %u %d", maxTimestep, maxIter, method);
    impl->desc.maxTimestep = maxTimestep;
    impl->desc.maxIter = maxIter;
    impl->desc.timeStepMethod = method;
}
void NxScene::setActorGroupPairFlags(uint16_t group1, uint16_t group2, uint32_t flags) {
    Trace("scene.setActorGroupPairFlags %d %d %u", group1, group2, flags);
    if (group1 < 3 && group2 < 3) {
        impl->actorGroupPairFlags[group1][group2] = impl->actorGroupPairFlags[group2][group1] = flags;
    } else {
        impl->extraActorGroupPairFlags[{std::min(group1, group2), std::max(group1, group2)}] = flags;
    }
}
uint32_t NxScene::getActorGroupPairFlags(uint16_t group1, uint16_t group2) const { return impl->PairFlags(group1, group2); }
void NxScene::setGroupCollisionFlag(uint16_t group1, uint16_t group2, bool enable) {
    if (group1 > 31 || group2 > 31) return;
    const bool was = impl->GroupsCollide(group1, group2);
    if (enable) {
        impl->groupCollision[group1] |= 1u << group2;
        impl->groupCollision[group2] |= 1u << group1;
    } else {
        impl->groupCollision[group1] &= ~(1u << group2);
        impl->groupCollision[group2] &= ~(1u << group1);
    }
    if (was != enable) {
        Trace("scene.setGroupCollisionFlag %d %d %d", group1, group2, int(enable));
        // Pairs formed under the old table go; the broadphase forms them again.
        btOverlappingPairCache* cache = impl->world->getBroadphase()->getOverlappingPairCache();
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        for (int i = pairs.size() - 1; i >= 0; --i) {
            btBroadphasePair& p = pairs[i];
            if (!impl->filter.needBroadphaseCollision(p.m_pProxy0, p.m_pProxy1))
                cache->removeOverlappingPair(p.m_pProxy0, p.m_pProxy1, impl->world->getDispatcher());
        }
        for (auto& a : impl->actors)
            if (a->inWorld) {
                impl->world->removeRigidBody(a->body.get());
                impl->world->addRigidBody(a->body.get(), -1, -1);
                if (a->Kinematic()) a->body->setActivationState(DISABLE_DEACTIVATION);
            }
    }
}
bool NxScene::getGroupCollisionFlag(uint16_t group1, uint16_t group2) const { return impl->GroupsCollide(group1, group2); }

NxMaterial* NxScene::createMaterial(const NxMaterialDesc& desc) {
    auto& list = impl->materials;
    size_t index = 1;
    while (index < list.size() && list[index]) ++index;
    if (index >= 0xFFFF) return nullptr;
    if (index == list.size()) list.emplace_back();
    list[index] = std::make_unique<NxMaterial>();
    list[index]->m_Index = uint16_t(index);
    list[index]->m_Desc = desc;
    Trace("scene.createMaterial index=%zu dynamic=%.9g static=%.9g restitution=%.9g flags=0x%x", index,
          desc.dynamicFriction, desc.staticFriction, desc.restitution, desc.flags);
    return list[index].get();
}
void NxScene::releaseMaterial(NxMaterial& material) {
    const uint16_t index = material.getMaterialIndex();
    if (index == 0 || index >= impl->materials.size()) return;
    impl->materials[index].reset();
}
NxMaterial* NxScene::getMaterialFromIndex(uint16_t index) {
    return index < impl->materials.size() ? impl->materials[index].get() : nullptr;
}
void NxScene::setUserTriggerReport(NxUserTriggerReport* report) { impl->triggerReport = report; }
NxUserTriggerReport* NxScene::getUserTriggerReport() const { return impl->triggerReport; }
void NxScene::setUserContactReport(NxUserContactReport* report) { impl->contactReport = report; }
NxUserContactReport* NxScene::getUserContactReport() const { return impl->contactReport; }
void NxScene::setUserNotify(NxUserNotify* notify) { impl->notify = notify; }
NxUserNotify* NxScene::getUserNotify() const { return impl->notify; }

NxActor* NxScene::createActor(const NxActorDesc& desc) {
    if (desc.body) {
        const NxBodyDesc& b = *desc.body;
        Trace("scene.createActor body mass=%.9g inertia=%.9g,%.9g,%.9g wake=%.9g flags=0x%x solver=%u damping=%.9g,%.9g",
              b.mass, b.massSpaceInertia.x, b.massSpaceInertia.y, b.massSpaceInertia.z, b.wakeUpCounter, b.flags,
              b.solverIterationCount, b.linearDamping, b.angularDamping);
        if (!(b.mass > 0)) return nullptr;
    } else {
        Trace("scene.createActor static shapes=%zu", desc.shapes.size());
    }
    for (const NxShapeDesc* s : desc.shapes)
        if (!s->isValid()) return nullptr;
    auto a = std::make_unique<NxActorImpl>();
    NxActorImpl* actor = a.get();
    actor->pub.impl = actor;
    actor->pub.userData = desc.userData;
    actor->scene = impl;
    actor->dynamic = desc.body != nullptr;
    actor->group = desc.group;
    actor->key = desc.reportKey;
    actor->serial = impl->nextSerial++;
    if (desc.body) {
        const NxBodyDesc& b = *desc.body;
        actor->mass = b.mass;
        actor->inertia = b.massSpaceInertia;
        actor->com = b.massLocalPose.t;
        actor->bodyFlags = b.flags & (NX_BF_DISABLE_GRAVITY | NX_BF_FROZEN | NX_BF_KINEMATIC);
        actor->linearDamping = b.linearDamping;
        actor->angularDamping = b.angularDamping;
        actor->maxAngularVelocity = b.maxAngularVelocity;
        actor->wakeCounter = b.wakeUpCounter;
        impl->world->getSolverInfo().m_numIterations = int(std::max(1u, b.solverIterationCount));
    }
    if (!actor->empty) actor->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(actor->dynamic ? actor->mass : 0, nullptr, actor->empty.get(),
                                                  Bt(actor->inertia));
    actor->body = std::make_unique<btRigidBody>(info);
    actor->body->setUserPointer(actor);
    actor->body->setUserIndex(kActorBody);
    actor->body->setWorldTransform(Bt(desc.globalPose) * actor->ComOffset());
    if (actor->dynamic) {
        const float p2 = g_SDK ? g_SDK->getParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED) : 0.0225f;
        const float p3 = g_SDK ? g_SDK->getParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED) : 0.0196f;
        const float lin = desc.body->sleepLinearVelocity >= 0 ? desc.body->sleepLinearVelocity : std::sqrt(p2);
        const float ang = desc.body->sleepAngularVelocity >= 0 ? desc.body->sleepAngularVelocity : std::sqrt(p3);
        actor->body->setSleepingThresholds(lin, ang);
        actor->body->setDamping(std::clamp(actor->linearDamping, 0.0f, 1.0f), std::clamp(actor->angularDamping, 0.0f, 1.0f));
        actor->body->setLinearVelocity(Bt(desc.body->linearVelocity));
        actor->body->setAngularVelocity(Bt(desc.body->angularVelocity));
    }
    for (const NxShapeDesc* sd : desc.shapes) {
        auto s = std::make_unique<NxShapeImpl>();
        s->pub.impl = s.get();
        s->pub.userData = sd->userData;
        s->actor = actor;
        s->type = sd->type;
        s->localPose = sd->localPose;
        s->flags = sd->shapeFlags;
        s->group = sd->group & 31;
        s->material = sd->materialIndex;
        s->skeleton = sd->ccdSkeleton;
        s->key = sd->reportKey;
        s->serial = impl->nextSerial++;
        s->dimensions = sd->dimensions;
        s->radius = sd->radius;
        s->height = sd->height;
        s->moving = actor->dynamic && !(actor->bodyFlags & NX_BF_KINEMATIC);
        s->dispatcher = impl->dispatcher.get();
        s->mesh = sd->meshData;
        s->mesh = NxKitRetainMeshShape(s->type, s->mesh);
        s->BuildShape();
        NxKitShapeCreated(s->pub);
        if (actor->key == 0) actor->key = sd->reportKey;
        actor->shapes.push_back(std::move(s));
    }
    impl->actors.push_back(std::move(a));
    actor->Rebuild();
    return &actor->pub;
}

void NxScene::releaseActor(NxActor& actor) {
    Trace("scene.releaseActor %s", actor.isDynamic() ? "dynamic" : "static");
    auto& list = impl->actors;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& a) { return &a->pub == &actor; });
    if (it == list.end()) return;
    NxActorImpl& a = **it;
    NxKitJointsActorReleased(*this, actor);
    NxKitClothsActorReleased(*this, actor);
    for (auto& s : a.shapes) impl->ForgetShape(s.get());
    if (a.inWorld) {
        impl->world->removeRigidBody(a.body.get());
        for (auto& s : a.shapes)
            if (s->triggerObject) impl->world->removeCollisionObject(s->triggerObject.get());
    }
    list.erase(it);
}

uint32_t NxScene::getNbActors() const { return uint32_t(impl->actors.size()); }
uint32_t NxScene::getNbStaticShapes() const {
    uint32_t n = 0;
    for (auto& a : impl->actors)
        if (!a->dynamic) n += uint32_t(a->shapes.size());
    return n;
}
uint32_t NxScene::getNbDynamicShapes() const {
    uint32_t n = 0;
    for (auto& a : impl->actors)
        if (a->dynamic) n += uint32_t(a->shapes.size());
    return n;
}

void NxSceneImpl::ApplyKinematicTargets(float dt) {
    for (auto& a : actors) {
        if (!a->Kinematic()) continue;
        const btTransform current = a->body->getWorldTransform();
        if (a->hasMoveTarget) {
            a->body->setInterpolationWorldTransform(current);
            a->body->setWorldTransform(a->moveTarget * a->ComOffset());
            a->hasMoveTarget = false;
        } else {
            a->body->setInterpolationWorldTransform(current);
        }
        if (dt > 0) {
            btVector3 lin, ang;
            btTransformUtil::calculateVelocity(a->body->getInterpolationWorldTransform(), a->body->getWorldTransform(), dt,
                                               lin, ang);
            a->body->setLinearVelocity(lin);
            a->body->setAngularVelocity(ang);
        }
        world->updateSingleAabb(a->body.get());
        a->SyncTriggers();
    }
}

void NxSceneImpl::LimitAngularVelocities() {
    const float fallback = g_SDK ? g_SDK->getParameter(NX_MAX_ANGULAR_VELOCITY) : 7.0f;
    for (auto& a : actors) {
        if (!a->dynamic || a->Kinematic() || !a->inWorld) continue;
        const float limit = a->maxAngularVelocity >= 0 ? a->maxAngularVelocity : fallback;
        if (!(limit >= 0)) continue;
        const btVector3 w = a->body->getAngularVelocity();
        const float speed = w.length();
        if (speed > limit) a->body->setAngularVelocity(speed > 0 ? w * (limit / speed) : btVector3(0, 0, 0));
    }
}

void NxScene::simulate(float elapsedTime) {
    Trace("scene.simulate %.9g", elapsedTime);
    impl->Step(elapsedTime);
}

void NxSceneImpl::Step(float dt) {
    for (auto& a : actors)
        if (a->dynamic && !a->Kinematic()) a->SyncTriggers();
    ApplyKinematicTargets(dt);
    for (auto& a : actors) {
        a->startLinearVelocity = a->body->getLinearVelocity();
        a->startAngularVelocity = a->body->getAngularVelocity();
    }
    NxKitJointsBeforeStep(pub, dt);
    NxKitClothsBeforeStep(pub, dt);
    if (dt > 0) NxKitStepWheels(pub, dt);
    if (dt > 0) {
        // Contacts approaching slower than the bounce threshold do not bounce.
        const float bounce = g_SDK ? -g_SDK->getParameter(NX_BOUNCE_THRESHOLD) : 2.0f;
        world->getSolverInfo().m_restitutionVelocityThreshold = std::max(0.0f, bounce);
        LimitAngularVelocities();
        // Kinematic bodies keep the pose set above: the world's own kinematic
        // pass would read back the same transform and give the same velocity.
        world->stepSimulation(dt, 1, dt);
        LimitAngularVelocities();
        for (auto& a : actors)
            if (a->Kinematic()) {
                a->body->setLinearVelocity(btVector3(0, 0, 0));
                a->body->setAngularVelocity(btVector3(0, 0, 0));
            }
        NxKitJointsAfterStep(pub, dt);
    } else {
        world->performDiscreteCollisionDetection();
    }
    NxKitClothsAfterStep(pub, dt);
    lastStep = dt;
    pendingStep = dt;
}

bool NxScene::fetchResults(int status, bool block, uint32_t* errorState) {
    (void)status, (void)block;
    if (errorState) *errorState = 0;
    if (impl->pendingStep < 0) return false;
    impl->pendingStep = -1;
    impl->Report();
    NxKitJointsReport(*this);
    return true;
}

namespace {

bool ShapeOrder(const NxShapeImpl* a, const NxShapeImpl* b) {
    return a->key != b->key ? a->key < b->key : a->serial < b->serial;
}
bool ActorFirst(const NxActorImpl* a, const NxActorImpl* b) {
    if (a->dynamic != b->dynamic) return a->dynamic;
    return a->key != b->key ? a->key < b->key : a->serial < b->serial;
}

struct ContactGather {
    NxShapeImpl* shapes[2];
    std::vector<std::pair<NxVec3, NxVec3>> points;  // point, normal (from the second shape to the first)
    btVector3 normalImpulse{0, 0, 0}, frictionImpulse{0, 0, 0};
};

}  // namespace

void NxSceneImpl::Report() {
    std::set<PairKey> triggersNow;
    std::map<PairKey, ContactGather> contactsNow;
    constexpr float kTouch = 0.01f;
    btDispatcher* d = world->getDispatcher();
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        NxShapeImpl* t0 = TriggerOf(o0);
        NxShapeImpl* t1 = TriggerOf(o1);
        NxActorImpl* a0 = ActorOf(o0);
        NxActorImpl* a1 = ActorOf(o1);
        if (!a0 || !a1) continue;  // cloths report nothing
        // Pairs nobody listens to are not gathered (triggers always are).
        if (!t0 && !t1 && PairFlags(a0->group, a1->group) == 0) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > (t0 || t1 ? 0.0f : kTouch)) continue;
            NxShapeImpl* s0 = t0 ? t0 : a0->ChildShape(pt.m_index0);
            NxShapeImpl* s1 = t1 ? t1 : a1->ChildShape(pt.m_index1);
            if (!s0 || !s1 || !GroupsCollide(s0->group, s1->group)) continue;
            if (t0 || t1) {
                triggersNow.insert(t0 ? PairKey{s0, s1} : PairKey{s1, s0});
                continue;
            }
            btVector3 normal = pt.m_normalWorldOnB;  // points from shape 1 to shape 0
            btVector3 point = pt.m_positionWorldOnB;
            if (ActorFirst(a1, a0)) std::swap(s0, s1), normal = -normal;
            ContactGather& g = contactsNow[PairKey{s0, s1}];
            g.shapes[0] = s0, g.shapes[1] = s1;
            g.points.push_back({Nx(point), Nx(normal)});
            g.normalImpulse += normal * pt.m_appliedImpulse;
            g.frictionImpulse += pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                                 pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
        }
    }
    // Resting pairs are not tested again: they stay as they were.
    for (const PairKey& k : triggerPairs)
        if (!k.a->actor->Awake() && !k.b->actor->Awake()) triggersNow.insert(k);
    for (const PairKey& k : contactShapePairs)
        if (!k.a->actor->Awake() && !k.b->actor->Awake() && !contactsNow.count(k)) {
            ContactGather& g = contactsNow[k];
            g.shapes[0] = k.a, g.shapes[1] = k.b;
        }

    // Triggers.
    struct TriggerEvent {
        NxShapeImpl* trigger;
        NxShapeImpl* other;
        int status;
    };
    std::vector<TriggerEvent> triggerEvents;
    for (const PairKey& k : triggersNow) {
        const bool was = triggerPairs.count(k) != 0;
        if (!was && (k.a->flags & NX_TRIGGER_ON_ENTER)) triggerEvents.push_back({k.a, k.b, NX_TRIGGER_STATUS_ENTER});
        if (was && (k.a->flags & NX_TRIGGER_ON_STAY)) triggerEvents.push_back({k.a, k.b, NX_TRIGGER_STATUS_STAY});
    }
    for (const PairKey& k : triggerPairs)
        if (!triggersNow.count(k) && (k.a->flags & NX_TRIGGER_ON_LEAVE))
            triggerEvents.push_back({k.a, k.b, NX_TRIGGER_STATUS_LEAVE});
    std::stable_sort(triggerEvents.begin(), triggerEvents.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
        if (x.trigger != y.trigger) return ShapeOrder(x.trigger, y.trigger);
        if (x.other != y.other) return ShapeOrder(x.other, y.other);
        return x.status < y.status;
    });
    triggerPairs = std::move(triggersNow);

    // Contacts, by actor pair.
    struct ActorPairEvent {
        NxActorImpl* actors[2];
        uint32_t events = 0;
        std::vector<const ContactGather*> gathers;
    };
    std::map<std::pair<NxActorImpl*, NxActorImpl*>, ActorPairEvent> actorPairs;
    std::set<std::pair<NxActorImpl*, NxActorImpl*>> touchingNow, touchingBefore;
    for (auto& [k, g] : contactsNow) touchingNow.insert({k.a->actor, k.b->actor});
    for (const PairKey& k : contactShapePairs) touchingBefore.insert({k.a->actor, k.b->actor});
    for (auto& [k, g] : contactsNow) {
        ActorPairEvent& e = actorPairs[{k.a->actor, k.b->actor}];
        e.actors[0] = k.a->actor, e.actors[1] = k.b->actor;
        e.gathers.push_back(&g);
    }
    for (auto& [key, e] : actorPairs) {
        const uint32_t flags = PairFlags(key.first->group, key.second->group);
        if (!touchingBefore.count(key)) e.events |= flags & NX_NOTIFY_ON_START_TOUCH;
        e.events |= flags & NX_NOTIFY_ON_TOUCH;
    }
    for (const auto& key : touchingBefore)
        if (!touchingNow.count(key)) {
            const uint32_t flags = PairFlags(key.first->group, key.second->group);
            if (flags & NX_NOTIFY_ON_END_TOUCH) {
                ActorPairEvent& e = actorPairs[key];
                e.actors[0] = key.first, e.actors[1] = key.second;
                e.events |= NX_NOTIFY_ON_END_TOUCH;
            }
        }
    std::vector<ActorPairEvent*> ordered;
    for (auto& [key, e] : actorPairs)
        if (e.events) ordered.push_back(&e);
    std::stable_sort(ordered.begin(), ordered.end(), [](const ActorPairEvent* x, const ActorPairEvent* y) {
        if (x->actors[0] != y->actors[0]) return ActorFirst(x->actors[0], y->actors[0]);
        return ActorFirst(x->actors[1], y->actors[1]);
    });
    std::vector<NxContactPair> pairs(ordered.size());
    for (size_t i = 0; i < ordered.size(); ++i) {
        ActorPairEvent& e = *ordered[i];
        NxContactPair& pair = pairs[i];
        pair.actors[0] = &e.actors[0]->pub, pair.actors[1] = &e.actors[1]->pub;
        btVector3 normalImpulse(0, 0, 0), frictionImpulse(0, 0, 0);
        std::vector<const ContactGather*> gathers = e.gathers;
        std::sort(gathers.begin(), gathers.end(), [](const ContactGather* x, const ContactGather* y) {
            if (x->shapes[0] != y->shapes[0]) return ShapeOrder(x->shapes[0], y->shapes[0]);
            return ShapeOrder(x->shapes[1], y->shapes[1]);
        });
        for (const ContactGather* g : gathers) {
            if (g->points.empty()) continue;
            NxContactShapePair sp;
            sp.shapes[0] = &g->shapes[0]->pub, sp.shapes[1] = &g->shapes[1]->pub;
            for (auto& [point, normal] : g->points) {
                if (sp.patches.empty()) sp.patches.push_back({normal, {}});
                sp.patches.back().points.push_back(point);
            }
            pair.stream.push_back(std::move(sp));
            normalImpulse += g->normalImpulse;
            frictionImpulse += g->frictionImpulse;
        }
        if (lastStep > 0) {
            pair.sumNormalForce = Nx(normalImpulse / lastStep);
            pair.sumFrictionForce = Nx(frictionImpulse / lastStep);
        }
    }
    contactShapePairs.clear();
    for (auto& [k, g] : contactsNow) contactShapePairs.insert(k);

    if (triggerReport)
        for (const TriggerEvent& e : triggerEvents) triggerReport->onTrigger(e.trigger->pub, e.other->pub, e.status);
    if (contactReport)
        for (size_t i = 0; i < pairs.size(); ++i) contactReport->onContactNotify(pairs[i], ordered[i]->events);
}

// ---------------------------------------------------------------- ray casts

namespace {

struct RayCollector : btCollisionWorld::RayResultCallback {
    NxSceneImpl* scene;
    int shapesType;
    uint32_t groups;
    float length;
    NxRay ray;
    std::vector<NxRaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const NxActorImpl* a = ActorOf(o);
        if (!a) return false;  // rays pass through cloth
        return (a->dynamic ? (shapesType & NX_DYNAMIC_SHAPES) : (shapesType & NX_STATIC_SHAPES)) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        NxShapeImpl* s = TriggerOf(o);
        // A triangle of a mesh or height field names its face, not the compound's child.
        const bool face = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0;
        if (!s && face) s = ActorOf(o)->MeshChildShape();
        if (!s) s = ActorOf(o)->ChildShape(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
        if (!s || !((groups >> s->group) & 1u) || (s->flags & NX_SF_DISABLE_RAYCASTING)) return m_closestHitFraction;
        NxRaycastHit hit;
        if (face) hit.faceID = hit.internalFaceID = uint32_t(r.m_localShapeInfo->m_triangleIndex);
        hit.shape = &s->pub;
        hit.distance = r.m_hitFraction * length;
        hit.worldImpact = NxVec3{ray.orig.x + ray.dir.x * hit.distance, ray.orig.y + ray.dir.y * hit.distance,
                                 ray.orig.z + ray.dir.z * hit.distance};
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.worldNormal = Nx(n.normalized());
        hit.materialIndex = s->material;
        if (face && s->type == NX_SHAPE_MESH)
            NxKitMeshHitUV(s->mesh, hit.faceID, s->pub.getGlobalPose(), hit.worldImpact, hit.u, hit.v);
        hits.push_back(hit);
        return m_closestHitFraction;
    }
};

bool CheckDistance(const char* call, float maxDist) {
    if (maxDist > 0) return true;
    char message[160];
    snprintf(message, sizeof message, "Scene::%s: The maximum distance must be greater than zero!", call);
    ReportError(1, message);
    return false;
}

void Cast(NxSceneImpl* scene, const NxRay& ray, int shapesType, uint32_t groups, float maxDist, RayCollector& c) {
    // Bullet casts segments: a very long ray is cut where floats stay exact enough.
    const float length = std::min(maxDist, 1e9f);
    c.scene = scene, c.shapesType = shapesType, c.groups = groups, c.length = length, c.ray = ray;
    const btVector3 from = Bt(ray.orig);
    const btVector3 to = from + Bt(ray.dir) * length;
    scene->world->rayTest(from, to, c);
    std::stable_sort(c.hits.begin(), c.hits.end(),
                     [](const NxRaycastHit& a, const NxRaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

NxShape* NxScene::raycastClosestShape(const NxRay& ray, int shapesType, NxRaycastHit& hit, uint32_t groups,
                                      float maxDist, uint32_t hintFlags, const void*, NxShape**) {
    Trace("scene.raycastClosestShape %.9g,%.9g,%.9g %.9g,%.9g,%.9g type=%d groups=0x%x dist=%.9g hints=0x%x", ray.orig.x,
          ray.orig.y, ray.orig.z, ray.dir.x, ray.dir.y, ray.dir.z, shapesType, groups, maxDist, hintFlags);
    if (!CheckDistance("raycastClosestShape", maxDist)) return nullptr;
    RayCollector c;
    Cast(impl, ray, shapesType, groups, maxDist, c);
    if (c.hits.empty()) return nullptr;
    hit = c.hits.front();
    return hit.shape;
}

bool NxScene::raycastAnyShape(const NxRay& ray, int shapesType, uint32_t groups, float maxDist, const void*, NxShape**) {
    Trace("scene.raycastAnyShape type=%d groups=0x%x dist=%.9g", shapesType, groups, maxDist);
    if (!CheckDistance("raycastAnyShape", maxDist)) return false;
    RayCollector c;
    Cast(impl, ray, shapesType, groups, maxDist, c);
    return !c.hits.empty();
}

uint32_t NxScene::raycastAllShapes(const NxRay& ray, NxUserRaycastReport& report, int shapesType, uint32_t groups,
                                   float maxDist, uint32_t hintFlags, const void*) {
    Trace("scene.raycastAllShapes type=%d groups=0x%x dist=%.9g hints=0x%x", shapesType, groups, maxDist, hintFlags);
    if (!CheckDistance("raycastAllShapes", maxDist)) return 0;
    RayCollector c;
    Cast(impl, ray, shapesType, groups, maxDist, c);
    uint32_t count = 0;
    for (const NxRaycastHit& hit : c.hits) {
        ++count;
        if (!report.onHit(hit)) break;
    }
    return count;
}

uint32_t NxScene::overlapAABBShapes(const NxBounds3& box, int shapesType, uint32_t maxShapes, NxShape** shapes,
                                    uint32_t groups) {
    uint32_t count = 0;
    for (auto& a : impl->actors) {
        if (!(a->dynamic ? (shapesType & NX_DYNAMIC_SHAPES) : (shapesType & NX_STATIC_SHAPES))) continue;
        for (auto& s : a->shapes) {
            if (count >= maxShapes) return count;
            if (!((groups >> s->group) & 1u)) continue;
            NxBounds3 b;
            s->pub.getWorldBounds(b);
            if (b.max.x < box.min.x || b.min.x > box.max.x || b.max.y < box.min.y || b.min.y > box.max.y ||
                b.max.z < box.min.z || b.min.z > box.max.z)
                continue;
            shapes[count++] = &s->pub;
        }
    }
    return count;
}

// ---------------------------------------------------------------- the SDK

bool NxPhysicsSDK::setParameter(int parameter, float value) {
    Trace("sdk.setParameter %d %.9g", parameter, value);
    if (parameter <= 0 || parameter >= NX_PARAMS_NUM_VALUES) return false;
    m_Parameters[parameter] = value;
    return true;
}

float NxPhysicsSDK::getParameter(int parameter) const {
    if (parameter <= 0 || parameter >= NX_PARAMS_NUM_VALUES) return 0;
    return m_Parameters[parameter];
}

NxScene* NxPhysicsSDK::createScene(const NxSceneDesc& desc) {
    Trace("sdk.createScene maxTimestep=%.9g maxIter=%u method=%d flags=0x%x subdivision=%u static=%d dynamic=%d "
          "rebuild=%u batch=%u floats=%.9g,%.9g,%.9g",
          desc.maxTimestep, desc.maxIter, desc.timeStepMethod, desc.flags, desc.subdivisionLevel, desc.staticStructure,
          desc.dynamicStructure, desc.dynamicTreeRebuildRateHint, desc.solverBatchSize, desc.extraFloats[0],
          desc.extraFloats[1], desc.extraFloats[2]);
    auto* s = new NxSceneImpl;
    s->pub.impl = s;
    s->desc = desc;
    // The pools of contact manifolds and collision algorithms are set up
    // element by element when the scene is made; a scene that needs more
    // takes the rest from the heap. Bullet's default of 4,096 each wrote
    // megabytes of fresh memory per scene before the first level loaded.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kScenePoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kScenePoolSize;
    s->configuration = std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>(pools);
    s->dispatcher = std::make_unique<btCollisionDispatcher>(s->configuration.get());
    s->broadphase = std::make_unique<btDbvtBroadphase>();
    s->solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    s->world = std::make_unique<btSoftRigidDynamicsWorld>(s->dispatcher.get(), s->broadphase.get(), s->solver.get(),
                                                          s->configuration.get());
    s->world->getWorldInfo().m_broadphase = s->broadphase.get();
    s->world->getWorldInfo().m_dispatcher = s->dispatcher.get();
    s->world->getWorldInfo().m_gravity = Bt(desc.gravity);
    s->filter.scene = s;
    s->world->getPairCache()->setOverlapFilterCallback(&s->filter);
    s->world->setGravity(Bt(desc.gravity));
    for (uint32_t& word : s->groupCollision) word = 0xFFFFFFFFu;
    s->materials.emplace_back(std::make_unique<NxMaterial>());  // index 0, the default
    s->materials[0]->m_Desc.dynamicFriction = 0.5f;
    s->materials[0]->m_Desc.staticFriction = 0.5f;
    return &s->pub;
}

void NxPhysicsSDK::releaseScene(NxScene& scene) {
    Trace("sdk.releaseScene");
    NxSceneImpl* s = scene.impl;
    NxKitJointsSceneReleased(scene);
    NxKitClothsSceneReleased(scene);
    while (!s->actors.empty()) scene.releaseActor(s->actors.back()->pub);
    s->world.reset();
    delete s;
}

NxCCDSkeleton* NxPhysicsSDK::createCCDSkeleton(const NxSimpleTriangleMesh& mesh) {
    if (!mesh.points || mesh.numVertices == 0) return nullptr;
    float nearest = -1;
    for (uint32_t i = 0; i < mesh.numVertices; ++i) {
        const float* p = reinterpret_cast<const float*>(reinterpret_cast<const char*>(mesh.points) + i * mesh.pointStrideBytes);
        const float d = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (nearest < 0 || d < nearest) nearest = d;
    }
    Trace("sdk.createCCDSkeleton vertices=%u triangles=%u radius=%.9g", mesh.numVertices, mesh.numTriangles, nearest);
    auto* skeleton = new NxCCDSkeleton;
    skeleton->radius = nearest;
    return skeleton;
}

void NxPhysicsSDK::releaseCCDSkeleton(NxCCDSkeleton& skeleton) { delete &skeleton; }

void NxPhysicsSDK::release() {
    Trace("sdk.release");
    if (g_SDK == this) g_SDK = nullptr;
    delete this;
}

NxPhysicsSDK* NxCreatePhysicsSDK(uint32_t sdkVersion, NxUserAllocator* allocator, NxUserOutputStream* outputStream,
                                 const NxPhysicsSDKDesc& desc, int* errorCode) {
    Trace("createSDK version=0x%08X desc=%u,%u,%u,%u,0x%08X,%u,0x%08X", sdkVersion, desc.hwPageSize, desc.hwPageMax,
          desc.hwConvexMax, desc.cookerThreadMask, desc.flags, desc.gpuHeapSize, desc.meshCacheSize);
    if (errorCode) *errorCode = 0;
    if (g_Refuse || sdkVersion != NX_PHYSICS_SDK_VERSION || g_SDK) {
        if (errorCode) *errorCode = 1;
        return nullptr;
    }
    auto* sdk = new NxPhysicsSDK;
    sdk->allocator = allocator;
    sdk->outputStream = outputStream;
    sdk->m_Parameters[NX_SKIN_WIDTH] = 0.025f;
    sdk->m_Parameters[NX_DEFAULT_SLEEP_LIN_VEL_SQUARED] = 0.15f * 0.15f;
    sdk->m_Parameters[NX_DEFAULT_SLEEP_ANG_VEL_SQUARED] = 0.14f * 0.14f;
    sdk->m_Parameters[NX_BOUNCE_THRESHOLD] = -2.0f;
    sdk->m_Parameters[NX_MAX_ANGULAR_VELOCITY] = 7.0f;
    g_SDK = sdk;
    // A body below its sleep velocities falls asleep after this long (seconds).
    gDeactivationTime = 0.4f;
    gCompoundChildShapePairCallback = &ChildPairCallback;
    gContactAddedCallback = &MaterialCallback;
    return sdk;
}

bool NxInitCooking(NxUserAllocator*, NxUserOutputStream*) {
    Trace("initCooking");
    return g_SDK != nullptr;
}

void NxKitSetRefuseSDK(bool refuse) { g_Refuse = refuse; }
void NxKitSetTrace(bool enabled) { g_TraceOn = enabled; }
const std::vector<std::string>& NxKitTrace() { return g_Trace; }
void NxKitClearTrace() { g_Trace.clear(); }
