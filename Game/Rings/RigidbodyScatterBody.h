#pragma once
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

}  // namespace Game
