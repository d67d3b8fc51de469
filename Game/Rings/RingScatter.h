#pragma once
// The rings the hero loses at a hit burst out of him and fall: one of three
// scatter groups launches one body per lost ring (up to 20) from a named
// part of the hero and copies the bodies' positions into a reserved ring
// group, which the ring renderer draws; after three seconds the group ends.
// Scattered rings are only shown: they are in no trigger list and the
// magnet leaves them, so nothing collects them again. A body is a rigid
// body of the physics engine where the device's physics effects are on,
// else a kinematic one the game moves itself.
#include <cstdint>
#include <string_view>

#include "Game/Rings/RingGroups.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Collision.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

namespace RingScatterNames {
inline constexpr std::string_view PhysicsFeature = "PhysicsEffectsFeature";
inline constexpr int32_t FloorLayer = 19;  // "RingFloor"
}  // namespace RingScatterNames

// Hands the collisions of its object to a callback.
class CollisionRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CollisionRelay, OrvanEngine::ScriptBehaviour);

public:
    using Callback = sr::Delegate<void(sr::Ref<OrvanEngine::Collision>)>;
    SR_NONSERIALIZED_FIELD(sr::Ref<Callback>, callback);
    void set_Callback(const sr::Ref<Callback>& value) { callback = value; }

private:
    SR_METHOD(OnCollisionEnter);
    void OnCollisionEnter(sr::Ref<OrvanEngine::Collision> collision) {
        if (callback != nullptr) callback->Invoke(collision);
    }
};

class ScatterBody : public System::Object {
    SR_CLASS(ScatterBody, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, partName);
    // Set by the tutorial's backward drills: the rings fly back, weaker.
    SR_NONSERIALIZED_FIELD(bool, reversed) = false;

    ScatterBody() { Init(); }
    virtual void Init() {}
    virtual void Launch(float speed, OrvanEngine::Vector3 direction) { (void)speed, (void)direction; }
    // The body's new position.
    virtual OrvanEngine::Vector3 Step() { return GetPosition(); }
    virtual void SetActive(bool active) { (void)active; }
    virtual OrvanEngine::Vector3 GetPosition() { return OrvanEngine::Vector3(); }

    // The launch's random part: x and z of either sign, y upwards.
    static OrvanEngine::Vector3 RandomPush(const OrvanEngine::Vector3& low, const OrvanEngine::Vector3& high);
    // The hero's part the rings start from, or none.
    sr::Ref<OrvanEngine::Transform> LaunchPart() const;
    void Listen();

private:
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnHeroStateExited);
    void OnTutorialStepStarted(int32_t step);
    void OnRunStarted() { reversed = false; }
    void OnHeroStateExited() { reversed = false; }
};

class KinematicScatterBody : public ScatterBody {
    SR_CLASS(KinematicScatterBody, ScatterBody);

public:
    static constexpr float kPush = 32.f;
    static constexpr float kGravity = -15.f;

    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, position);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, offset);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, velocity);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, origin);
    SR_STATIC_FIELD(OrvanEngine::Vector3, minVelocity) = OrvanEngine::Vector3(0.2f, 7.f, 0.2f);
    SR_STATIC_FIELD(OrvanEngine::Vector3, maxVelocity) = OrvanEngine::Vector3(3.f, 10.f, 3.f);

    KinematicScatterBody() = default;
    explicit KinematicScatterBody(const sr::Ref<OrvanEngine::GameObject>& group) : origin(group) {}
    void Launch(float speed, OrvanEngine::Vector3 direction) override;
    OrvanEngine::Vector3 Step() override;
    void SetActive(bool) override {}
    OrvanEngine::Vector3 GetPosition() override { return position; }
};

class RigidbodyScatterBody : public ScatterBody {
    SR_CLASS(RigidbodyScatterBody, ScatterBody);

public:
    static constexpr float kSpeedPush = 1.2f;
    static constexpr float kFirstBounce = 8.f;
    static constexpr float kBounceLoss = 0.3f;
    static constexpr float kGravity = -50.f;

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Rigidbody>, body);
    SR_NONSERIALIZED_FIELD(float, bounce) = 0;
    SR_STATIC_FIELD(OrvanEngine::Vector3, minVelocity) = OrvanEngine::Vector3(0.2f, 5.f, 0.2f);
    SR_STATIC_FIELD(OrvanEngine::Vector3, maxVelocity) = OrvanEngine::Vector3(3.f, 8.f, 3.f);

    RigidbodyScatterBody() = default;
    // The rigid body found under the object, its collisions relayed here.
    explicit RigidbodyScatterBody(const sr::Ref<OrvanEngine::GameObject>& bodyObject);
    void Launch(float speed, OrvanEngine::Vector3 direction) override;
    OrvanEngine::Vector3 Step() override;
    void SetActive(bool active) override;
    OrvanEngine::Vector3 GetPosition() override;
    // A landing on the ring floor bounces a little lower each time; the
    // upward impulse given (0 off the floor).
    float Land(int32_t otherLayer);

private:
    void OnCollision(sr::Ref<OrvanEngine::Collision> collision);
};

class ScatterGroup : public System::Object {
    SR_CLASS(ScatterGroup, System::Object);

public:
    using BodyList = System::Collections::Generic::List<sr::Ref<ScatterBody>>;
    enum Flag : int32_t { kSnap = 1, kActive = 2, kFrozen = 4 };

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, groupObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<BodyList>, bodies);
    SR_NONSERIALIZED_FIELD(sr::Ref<RingGroup>, ringGroup);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;

    bool Has(int32_t bit) const { return (flags & bit) != 0; }
};

class RingScatterManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RingScatterManager, OrvanEngine::ScriptBehaviour);

public:
    using GroupArray = sr::Array<sr::Ref<ScatterGroup>>;
    static constexpr float kFollowRate = 15.f;
    static constexpr float kLookAhead = 5.f;

    SR_NONSERIALIZED_FIELD(sr::Ref<GroupArray>, scatterGroups);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, anchorObject);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, scatterClip);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, bodyPrefab);
    SR_FIELD(sr::Ref<System::String>, launchPartName);
    SR_FIELD(int32_t, maxRingsPerGroup) = 20;
    SR_FIELD(int32_t, groupCount) = 3;
    SR_FIELD(float, lifetime) = 3.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<RingGroupManager>, rings);

    // The groups, their objects and bodies; Awake does it.
    void Init();
    // The first idle group, else the one scattered longest ago.
    sr::Ref<ScatterGroup> ChooseGroup() const;
    // Launches the held rings from the hero along the track ahead; the
    // rings launched.
    int32_t Scatter(const sr::Ref<ScatterGroup>& group, int32_t held);
    void StepGroups(float deltaTime);
    void SetFrozen(bool frozen);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnHeroHit);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnHeroStateExited);
    void Awake();
    void OnDestroy();
    void Update();
    void OnHeroHit();
    void OnRunStarted();
    void OnHeroStateExited() { SetFrozen(true); }
    void End(const sr::Ref<ScatterGroup>& group);
    void CreateBodies(const sr::Ref<ScatterGroup>& group, bool physics);
};

}  // namespace Game
