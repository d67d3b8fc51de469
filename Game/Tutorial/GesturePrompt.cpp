#include "Game/Tutorial/GesturePrompt.h"

#include <algorithm>
#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Tutorial/TutorialBossLookup.h"
#include "Game/Tutorial/TutorialPrompts.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using TutorialBossLookup::TutorialBoss;

using OrvanEngine::Vector3;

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

}  // namespace Game
