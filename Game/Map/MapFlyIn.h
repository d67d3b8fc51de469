#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class MapMarker;
class MapStage;

// The flight on to the next stage once the reveal reaches a stage's goal:
// it shows itself with its animator's state, reveals the next stage's
// path, and carries the marker over three seconds from where it stood to
// the start of the next path while the map camera glides between the two
// and zooms out and back in. Its animation calls ArriveAtNextStage, then
// FinishFlyIn; without an animator it calls them itself, half way and at
// the flight's end. Real time.
class MapFlyIn : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapFlyIn, OrvanEngine::ScriptBehaviour);

public:
    using Vector3 = OrvanEngine::Vector3;
    static constexpr float kFlightSeconds = 3.f;

    SR_FIELD(sr::Ref<MapMarker>, marker);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, suspended);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animator>, animator);
    SR_NONSERIALIZED_FIELD(bool, flying) = false;
    SR_NONSERIALIZED_FIELD(bool, statePlaying) = false;  // the animator plays the flight's state
    SR_NONSERIALIZED_FIELD(bool, arrived) = false;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0.f;
    SR_NONSERIALIZED_FIELD(Vector3, startPosition);
    SR_NONSERIALIZED_FIELD(Vector3, targetPosition);
    SR_NONSERIALIZED_FIELD(sr::Ref<MapStage>, targetStage);

    void ArriveAtNextStage();
    void FinishFlyIn();
    // One frame of the flight, dt seconds long.
    void Fly(float dt);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnMapGoalReached);
    SR_METHOD(ArriveAtNextStage);
    SR_METHOD(FinishFlyIn);
    void Awake();
    void Update();
    void OnDestroy();
    void OnMapGoalReached();

private:
    void PlayFlyInState();
};

}  // namespace Game
