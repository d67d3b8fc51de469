#include "Game/Tutorial/TutorialPrompts.h"

#include <algorithm>
#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Boss/BossEncounterDirector.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

sr::Ref<OrvanEngine::AnimationState> DefaultState(const sr::Ref<OrvanEngine::Animation>& animation) {
    const sr::Ref<OrvanEngine::AnimationClip> clip = animation != nullptr ? animation->get_clip() : nullptr;
    return clip != nullptr ? animation->get_Item(clip->get_name()) : nullptr;
}

// The tutorial boss's controller, when the boss has one.
sr::Ref<TutorialBossController> TutorialBoss() {
    const sr::Ref<BossEncounterDirector> director = BossEncounterDirector::get_Instance();
    return director != nullptr ? director->get_TutorialBoss() : nullptr;
}

sr::Ref<System::String> TextOf(std::string_view key) {
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    return table != nullptr ? table->GetText(sr::Str(key)) : nullptr;
}

void PlayIfSet(const sr::Ref<OrvanEngine::AudioClip>& clip) {
    if (clip != nullptr) GameAudioManager::PlaySfx(clip, false);
}

}  // namespace

void AnimationRewinder::Rewind(const sr::Ref<OrvanEngine::Animation>& animation) {
    const sr::Ref<OrvanEngine::AnimationState> state = DefaultState(animation);
    if (state == nullptr) return;
    state->set_enabled(true);
    state->set_time(0);
    state->set_weight(1);
    animation->Sample();
    state->set_enabled(false);
}

void AnimationRewinder::SetClipSpeed(const sr::Ref<OrvanEngine::Animation>& animation, float speed) {
    if (const sr::Ref<OrvanEngine::AnimationState> state = DefaultState(animation); state != nullptr)
        state->set_speed(speed);
}

float GesturePrompt::PingPongPhase(const sr::Ref<OrvanEngine::AnimationState>& state) {
    if (state == nullptr || state->get_wrapMode() != OrvanEngine::WrapMode::PingPong || !(state->get_length() > 0))
        return -1.f;
    const float t = state->get_time() / state->get_length();
    const float f = t - std::floor(t);
    return (int64_t(std::floor(t)) % 2 != 0) ? 1.f - f : f;
}

void GesturePrompt::Awake() {
    // It listens while it exists: hiding it from inside one of its handlers
    // must not change the list the bus is walking.
    for (EventId name : {Events::TutorialWindowOpened, Events::TutorialWindowMissed, Events::TutorialSequenceFinished})
        EventBus::Listen(name, sr::Ref<System::Object>(this));
    promptAnimation = GetComponentInChildren<OrvanEngine::Animation>();
    if (pieces == nullptr || pieces->Length() == 0 || (*pieces)[0] == nullptr) return;
    pieceBaseY = (*pieces)[0]->get_transform()->get_localPosition().y;
    pieceOffset = pieceBaseY - pieceLift;
}

void GesturePrompt::FindCameras() {
    if (worldCamera == nullptr)
        if (const sr::Ref<MainCamera> main = FindObjectOfType<MainCamera>(); main != nullptr)
            worldCamera = main->GetComponentInChildren<OrvanEngine::Camera>();
    if (uiCamera == nullptr)
        if (const sr::Ref<OrvanEngine::GameObject> tagged = OrvanEngine::GameObject::FindWithTag(sr::Str(Names::UiCameraTag));
            tagged != nullptr)
            uiCamera = tagged->GetComponent<OrvanEngine::Camera>();
}

void GesturePrompt::OnEnable() {
    if (worldCamera == nullptr || uiCamera == nullptr) FindCameras();
    mistakeShown = false;
}

void GesturePrompt::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void GesturePrompt::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void GesturePrompt::Step(float dt) {
    if (target == nullptr) {
        get_gameObject()->SetActive(false);
        return;
    }
    if (target->target == nullptr) {
        target = nullptr;
        armed = true;
    } else if (worldCamera != nullptr && uiCamera != nullptr) {
        Vector3 onScreen = uiCamera->ViewportToWorldPoint(worldCamera->WorldToViewportPoint(target->target->get_position()));
        onScreen.z = 0;
        get_transform()->set_position(onScreen);
    }
    if (!followTarget) return;
    if (const sr::Ref<TutorialBossController> boss = TutorialBoss(); boss != nullptr && !boss->get_NoMistake()) {
        mistakeShown = true;
        mistakeTimer = mistakeTime;
    } else if (mistakeShown) {
        mistakeTimer = std::max(0.f, mistakeTimer - dt);
    }
}

int32_t GesturePrompt::PlayerGesture() {
    const sr::Ref<CharacterInputController> input = PlayerCharacter::get_InputController();
    if (input == nullptr) return -1;
    if (input->tapped) return kTap;
    if (input->swipeLeft || input->swipeRight) return kSideSwipe;
    if (input->swipeUp || input->swipeDown) return kVerticalSwipe;
    return -1;
}

void GesturePrompt::LateUpdate() {
    if (!armed || target == nullptr) return;
    if (const int32_t gesture = PlayerGesture(); gesture >= 0) ReportGesture(gesture);
}

void GesturePrompt::ReportGesture(int32_t gesture) {
    if (!armed) return;
    armed = false;
    idle = false;
    const float phase =
        PingPongPhase(promptAnimation != nullptr && stateName != nullptr ? promptAnimation->get_Item(stateName) : nullptr);
    EventBus::Send<Events::GestureAttempted>(phase, gesture);
    StopPrompt();
}

