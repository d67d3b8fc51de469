// The kit's joints over Bullet constraints. What differs from the kit's
// description, and why:
// - Frames: a joint frame has its x axis on the local axis and its y axis
//   on the local normal (a revolute joint turns its frame so that Bullet's
//   hinge axis, z, is the local axis). Frames are kept in actor frames and
//   re-placed on the bodies' centres of mass before every step, so a mass
//   change moves nothing.
// - D6 joints are btGeneric6DofSpring2Constraint: each motion a range (equal
//   ends locked, a range limited, reversed ends free); a linear limit bounds
//   each limited axis on its own; limit restitution is the axis bounce, limit
//   springs are not modelled; position drives are axis springs towards the
//   drive position and orientation, velocity drives axis motors. The slerp
//   drive drives the three angular axes alike. Projection is stored only.
// - Revolute joints are btHingeConstraint; the spring is a torque applied
//   before every step; the hinge limit has one bounce, that of the limit the
//   joint is nearer before each step, and no hardness.
// - Distance joints are our own one-row constraint along the anchor line;
//   with the spring on, the distance range is kept by a spring force instead.
// - Breaks: every step the solver's feedback gives the force on the joint
//   and the torque about its anchor; a joint over either limit leaves the
//   world at once, is reported inside fetchResults (impulse = force × step)
//   and is freed when the notify object agrees.
#include "Platform/Physics/PhysicsKitJoints.h"

#include "Platform/Physics/PhysicsKitInternal.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

btVector3 Bt(const NxVec3& v) { return btVector3(v.x, v.y, v.z); }

bool Dynamic(const NxActor* a) { return a && a->isDynamic(); }

// One constraint row along the anchor line, one-sided at the ends of the range.
class DistanceConstraint final : public btTypedConstraint {
public:
    DistanceConstraint(btRigidBody& a, btRigidBody& b) : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b) {}
    btVector3 pivot[2];
    float minDistance = 0, maxDistance = 0;
    bool useMin = false, useMax = false;

    void Points(btVector3& pa, btVector3& pb) const {
        pa = m_rbA.getCenterOfMassTransform() * pivot[0];
        pb = m_rbB.getCenterOfMassTransform() * pivot[1];
    }
    void getInfo1(btConstraintInfo1* info) override {
        btVector3 pa, pb;
        Points(pa, pb);
        const float d = (pb - pa).length();
        // Coincident anchors give no direction to push along.
        info->m_numConstraintRows = d > 1e-6f && ((useMax && d > maxDistance) || (useMin && d < minDistance)) ? 1 : 0;
        info->nub = info->m_numConstraintRows ? 0 : 6;
    }
    void getInfo2(btConstraintInfo2* info) override {
        btVector3 pa, pb;
        Points(pa, pb);
        btVector3 n = pb - pa;
        const float d = n.length();
        if (d < 1e-6f) return;
        n /= d;
        const btVector3 ra = pa - m_rbA.getCenterOfMassPosition();
        const btVector3 rb = pb - m_rbB.getCenterOfMassPosition();
        const btVector3 ja = -ra.cross(n), jb = rb.cross(n);
        for (int i = 0; i < 3; ++i) {
            info->m_J1linearAxis[i] = -n[i];
            info->m_J1angularAxis[i] = ja[i];
            info->m_J2linearAxis[i] = n[i];
            info->m_J2angularAxis[i] = jb[i];
        }
        const float k = info->fps * info->erp;
        if (useMax && d > maxDistance) {
            info->m_constraintError[0] = -k * (d - maxDistance);
            info->m_lowerLimit[0] = -SIMD_INFINITY;
            info->m_upperLimit[0] = 0;
        } else {
            info->m_constraintError[0] = -k * (d - minDistance);
            info->m_lowerLimit[0] = 0;
            info->m_upperLimit[0] = SIMD_INFINITY;
        }
    }
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }
};

