#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Rings/RingGroup.h"
#include "Game/Rings/RingGroupManager.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Collision.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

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

}  // namespace Game