void GesturePrompt::StopPrompt() {
    if (promptAnimation != nullptr) promptAnimation->Stop();
    // The panel message flips the panel: a hidden prompt leaves it alone.
    if (messageTarget != nullptr && get_gameObject()->get_activeInHierarchy())
        messageTarget->SendMessage(sr::Str(Names::HudToggleMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

void GesturePrompt::ResetPrompt() {
    AnimationRewinder::Rewind(promptAnimation);
    followTarget = true;
    if (pieces == nullptr || pieces->Length() == 0 || (*pieces)[0] == nullptr) return;
    const float height = (*pieces)[0]->get_transform()->get_localPosition().y + pieceOffset;
    for (const sr::Ref<OrvanEngine::GameObject>& piece : *pieces)
        if (piece != nullptr) piece->get_transform()->set_localPosition(Vector3(pieceRest.x, height, pieceRest.z));
}

void GesturePrompt::Toggle() {
    if (!idle) {
        idle = true;
        ResetPrompt();
        return;
    }
    idle = false;
    if (promptAnimation == nullptr) return;
    const float springs = float(PlayerStats::GetStat(Stats::TimeModeEntries)) / float(springsForFullSpeed);
    const float speed = speedBySprings != nullptr ? speedBySprings->Evaluate(springs) : 1.f;
    AnimationRewinder::SetClipSpeed(promptAnimation, speed);
    if (stateName != nullptr) promptAnimation->Play(stateName);
}

void GesturePrompt::OnTutorialWindowOpened() {
    if (!idle) Toggle();
    Toggle();
}

void TutorialHudPanel::Toggle(const sr::Ref<OrvanEngine::GameObject>& panel) {
    if (panel != nullptr)
        panel->SendMessage(sr::Str(Names::HudToggleMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

// The panels flip at each message: one shown is not shown again.
void TutorialHudPanel::Show(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit) {
    if ((flags & bit) != 0) return;
    Toggle(panel);
    PlayIfSet(showSound);
    flags |= bit;
}

void TutorialHudPanel::Hide(const sr::Ref<OrvanEngine::GameObject>& panel, int32_t bit) {
    if ((flags & bit) == 0) return;
    Toggle(panel);
    PlayIfSet(hideSound);
    flags &= ~bit;
}

int32_t TutorialHudPanel::TutorialScore() {
    const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
    const sr::Ref<SessionState> session = SessionState::get_Instance();
    return (sequencer != nullptr ? sequencer->distanceUnit : 0) * (session != nullptr ? session->Multiplier : 0);
}

void TutorialHudPanel::ShowA() {
    if ((flags & kShownA) == 0) score = TutorialScore();
    Show(panelA, kShownA);
}

void TutorialHudPanel::Pause(bool paused) {
    if (paused) {
        savedFlags = flags;
        HideBoth();
        return;
    }
    if ((savedFlags & (kShownA | kRestore)) == (kShownA | kRestore)) ShowA();
    if ((savedFlags & (kShownB | kRestore)) == (kShownB | kRestore)) ShowB();
}

void TutorialHudPanel::OnStepStarted(int32_t index) {
    if (TutorialSequencer::GetStepKind(index) == int32_t(StepKind::OneArmAiming) && SceneSwitcher::get_CurrentZone() == 1)
        ShowC();
}

void TutorialHudPanel::ShowResult() {
    const sr::Ref<TutorialBossController> boss = TutorialBoss();
    const bool passed = boss == nullptr || boss->get_NoMistake();
    if (resultLabel != nullptr) {
        resultLabel->set_enabled(true);
        if (const sr::Ref<System::String> text = TextOf(passed ? PassedKey : FailedKey); text != nullptr)
            resultLabel->set_text(text);
    }
    if (scoreLabel != nullptr)
        if (const sr::Ref<System::String> format = TextOf(ScoreKey); format != nullptr)
            scoreLabel->set_text(System::String::Format(format, NumberFormatter::Format(score)));
    EventBus::Send<Events::TutorialScoreShown>(TutorialScore());
    ShowB();
}

void TutorialHud::Awake() {
    for (EventId name :
         {Events::TutorialStarted, Events::TutorialStepStarted, Events::TutorialDrillStarted, Events::TutorialBossShown,
          Events::TutorialWindowMissed, Events::TutorialBossDefeated, Events::TutorialFailureStarted,
          Events::TutorialSequenceFinished, Events::HudFlagEvent})
        EventBus::Listen(name, sr::Ref<System::Object>(this));
}

void TutorialHud::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void StepPromptLabel::Awake() {
    for (EventId name : {Events::TutorialStarted, Events::TutorialStepStarted})
        EventBus::Listen(name, sr::Ref<System::Object>(this));
}

void StepPromptLabel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void StepPromptLabel::Refresh() {
    const int32_t zone = SceneSwitcher::get_CurrentZone();
    if (zone != 0 && zone != 1) return;
    if (icon != nullptr) icon->set_spriteName(sr::Str(zone == 1 ? IconZone1 : IconZone0));
    if (label != nullptr) label->ShowText(label->SetKey(sr::Str(zone == 1 ? KeyZone1 : KeyZone0)));
}

}  // namespace Game