std::unique_ptr<NxJointDesc> Clone(const NxJointDesc& d) {
    switch (d.type) {
        case NX_JOINT_D6: return std::make_unique<NxD6JointDesc>(static_cast<const NxD6JointDesc&>(d));
        case NX_JOINT_REVOLUTE: return std::make_unique<NxRevoluteJointDesc>(static_cast<const NxRevoluteJointDesc&>(d));
        case NX_JOINT_DISTANCE: return std::make_unique<NxDistanceJointDesc>(static_cast<const NxDistanceJointDesc&>(d));
    }
    return nullptr;
}

void Assign(NxJointDesc& to, const NxJointDesc& from) {
    switch (from.type) {
        case NX_JOINT_D6: static_cast<NxD6JointDesc&>(to) = static_cast<const NxD6JointDesc&>(from); break;
        case NX_JOINT_REVOLUTE: static_cast<NxRevoluteJointDesc&>(to) = static_cast<const NxRevoluteJointDesc&>(from); break;
        case NX_JOINT_DISTANCE: static_cast<NxDistanceJointDesc&>(to) = static_cast<const NxDistanceJointDesc&>(from); break;
    }
}

float Length(const NxVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
bool Finite(const NxVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rotation angles in the x, y, z order of the D6 constraint.
btVector3 EulerXYZ(const btQuaternion& q) {
    const btMatrix3x3 m(q);
    const float s = std::clamp(float(m[0][2]), -1.0f, 1.0f);
    return btVector3(std::atan2(-m[1][2], m[2][2]), std::asin(s), std::atan2(-m[0][1], m[0][0]));
}

}  // namespace

bool NxJointDesc::isValid() const {
    if (!actor[0] && !actor[1]) return false;
    if (actor[0] == actor[1]) return false;
    if (!Dynamic(actor[0]) && !Dynamic(actor[1])) return false;
    if (!(maxForce >= 0) || !(maxTorque >= 0)) return false;
    for (int i = 0; i < 2; ++i) {
        if (!Finite(localAnchor[i]) || !Finite(localAxis[i]) || !Finite(localNormal[i])) return false;
        if (Length(localAxis[i]) < 1e-6f) return false;
    }
    switch (type) {
        case NX_JOINT_D6: {
            const auto& d = static_cast<const NxD6JointDesc&>(*this);
            for (int m : {d.xMotion, d.yMotion, d.zMotion, d.swing1Motion, d.swing2Motion, d.twistMotion})
                if (m < 0 || m > 2) return false;
            return d.linearLimit.value >= 0 && d.twistLimit.low.value <= d.twistLimit.high.value;
        }
        case NX_JOINT_REVOLUTE: {
            const auto& r = static_cast<const NxRevoluteJointDesc&>(*this);
            return !(r.flags & NX_RJF_LIMIT_ENABLED) || r.limit.low.value <= r.limit.high.value;
        }
        case NX_JOINT_DISTANCE: {
            const auto& s = static_cast<const NxDistanceJointDesc&>(*this);
            if (s.minDistance < 0 || s.maxDistance < 0) return false;
            const uint32_t both = NX_DJF_MAX_DISTANCE_ENABLED | NX_DJF_MIN_DISTANCE_ENABLED;
            return (s.flags & both) != both || s.minDistance <= s.maxDistance;
        }
    }
    return false;
}

struct NxJointImpl {
    NxJoint pub;
    NxScene* scene = nullptr;
    std::unique_ptr<NxJointDesc> desc;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    NxJointState state = NX_JS_SIMULATING;
    float pendingBreak = -1;  // impulse of a break not reported yet
    float springForce = 0;    // distance spring force of the last step

    btRigidBody& Body(int slot) const {
        return desc->actor[slot] ? *NxKitBody(*desc->actor[slot]) : btTypedConstraint::getFixedBody();
    }
    // The joint frame of a slot on its body (centre-of-mass frame), or in the world.
    btTransform Frame(int slot) const {
        btVector3 axis = Bt(desc->localAxis[slot]).normalized();
        btVector3 normal = Bt(desc->localNormal[slot]);
        normal -= axis * axis.dot(normal);
        if (normal.length2() < 1e-10f) normal = btPlaneSpace1Axis(axis);
        normal.normalize();
        const btVector3 third = axis.cross(normal);
        btMatrix3x3 basis;
        if (desc->type == NX_JOINT_REVOLUTE)
            basis.setValue(normal.x(), third.x(), axis.x(), normal.y(), third.y(), axis.y(), normal.z(), third.z(), axis.z());
        else
            basis.setValue(axis.x(), normal.x(), third.x(), axis.y(), normal.y(), third.y(), axis.z(), normal.z(), third.z());
        btVector3 origin = Bt(desc->localAnchor[slot]);
        if (desc->actor[slot]) origin -= NxKitCentreOfMass(*desc->actor[slot]);
        return btTransform(basis, origin);
    }
    static btVector3 btPlaneSpace1Axis(const btVector3& a) {
        btVector3 p, q;
        btPlaneSpace1(a, p, q);
        return p;
    }

    void Build();
    void Remove();
    void PlaceFrames();
    void BeforeStep(float dt);
    void AfterStep(float dt);
};

namespace {

std::map<NxScene*, std::vector<std::unique_ptr<NxJointImpl>>> g_Joints;

void SetupD6(btGeneric6DofSpring2Constraint& c, const NxD6JointDesc& d) {
    const int linear[3] = {d.xMotion, d.yMotion, d.zMotion};
    for (int i = 0; i < 3; ++i) {
        const float limit = d.linearLimit.value;
        if (linear[i] == NX_D6JOINT_MOTION_LOCKED) c.setLimit(i, 0, 0);
        else if (linear[i] == NX_D6JOINT_MOTION_LIMITED) c.setLimit(i, -limit, limit);
        else c.setLimit(i, 1, -1);
        if (linear[i] == NX_D6JOINT_MOTION_LIMITED) c.setBounce(i, d.linearLimit.restitution);
    }
    struct Angular {
        int motion;
        float low, high, bounce;
    };
    const Angular angular[3] = {
        {d.twistMotion, d.twistLimit.low.value, d.twistLimit.high.value,
         std::max(d.twistLimit.low.restitution, d.twistLimit.high.restitution)},
        {d.swing1Motion, -d.swing1Limit.value, d.swing1Limit.value, d.swing1Limit.restitution},
        {d.swing2Motion, -d.swing2Limit.value, d.swing2Limit.value, d.swing2Limit.restitution},
    };
    for (int i = 0; i < 3; ++i) {
        const Angular& a = angular[i];
        if (a.motion == NX_D6JOINT_MOTION_LOCKED) c.setLimit(3 + i, 0, 0);
        else if (a.motion == NX_D6JOINT_MOTION_LIMITED) c.setLimit(3 + i, a.low, a.high);
        else c.setLimit(3 + i, 1, -1);
        if (a.motion == NX_D6JOINT_MOTION_LIMITED) c.setBounce(3 + i, a.bounce);
    }
    const bool slerp = (d.flags & NX_D6JOINT_SLERP_DRIVE) != 0;
    const NxJointDriveDesc* drives[6] = {&d.xDrive, &d.yDrive, &d.zDrive,
                                         slerp ? &d.slerpDrive : &d.twistDrive,
                                         slerp ? &d.slerpDrive : &d.swingDrive,
                                         slerp ? &d.slerpDrive : &d.swingDrive};
    const btVector3 angles = EulerXYZ(btQuaternion(d.driveOrientation.x, d.driveOrientation.y, d.driveOrientation.z,
                                                   d.driveOrientation.w));
    const float target[6] = {d.drivePosition.x, d.drivePosition.y, d.drivePosition.z, angles.x(), angles.y(), angles.z()};
    const float velocity[6] = {d.driveLinearVelocity.x, d.driveLinearVelocity.y, d.driveLinearVelocity.z,
                               d.driveAngularVelocity.x, d.driveAngularVelocity.y, d.driveAngularVelocity.z};
    for (int i = 0; i < 6; ++i) {
        const NxJointDriveDesc& drive = *drives[i];
        const bool spring = (drive.driveType & NX_D6JOINT_DRIVE_POSITION) && drive.spring > 0;
        c.enableSpring(i, spring);
        if (spring) {
            c.setStiffness(i, drive.spring);
            c.setDamping(i, drive.damping);
            c.setEquilibriumPoint(i, target[i]);
        }
        const bool motor = (drive.driveType & NX_D6JOINT_DRIVE_VELOCITY) != 0;
        c.enableMotor(i, motor);
        if (motor) {
            c.setTargetVelocity(i, velocity[i]);
            c.setMaxMotorForce(i, std::min(drive.forceLimit, 1e30f));
        }
    }
}

}  // namespace

void NxJointImpl::Build() {
    btRigidBody& a = Body(0);
    btRigidBody& b = Body(1);
    const btTransform fa = Frame(0), fb = Frame(1);
    switch (desc->type) {
        case NX_JOINT_D6: {
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, fa, fb, RO_XYZ);
            SetupD6(*c, static_cast<const NxD6JointDesc&>(*desc));
            constraint = std::move(c);
            break;
        }
        case NX_JOINT_REVOLUTE: {
            const auto& r = static_cast<const NxRevoluteJointDesc&>(*desc);
            auto c = std::make_unique<btHingeConstraint>(a, b, fa, fb, false);
            if (r.flags & NX_RJF_LIMIT_ENABLED) c->setLimit(r.limit.low.value, r.limit.high.value, 0.9f, 0.3f, r.limit.low.restitution);
            else c->setLimit(1, -1);
            c->enableMotor((r.flags & NX_RJF_MOTOR_ENABLED) != 0);
            constraint = std::move(c);
            break;
        }
        case NX_JOINT_DISTANCE: {
            const auto& s = static_cast<const NxDistanceJointDesc&>(*desc);
            auto c = std::make_unique<DistanceConstraint>(a, b);
            const bool spring = (s.flags & NX_DJF_SPRING_ENABLED) != 0;
            c->useMax = !spring && (s.flags & NX_DJF_MAX_DISTANCE_ENABLED);
            c->useMin = !spring && (s.flags & NX_DJF_MIN_DISTANCE_ENABLED);
            c->minDistance = s.minDistance;
            c->maxDistance = s.maxDistance;
            constraint = std::move(c);
            break;
        }
    }
    PlaceFrames();
    feedback = btJointFeedback();
    constraint->setJointFeedback(&feedback);
    constraint->enableFeedback(true);
    NxKitWorld(*scene)->addConstraint(constraint.get(), !(desc->jointFlags & NX_JF_COLLISION_ENABLED));
    for (int slot = 0; slot < 2; ++slot)
        if (NxActor* actor = desc->actor[slot])
            if (actor->isDynamic() && !actor->readBodyFlag(NX_BF_KINEMATIC)) NxKitBody(*actor)->activate(true);
}

