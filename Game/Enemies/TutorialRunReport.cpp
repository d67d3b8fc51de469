#include "Game/Enemies/TutorialRunReport.h"

#include <cmath>
#include <string>

#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Boss/BossEncounterDirector.h"
#include "Game/Boss/BossVisuals.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Tutorial/GesturePrompt.h"
#include "Game/Tutorial/TutorialPrompts.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

// Appends the list's entries from the first not yet reported.
template <class List, class Entry>
void ReportNew(std::string_view key, const sr::Ref<List>& list, int32_t& seen, Entry entry) {
    if (list == nullptr) return;
    for (; seen < list->get_Count(); ++seen) OrvanEngine::RunSummary::Append(sr::Str(key), entry((*list)[seen]));
}

}  // namespace

void TutorialRunReport::Awake() {
    for (EventId name : {Events::TutorialStepStarted, Events::TutorialSequenceFinished, Events::TutorialWindowOpened})
        EventBus::Listen(name, sr::Ref<System::Object>(this));
}

void TutorialRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TutorialRunReport::OnTutorialStepStarted(int32_t index) {
    OrvanEngine::RunSummary::Append(sr::Str(StepsKey), sr::Str(std::to_string(index) + " kind " +
                                                               std::to_string(TutorialSequencer::GetStepKind(index))));
}

void TutorialRunReport::OnTutorialSequenceFinished() {
    OrvanEngine::RunSummary::Append(sr::Str(FinishedKey), static_cast<double>(OrvanEngine::Time::get_frameCount()));
}

void TutorialRunReport::ReportPrompt() {
    constexpr float kOnTarget = 0.05f;
    const sr::Ref<GesturePrompt> prompt = FindObjectOfType<GesturePrompt>();
    if (prompt == nullptr || prompt->get_Target() == nullptr || prompt->get_Target()->target == nullptr ||
        prompt->worldCamera == nullptr || prompt->uiCamera == nullptr)
        return;
    promptPending = false;
    const OrvanEngine::Vector3 target = prompt->worldCamera->WorldToViewportPoint(prompt->get_Target()->target->get_position());
    const OrvanEngine::Vector3 shown = prompt->uiCamera->WorldToViewportPoint(prompt->get_transform()->get_position());
    const float offset = OrvanEngine::Vector2(shown.x - target.x, shown.y - target.y).get_magnitude();
    const sr::Ref<StepPromptLabel> step = FindObjectOfType<StepPromptLabel>();
    const sr::Ref<Panelkit::UILabel> text =
        step != nullptr && step->label != nullptr ? step->label->label : sr::Ref<Panelkit::UILabel>();
    const sr::Ref<System::String> shownText = text != nullptr ? text->get_text() : nullptr;
    // The prompt follows in its update, a frame's move behind at most.
    const std::string where = offset < kOnTarget ? " on target"
                                                 : " off target by " + std::to_string(std::lround(offset * 100)) + "/100";
    OrvanEngine::RunSummary::Append(
        sr::Str(PromptsKey), sr::Str((shownText != nullptr ? shownText->ToUtf8() : std::string()) + where));
}

void TutorialRunReport::LateUpdate() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
    const sr::Ref<BossEncounterDirector> director = BossEncounterDirector::get_Instance();
    const sr::Ref<BossVisuals> visuals = director != nullptr ? director->get_Visuals() : nullptr;
    if (promptPending) ReportPrompt();
    if (director != nullptr) {
        const auto lane = [](int32_t value) { return static_cast<double>(value); };
        if (director->aimingAttack != nullptr) {
            ReportNew(ShotsKey, director->aimingAttack->firedLanes, shotsSeen, lane);
            ReportNew(ShotOutcomesKey, director->aimingAttack->shotOutcomes, outcomesSeen,
                      [](const sr::Ref<System::String>& text) { return text; });
        }
        if (director->targetBarrage != nullptr)
            ReportNew(MarkersKey, director->targetBarrage->thrownLanes, markersSeen, lane);
        if (director->get_Audio() != nullptr)
            ReportNew(SoundsKey, director->get_Audio()->played, soundsSeen,
                      [](const sr::Ref<System::String>& name) { return name; });
    }
    if (sequencer == nullptr || !sequencer->get_IsActive() || !sequencer->Running || visuals == nullptr) return;
    // Where the shown boss and the hero's model stand in the picture:
    // viewport x and y in hundredths, depth in tenths (negative: behind).
    if (visuals->Visible) {
        if (const sr::Ref<OrvanEngine::Camera> camera = MainCameraOrRig(); camera != nullptr) {
            const auto at = [&](OrvanEngine::Vector3 p) {
                const OrvanEngine::Vector3 v = camera->WorldToViewportPoint(p);
                return std::to_string(std::lround(v.x * 100)) + "," + std::to_string(std::lround(v.y * 100)) + "," +
                       std::to_string(std::lround(v.z * 10));
            };
            std::string line = "frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) + " boss=" +
                               at(visuals->get_transform()->get_position());
            if (const sr::Ref<OrvanEngine::Transform> hero = PlayerCharacter::get_ModelTransform(); hero != nullptr)
                line += " hero=" + at(hero->get_position());
            OrvanEngine::RunSummary::Append(sr::Str(InViewKey), sr::Str(line));
        }
    }
    if (visuals->Visible && shownIn.insert(sequencer->CurrentIndex).second)
        OrvanEngine::RunSummary::Append(sr::Str(BossShownKey), static_cast<double>(sequencer->CurrentIndex));
}

}  // namespace Game
