#pragma once
// The world's environment phase: one manager in the game scene owns it,
// moves it on by one at every run start (to the next phase the run's track
// section allows), sends it back to the start phase at the first level
// ready, and announces every change as EnvironmentPhaseChanged. It holds
// the fade durations of the lighting and of the phase visuals. A
// configuration entry can force the start phase. Nothing is saved.
#include <cstdint>
#include <string_view>

#include "Game/Menus/PresentationServices.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace EnvironmentNames {
inline constexpr std::string_view PhaseConfigSection = "PhaseConfigSection";
inline constexpr std::string_view PhaseConfigEnabledKey = "PhaseConfigEnabledKey";
inline constexpr std::string_view ForcedPhaseKey = "ForcedPhaseKey";
}  // namespace EnvironmentNames

// What a run start announces one frame after RunStarted: the hero's start
// speed, the run's kind, the track section it starts on and a spare value.
class RunStartRecord : public System::Object {
    SR_CLASS(RunStartRecord, System::Object);

public:
    SR_NONSERIALIZED_FIELD(float, startSpeed) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, runKind) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, sectionIndex) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, spare) = 0;

    RunStartRecord() = default;
    RunStartRecord(float speed, int32_t kind, int32_t section, int32_t extra)
        : startSpeed(speed), runKind(kind), sectionIndex(section), spare(extra) {}
};

class EnvironmentPhaseManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnvironmentPhaseManager, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kPhaseCount = 4;
    static constexpr float kDefaultFade = 2.0f;

    SR_FIELD(float, lightingFadeDuration) = kDefaultFade;
    SR_FIELD(float, textureBlendDuration) = kDefaultFade;
    SR_FIELD(float, materialFadeDuration) = kDefaultFade;
    SR_FIELD(float, backdropFadeDuration) = kDefaultFade;
    SR_NONSERIALIZED_FIELD(int32_t, currentPhase) = 0;
    SR_NONSERIALIZED_FIELD(bool, configEnabled) = true;
    SR_NONSERIALIZED_FIELD(bool, phaseForced) = false;
    SR_NONSERIALIZED_FIELD(int32_t, phase) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, forcedPhase) = -1;
    SR_FIELD(sr::Ref<System::String>, configSection);
    SR_FIELD(sr::Ref<System::String>, enabledKey);
    SR_FIELD(sr::Ref<System::String>, forcedPhaseKey);
    SR_NONSERIALIZED_FIELD(bool, firstReset) = true;
    SR_NONSERIALIZED_FIELD(int32_t, sectionOverride) = -1;

    SR_STATIC_FIELD(sr::Ref<EnvironmentPhaseManager>, instance);

    static sr::Ref<EnvironmentPhaseManager> get_Instance() { return instance; }
    static int32_t GetCurrentPhase() { return instance != nullptr ? instance->currentPhase : 0; }
    // The durations the fades read: the manager's, or the default without one.
    static float LightingFade() { return instance != nullptr ? instance->lightingFadeDuration : kDefaultFade; }
    static float TextureBlendFade() { return instance != nullptr ? instance->textureBlendDuration : kDefaultFade; }
    static float MaterialFade() { return instance != nullptr ? instance->materialFadeDuration : kDefaultFade; }
    static float BackdropFade() { return instance != nullptr ? instance->backdropFadeDuration : kDefaultFade; }

    void ReadConfig();
    void Advance();
    void ResetToStartPhase();
    void ResetToStartPhaseOnce();
    void ResetToStartPhaseAfterFirst();
    // Restricts the phase to the section's allowed ones, then announces it.
    void ApplyPhase();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnRunStartInfo);
    SR_METHOD(OnLevelReady);
    void Awake();
    void OnDestroy();
    void OnConfigLoaded() { ReadConfig(); }
    void OnRunStartInfo(sr::Ref<System::Object> record);
    void OnLevelReady() { ResetToStartPhaseOnce(); }
};

}  // namespace Game
