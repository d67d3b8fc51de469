#include "Game/Online/Recording/VideoRecordingController.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Recording/RecordingNames.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreNames.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;
namespace RN = RecordingNames;

constexpr int32_t kRecordingFeature = int32_t(FeatureId::VideoRecording);

std::string RecordingUtf8(const StringRef& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

void Metadata(std::string_view key, const std::string& value) { recordingSetMetadata(std::string(key).c_str(), value.c_str()); }

std::string RecordingReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

bool VideoRecordingSettings::IsValid() const { return !System::String::IsNullOrEmpty(gameKey); }

VideoRecordingController::VideoRecordingController() {
    titleKeys = StringArray::New(3);
    for (int32_t i = 0; i < 3; ++i) (*titleKeys)[i] = sr::Str(RN::RecordingTitleKeys[i]);
    saveKey = sr::Str(SaveKeys::RecordingEnabledKey);
}

// --- Availability and the user's choice -------------------------------------------

bool VideoRecordingController::IsAvailable() {
    return Instance != nullptr && Instance->Has(kAvailable) && !FeatureRestrictions::IsFeatureBlocked(kRecordingFeature);
}

bool VideoRecordingController::IsEnabledByUser() { return Instance != nullptr && Instance->Has(kEnabledByUser); }

void VideoRecordingController::SetEnabledByUser(bool value) {
    if (Instance != nullptr) Instance->SetFlag(kEnabledByUser, value);
}

bool VideoRecordingController::IsRecordingPossible() { return IsAvailable() && IsEnabledByUser() && ready; }

bool VideoRecordingController::DefaultEnabled(int32_t generation) { return !(generation >= 1 && generation <= 11); }

void VideoRecordingController::SaveChoice() { SaveData::SetBool(saveKey, IsEnabledByUser()); }

void VideoRecordingController::LoadChoice(const sr::Ref<SaveDataSection>& section) {
    if (section != nullptr && section->HasKey(saveKey))
        SetEnabledByUser(section->GetBool(saveKey));
    else
        SetEnabledByUser(DefaultEnabled(OrvanEngine::iPhone::get_generation()));
}

void VideoRecordingController::OnRecordingAvailability(const StringRef& text) { SetAvailable(RecordingUtf8(text) == "1"); }

// --- Start-up ------------------------------------------------------------------------

void VideoRecordingController::Register() {
    Instance = sr::Ref<VideoRecordingController>(this);
    SetFlag(kEnabledByUser, false);
}

void VideoRecordingController::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, nullptr);
    for (EventId event : {Events::RunStarted, Events::RunEnded, Events::GameFlowStateChanged, Events::MenuOpened,
                          Events::PlayerRestored, Events::FeatureRestrictionsChanged, Events::SaveRequested})
        EventBus::Listen(event, self);
    StartInitialisation();
}

void VideoRecordingController::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void VideoRecordingController::StartInitialisation() {
    if (ready) return;
    // The settings are a prefab's component.
    const sr::Ref<OrvanEngine::Object> asset =
        OrvanEngine::Resources::Load(sr::Str(RN::RecordingSettingsResource), sr::GetSystemType<OrvanEngine::GameObject>());
    auto* holder = dynamic_cast<OrvanEngine::GameObject*>(asset.get());
    const sr::Ref<VideoRecordingSettings> settings =
        asset != nullptr && holder != nullptr ? holder->GetComponent<VideoRecordingSettings>() : nullptr;
    if (settings == nullptr || !settings->recordingEnabled || !settings->IsValid()) return;
    StartCoroutine(InitialiseRoutine());
}

// A low-end device waits for as long as the component lives.
sr::Coro VideoRecordingController::InitialiseRoutine() {
    while (!(AnalyticsManager::HasAgeGateAnswer() && !FeatureRestrictions::IsFeatureBlocked(kRecordingFeature) &&
             !DeviceQuality::IsLowEndDevice()))
        co_yield nullptr;
    recordingInitialise();
    ready = true;
}

// --- Recording ---------------------------------------------------------------------------

void VideoRecordingController::StartRecording() {
    if (!IsRecordingPossible()) return;
    recordingStart();
    SetFlag(kRecording, true);
}

void VideoRecordingController::StartRecordingForRun() {
    runCounter = 0;
    StartRecording();
}

void VideoRecordingController::StopRecording() {
    if (!ready || !Has(kRecording)) return;
    SetPaused(false);
    SetMetadata(0);
    recordingStop();
    SetFlag(kRecording, false);
}

