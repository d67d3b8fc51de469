#pragma once
// One free spin of the prize wheel a game-clock day: the day's flags (the
// free spin ready and seen, the new player's first spin, the extra spin a
// watched video earns), the two objects advertising that video spin while
// the player waits, and the saving and restoring of the wheel's state with
// the prize table's weights and pending prize. Until the clock has a
// trusted time the free spin is never ready.
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class WheelSpinTimer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WheelSpinTimer, OrvanEngine::ScriptBehaviour);

public:
    using ObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    static constexpr int32_t kLoadOrder = 6;  // after the wheel's statistics
    static constexpr double kSecondsPerDay = 86400.0;

    SR_NONSERIALIZED_FIELD(System::DateTime, lastSpinDate);
    SR_NONSERIALIZED_FIELD(bool, countingDays) = false;
    SR_FIELD(sr::Ref<ObjectArray>, videoOfferObjects);
    SR_NONSERIALIZED_FIELD(bool, freeSpinReady) = false;
    SR_NONSERIALIZED_FIELD(bool, freeSpinSeen) = false;
    SR_NONSERIALIZED_FIELD(bool, firstSpinPending) = false;
    SR_NONSERIALIZED_FIELD(bool, firstSpinTaken) = false;
    SR_NONSERIALIZED_FIELD(bool, videoSpinOffered) = false;
    SR_NONSERIALIZED_FIELD(bool, videoSpinGranted) = false;

    SR_STATIC_FIELD(sr::Ref<WheelSpinTimer>, Instance);

    void Construct() override;

    // Seconds until the next free spin; 0 once it is ready, 1 while the
    // clock is not, -86400 on the very first call.
    float UpdateTimer();
    void MakeFreeSpinReady();
    void ConsumeFreeSpin();
    void StartFirstDay();

    void OnSaveRequested();
    void Load(const sr::Ref<SaveDataSection>& root);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnStoreReady);
    void Awake();
    void OnDestroy();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }
    void OnStoreReady();

    // The day flags anew; whether they changed.
    bool ResetDay();
    void SetOfferShown(bool shown);
    void FlagsOfANewDay();
};

}  // namespace Game
