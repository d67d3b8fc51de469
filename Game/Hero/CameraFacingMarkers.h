#pragma once
// A small component that keeps a visual a little in front of something as
// the camera sees it: half a unit from its parent toward the current camera
// (only on devices whose feature table allows it). The hero's own marker is
// in HeroCameraMarker.h.
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class TowardCameraOffset : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TowardCameraOffset, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view TowardCameraFeature = "TowardCameraFeature";
    static constexpr float kDistance = 0.5f;

    SR_FIELD(float, Scale) = 2.f;
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, CameraTransform);

    // The camera the camera manager draws with, else the main one.
    static sr::Ref<OrvanEngine::Transform> CurrentCamera();

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

}  // namespace Game
