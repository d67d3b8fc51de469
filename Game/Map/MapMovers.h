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

}  // namespace Game
