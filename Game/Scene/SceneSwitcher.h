#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace Names {
inline constexpr std::string_view ZoneZeroScene = "Zone0";
inline constexpr std::string_view ZoneOneScene = "Zone1";
inline constexpr std::string_view ZoneDisposableTag = "ZoneDisposable";  // destroyed on request
}  // namespace Names

// Chooses which of the two zone scenes the next run is played in and loads
// it additively: with both zones allowed the zones alternate from one load
// to the next; the configuration may forbid either. The next choice is
// kept in the save data.
class SceneSwitcher : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SceneSwitcher, OrvanEngine::ScriptBehaviour);

public:
    static sr::Ref<SceneSwitcher> get_Instance() { return Instance; }
    static bool get_ZoneOneAllowed() { return zoneOneAllowed; }
    static void set_ZoneOneAllowed(bool value) { zoneOneAllowed = value; }
    static bool get_ZoneZeroAllowed() { return zoneZeroAllowed; }
    static void set_ZoneZeroAllowed(bool value) { zoneZeroAllowed = value; }
    // The zone loaded last and the one the next load uses (0 without an instance).
    static int32_t get_CurrentZone() { return Instance != nullptr ? Instance->currentZone : 0; }
    static int32_t get_NextZone() { return Instance != nullptr ? Instance->nextZone : 0; }
    // Moves the next zone to the other one when the chosen one is not
    // allowed and the other is.
    static void Validate();
    // The zone load, for the caller to run to its end.
    sr::Coro LoadNextZone() { return LoadZoneRoutine(); }
    static void DestroyTaggedObject();

    // The save store's hand-over after a load.
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);

    SR_STATIC_FIELD(sr::Ref<SceneSwitcher>, Instance);
    SR_STATIC_FIELD(bool, zoneOneAllowed) = false;
    SR_STATIC_FIELD(bool, zoneZeroAllowed) = false;
    SR_STATIC_FIELD(int32_t, applied) = 0;
    // The names the game's flow sets the two switches by (one, then zero),
    // and its call once they are set.
    static inline bool& switchA = zoneOneAllowed;
    static inline bool& switchB = zoneZeroAllowed;
    static void Apply() {
        ++applied;
        Validate();
    }

    SR_NONSERIALIZED_FIELD(int32_t, nextZone) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, currentZone) = 0;

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnTutorialSequenceFinished);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnSaveRequested);
    void Awake();
    void OnDestroy();
    void OnTutorialSequenceFinished() { DestroyTaggedObject(); }
    void OnGameFlowStateSettled(sr::Ref<System::Object>) { DestroyTaggedObject(); }
    void OnSaveRequested();
    sr::Coro LoadZoneRoutine();
};

}  // namespace Game
