#include "Game/Boss/BossAudio.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Online/Downloads/BundleSettings.h"
#include "Game/Track/TrackServices.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

void BossAudio::Start() {
    bundle = nullptr;
    if (const sr::Ref<System::String> name = BundleSettings::get_Instance()->BossBundleName(int32_t(variant));
        name != nullptr)
        BundleCache::TryGetEntry(name, bundle);
    WarmUpVoices();
}

sr::Ref<OrvanEngine::AudioClip> BossAudio::VoiceClip(const SetRef& set) const {
    return LocalizedClipSet::GetClip(set, sr::EnumToString(variant), bundle);
}

int32_t BossAudio::WarmUpVoices() {
    const sr::Type* setType = sr::TypeOf<LocalizedClipSet>();
    const char* base = reinterpret_cast<const char*>(this);
    int32_t warmed = 0;
    for (const sr::Field* field : GetClass()->Fields()) {
        if (field->IsStatic() || field->type != setType) continue;
        auto* set = *reinterpret_cast<LocalizedClipSet* const*>(base + field->offset);
        const ClipRef clip = VoiceClip(sr::Ref<LocalizedClipSet>(set));
        if (clip == nullptr) continue;
        GameAudioManager::TransformRef handle = GameAudioManager::PlaySfxScaled(clip, false, 1.f, 0.f);
        GameAudioManager::StopSfxInstance(handle);
        ++warmed;
    }
    return warmed;
}

void BossAudio::PlayClip(const ClipRef& clip, std::string_view name) {
    if (clip == nullptr) return;
    GameAudioManager::PlaySfxScaled(clip, false, 1.f, volume);
    played->Add(sr::Str(name));
}

void BossAudio::PlayEffect(const ClipRef& clip, std::string_view name) {
    if (clip == nullptr) return;
    GameAudioManager::PlaySfx(clip, false);
    played->Add(sr::Str(name));
}

void BossAudio::PlayShot() {
    const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
    const bool oneArm = sequencer != nullptr && sequencer->CurrentKind() == int32_t(StepKind::OneArmAiming);
    PlayEffect(oneArm ? oneArmShotSound : shotSound, oneArm ? "one-arm shot" : "shot");
}

void BossAudio::PlayGestureReaction(int32_t kind) {
    PlayClip(gestureSound, "gesture");
    if (kind == 0) PlayVoice(gestureVoice0, "gesture 0");
    if (kind == 1) PlayVoice(gestureVoice1, "gesture 1");
    if (kind == 2) PlayVoice(gestureVoice2, "gesture 2");
}

void BossAudio::PlayPraise() {
    PlayVoice(praiseVoice, "praise");
    PlayEffect(praiseSound, "praise sound");
}

}  // namespace Game
