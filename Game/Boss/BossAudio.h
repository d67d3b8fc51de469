#pragma once
// The boss's sounds and voice lines, played through the game audio manager
// at the component's volume. The voices are localized sets of the boss's
// variant, resolved from the variant's bundle (or the resources) and warmed
// up at start: each found clip starts at volume 0 and stops at once. The
// shot and the praise's closing sound are effects at full volume.
#include <cstdint>

#include "Game/Texts/LocalizedClipSet.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"  // AudioClip
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The boss's look and voice; the name is the voices' folder.
SR_ENUM_CLASS(BossVariant, int32_t, "", Standard = 0, Alternate = 1);

class BossAudio : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossAudio, OrvanEngine::ScriptBehaviour);

public:
    using SetRef = sr::Ref<LocalizedClipSet>;
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;

    SR_FIELD(SetRef, entranceVoice);
    SR_FIELD(SetRef, barrageVoice);
    SR_FIELD(SetRef, exitVoice);
    SR_FIELD(SetRef, reticuleVoice);
    SR_FIELD(ClipRef, shotSound);
    SR_FIELD(ClipRef, oneArmShotSound);
    SR_FIELD(ClipRef, gestureSound);
    SR_FIELD(SetRef, arrivalVoice);
    SR_FIELD(ClipRef, goodAttemptSound);
    SR_FIELD(ClipRef, failureStartSound);
    SR_FIELD(SetRef, gestureVoice0);
    SR_FIELD(SetRef, gestureVoice1);
    SR_FIELD(SetRef, gestureVoice2);
    SR_FIELD(ClipRef, praiseSound);
    SR_FIELD(SetRef, praiseVoice);
    SR_FIELD(SetRef, failureVoice);
    SR_FIELD(SetRef, mistakeVoice);
    SR_FIELD(float, volume) = 1.f;
    SR_FIELD(BossVariant, variant) = BossVariant::Standard;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AssetBundle>, bundle);
    // The names of the sounds that played, in order ("shot", "entrance").
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<System::String>>>, played);

    BossAudio() : played(System::Collections::Generic::List<sr::Ref<System::String>>::New()) {}

    void PlayEntrance() { PlayVoice(entranceVoice, "entrance"); }
    void PlayBarrageStart() { PlayVoice(barrageVoice, "barrage"); }
    void PlayExitCue() { PlayVoice(exitVoice, "exit"); }
    void PlayReticuleHit() { PlayVoice(reticuleVoice, "reticule"); }
    // The one-arm step's shot sound in a step of kind 4, else the shot sound.
    void PlayShot();
    void PlayGestureReaction(int32_t kind);
    void PlayArrival() { PlayVoice(arrivalVoice, "arrival"); }
    void PlayGoodAttempt() { PlayClip(goodAttemptSound, "good attempt"); }
    void PlayFailureStart() { PlayClip(failureStartSound, "failure start"); }
    void PlayPraise();
    void PlayFailure() { PlayVoice(failureVoice, "failure"); }
    void PlayMistake() { PlayVoice(mistakeVoice, "mistake"); }
    // Resolves every localized set of the component and warms its clip up;
    // the number of clips warmed.
    int32_t WarmUpVoices();
    ClipRef VoiceClip(const SetRef& set) const;

private:
    SR_METHOD(Start);
    void Start();
    void PlayVoice(const SetRef& set, std::string_view name) { PlayClip(VoiceClip(set), name); }
    void PlayClip(const ClipRef& clip, std::string_view name);
    void PlayEffect(const ClipRef& clip, std::string_view name);
};

}  // namespace Game
