#include "Game/Scene/Environment/EnvironmentPhaseManager.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Track/TrackDatabase.h"
#include "ScriptAPI/Debug.h"

namespace Game {

void EnvironmentPhaseManager::Awake() {
    instance = sr::Ref<EnvironmentPhaseManager>(this);
    if (configSection.get() == nullptr) configSection = sr::Str(EnvironmentNames::PhaseConfigSection);
    if (enabledKey.get() == nullptr) enabledKey = sr::Str(EnvironmentNames::PhaseConfigEnabledKey);
    if (forcedPhaseKey.get() == nullptr) forcedPhaseKey = sr::Str(EnvironmentNames::ForcedPhaseKey);
    const sr::Ref<System::Object> self(this);
    // Of the flow's other events only the level's readiness resets the
    // phase; the follow-up, checkpoint and sequence-end events leave it.
    EventBus::Listen<Events::ConfigLoaded>(self);
    EventBus::Listen<Events::RunStartInfo>(self);
    EventBus::Listen<Events::LevelReady>(self);
}

void EnvironmentPhaseManager::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (instance.get() == this) instance = nullptr;
}

void EnvironmentPhaseManager::ReadConfig() {
    if (!GameConfig::get_IsLoaded()) return;
    configEnabled = GameConfig::GetBool(configEnabled, configSection, enabledKey);
    if (!configEnabled) return;
    forcedPhase = GameConfig::GetInt(forcedPhase, configSection, forcedPhaseKey);
    if (forcedPhase == -1) return;
    phaseForced = true;
    phase = forcedPhase;
    ApplyPhase();
}

void EnvironmentPhaseManager::OnRunStartInfo(sr::Ref<System::Object> record) {
    if (auto* start = dynamic_cast<RunStartRecord*>(record.get())) sectionOverride = start->sectionIndex;
    Advance();
}

void EnvironmentPhaseManager::Advance() {
    phase += 1;
    if (phase >= kPhaseCount) phase = 0;
    ApplyPhase();
}

void EnvironmentPhaseManager::ResetToStartPhase() {
    phase = phaseForced ? forcedPhase : 0;
    ApplyPhase();
}

void EnvironmentPhaseManager::ResetToStartPhaseOnce() {
    if (!firstReset) return;
    firstReset = false;
    ResetToStartPhase();
}

void EnvironmentPhaseManager::ResetToStartPhaseAfterFirst() {
    if (firstReset) return;
    ResetToStartPhase();
}

void EnvironmentPhaseManager::ApplyPhase() {
    const sr::Ref<TrackTheme> section =
        sectionOverride != -1 ? TrackDatabase::GetSection(sectionOverride) : sr::Ref<TrackTheme>();
    if (sectionOverride != -1 && section == nullptr) {
        // An authoring error: the phase goes unrestricted rather than read
        // a record that is not there.
        OrvanEngine::Debug::LogError(
            sr::Str("EnvironmentPhaseManager: no track section " + std::to_string(sectionOverride)));
    } else if (section != nullptr) {
        // One attempt per phase and one more: the phase itself, then each next.
        for (int32_t attempt = 0; attempt <= kPhaseCount; ++attempt) {
            if ((uint32_t(section->allowedPhases) >> (uint32_t(phase) % 32u)) & 1u) break;
            if (attempt == kPhaseCount) {
                phase = 0;
                break;
            }
            phase += 1;
            if (phase >= kPhaseCount) phase = 0;
        }
    }
    if (phase < 0 || phase >= kPhaseCount) phase = 0;
    currentPhase = phase;
    EventBus::Send<Events::EnvironmentPhaseChanged>(static_cast<EnvironmentPhase>(currentPhase));
}

}  // namespace Game
