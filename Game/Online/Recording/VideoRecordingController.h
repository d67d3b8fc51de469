#pragma once
// Recording runs as videos with the gameplay-video service: whether it is
// available, the recording around a run (paused while the application or
// a menu holds it), the metadata that describes the run, the sharing
// screen, and the player's own on/off choice kept in the save data.
//
// Bus and messages:
//   RunStarted                 StartRecordingForRun
//   RunEnded                   StopRecording
//   GameFlowStateChanged (s)   ClearPauseReasonB (s); StopRecording in state 1
//   MenuOpened                 SetPauseReasonB
//   PlayerRestored             CountEvent
//   FeatureRestrictionsChanged StopIfRestricted
//   SaveRequested              SaveChoice; the load registry's OnSaveDataLoaded: LoadChoice
//   OnApplicationPause (p)     SetPauseReasonA (p)
//   OnRecordingAvailability    SetAvailable ("1" or "0", from the service's plugin)
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The service package's settings asset (a resource): recording starts only
// with one that is enabled and valid (it names the game to the service).
class VideoRecordingSettings : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(VideoRecordingSettings, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, recordingEnabled) = true;
    SR_FIELD(sr::Ref<System::String>, gameKey);

    bool IsValid() const;
};

class VideoRecordingController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(VideoRecordingController, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using StringArray = sr::Array<StringRef>;

    static constexpr int32_t kRecording = 1, kPaused = 2, kEnabledByUser = 4, kAvailable = 8;
    static constexpr int32_t kReasonA = 1, kReasonB = 2;

    SR_FIELD(sr::Ref<StringArray>, titleKeys);
    SR_FIELD(StringRef, saveKey);
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, pauseReasons) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, runCounter) = 0;

    SR_STATIC_FIELD(bool, ready) = false;
    SR_STATIC_FIELD(sr::Ref<VideoRecordingController>, Instance);

    VideoRecordingController();

    static bool IsAvailable();
    static bool IsEnabledByUser();
    static void SetEnabledByUser(bool value);
    static bool IsRecordingPossible();
    // By the device's generation: off on 1 to 11, on for every other.
    static bool DefaultEnabled(int32_t generation);

    void Register();
    void StartInitialisation();
    void SetAvailable(bool value) { SetFlag(kAvailable, value); }
    void StartRecording();
    void StartRecordingForRun();
    void StopRecording();
    void SetPaused(bool value);
    void ApplyPause();
    void SetPauseReasonA(bool value);
    void SetPauseReasonB();
    void ClearPauseReasonB(int32_t code);
    void CountEvent() { ++runCounter; }
    void ShowSharing();
    void StopIfRestricted();
    void SaveChoice();
    void LoadChoice(const sr::Ref<SaveDataSection>& section);
    // The run's title (titleKeys' format at the index) and values.
    void SetMetadata(int32_t titleIndex);
    // The equipped powerups' names joined, before the replacements.
    static std::string PowerupList();

    bool Has(int32_t flag) const { return (flags & flag) != 0; }

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Awake() { Register(); }
    void Start();
    void OnDestroy();

private:
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnMenuOpened);
    SR_METHOD(OnPlayerRestored);
    SR_METHOD(OnFeatureRestrictionsChanged);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnRecordingAvailability);
    SR_METHOD(InitialiseRoutine);
    SR_METHOD(ShowSharing);
    void OnRunStarted() { StartRecordingForRun(); }
    void OnRunEnded() { StopRecording(); }
    void OnGameFlowStateChanged(const sr::Ref<System::Object>& state);
    void OnMenuOpened() { SetPauseReasonB(); }
    void OnPlayerRestored() { CountEvent(); }
    void OnFeatureRestrictionsChanged() { StopIfRestricted(); }
    void OnSaveRequested() { SaveChoice(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadChoice(root); }
    void OnApplicationPause(bool paused) { SetPauseReasonA(paused); }
    void OnRecordingAvailability(const StringRef& text);
    sr::Coro InitialiseRoutine();
    void SetFlag(int32_t flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
};

// Shows its target exactly while recording is available.
class RecordButtonToggle : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RecordButtonToggle, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);

    void Refresh();
    // The button's tap: the recorder's sharing screen for the last run's
    // recording (nothing while a run is being recorded).
    void ShareRecording();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnFeatureRestrictionsChanged);
    SR_METHOD(ShareRecording);
    void Awake();
    void OnEnable() { Refresh(); }
    void OnDestroy();
    void OnFeatureRestrictionsChanged() { Refresh(); }
};

}  // namespace Game
