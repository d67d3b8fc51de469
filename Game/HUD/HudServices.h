#pragma once
// What the in-run HUD reads of the rest of the game, each in the least form
// the HUD needs: the run's counters, the meter, the
// tutorial steps and the number format. Each
// class keeps the name and the calls its owner will give it; the owner
// fills the body.
#include <cstdint>

#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Progress/Missions.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/Singleton.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Daily/DailyChallenges.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// The meter's fill (0 to 1) and its clamp. Once the scene has the run's
// boost meter, its shown level is the fill.
class MeterState : public Singleton<MeterState> {
    SR_CLASS(MeterState, Singleton<MeterState>);

public:
    SR_NONSERIALIZED_FIELD(float, fill) = 0.f;
    SR_NONSERIALIZED_FIELD(int32_t, clamps) = 0;
    float get_Fill() const;
    void Clamp() { ++clamps; }
};

// The track's zones by index (their names), and the zone of the piece the
// hero runs on (-1 before the track exists).
class TrackZones : public System::Object {
    SR_CLASS(TrackZones, System::Object);

public:
    using TextArray = sr::Array<sr::Ref<System::String>>;
    // The zone's name; null past the list.
    static sr::Ref<System::String> ZoneName(int32_t index);
    SR_STATIC_FIELD(sr::Ref<TextArray>, names);
    SR_STATIC_FIELD(int32_t, heroPieceZone) = -1;
};

}  // namespace Game