void NxJointImpl::Remove() {
    if (!constraint) return;
    NxKitWorld(*scene)->removeConstraint(constraint.get());
    constraint.reset();
}

void NxJointImpl::PlaceFrames() {
    if (!constraint) return;
    const btTransform fa = Frame(0), fb = Frame(1);
    switch (desc->type) {
        case NX_JOINT_D6: static_cast<btGeneric6DofSpring2Constraint&>(*constraint).setFrames(fa, fb); break;
        case NX_JOINT_REVOLUTE: static_cast<btHingeConstraint&>(*constraint).setFrames(fa, fb); break;
        case NX_JOINT_DISTANCE: {
            auto& c = static_cast<DistanceConstraint&>(*constraint);
            c.pivot[0] = fa.getOrigin();
            c.pivot[1] = fb.getOrigin();
            break;
        }
    }
}

void NxJointImpl::BeforeStep(float dt) {
    if (!constraint) return;
    PlaceFrames();
    springForce = 0;
    btRigidBody& a = Body(0);
    btRigidBody& b = Body(1);
    if (desc->type == NX_JOINT_REVOLUTE) {
        const auto& r = static_cast<const NxRevoluteJointDesc&>(*desc);
        auto& hinge = static_cast<btHingeConstraint&>(*constraint);
        if (r.flags & NX_RJF_LIMIT_ENABLED) {
            // One bounce per hinge: that of the limit the joint is nearer.
            const bool nearLow = hinge.getHingeAngle() < (r.limit.low.value + r.limit.high.value) / 2;
            hinge.setLimit(r.limit.low.value, r.limit.high.value, 0.9f, 0.3f,
                           nearLow ? r.limit.low.restitution : r.limit.high.restitution);
        }
        if (r.flags & NX_RJF_MOTOR_ENABLED) {
            hinge.setMotorTargetVelocity(std::min(r.motor.velTarget, 1e30f));
            hinge.setMaxMotorImpulse(r.motor.maxForce * dt);
        }
        if ((r.flags & NX_RJF_SPRING_ENABLED) && dt > 0) {
            const btVector3 axis = a.getCenterOfMassTransform().getBasis() * hinge.getAFrame().getBasis().getColumn(2);
            const float angle = hinge.getHingeAngle();
            // The hinge angle is the first body's turn against the second's.
            const float speed = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
            const btVector3 torque = axis * (-r.spring.spring * (angle - r.spring.targetValue) - r.spring.damper * speed);
            a.applyTorque(torque);
            b.applyTorque(-torque);
            if (torque.length2() > 0) a.activate(), b.activate();
        }
    } else if (desc->type == NX_JOINT_DISTANCE) {
        const auto& s = static_cast<const NxDistanceJointDesc&>(*desc);
        if (!(s.flags & NX_DJF_SPRING_ENABLED)) return;
        auto& c = static_cast<DistanceConstraint&>(*constraint);
        btVector3 pa, pb;
        c.Points(pa, pb);
        btVector3 n = pb - pa;
        const float d = n.length();
        if (d < 1e-6f) return;
        n /= d;
        float stretch = 0;
        if ((s.flags & NX_DJF_MAX_DISTANCE_ENABLED) && d > s.maxDistance) stretch = d - s.maxDistance;
        else if ((s.flags & NX_DJF_MIN_DISTANCE_ENABLED) && d < s.minDistance) stretch = d - s.minDistance;
        if (stretch == 0) return;
        const btVector3 ra = pa - a.getCenterOfMassPosition(), rb = pb - b.getCenterOfMassPosition();
        const float speed = (b.getVelocityInLocalPoint(rb) - a.getVelocityInLocalPoint(ra)).dot(n);
        const float f = -s.spring.spring * stretch - s.spring.damper * speed;
        b.applyForce(n * f, rb);
        a.applyForce(-n * f, ra);
        a.activate(), b.activate();
        springForce = std::fabs(f);
    }
}

