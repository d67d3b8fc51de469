#pragma once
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

// The base of the map's small movers: it hears when the map is shown and
// hidden, and lets its mover move only while the map is shown, its progress
// tracker lives and nothing lies over the map or glides.
class MapShownMover : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapShownMover, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, active) = false;

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnMapShown);
    SR_METHOD(OnMapHidden);
    virtual void Awake();
    void OnDestroy();
    void OnMapShown() { active = true; }
    void OnMapHidden() { active = false; }
    bool MayMove() const;
};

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

// Keeps a map object at a steady apparent size while the map's camera
// zooms, scaling it by the camera's size ratio; with mirrorInTransition the
// ratio is mirrored about its starting value while the camera glides
// between stages, so the object grows as the view widens.
class MapZoomScaler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapZoomScaler, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, ratio) = 1.f;
    SR_FIELD(float, startRatio) = 1.f;
    SR_FIELD(OrvanEngine::Vector3, baseScale) = OrvanEngine::Vector3(1.f, 1.f, 1.f);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, target);
    SR_FIELD(bool, mirrorInTransition) = false;

    void SetBaseScale(float scale) { baseScale = OrvanEngine::Vector3(scale, scale, scale); }

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
};

// Flies a creature about its parent on the post-run map: two sine waves
// swing it sideways and up and down, a curve moves it nearer and farther
// and another turns it towards where it goes; it flaps (a sound and a puff)
// near the ends of its swing and hides its companion around them. Random
// phases and speeds keep two flyers out of step. It moves only while the
// map is shown and not busy, on real time.
class MapFlyer : public MapShownMover {
    SR_CLASS(MapFlyer, MapShownMover);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animation>, animation);
    SR_FIELD(sr::Ref<System::String>, clipName);
    SR_NONSERIALIZED_FIELD(float, swingAngle) = 0.f;
    SR_NONSERIALIZED_FIELD(float, lastSwing) = 0.f;
    SR_NONSERIALIZED_FIELD(float, bobAngle) = 0.f;
    SR_FIELD(float, swingSpeed) = 1.f;
    SR_FIELD(float, bobSpeed) = 1.f;
    SR_FIELD(float, swingWidth) = 400.f;
    SR_FIELD(float, bobHeight) = 200.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, depthCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, turnCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AudioSource>, flapSound);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, puff);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, companion);
    SR_NONSERIALIZED_FIELD(float, lastX) = 0.f;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, faceLeft);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, faceRight);

    void Construct() override;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Awake() override;
    void Start();
    void Update();

private:
    void Face(float x, float s);
    void CrossThresholds(float s);
    void Flap();
};

}  // namespace Game
