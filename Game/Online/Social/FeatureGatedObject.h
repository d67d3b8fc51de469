#pragma once
#include <cstdint>

#include "Game/Texts/LocalizedLabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Shows its target unless the further social features (7) are blocked;
// mode 1 only once allowed (at start when condition is 0, or by
// AllowInMode1); any other mode leaves the target alone. An AnchorLayout
// on its own object lays out again. Applied at start and at every
// FeatureRestrictionsChanged.
class FeatureGatedObject : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FeatureGatedObject, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, condition) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    SR_FIELD(int32_t, mode) = 0;
    SR_NONSERIALIZED_FIELD(bool, allowedInMode1) = false;

    void AllowInMode1();
    void Apply();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();

private:
    SR_METHOD(AllowInMode1);
    SR_METHOD(OnFeatureRestrictionsChanged);
    void OnFeatureRestrictionsChanged() { Apply(); }
};

}  // namespace Game
