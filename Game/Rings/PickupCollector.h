#pragma once
// The hero takes the track's pickups the way he takes its rings: a capsule
// or a second-currency pickup the templates entered in the track's trigger
// list is collected when it stands in his lane between where he was and
// just ahead of where he is now, within reach of his height. A capsule
// grants its power (a random one draws the magnet, the shield or the ring
// bonus by their chances) and hides; a pickup grants its unit and hides.
#include <cstdint>
#include <string>
#include <string_view>

#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Enemies/Enemy.h"  // PowerupItemKind
#include "Game/Track/TrackTriggerList.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PowerupItem;

class PickupCollector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PickupCollector, OrvanEngine::ScriptBehaviour);

public:
    // The capsules' three kinds and the second-currency pickup's (a content
    // pack's token is taken as the hero touches it).
    static constexpr int32_t kKinds = 0x800 | 0x8000 | 0x20000 | 0x80000;
    static constexpr int32_t kPickupStats[] = {50, 51, 52};

    SR_FIELD(float, reach) = 1.5f;

    // The run summary's list of pickups taken: "<frame> <what> sound <clip>".
    static constexpr std::string_view TakenKey = "pickups taken";
    static void ReportTaken(const std::string& what, const sr::Ref<OrvanEngine::AudioClip>& clip);

    // The pickups taken along the step; none twice.
    int32_t CollectAlong(const sr::Ref<TrackTriggerList>& triggers, TrackSide lane, float from, float to,
                         float height);
    enum class Power { Magnet, Shield, RingBonus };
    // What a capsule of the kind gives: a random one by the roll (0 to 99)
    // against the magnet's chance, then the magnet's and shield's together.
    static Power PowerFor(PowerupItemKind kind, int32_t roll);
    // What a capsule gives the hero, with its sound, then its collection; a
    // random capsule's roll drawn from the engine's random numbers or given.
    static void Grant(const sr::Ref<PowerupItem>& item);
    static void Grant(const sr::Ref<PowerupItem>& item, int32_t roll);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();
    void OnHeroMoved(TrackingSample sample);
    bool Take(const sr::Ref<OrvanEngine::GameObject>& object);

    SR_PRIVATE_FIELD(sr::Ref<TrackTriggerList::TriggerList>, found);
    SR_PRIVATE_FIELD(sr::Ref<PlayerCharacter::NotifierDelegate>, moved);
};

}  // namespace Game
