#pragma once
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Hidden until the challenge count is above 0, then showing it.
class ChallengeCountBadge : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ChallengeCountBadge, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);
    SR_NONSERIALIZED_FIELD(bool, shown) = true;
    SR_NONSERIALIZED_FIELD(int32_t, lastCount) = 0;

    // Every widget below the badge, inactive ones too, goes on or off.
    void Show(bool value);

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
};

}  // namespace Game
