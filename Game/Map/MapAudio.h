#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The post-run map's sounds: the fly-over, reward and progress sounds, a
// background loop that fades in and out, and a random ambience whose sounds
// depend on the kind of the current stage (entries 0-3, 5-8 on a kind-2
// stage). Sounds play only while the game's effects are on, and the loop
// fades in only while its music is on. It counts real time.
class MapAudio : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapAudio, OrvanEngine::ScriptBehaviour);

public:
    using SourceRef = sr::Ref<OrvanEngine::AudioSource>;
    static constexpr int32_t kSecondAmbienceOffset = 5;

    SR_FIELD(SourceRef, flyOverSourceA);
    SR_FIELD(SourceRef, flyOverSourceB);
    SR_FIELD(SourceRef, progressSource);
    SR_FIELD(sr::Ref<sr::Array<SourceRef>>, ambienceSources);
    SR_FIELD(SourceRef, rewardSource);
    SR_FIELD(SourceRef, loopSource);
    SR_NONSERIALIZED_FIELD(bool, ambienceOn) = false;
    SR_NONSERIALIZED_FIELD(float, ambienceTimer) = 0.f;
    SR_FIELD(float, ambienceInterval) = 0.25f;
    SR_NONSERIALIZED_FIELD(float, loopMaxVolume) = 0.f;
    SR_NONSERIALIZED_FIELD(float, loopVolume) = 0.f;
    SR_NONSERIALIZED_FIELD(bool, fadeUp) = false;
    SR_NONSERIALIZED_FIELD(bool, fading) = false;

    void PlayFlyOver();
    void PlayProgress();
    void SetAmbience(bool on);
    void PlayReward();
    void PlayLoop();
    void StopLoop();
    void StartLoopDelayed();
    void FadeOutLoop();
    void ResetAudio();
    // One frame of the random ambience.
    void AmbienceStep(float dt);

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(DelayedLoopStart);
    SR_METHOD(FadeLoop);
    void Start();
    void Update();
    sr::Coro DelayedLoopStart();
    sr::Coro FadeLoop();

private:
    static bool EffectsOn();
    static bool MusicOn();
    static void SetMusicLevel(float level);
};

}  // namespace Game
