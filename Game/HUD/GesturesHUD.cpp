#include "Game/HUD/GesturesHUD.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/HUD/HudServices.h"
#include "Game/HUD/InRunHudPanel.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/AnimationState.h"

namespace Game {

namespace {
sr::Ref<OrvanEngine::AnimationState> DefaultClipState(const sr::Ref<OrvanEngine::Animation>& animation) {
    const sr::Ref<OrvanEngine::AnimationClip> clip = animation->get_clip();
    return clip == nullptr ? nullptr : animation->get_Item(clip->get_name());
}
}  // namespace

void GesturesHUD::Awake() {
    Instance = sr::Ref<GesturesHUD>(this);
    prompts = sr::NewArray<ObjectRef>(kKinds - 1);
    (*prompts)[3] = promptD;
    (*prompts)[1] = promptB;
    (*prompts)[0] = promptA;
    (*prompts)[2] = promptC;
}

void GesturesHUD::Show(int32_t kind) {
    if (InRunHudPanel::get_HudEnabled()) Instance->ShowPrompt(kind);
}

void GesturesHUD::SetPaused(bool paused) { Instance->PausePrompt(paused); }

void GesturesHUD::Hide() {
    if (Instance != nullptr) Instance->HideAll();
}

void GesturesHUD::HideAll() {
    for (int32_t i = 0; i < prompts->Length(); ++i)
        if ((*prompts)[i] != nullptr) (*prompts)[i]->SetActive(false);
    current = kNone;
}

void GesturesHUD::ShowPrompt(int32_t kind) {
    HideAll();
    if (kind == kNone) return;
    const ObjectRef prompt = get_Item(kind);
    prompt->SetActive(true);
    if (const auto animation = prompt->GetComponentInChildren<OrvanEngine::Animation>(); animation != nullptr) {
        animation->Rewind();
        animation->Play();
        GameAudioManager::PlaySfx(promptClip, false);
    }
    current = kind;
}

void GesturesHUD::PausePrompt(bool paused) {
    if (current == kNone) return;
    const ObjectRef prompt = get_Item(current);
    if (paused) {
        const auto animation = prompt->GetComponentInChildren<OrvanEngine::Animation>();
        if (animation != nullptr)
            if (const auto state = DefaultClipState(animation); state != nullptr) pausedTime = state->get_time();
        prompt->SetActive(false);
        return;
    }
    prompt->SetActive(true);
    const auto animation = prompt->GetComponentInChildren<OrvanEngine::Animation>();
    if (animation == nullptr) return;
    animation->Rewind();
    animation->Play();
    if (const auto state = DefaultClipState(animation); state != nullptr) state->set_time(pausedTime);
}

}  // namespace Game
