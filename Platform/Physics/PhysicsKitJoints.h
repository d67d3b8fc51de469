#pragma once
// The physics kit's joints: D6, revolute and distance joints between two
// actors (or an actor and the world), created from descriptions, read back
// into them, updated from them, and broken by the load the solver puts on
// them. Main thread only. The adaptations to Bullet are listed in
// PhysicsKitJoints.cpp.
#include <cstdint>

#include "Platform/Physics/PhysicsKit.h"

enum NxJointType : int { NX_JOINT_REVOLUTE = 1, NX_JOINT_DISTANCE = 7, NX_JOINT_D6 = 9 };
enum NxJointState : int { NX_JS_UNBOUND = 0, NX_JS_SIMULATING = 1, NX_JS_BROKEN = 2 };
enum NxJointFlag : uint32_t { NX_JF_COLLISION_ENABLED = 0x1, NX_JF_VISUALIZATION = 0x2 };
enum NxD6JointMotion : int { NX_D6JOINT_MOTION_LOCKED = 0, NX_D6JOINT_MOTION_LIMITED = 1, NX_D6JOINT_MOTION_FREE = 2 };
enum NxD6JointDriveType : int { NX_D6JOINT_DRIVE_POSITION = 1, NX_D6JOINT_DRIVE_VELOCITY = 2 };
enum NxD6JointFlag : uint32_t { NX_D6JOINT_SLERP_DRIVE = 0x1, NX_D6JOINT_GEAR_ENABLED = 0x2 };
enum NxRevoluteJointFlag : uint32_t {
    NX_RJF_LIMIT_ENABLED = 0x1,
    NX_RJF_MOTOR_ENABLED = 0x2,
    NX_RJF_SPRING_ENABLED = 0x4
};
enum NxDistanceJointFlag : uint32_t {
    NX_DJF_MAX_DISTANCE_ENABLED = 0x1,
    NX_DJF_MIN_DISTANCE_ENABLED = 0x2,
    NX_DJF_SPRING_ENABLED = 0x4
};

inline constexpr float NX_MAX_REAL = 3.4028235e38f;

// What every joint type shares. Slot 1 may be null (the world); slot 0 may
// be null only when slot 1 is not. Frames are in each actor's frame, or in
// world space for a null actor.
struct NxJointDesc {
    explicit NxJointDesc(NxJointType t) : type(t) {}
    virtual ~NxJointDesc() = default;
    NxJointType type;
    NxActor* actor[2] = {nullptr, nullptr};
    NxVec3 localNormal[2] = {{1, 0, 0}, {1, 0, 0}};
    NxVec3 localAxis[2] = {{0, 0, 1}, {0, 0, 1}};
    NxVec3 localAnchor[2];
    float maxForce = NX_MAX_REAL;
    float maxTorque = NX_MAX_REAL;
    float solverExtrapolationFactor = 1;
    uint32_t useAccelerationSpring = 0;
    void* userData = nullptr;
    const char* name = nullptr;
    uint32_t jointFlags = NX_JF_VISUALIZATION;
    bool isValid() const;
};

struct NxJointLimitSoftDesc {
    float value = 0, restitution = 0, spring = 0, damping = 0;
};
struct NxJointLimitSoftPairDesc {
    NxJointLimitSoftDesc low, high;
};
struct NxJointDriveDesc {
    int driveType = 0;
    float spring = 0, damping = 0, forceLimit = NX_MAX_REAL;
};

struct NxD6JointDesc : NxJointDesc {
    NxD6JointDesc() : NxJointDesc(NX_JOINT_D6) {}
    int xMotion = NX_D6JOINT_MOTION_FREE, yMotion = NX_D6JOINT_MOTION_FREE, zMotion = NX_D6JOINT_MOTION_FREE;
    int swing1Motion = NX_D6JOINT_MOTION_FREE, swing2Motion = NX_D6JOINT_MOTION_FREE, twistMotion = NX_D6JOINT_MOTION_FREE;
    NxJointLimitSoftDesc linearLimit, swing1Limit, swing2Limit;
    NxJointLimitSoftPairDesc twistLimit;
    NxJointDriveDesc xDrive, yDrive, zDrive, swingDrive, twistDrive, slerpDrive;
    NxVec3 drivePosition;
    NxQuat driveOrientation;
    NxVec3 driveLinearVelocity, driveAngularVelocity;
    int projectionMode = 0;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872f;
    float gearRatio = 1;
    uint32_t flags = 0;
};

struct NxJointLimitDesc {
    float value = 0, restitution = 0, hardness = 1;
};
struct NxJointLimitPairDesc {
    NxJointLimitDesc low, high;
};
struct NxMotorDesc {
    float velTarget = NX_MAX_REAL, maxForce = 0;
    int freeSpin = 0;
};

struct NxRevoluteJointDesc : NxJointDesc {
    NxRevoluteJointDesc() : NxJointDesc(NX_JOINT_REVOLUTE) {}
    NxJointLimitPairDesc limit;
    NxMotorDesc motor;
    NxSpringDesc spring;
    float projectionDistance = 1;
    float projectionAngle = 0.0872f;
    int projectionMode = 0;
    uint32_t flags = 0;
};

struct NxDistanceJointDesc : NxJointDesc {
    NxDistanceJointDesc() : NxJointDesc(NX_JOINT_DISTANCE) {}
    float maxDistance = 0, minDistance = 0;
    NxSpringDesc spring;
    uint32_t flags = 0;
};

struct NxJointImpl;

// A joint of a scene. The description it keeps is what saveToDesc gives;
// loadFromDesc replaces it (the actors must stay the same) and is refused
// for a broken joint or a description of another type.
class NxJoint {
public:
    NxJointType getType() const;
    NxJointState getState() const;
    NxScene& getScene() const;
    void getActors(NxActor** actor0, NxActor** actor1) const;
    // Copies the live settings into a description of the joint's own type.
    bool saveToDesc(NxJointDesc& desc) const;
    bool loadFromDesc(const NxJointDesc& desc);
    void setBreakable(float maxForce, float maxTorque);
    // D6 only: the target orientation of the angular drives.
    void setDriveOrientation(const NxQuat& orientation);

    void* userData = nullptr;
    NxJointImpl* impl = nullptr;
};

// Kit-internal steps the scene runs (PhysicsKit.cpp): frames and springs
// before a step, breaks measured after it and reported inside fetchResults,
// joints of a released actor detached, every joint of a released scene freed.
void NxKitJointsBeforeStep(NxScene& scene, float dt);
void NxKitJointsAfterStep(NxScene& scene, float dt);
void NxKitJointsReport(NxScene& scene);
void NxKitJointsActorReleased(NxScene& scene, NxActor& actor);
void NxKitJointsSceneReleased(NxScene& scene);
