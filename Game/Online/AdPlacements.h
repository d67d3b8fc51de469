#pragma once
// The interstitial advert placements: one placement names a location and
// asks the ads binding to show that location's interstitial (dropped while
// the adverts are blocked; the placement's bits change all the same); the
// timed kind hides itself 2 seconds of real time after each show. A show
// while showing asks again; a hide while hidden does nothing.
#include <cstdint>

#include "Game/Online/AdPlacement.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PlainAdPlacement : public AdPlacement {
    SR_CLASS(PlainAdPlacement, AdPlacement);
};

class TimedAdPlacement : public AdPlacement {
    SR_CLASS(TimedAdPlacement, AdPlacement);

public:
    SR_FIELD(float, Elapsed) = 0.f;
    SR_FIELD(float, HideDelay) = 2.f;

    // Counts the real time of each frame while it shows.
    SR_METHOD(Update);
    void Update();

protected:
    void OnShown() override { Elapsed = 0.f; }
};

}  // namespace Game