void NxJointImpl::AfterStep(float dt) {
    if (!constraint || state != NX_JS_SIMULATING) return;
    if (desc->maxForce >= NX_MAX_REAL && desc->maxTorque >= NX_MAX_REAL) return;
    // The load on the dynamic side; its torque taken about the anchor.
    const int slot = Dynamic(desc->actor[1]) ? 1 : 0;
    const btVector3 f = slot ? feedback.m_appliedForceBodyB : feedback.m_appliedForceBodyA;
    const btVector3 t = slot ? feedback.m_appliedTorqueBodyB : feedback.m_appliedTorqueBodyA;
    btRigidBody& body = Body(slot);
    const btVector3 anchor = body.getCenterOfMassTransform() * Frame(slot).getOrigin();
    const btVector3 r = anchor - body.getCenterOfMassPosition();
    const float force = std::max(float(f.length()), springForce);
    const float torque = (t - r.cross(f)).length();
    if (force <= desc->maxForce && torque <= desc->maxTorque) return;
    state = NX_JS_BROKEN;
    pendingBreak = (force > desc->maxForce ? force : torque) * dt;
    Remove();
}

NxJointType NxJoint::getType() const { return impl->desc->type; }
NxJointState NxJoint::getState() const { return impl->state; }
NxScene& NxJoint::getScene() const { return *impl->scene; }
void NxJoint::getActors(NxActor** actor0, NxActor** actor1) const {
    if (actor0) *actor0 = impl->desc->actor[0];
    if (actor1) *actor1 = impl->desc->actor[1];
}

