#pragma once
#include "Game/Map/MapMovers.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Turns a decoration of the post-run map once about its up axis along the
// curve, with sounds and particles 0.04 s and 0.58 s into the turn, then
// rests between pauseMin and pauseMax seconds and turns again. It moves
// only while the map is shown, no menu screen is open and the map's camera
// is not gliding between stages; the map runs with the game paused, so it
// counts real time.
class MapSpinner : public MapShownMover {
    SR_CLASS(MapSpinner, MapShownMover);

public:
    static constexpr float kStartMoment = 0.04f;
    static constexpr float kMidMoment = 0.58f;

    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, spinCurve);  // (0, 0) to (1, 360) when none is given
    SR_FIELD(float, pauseMin) = 10.f;
    SR_FIELD(float, pauseMax) = 20.f;
    SR_FIELD(sr::Ref<OrvanEngine::AudioSource>, startSound);
    SR_FIELD(sr::Ref<OrvanEngine::AudioSource>, midSound);
    SR_FIELD(sr::Ref<OrvanEngine::AudioSource>, extraSound);  // 4 turns in 10
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, startParticles);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, midParticles);
    SR_NONSERIALIZED_FIELD(bool, resting) = false;
    SR_NONSERIALIZED_FIELD(float, pauseLength) = 0.f;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, baseRotation);
    SR_NONSERIALIZED_FIELD(float, time) = 0.f;
    SR_NONSERIALIZED_FIELD(float, previousTime) = 0.f;
    SR_NONSERIALIZED_FIELD(float, spinDuration) = 0.f;

    void Construct() override;

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();

private:
    bool Passed(float moment) const { return previousTime < moment && moment <= time; }
    void PlayMoments();
};

}  // namespace Game
