#pragma once
// The thin layer between the 2D module and Box2D 2.4.1. The module was laid
// out for the library's 2.3 line; where 2.4.1 differs, the difference is
// taken up here and named at the place that takes it up:
// - "active" bodies and fixtures are 2.4.1's "enabled" ones; user data is
//   the `pointer` field of the library's user-data records.
// - The tuning values that 2.3 kept as globals are compile-time constants in
//   2.4.1. The polygon skin radius is set on every polygon and chain shape
//   when it is made, and the bounce threshold on every fixture (2.4.1's
//   per-fixture restitution threshold), refreshed by ApplyTuning. The
//   library's own sleeping is off: SleepRestingIslands puts bodies to sleep
//   by the tuned time and tolerances after every step. LimitStepVelocities
//   holds bodies to a tuned largest translation and rotation per step below
//   the ones compiled into 2.4.1 (2 units and 90 degrees, themselves below
//   the defaults 100 and 360 degrees: bodies faster than that are clamped by
//   the library). The correction and Baumgarte values stay the library's
//   compiled ones (equal to the settings' defaults); the values set are
//   stored and read back only.
// - 2.4.1 never pairs two non-dynamic bodies; a pass after each step
//   (NonDynamicOverlaps) finds the overlaps of a kinematic body with a
//   static or kinematic one where a fixture is a sensor and feeds them to
//   the contact listener.
// - Rope joints are gone: a distance joint with minimum 0 and maximum the
//   rope length stands in; a rigid rod sets minimum = maximum = length
//   (2.4.1's defaults leave the bodies free). Frequency and damping ratio
//   become stiffness and damping with b2LinearStiffness.
// - Chains are one-sided in 2.4.1: an open chain is made of one two-sided
//   edge fixture per segment.
// - The mass of a dynamic body is the Rigidbody2D's rule, applied with
//   SetMassData after every fixture, type or fixed-rotation change.
#include <box2d/box2d.h>

#include <cstdint>

class Collider2D;
class Rigidbody2D;
class Joint2D;

inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.2958f;

// The tuning values ApplyTuning writes (radians where the settings hold degrees).
struct Physics2DTuning {
    float polygonRadius = 0.01f;
    float velocityThreshold = 1;
    float maxLinearCorrection = 0.2f;
    float maxAngularCorrection = 8 * kDegreesToRadians;
    float maxTranslation = 100;
    float maxTranslationSquared = 100 * 100;
    float maxRotation = 360 * kDegreesToRadians;
    float maxRotationSquared = (360 * kDegreesToRadians) * (360 * kDegreesToRadians);
    float baumgarte = 0.2f;
    float toiBaumgarte = 0.75f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 2 * kDegreesToRadians;
};
Physics2DTuning& GetPhysics2DTuning();

// What the library itself moves a body by at most in one step.
inline constexpr float kLibraryMaxTranslation = b2_maxTranslation;
inline constexpr float kLibraryMaxRotation = b2_maxRotation;

inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return fixture ? reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer) : nullptr;
}
inline Rigidbody2D* RigidbodyOf(b2Body* body) {
    return body ? reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer) : nullptr;
}
inline Joint2D* JointOf(b2Joint* joint) {
    return joint ? reinterpret_cast<Joint2D*>(joint->GetUserData().pointer) : nullptr;
}
template <class T>
uintptr_t UserPointer(T* object) {
    return reinterpret_cast<uintptr_t>(object);
}

// After a step: each island of awake non-static bodies (joined by touching,
// enabled, solid contacts and by joints, never through a static body) whose
// every body allows sleeping and has been slower than the tuned sleep
// tolerances for the tuned time to sleep is put to sleep.
void SleepRestingIslands(b2World& world, float dt);
// Before and after a step: scales down each dynamic body's velocities that
// would carry it further in a step of dt than the tuned largest translation
// and rotation.
void LimitStepVelocities(b2World& world, float dt);

// Frequency (Hz) and damping ratio as 2.4.1's stiffness and damping between
// the two bodies' current masses.
void SpringToStiffness(float frequency, float dampingRatio, const b2Body* a, const b2Body* b, float& stiffness,
                       float& damping);

// The overlaps 2.4.1 never reports: a kinematic body's fixtures against the
// fixtures of static and kinematic bodies, where either fixture is a sensor
// and the contact filter lets them meet. Begins and ends go to the listener.
class NonDynamicOverlaps {
public:
    void Update(b2World& world);
    // Forgets the pairs of a fixture about to be destroyed (no end is sent).
    void Forget(const b2Fixture* fixture);
    void Clear();
    int GetPairCount() const;
};
NonDynamicOverlaps& GetNonDynamicOverlaps();
