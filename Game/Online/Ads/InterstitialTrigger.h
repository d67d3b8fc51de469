#pragma once
// Interstitial pacing. A trigger sits where the game may show a full-screen
// interstitial: each try applies the ad switches, the warm-up rule and the
// configuration, counts the try and asks for the default interstitial on
// every n-th counted one. A chance trigger counts every try; a progress
// trigger only tries once player statistic 0 has grown since its last show.
// The counters are class-wide and kept in the save data by the always-active
// InterstitialCounters component, which loads them at start-up (a trigger
// that registered on its first try would be served too late and its save
// would write this launch's counters over the stored ones).
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_ENUM_CLASS(InterstitialKind, int32_t, "", Chance = 0, Progress = 1);

// The interstitial configuration the triggers read: the configuration's
// values once InterstitialSettings has read them, these defaults before.
class InterstitialConfig : public System::Object {
    SR_CLASS(InterstitialConfig, System::Object);

public:
    static bool get_Enabled();
    static bool get_SkipWarmUp();
    static int32_t get_WarmUpMinimum();
    static int32_t get_ChanceFrequency();
    static int32_t get_ProgressFrequency();
};

class InterstitialTrigger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InterstitialTrigger, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kShowing = 1;
    static constexpr int32_t kDisabled = 4;

    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;
    SR_FIELD(InterstitialKind, kind) = InterstitialKind::Chance;
    SR_FIELD(bool, countShows) = true;
    SR_NONSERIALIZED_FIELD(int32_t, lastProgress) = 0;

    SR_STATIC_FIELD(System::DateTime, lastReset);
    SR_STATIC_FIELD(int32_t, shownCount) = 0;
    SR_STATIC_FIELD(int32_t, chanceCount) = 0;
    SR_STATIC_FIELD(int32_t, progressCount) = 0;

    void TryShow();
    void Finish();
    bool get_IsShowing() const { return (flags & kShowing) != 0; }
    bool get_IsDisabled() const { return (flags & kDisabled) != 0; }
    void SetDisabled(bool disabled) { flags = disabled ? (flags | kDisabled) : (flags & ~kDisabled); }
    static void ResetCounters() { chanceCount = progressCount = 1; }

    // The class's save and load steps.
    static void SaveCounters();
    static void LoadCounters(const sr::Ref<SaveDataSection>& section);

protected:
    virtual void OnShown() {}
    virtual void OnFinished() {}

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void OnEnable() { TryShow(); }
    void OnDisable() { Finish(); }
    bool Decide();
    void Show();
};

// On the game flow's object: loads the interstitial counters with the save
// data and writes them at every save.
class InterstitialCounters : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InterstitialCounters, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void OnSaveRequested() { InterstitialTrigger::SaveCounters(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { InterstitialTrigger::LoadCounters(root); }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();
};

}  // namespace Game
