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
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Texts/LocalizedLabel.h"
#include "ScriptAPI/AnimationClip.h"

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
