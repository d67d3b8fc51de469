#pragma once
// The interstitial advert placements: one placement names a location and
// asks the ads binding to show that location's interstitial (dropped while
// the adverts are blocked; the placement's bits change all the same); the
// timed kind hides itself 2 seconds of real time after each show. A show
// while showing asks again; a hide while hidden does nothing.
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class AdPlacement : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AdPlacement, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kShowing = 1;
    static constexpr int32_t kShownOnce = 2;

    SR_FIELD(int32_t, Flags) = 0;
    SR_FIELD(sr::Ref<System::String>, Location);

    void Show();
    void Hide();
    bool IsShowing() const { return (Flags & kShowing) != 0; }
    bool get_IsShowing() const { return IsShowing(); }
    void MarkShownOnce() { Flags |= kShownOnce; }
    void set_Location(const sr::Ref<System::String>& value) { Location = value; }

    static void ShowAt(const sr::Ref<System::String>& location);
    static void HideAt(const sr::Ref<System::String>& location);
    // Hides every location's interstitial; no placement's bits change.
    static void HideAll();

protected:
    virtual void OnShown() {}
    virtual void OnHidden() {}
};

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
