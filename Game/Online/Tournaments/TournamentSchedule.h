#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// When the next tournament starts and how far the player must have come.
class TournamentWindow : public System::Object {
    SR_CLASS(TournamentWindow, System::Object);

public:
    SR_NONSERIALIZED_FIELD(System::DateTime, Start);
    SR_NONSERIALIZED_FIELD(int32_t, MinimumStatValue) = 0;
    SR_NONSERIALIZED_FIELD(bool, IsNew) = false;
    SR_NONSERIALIZED_FIELD(bool, Seen) = false;
};

// The tournament schedule: filled from the configuration when the level is
// ready, replaced by the start the tournament service sends. Tournaments
// are open at any time unless the configuration asks for a schedule, then
// only until the scheduled start. The last announcement seen is saved.
class TournamentSchedule : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentSchedule, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, NoticePending) = false;
    SR_NONSERIALIZED_FIELD(int32_t, LastSeenNoticeId) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, NoticeId) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<TournamentWindow>, Current);

    SR_STATIC_FIELD(sr::Ref<TournamentSchedule>, Instance);

    bool LoadConfiguration();
    // The tournament service's information: the schedule's start becomes
    // its end (TournamentStartField, seconds since 1970, UTC), the minimum
    // stays. Nothing without a dictionary or with no such number in it.
    void ApplyServerSchedule(const sr::Ref<System::Collections::Generic::Dictionary<
                                 sr::Ref<System::String>, sr::Ref<System::Object>>>& info);
    void SetSchedule(System::DateTime start, int32_t minimum);
    System::TimeSpan get_Remaining() const;
    static bool get_IsOpen();
    int32_t get_MinimumStatValue() const { return Current != nullptr ? Current->MinimumStatValue : 0; }
    // A new announcement waits for the home: once the home panel is the one
    // shown in the front end, with no screen of the menu's open, its popup
    // opens and the announcement counts as seen.
    static constexpr std::string_view NoticePopupName = "TournamentNoticeScreen";
    void ShowNoticeIfPending();
    bool IsNoticeDue() const;
    void ClearPending() { NoticePending = false; }
    void ClearSchedule() { Current = nullptr; }
    void Save();
    void Load(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnProgressChanged);
    SR_METHOD(OnLevelReady);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(Update);
    void Awake();
    void Update();
    void Start();
    void OnDestroy();
    void OnProgressChanged() { ClearPending(); }
    void OnLevelReady() { LoadConfiguration(); }
    void OnSaveRequested() { Save(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }
};

}  // namespace Game