void VideoRecordingController::SetPaused(bool value) {
    if (!IsRecordingPossible() || !Has(kRecording) || value == Has(kPaused)) return;
    if (value)
        recordingPause();
    else
        recordingResume();
    SetFlag(kPaused, value);
}

// A paused recording resumes whatever reason is still set: the pause and
// its release come in pairs.
void VideoRecordingController::ApplyPause() {
    if (!Has(kRecording)) return;
    if (Has(kPaused))
        SetPaused(false);
    else
        SetPaused(pauseReasons != 0);
}

void VideoRecordingController::SetPauseReasonA(bool value) {
    pauseReasons = value ? (pauseReasons | kReasonA | kReasonB) : (pauseReasons & ~kReasonA);
    ApplyPause();
}

void VideoRecordingController::SetPauseReasonB() {
    pauseReasons |= kReasonB;
    ApplyPause();
}

void VideoRecordingController::ClearPauseReasonB(int32_t code) {
    if (code != 2) return;
    pauseReasons &= ~kReasonB;
    ApplyPause();
}

void VideoRecordingController::OnGameFlowStateChanged(const sr::Ref<System::Object>& state) {
    const int32_t code = state.get() != nullptr ? *static_cast<int32_t*>(sr::Unbox(state.get())) : 0;
    ClearPauseReasonB(code);
    if (code == 1) StopRecording();
}

void VideoRecordingController::ShowSharing() {
    if (IsRecordingPossible() && !Has(kRecording)) recordingShowSharing();
}

void VideoRecordingController::StopIfRestricted() {
    if (FeatureRestrictions::IsFeatureBlocked(kRecordingFeature) && Has(kRecording)) StopRecording();
}

// --- Metadata ---------------------------------------------------------------------------

std::string VideoRecordingController::PowerupList() {
    std::string list;
    for (int32_t row = 11; row <= 15; ++row)
        if (Loadout::IsEquipped(row)) list += RN::MetaPowerups[row - 11];
    return list;
}

void VideoRecordingController::SetMetadata(int32_t titleIndex) {
    const int32_t level = SessionState::GetLevel();
    const int64_t score = SessionState::GetScore();
    StringRef character = sr::Str("");
    if (const auto selection = CharacterSelection::get_Instance(); selection != nullptr)
        character = selection->GetCharacterDisplayName(CharacterSelection::get_CurrentCharacter(), true);
    const StringRef scoreText = NumberFormatter::Format(score);
    StringRef format = (*titleKeys)[titleIndex];
    if (const auto table = Localization::get_StringTable(); table.get() != nullptr) format = table->GetText(format);
    StringRef title;
    switch (titleIndex) {
        case 0: title = System::String::Format(format, scoreText, character, sr::Box(level)); break;
        case 1: title = System::String::Format(format, scoreText, sr::Box(level)); break;
        default: title = System::String::Format(format, scoreText, character); break;
    }
    Metadata(RN::MetaTitleKey, RecordingUtf8(title));
    Metadata(RN::MetaScoreKey, std::to_string(score));
    Metadata(RN::MetaScoreKey2, std::to_string(score));
    Metadata(RN::MetaValueCKey, std::to_string(uint32_t(level)));
    Metadata(RN::MetaRunCounterKey, std::to_string(runCounter));
    Metadata(RN::MetaRunCounterKKey, std::to_string(RunStats::get_RingsBanked()));
    Metadata(RN::MetaRunCounterLKey, std::to_string(RunStats::get_SecondCurrencyThisRun()));
    std::string powerups = PowerupList();
    if (powerups.empty()) return;
    powerups = RecordingReplaceAll(powerups, RN::MetaPowerupJoinFrom, RN::MetaPowerupJoinTo);
    powerups = RecordingReplaceAll(powerups, RN::MetaPowerupTrim, "");
    Metadata(RN::MetaPowerupsKey, powerups);
}

// --- The toggle ---------------------------------------------------------------------------

void RecordButtonToggle::Awake() {
    EventBus::Listen<Events::FeatureRestrictionsChanged>(sr::Ref<System::Object>(this));
}

void RecordButtonToggle::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RecordButtonToggle::ShareRecording() {
    if (VideoRecordingController::Instance != nullptr) VideoRecordingController::Instance->ShowSharing();
}

void RecordButtonToggle::Refresh() {
    if (target == nullptr) return;
    const bool available = VideoRecordingController::IsAvailable();
    if (target->get_activeSelf() != available) target->SetActive(available);
}

}  // namespace Game
