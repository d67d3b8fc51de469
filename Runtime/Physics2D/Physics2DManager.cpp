#include "Runtime/Physics2D/Physics2DManager.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/TimeManager.h"

namespace {

Quaternionf AboutZ(float radians) { return Quaternionf(0, 0, std::sin(radians / 2), std::cos(radians / 2)); }

bool Finite(const b2Body& body) {
    const b2Vec2 p = body.GetPosition();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(body.GetAngle());
}

// Whether the world's one body is the ground body, with no fixture and no
// joint on it.
bool HoldsOnlyBareGround(const b2World& world) {
    const b2Body* ground = GetGroundBody();
    return world.GetBodyCount() == 1 && world.GetJointCount() == 0 && ground && world.GetBodyList() == ground &&
           !ground->GetFixtureList() && !ground->GetJointList();
}

void Unlink(std::vector<Rigidbody2D*>& list, Rigidbody2D* rigidbody) {
    const auto it = std::find(list.begin(), list.end(), rigidbody);
    if (it != list.end()) list.erase(it);
}

}  // namespace

Physics2DManager::Physics2DManager() {
    Object::FindAllDerivedClasses(kClassCollider2D, m_ColliderClassIDs, true);
}

Physics2DManager::~Physics2DManager() {
    for (auto& list : m_DepthLists)
        for (Rigidbody2D* r : list) r->depthList = -1;
    for (Rigidbody2D* r : m_InterpolationList) r->inInterpolationList = false;
}

void Physics2DManager::AddRigidbody(Rigidbody2D& rigidbody) {
    if (rigidbody.depthList >= 0) Unlink(m_DepthLists[rigidbody.depthList], &rigidbody);
    int depth = 0;
    if (Orvan::GameObject* gameObject = rigidbody.GetGameObjectPtr())
        if (Transform* t = gameObject->QueryTransform()) depth = t->GetAncestorCount();
    depth = std::min(depth, kDepthLists - 1);
    m_DepthLists[depth].push_back(&rigidbody);
    rigidbody.depthList = depth;
    m_ListsDirty = true;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& rigidbody) {
    if (rigidbody.depthList >= 0) Unlink(m_DepthLists[rigidbody.depthList], &rigidbody);
    rigidbody.depthList = -1;
    if (rigidbody.inInterpolationList) Unlink(m_InterpolationList, &rigidbody);
    rigidbody.inInterpolationList = false;
    m_ListsDirty = true;
}

void Physics2DManager::FixedUpdate() {
    b2World* world = GetPhysics2DWorld();
    if (!world) return;
    for (Rigidbody2D* r : m_InterpolationList) {
        if (!r->HasActiveBody()) continue;
        if (r->m_Interpolate != Rigidbody2D::kNone) r->SavePreviousPose();
        else r->poseValid = false;
    }

    // A world of nothing but the bare ground body (a game with no 2D
    // physics in play) has nothing to step: the step would move no body and
    // touch no contact or joint. What it leaves behind besides, the last
    // step's inverse time the next step scales warm-start impulses by and
    // the library's own timings, reaches only contacts and joints made
    // later, and those start with no impulse to scale.
    if (!HoldsOnlyBareGround(*world)) {
        const TimeManager* time = GetTimeManager();
        const float dt = time ? time->GetFixedDeltaTime() : 0.02f;
        const Physics2DSettings* settings = GetPhysics2DSettings();
        LimitStepVelocities(*world, dt);
        world->Step(dt, settings ? settings->m_VelocityIterations : 8, settings ? settings->m_PositionIterations : 3);
        LimitStepVelocities(*world, dt);
        SleepRestingIslands(*world, dt);
    }
    GetNonDynamicOverlaps().Update(*world);

    SetTransformMessageEnabled(false);
    if (m_ListsDirty) {
        for (Rigidbody2D* r : m_InterpolationList) r->inInterpolationList = false;
        m_InterpolationList.clear();
    }
    for (auto& list : m_DepthLists) {
        for (size_t i = 0; i < list.size(); ++i) {
            Rigidbody2D* r = list[i];
            if (!r->HasActiveBody()) continue;
            r->EndRotationMove();
            if (m_ListsDirty && r->m_Interpolate != Rigidbody2D::kNone && !r->inInterpolationList) {
                m_InterpolationList.push_back(r);
                r->inInterpolationList = true;
            }
            b2Body* body = r->GetBody();
            if (!body->IsAwake()) continue;
            if (!Finite(*body)) r->ResetNonFinitePose();
            const b2Vec2 p = body->GetPosition();
            const float a = body->GetAngle();
            Transform& transform = r->GetGameObject().GetTransform();
            Vector3f position;
            Quaternionf q;
            transform.GetPositionAndRotation(position, q);
            const float t = std::atan2(q.z, q.w);
            const Pose2D pose{Vector3f(p.x, p.y, position.z), AboutZ(a - 2 * t) * q};
            r->writingPose = true;
            transform.SetPositionAndRotation(pose.position, pose.rotation);
            r->currentPose = r->lastWrittenPose = pose;
            r->writingPose = false;
        }
    }
    m_ListsDirty = false;
    SetTransformMessageEnabled(true);

    const bool disallowed = IsImmediateDestroyDisallowed();
    SetDisallowImmediateDestroy(true);
    GetCollisionListener2D()->Dispatch();
    SetDisallowImmediateDestroy(disallowed);
}

void Physics2DManager::DynamicUpdate() {
    if (m_InterpolationList.empty()) return;
    const TimeManager* time = GetTimeManager();
    const float delta = time ? float(time->GetCurTime()) - float(time->GetFixedClock().currentTime) : 0.0f;
    Interpolate(delta, time ? time->GetFixedDeltaTime() : 0.02f);
}

void Physics2DManager::Interpolate(float delta, float fixed) {
    if (m_InterpolationList.empty()) return;
    SetTransformMessageEnabled(false);
    m_RigidbodyMessagesEnabled = false;
    const float t = fixed > 0 ? delta / fixed : 1.0f;
    for (Rigidbody2D* r : m_InterpolationList) {
        if (!r->HasActiveBody() || r->m_Interpolate == Rigidbody2D::kNone || !r->poseValid || r->IsSleeping()) continue;
        Pose2D pose;
        if (r->m_Interpolate == Rigidbody2D::kInterpolate) {
            const float u = std::clamp(t, 0.0f, 1.0f);
            pose.position = r->currentPose.position * u + r->previousPose.position * (1 - u);
            pose.rotation = QuaternionSlerp(r->previousPose.rotation, r->currentPose.rotation, u);
        } else {
            const Vector2f v = r->GetVelocity();
            pose.position = r->currentPose.position + Vector3f(v.x, v.y, 0) * delta;
            // Turned on from the last fixed step by the angular velocity about z.
            pose.rotation = AboutZ(r->GetAngularVelocity() * kDegreesToRadians * delta) * r->currentPose.rotation;
        }
        r->writingPose = true;
        r->GetGameObject().GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
        r->lastWrittenPose = pose;
        r->writingPose = false;
    }
    m_RigidbodyMessagesEnabled = true;
    SetTransformMessageEnabled(true);
}

namespace {
Collision2DToScriptFunction s_Collision2DToScript = nullptr;
}  // namespace

void SetCollision2DToScript(Collision2DToScriptFunction convert) { s_Collision2DToScript = convert; }

System::Object* Physics2DManager::ConvertCollision2DToScript(ContactRecord2D& record) {
    return s_Collision2DToScript ? s_Collision2DToScript(record) : nullptr;
}
