#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A list of clips played in a shuffled order at a rate (clips a second,
// times rateScale), through the game's effects; its owner calls Update
// once a frame.
class SfxSequence : public System::Object {
    SR_CLASS(SfxSequence, System::Object);
    SR_SERIALIZABLE();

public:
    using ClipArray = sr::Ref<sr::Array<sr::Ref<OrvanEngine::AudioClip>>>;

    SfxSequence() = default;
    explicit SfxSequence(ClipArray clips) : clips(std::move(clips)) {}

    // Draws a fresh order (five draws a clip, repeats allowed); nothing
    // without clips.
    void Start();
    void Stop() { active = false; }
    void Update();
    // A clip drawn at random, null without clips.
    sr::Ref<OrvanEngine::AudioClip> RandomClip() const;
    void SetRateScale(float value) { rateScale = value; }

    SR_NONSERIALIZED_FIELD(bool, active) = false;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0.f;
    SR_NONSERIALIZED_FIELD(int32_t, index) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, order);
    SR_NONSERIALIZED_FIELD(float, rateScale) = 1.f;
    SR_FIELD(ClipArray, clips);
    SR_FIELD(float, rate) = 1.f;

private:
    int32_t ClipCount() const { return clips.get() != nullptr ? clips->Length() : 0; }
};

// Plays its one clip through the game's effects on request.
class SingleSfxPlayer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SingleSfxPlayer, OrvanEngine::ScriptBehaviour);

public:
    static sr::Ref<SingleSfxPlayer> get_Instance() { return instance; }
    void PlayClip();

    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, clip);
    SR_STATIC_FIELD(sr::Ref<SingleSfxPlayer>, instance);

private:
    SR_METHOD(Awake);
    SR_METHOD(PlayClip);
    void Awake() { instance = sr::Ref<SingleSfxPlayer>(this); }
};

}  // namespace Game
