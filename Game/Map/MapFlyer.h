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
