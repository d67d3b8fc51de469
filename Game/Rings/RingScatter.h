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

#include "Game/Rings/RingGroup.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Rings/ScatterBody.h"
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

}  // namespace Game
