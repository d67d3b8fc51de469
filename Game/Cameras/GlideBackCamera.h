#pragma once
#include "Game/Cameras/GameCamera.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Cameras/Shots.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// A transition: from a point around the hero back to the shot it returns
// to, on an arc, looking at a target; shown exactly.
class GlideBackCamera : public GameCamera {
    SR_CLASS(GlideBackCamera, GameCamera);

public:
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, startOffset);
    SR_NONSERIALIZED_FIELD(sr::Ref<GameCamera>, returnCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, lookTarget);
    SR_NONSERIALIZED_FIELD(float, glideDuration) = 0;
    SR_NONSERIALIZED_FIELD(float, glideElapsed) = 0;
    SR_FIELD(float, minLookDistance) = 2.f;

    bool IsSmoothed() override { return false; }
    void Setup(const sr::Ref<OrvanEngine::Component>& start, const sr::Ref<GameCamera>& back,
               const sr::Ref<OrvanEngine::Transform>& target, float duration);

protected:
    SR_METHOD(Awake);
    SR_METHOD(LateUpdate);
    void Awake() { cameraName = sr::Str(CameraNames::GlideBack); }
    void LateUpdate();
};

}  // namespace Game