bool NxJoint::saveToDesc(NxJointDesc& desc) const {
    if (desc.type != impl->desc->type) return false;
    Assign(desc, *impl->desc);
    desc.userData = userData;
    return true;
}

bool NxJoint::loadFromDesc(const NxJointDesc& desc) {
    if (impl->state != NX_JS_SIMULATING || desc.type != impl->desc->type || !desc.isValid()) return false;
    if (desc.actor[0] != impl->desc->actor[0] || desc.actor[1] != impl->desc->actor[1]) return false;
    impl->Remove();
    Assign(*impl->desc, desc);
    userData = desc.userData;
    impl->Build();
    return true;
}

void NxJoint::setBreakable(float maxForce, float maxTorque) {
    impl->desc->maxForce = maxForce;
    impl->desc->maxTorque = maxTorque;
}

void NxJoint::setDriveOrientation(const NxQuat& orientation) {
    if (impl->desc->type != NX_JOINT_D6) return;
    static_cast<NxD6JointDesc&>(*impl->desc).driveOrientation = orientation;
    if (!impl->constraint) return;
    SetupD6(static_cast<btGeneric6DofSpring2Constraint&>(*impl->constraint), static_cast<NxD6JointDesc&>(*impl->desc));
}

NxJoint* NxScene::createJoint(const NxJointDesc& desc) {
    if (!desc.isValid()) return nullptr;
    for (NxActor* actor : desc.actor)
        if (actor && &actor->getScene() != this) return nullptr;
    auto joint = std::make_unique<NxJointImpl>();
    joint->pub.impl = joint.get();
    joint->pub.userData = desc.userData;
    joint->scene = this;
    joint->desc = Clone(desc);
    joint->Build();
    NxJoint* result = &joint->pub;
    g_Joints[this].push_back(std::move(joint));
    return result;
}

