#pragma once
// One unit of the second currency for each of four bonus actions, each
// guarded by a game setting and a player statistic.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace BonusNames {
inline constexpr std::string_view BonusScreen = "BonusScreen";
}

class BonusGrant : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BonusGrant, OrvanEngine::ScriptBehaviour);

public:
    using KindList = System::Collections::Generic::List<int32_t>;

    // True when the bonus of the kind (0 to 3) was granted: its setting is
    // on and its guard statistic allows it (kinds 2 and 3 once).
    static bool Grant(int32_t kind);
    // The bonus kinds granted that the menu has not noticed yet.
    SR_STATIC_FIELD(sr::Ref<KindList>, pendingNotices);
};

// Asks for bonus kind 1 once, at its first frame.
class BonusOnFirstUpdate : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BonusOnFirstUpdate, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, pending) = true;

private:
    SR_METHOD(Update);
    void Update() {
        if (!pending) return;
        BonusGrant::Grant(1);
        pending = false;
    }
};

}  // namespace Game
