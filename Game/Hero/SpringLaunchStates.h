#pragma once
// A spring's flight. The launch lifts the hero along the spring's curve;
// one frame after the apex it asks the track generator to rebuild the track
// ahead for the landing and hands over to the flight's game at the top (the
// tricks, the targets, or for the boss's spring the aiming); once the track
// is rebuilt the descent brings him down onto it, timing the run along the
// new track so that he lands at the run's speed as the curve ends. Every
// state of the flight hears TrackRebuilt.
#include <cstdint>

#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

struct CharacterMotionContext;

// The flights' own random sources: each seeded with the run's seed plus the
// number of them made since the run began, so that a seed gives the same
// flights.
class FlightRandom : public System::Object {
    SR_CLASS(FlightRandom, System::Object);

public:
    static sr::Ref<System::Random> Make();
    static void ResetForRun() { made = 0; }
    SR_STATIC_FIELD(int32_t, made) = 0;
};

// The descent's speed over the curve's time left: from startSpeed with the
// whole duration left to endSpeed at its end, clamped.
class DescentSpeedProfile : public System::Object {
    SR_CLASS(DescentSpeedProfile, System::Object);

public:
    DescentSpeedProfile() = default;
    DescentSpeedProfile(float duration, float startSpeed, float endSpeed)
        : duration(duration), startSpeed(startSpeed), endSpeed(endSpeed) {}
    // Speeds that cover the distance in the duration and end at the end
    // speed; with no time left the end speed at once.
    static sr::Ref<DescentSpeedProfile> Plan(float distance, float duration, float endSpeed);
    float Evaluate(float remaining) const;

    SR_NONSERIALIZED_FIELD(float, duration) = 0;
    SR_NONSERIALIZED_FIELD(float, startSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, endSpeed) = 0;
};

// What every flight state shares: a spring passed as the run's checkpoint,
// the context's pose raised straight up, and the hero's ramp value now (0
// without his handling).
namespace SpringFlight {
void PassCheckpoint();
TransformPose Raised(const CharacterMotionContext& context, float by);
float RampNow();
}  // namespace SpringFlight

}  // namespace Game
