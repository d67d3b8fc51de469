#include "Game/Panels/AnimatedPanels.h"

#include <algorithm>
#include <cctype>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using OrvanEngine::Animation;
using OrvanEngine::AnimationClip;
using OrvanEngine::AnimationState;
using OrvanEngine::Vector3;

namespace {
bool ReadsTrue(const sr::Ref<System::String>& text) {
    std::string value = sr::ToUtf8(text.get());
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value == "true";
}

sr::Ref<System::String> NameOf(const sr::Ref<AnimationClip>& clip) {
    return clip != nullptr ? clip->get_name() : System::String::Empty();
}
}  // namespace

sr::Coro ClipPlayback::Play(sr::Ref<Animation> animation, sr::Ref<System::String> clipName, sr::Ref<Callback> done,
                            sr::Ref<System::String> doneText, int32_t direction) {
    if (animation == nullptr) co_return;
    if (System::String::IsNullOrEmpty(clipName)) clipName = NameOf(animation->get_clip());
    const sr::Ref<AnimationState> state = animation->get_Item(clipName);
    if (state == nullptr) co_return;
    const bool reverse = direction == kReverse;
    const bool loops = state->get_wrapMode() == OrvanEngine::WrapMode::Loop;
    const float length = state->get_length();
    animation->Play(clipName);
    state->set_speed(0.f);
    for (float played = 0.f;;) {
        const float t = length > 0.f ? std::min(played / length, 1.f) : 1.f;
        state->set_normalizedTime(reverse ? 1.f - t : t);
        animation->Sample();
        if (t >= 1.f && !loops) break;
        if (t >= 1.f) played = 0.f;
        co_yield nullptr;
        played += UnscaledTime::get_DeltaTime();
    }
    state->set_speed(1.f);
    if (done != nullptr) done->Invoke(doneText);
}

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

void PopBanner::OnEnable() {
    if (TotalTime() > 0.f) {
        phase = Growing;
        phaseTime = growTime;
    } else {
        if (animations == nullptr) animations = GetComponentsInChildren<Animation>(true);
        for (int32_t i = 0; animations != nullptr && i < animations->Length(); ++i) {
            const sr::Ref<Animation>& animation = (*animations)[i];
            if (animation == nullptr) continue;
            animation->Stop();
            Panelkit::PanelkitTools::PlayAnimation(animation, true, false, true);
        }
    }
    if (sound != nullptr) soundTimer = soundDelay;
}

void PopBanner::Update() {
    const float dt = OrvanEngine::Time::get_deltaTime();
    if (phase == Idle && TotalTime() != 0.f) SetHeight(0.f);
    else StepPhase(dt);
    if (soundTimer > 0.f) {
        soundTimer -= dt;
        if (soundTimer <= 0.f && sound != nullptr) GameAudioManager::PlaySfx(sound, false);
    }
}

void PopBanner::StepPhase(float dt) {
    if (phase < Growing || phase > Shrinking) return;
    phaseTime -= dt;
    if (phaseTime > 0.f) {
        if (phase == Growing) SetHeight(1.f - phaseTime / growTime);
        if (phase == Shrinking) SetHeight(phaseTime / shrinkTime);
        return;
    }
    if (phase == Growing) {
        phase = Holding;
        phaseTime = holdTime;
        SetHeight(1.f);
    } else if (phase == Holding) {
        phase = Shrinking;
        phaseTime = shrinkTime;
    } else {
        phase = Done;
        get_gameObject()->SetActive(false);
    }
}

void PopBanner::SetHeight(float y) { get_transform()->set_localScale(Vector3(1.f, y, 1.f)); }

}  // namespace Game
