#pragma once
// The boss encounter's camera helper: it hands the boss's anchor to the
// boss's spring shot, makes that shot current through the run director, and
// tells the shot when its focus begins and, the seconds later, when it ends.
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class SpringBossCamera;

class BossCameraRig : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossCameraRig, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kBlendTime = 0.25f;

    SR_STATIC_FIELD(sr::Ref<BossCameraRig>, Instance);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, focus);
    SR_NONSERIALIZED_FIELD(float, focusTime) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, focusCount) = 0;

    static sr::Ref<BossCameraRig> get_Instance() { return Instance; }
    void FocusOn(const sr::Ref<OrvanEngine::Transform>& anchor, float seconds);
    // The run director's launch shot when it is the boss's, else the
    // scene's first boss spring shot.
    static sr::Ref<SpringBossCamera> FindShot();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake() { Instance = sr::Ref<BossCameraRig>(this); }
    void OnDestroy() {
        if (Instance.get() == this) Instance = nullptr;
    }
    sr::Coro Release(float seconds);
};

}  // namespace Game
