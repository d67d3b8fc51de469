#include "Game/Panels/ClipPanel.h"

#include <algorithm>
#include <cctype>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Panels/AnimatedPanels.h"
#include "Game/Panels/PanelClips.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

using PanelClips::NameOf;

using OrvanEngine::Animation;
using OrvanEngine::AnimationClip;
using OrvanEngine::Vector3;

namespace {

bool ReadsTrue(const sr::Ref<System::String>& text) {
    std::string value = sr::ToUtf8(text.get());
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value == "true";
}

}  // namespace

void ClipPanel::Awake() {
    if (!useAnimation) return;
    if (const auto all = GetComponentsInChildren<Animation>(true); all != nullptr && all->Length() > 0)
        panelAnimation = (*all)[0];
    hasClips = openClip != nullptr && closeClip != nullptr;
    if (!hasClips || panelAnimation == nullptr) return;
    for (const sr::Ref<AnimationClip>& clip : {openClip, closeClip}) {
        const auto name = clip->get_name();
        if (panelAnimation->GetClip(name) != nullptr) panelAnimation->RemoveClip(name);
        panelAnimation->AddClip(clip, name);
    }
}

void ClipPanel::Open() {
    isOpen = true;
    if (useAnimation && hasClips) {
        SetSliderX(kSliderAside);
        PlayClip(openClip, AfterOpenText);
    } else if (useAnimation) {
        ShowObjects(true);
        if (panelAnimation != nullptr) panelAnimation->Play();
    }
    ArmSound();
}

void ClipPanel::Close(sr::Ref<System::String> text) {
    if (!useAnimation || !isOpen) return;
    const bool now = ReadsTrue(text);
    if (now && panelAnimation != nullptr) panelAnimation->Stop(NameOf(openClip));
    if (now || TrackTutorial::get_IsInPlay()) {
        PlayClip(closeClip, AfterCloseText);
        ArmSound();
    } else {
        CloseNow();
    }
    if (now) MoveSliderLater(0.f);
}

void ClipPanel::CloseNow() {
    if (!isOpen) return;
    soundTimer = kNoSound;
    if (hasClips) {
        if (panelAnimation != nullptr) panelAnimation->Stop(NameOf(closeClip));
        StartCoroutine(ClipPlayback::Play(panelAnimation, NameOf(openClip), nullptr, nullptr, ClipPlayback::kReverse));
    } else {
        if (panelAnimation != nullptr) panelAnimation->Stop();
        ShowObjects(false);
    }
    isOpen = false;
}

void ClipPanel::MoveSliderLater(float x) {
    pendingSliderX = x;
    sliderFrames = 1;
}

void ClipPanel::Update() {
    if (soundTimer >= 0.f) {
        soundTimer -= UnscaledTime::get_DeltaTime();
        if (soundTimer <= 0.f) {
            if (sound != nullptr) GameAudioManager::PlaySfx(sound, false);
            soundTimer = kNoSound;
        }
    }
    if (sliderFrames > 0 && --sliderFrames == 0) SetSliderX(pendingSliderX);
}

void ClipPanel::PlayClip(const sr::Ref<AnimationClip>& clip, std::string_view doneText) {
    const auto done = ClipPlayback::Callback::FromMethod(sr::Ref<ClipPanel>(this), &ClipPanel::Close);
    StartCoroutine(ClipPlayback::Play(panelAnimation, NameOf(clip), done, sr::Str(doneText), ClipPlayback::kForward));
}

void ClipPanel::ShowObjects(bool shown) {
    if (panelObjects == nullptr) return;
    for (int32_t i = 0; i < panelObjects->Length(); ++i)
        if ((*panelObjects)[i] != nullptr) (*panelObjects)[i]->SetActive(shown);
}

void ClipPanel::SetSliderX(float x) {
    if (slider == nullptr) return;
    const auto transform = slider->get_transform();
    Vector3 position = transform->get_localPosition();
    position.x = x;
    transform->set_localPosition(position);
}

void ClipPanel::ArmSound() {
    if (sound != nullptr) soundTimer = soundDelay;
}

}  // namespace Game
