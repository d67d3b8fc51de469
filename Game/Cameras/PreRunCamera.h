#pragma once
// The shot of a run's opening stretch: where it stands round the hero, the
// point it looks at, its field of view and its near clip plane follow seven
// curves over the hero's progress along his current spline (0 at its start,
// 1 at its end). Until the hero is on a spline it parks where the rendering
// camera first stood, looking where that camera looked.
//
//   GameFlowStateChanged (state)  but the end: finds the rendering camera, parks
//   HeroPaceChanged               parks
#include <string_view>

#include "Game/Cameras/GameCamera.h"
#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Camera.h"

namespace Game {

namespace CameraNames {
inline constexpr std::string_view PreRun = "PreRunCamera";
}  // namespace CameraNames

class PreRunCamera : public GameCamera {
    SR_CLASS(PreRunCamera, GameCamera);

public:
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, zOffsetCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, xOffsetCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, lookAheadCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, fieldOfViewCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, heightCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, lookUpCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, nearClipCurve);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, renderCamera);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, startPosition);
    // The rendering camera's near clip when first captured; 0 until then.
    SR_NONSERIALIZED_FIELD(float, capturedNearClip) = 0.f;

    // Stands where the rendering camera first stood, looking 5 units along
    // its forward; without a rendering camera the look point is zero.
    void Park();
    // The hero's progress along his current spline, 0 to 1; -1 while he is
    // on none.
    static float HeroProgress();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(LateUpdate);
    void Start();
    void OnDestroy();
    void LateUpdate();

private:
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnHeroPaceChanged);
    void OnGameFlowStateChanged(GameFlowState state);
    void OnHeroPaceChanged(sr::Ref<System::Object>) { Park(); }
};

}  // namespace Game
