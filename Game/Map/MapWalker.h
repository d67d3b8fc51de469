#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class MapStage;

// A figure standing on a stage's path (its parent object is the figure):
// the carrier of a figure reward placed by its stage, or one placed in the
// scene. It loops its clip and waits; once the player's progress reaches it,
// it leaps off the path sideways, towards the camera and back through the
// map's plane, spinning, and its figure goes four seconds after it has
// fallen far enough. A figure the player has passed already goes at once.
// It acts only while the map shows and is not busy, on real time.
class MapWalker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapWalker, OrvanEngine::ScriptBehaviour);

public:
    using Vector3 = OrvanEngine::Vector3;
    SR_ENUM_CLASS_NESTED(WalkerState, int32_t, "", Waiting = 0, Leaping = 1, Gone = 2);
    static constexpr float kGoneSeconds = 4.f;

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animation>, animation);
    SR_FIELD(sr::Ref<System::String>, clipName);
    SR_FIELD(sr::Ref<OrvanEngine::Object>, destroyOnTrigger);
    SR_FIELD(sr::Ref<OrvanEngine::AudioSource>, landSound);
    SR_FIELD(sr::Ref<OrvanEngine::AudioSource>, triggerSound);
    SR_FIELD(float, triggerDistance) = 100.f;
    SR_FIELD(float, leapSpeed) = 150.f;
    SR_FIELD(float, leapVelocity) = -1200.f;
    SR_FIELD(float, leapGravity) = 2200.f;
    SR_FIELD(float, fallDepth) = 200.f;
    SR_FIELD(float, spinSpeed) = -200.f;
    SR_NONSERIALIZED_FIELD(float, stateTime) = 0.f;
    SR_NONSERIALIZED_FIELD(WalkerState, state) = WalkerState::Waiting;
    SR_NONSERIALIZED_FIELD(float, previousZ) = 0.f;
    SR_NONSERIALIZED_FIELD(Vector3, leapDirection);
    SR_NONSERIALIZED_FIELD(bool, active) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<MapStage>, stage);
    SR_NONSERIALIZED_FIELD(bool, placed) = false;
    SR_NONSERIALIZED_FIELD(float, pathPosition) = 0.f;
    SR_NONSERIALIZED_FIELD(float, mapDistance) = 0.f;

    // One frame of the walker, dt seconds long.
    void Step(float dt);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnMapShown);
    SR_METHOD(OnMapHidden);
    SR_METHOD(DestroyLater);
    void Awake();
    void Start();
    void Update();
    void OnDestroy();
    void OnMapShown() { active = true; }
    void OnMapHidden() { active = false; }
    sr::Coro DestroyLater();

private:
    sr::Ref<OrvanEngine::Transform> Figure();
    void Trigger();
};

}  // namespace Game
