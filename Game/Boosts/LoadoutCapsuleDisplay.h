#pragma once
#include "Game/Boosts/LoadoutDisplays.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class LoadoutCapsuleDisplay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LoadoutCapsuleDisplay, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, cachedObject);
    SR_NONSERIALIZED_FIELD(bool, available) = false;
    SR_NONSERIALIZED_FIELD(bool, availabilityKnown) = false;

    // Outside a run, with at least one item equipped.
    static bool IsAvailable();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    SR_METHOD(HideIfUnavailable);
    void Awake();
    void OnEnable();
    void OnDestroy();
    void OnRunStarted();
    // Switches the prop off after a frame, once it is active, unless available.
    sr::Coro HideIfUnavailable();
};

}  // namespace Game
