#pragma once
// The two powers a capsule grants, as the rings, the hero's effects and the
// pickups read them: the magnet, which pulls the rings in, is the hero's
// timed upgrade of row 1 (TimedUpgradeStateA), the shield, which takes one
// hit, that of row 9 (TimedUpgradeStateB). Each runs for the length its
// level gives and warns (expires) near its end; its cost is the percent
// chance a random capsule gives it, lowered by a step at each grant down to
// a floor. Without the scene's upgrade neither is active nor drawn.
#include <cstdint>

#include "Game/Boosts/TimedPowerupStates.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

template<class Upgrade>
struct PickupPower {
    static bool IsActive() { return Upgrade::Instance != nullptr && Upgrade::Instance->get_IsActive(); }
    static bool IsExpiring() { return IsActive() && Upgrade::Instance->get_Warning(); }
    static int32_t Chance() { return Upgrade::Instance != nullptr ? Upgrade::Instance->get_Cost() : 0; }
    // Lowers the chance and asks the upgrade to start (again).
    static void Grant() {
        if (Upgrade::Instance == nullptr) return;
        Upgrade::Instance->ReduceCost();
        Upgrade::Instance->RequestStart();
    }
};

class MagnetState : public System::Object {
    SR_CLASS(MagnetState, System::Object);

public:
    using Power = PickupPower<TimedUpgradeStateA>;
    static bool get_IsActive() { return Power::IsActive(); }
    static bool get_IsExpiring() { return Power::IsExpiring(); }
};

class ShieldState : public System::Object {
    SR_CLASS(ShieldState, System::Object);

public:
    using Power = PickupPower<TimedUpgradeStateB>;
    static bool get_IsActive() { return Power::IsActive(); }
    static bool get_IsExpiring() { return Power::IsExpiring(); }
};

}  // namespace Game
