#pragma once
// The boss encounter's camera helper in its least form: it takes the boss's
// anchor and the time to focus on it, for the boss camera behaviour to
// follow once the cameras have one.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class BossCameraRig : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossCameraRig, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(sr::Ref<BossCameraRig>, Instance);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, focus);
    SR_NONSERIALIZED_FIELD(float, focusTime) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, focusCount) = 0;

    static sr::Ref<BossCameraRig> get_Instance() { return Instance; }
    void FocusOn(const sr::Ref<OrvanEngine::Transform>& anchor, float seconds) {
        focus = anchor;
        focusTime = seconds;
        ++focusCount;
    }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake() { Instance = sr::Ref<BossCameraRig>(this); }
    void OnDestroy() {
        if (Instance.get() == this) Instance = nullptr;
    }
};

}  // namespace Game
