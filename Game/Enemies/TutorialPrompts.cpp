#include "Game/Enemies/TutorialPrompts.h"

#include <cmath>

#include "Game/Cameras/SceneSwitcher.h"
#include "Game/Character/PlayerStats.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

namespace {
sr::Ref<OrvanEngine::AnimationState> DefaultState(const sr::Ref<OrvanEngine::Animation>& animation) {
    const sr::Ref<OrvanEngine::AnimationClip> clip = animation != nullptr ? animation->get_clip() : nullptr;
    return clip != nullptr ? animation->get_Item(clip->get_name()) : nullptr;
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

void GesturePrompt::ReportGesture(int32_t gesture) {
    if (!armed) return;
    armed = false;
    idle = false;
    const float phase =
        PingPongPhase(promptAnimation != nullptr && stateName != nullptr ? promptAnimation->get_Item(stateName) : nullptr);
    auto args = sr::Array<sr::Ref<System::Object>>::New(2);
    (*args)[0] = sr::Box(phase);
    (*args)[1] = sr::Box(gesture);
    EventBus::SendWithArgs(sr::Str(Names::GestureAttempted), args);
    StopPrompt();
}

void GesturePrompt::StopPrompt() {
    if (promptAnimation != nullptr) promptAnimation->Stop();
    if (messageTarget != nullptr)
        messageTarget->SendMessage(sr::Str(Names::HudToggleMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

void GesturePrompt::Toggle() {
    if (!idle) {
        idle = true;
        AnimationRewinder::Rewind(promptAnimation);
        return;
    }
    idle = false;
    if (promptAnimation == nullptr) return;
    const float springs = float(PlayerStats::GetStat(TutorialSequencer::kSpringsStat)) / float(springsForFullSpeed);
    const float speed = speedBySprings != nullptr ? speedBySprings->Evaluate(springs) : 1.f;
    AnimationRewinder::SetClipSpeed(promptAnimation, speed);
    if (stateName != nullptr) promptAnimation->Play(stateName);
}

void TutorialHudPanel::Toggle(const sr::Ref<OrvanEngine::GameObject>& panel) {
    if (panel != nullptr)
        panel->SendMessage(sr::Str(Names::HudToggleMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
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

}  // namespace Game
