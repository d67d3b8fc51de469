#pragma once
// The scene's other two directors: the default one and the scripted shots'.
#include <cstdint>

#include "Game/Cameras/GameCamera.h"
#include "Game/Cameras/CameraDirector.h"
#include "Game/Cameras/GlideBackCamera.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class MainCamera;
class OverlayCamera;

// Asks only ever for its one shot.
class DefaultCameraDirector : public CameraDirector {
    SR_CLASS(DefaultCameraDirector, CameraDirector);

public:
    SR_FIELD(sr::Ref<GameCamera>, defaultCamera);
    SR_FIELD(float, defaultBlendTime) = 1.f;

    void RequestDefaultCamera() { Request(defaultCamera, defaultBlendTime); }

protected:
    SR_METHOD(Awake);
    void Awake() {
        Init();
        RequestDefaultCamera();
    }
};

// The tutorial's guided shots; asks for its default shot like the former.
class ScriptedShotDirector : public CameraDirector {
    SR_CLASS(ScriptedShotDirector, CameraDirector);

public:
    SR_FIELD(sr::Ref<GameCamera>, defaultCamera);
    SR_FIELD(sr::Ref<GlideBackCamera>, glideBackCamera);
    SR_FIELD(float, defaultBlendTime) = 1.f;
    SR_STATIC_FIELD(sr::Ref<ScriptedShotDirector>, Instance);
    static constexpr float kGlideBlendTime = 0.1f;

    static sr::Ref<ScriptedShotDirector> get_Instance() { return Instance; }
    static void set_Instance(const sr::Ref<ScriptedShotDirector>& value) { Instance = value; }
    // A glide from the rig's present shot back to the run director's, looking
    // at the target; without a rig, a run director or the glide shot, a
    // null-reference error before anything is requested.
    void PlayGlideBack(const sr::Ref<OrvanEngine::Transform>& lookTarget, float duration);
    void RequestDefaultCamera() { Request(defaultCamera, defaultBlendTime); }

protected:
    SR_METHOD(Awake);
    void Awake() {
        if (Instance == nullptr) Instance = sr::Ref<ScriptedShotDirector>(this);
        Init();
        RequestDefaultCamera();
    }
};

}  // namespace Game
