#pragma once
// When the game shows an interstitial advert outside the run's own advert
// logic: at the first menu, after each return from the background and when
// remote notifications wait (never while the push alerts are off, which it
// switches with the run); on every enabling of a screen but the first; the
// player-profile keywords reported to the ads plug-in once per start-up;
// and the interstitial settings read from the configuration.
#include <cstdint>

#include "Game/Online/AdPlacement.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class RepeatPlacementTrigger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RepeatPlacementTrigger, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kSeen = 1;
    SR_FIELD(sr::Ref<AdPlacement>, placement);
    SR_NONSERIALIZED_FIELD(int32_t, Flags) = 0;

private:
    SR_METHOD(OnEnable);
    void OnEnable();
};

}  // namespace Game