void NxScene::releaseJoint(NxJoint& joint) {
    auto& list = g_Joints[this];
    auto it = std::find_if(list.begin(), list.end(), [&](auto& j) { return &j->pub == &joint; });
    if (it == list.end()) return;
    (*it)->Remove();
    list.erase(it);
}

uint32_t NxScene::getNbJoints() const {
    auto it = g_Joints.find(const_cast<NxScene*>(this));
    return it == g_Joints.end() ? 0 : uint32_t(it->second.size());
}

void NxKitJointsBeforeStep(NxScene& scene, float dt) {
    auto it = g_Joints.find(&scene);
    if (it == g_Joints.end()) return;
    for (auto& joint : it->second) joint->BeforeStep(dt);
}

void NxKitJointsAfterStep(NxScene& scene, float dt) {
    auto it = g_Joints.find(&scene);
    if (it == g_Joints.end()) return;
    for (auto& joint : it->second) joint->AfterStep(dt);
}

void NxKitJointsReport(NxScene& scene) {
    auto it = g_Joints.find(&scene);
    if (it == g_Joints.end()) return;
    std::vector<NxJointImpl*> broken;
    for (auto& joint : it->second)
        if (joint->pendingBreak >= 0) broken.push_back(joint.get());
    for (NxJointImpl* joint : broken) {
        const float impulse = joint->pendingBreak;
        joint->pendingBreak = -1;
        NxUserNotify* notify = scene.getUserNotify();
        if (!notify || notify->onJointBreak(impulse, joint->pub)) scene.releaseJoint(joint->pub);
    }
}

void NxKitJointsActorReleased(NxScene& scene, NxActor& actor) {
    auto it = g_Joints.find(&scene);
    if (it == g_Joints.end()) return;
    for (auto& joint : it->second)
        for (NxActor*& a : joint->desc->actor)
            if (a == &actor) {
                joint->Remove();
                joint->state = NX_JS_BROKEN;
                joint->pendingBreak = -1;
                a = nullptr;
            }
}

void NxKitJointsSceneReleased(NxScene& scene) {
    auto it = g_Joints.find(&scene);
    if (it == g_Joints.end()) return;
    for (auto& joint : it->second) joint->Remove();
    g_Joints.erase(it);
}
