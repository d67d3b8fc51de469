#pragma once
// The age gate: whether the player declared an age at or above the minimum,
// kept in the save data as four entries, and the feature restrictions set
// from it. Whether it applies depends on its configuration and on the
// device's country. The gate's screen is the menus'; it calls the answers.
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Game/Online/AgeGate/AgeGateScreen.h"  // the gate's screen
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class AgeGate : public Singleton<AgeGate> {
    SR_CLASS(AgeGate, Singleton<AgeGate>);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr int32_t kPolicyCount = 2;  // 0 at the first menu, 1 after a run

    SR_FIELD(bool, EnabledByDefault) = false;
    SR_FIELD(StringRef, CountryList);
    SR_FIELD(int32_t, MinimumAge) = 13;
    SR_FIELD(float, RecentMinutes) = 120.f;
    SR_FIELD(bool, GateEnabled) = true;
    SR_FIELD(int32_t, PromptPolicy) = 0;
    SR_FIELD(bool, Flag) = false;

    int32_t get_MinimumAge() const { return MinimumAge; }
    bool get_GateEnabled() const { return GateEnabled; }
    bool get_Flag() const { return Flag; }
    void set_Flag(bool value) { Flag = value; }

    void Show() { ShowIfEnabled(); }
    void ShowIfEnabled();
    void AnswerOldEnough(bool oldEnough);
    void AnswerBirthDate(const System::DateTime& birthDate);
    void AnswerAge(int32_t age, const StringRef& source);
    // The age on the local date today of one born on the date (a 29
    // February counts on 28 February in other years).
    static int32_t AgeOn(const System::DateTime& birthDate, const System::DateTime& today);

    // The saved answer, read only once the save data has loaded.
    static bool get_IsAnswered();
    // Whether the gate stands settled for this launch: answered, or off for
    // this device once its country list has been applied (no question is
    // put; the restrictions then apply their rules unrestricted).
    static bool get_IsSettled();
    static bool get_WasPassed();
    static int32_t get_SavedAge();
    static System::DateTime get_AnsweredAt();
    bool AnsweredRecently() const;
    static void ClearAnswer();
    void SetPromptPolicy(int32_t value);

    void ApplyRestriction();
    void ApplyCountryList(std::string_view countryCode);
    void RefreshCountry();
    void PromptAfterRuns();
    void PromptAtFirstMenu();

    // The device's two-letter country code (empty when it has none).
    static StringRef GetDeviceCountryCode();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();

private:
    SR_METHOD(OnSettingsLoaded);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnGameFlowStateSettled);
    void OnSettingsLoaded();
    void OnConfigLoaded();
    void OnSaveRequested() { PromptAfterRuns(); }
    // The first menu of the run: the country list, then the prompt.
    void OnGameFlowStateSettled(GameFlowState state);
    void RecordAnswer(bool passed, int32_t age, const StringRef& source);

    SR_PRIVATE_FIELD(bool, firstMenuSeen) = false;
    // Set once the device's country has decided whether the gate applies.
    SR_PRIVATE_FIELD(bool, countryApplied) = false;
    // Whether the answer is saved, as read from the store's list at the
    // version it had (routines ask every frame until it is).
    SR_STATIC_FIELD(sr::Ref<SaveDataEntryList>, answerReadFrom);
    SR_STATIC_FIELD(int32_t, answerReadAt) = 0;
    SR_STATIC_FIELD(bool, answerSaved) = false;
};

}  // namespace Game
