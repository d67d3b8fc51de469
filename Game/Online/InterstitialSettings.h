#pragma once
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Online/AdPlacement.h"
#include "Game/Online/AdPlacements.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The interstitial settings: defaults until the configuration is read once.
class InterstitialSettings : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InterstitialSettings, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(bool, Enabled) = true;
    SR_STATIC_FIELD(int32_t, IntervalA) = 0;
    SR_STATIC_FIELD(int32_t, IntervalB) = 0;
    SR_STATIC_FIELD(bool, SkipCountCheck) = false;
    SR_STATIC_FIELD(int32_t, MinCount) = 0;
    SR_STATIC_FIELD(sr::Ref<InterstitialSettings>, Instance);
    SR_STATIC_FIELD(bool, Read) = false;  // the configuration has been read once

    static bool get_Enabled() { return Enabled; }
    static int32_t get_IntervalA() { return IntervalA; }
    static int32_t get_IntervalB() { return IntervalB; }
    static bool get_SkipCountCheck() { return SkipCountCheck; }
    static int32_t get_MinCount() { return MinCount; }
    // The five keys of the configuration's section; while the first reads
    // false the other four keep their values.
    static void ReadConfig();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    void Start();
    void OnDestroy();
    void OnConfigLoaded() { ReadConfig(); }
};

}  // namespace Game
