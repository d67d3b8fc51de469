#pragma once
// The base of every camera shot and the lens each shot's object carries
// (the director that hands requests to the rendering rig is in
// CameraDirector.h). Shots compute their pose every frame,
// shown or not; only the rig decides which one is seen.

#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class MainCamera;

class GameCamera : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameCamera, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, cameraName);

    OrvanEngine::Vector3 get_LookAt() const { return lookAt; }
    void set_LookAt(OrvanEngine::Vector3 value) { lookAt = value; }
    OrvanEngine::Quaternion get_Rotation() const { return rotation; }
    void set_Rotation(OrvanEngine::Quaternion value) { rotation = value; }

    // Whether the rig follows this shot through its smoothing (else exactly).
    virtual bool IsSmoothed() { return true; }
    // Once, as the shot becomes current: the rig's look point minus the
    // outgoing shot's.
    virtual void OnActivated(OrvanEngine::Vector3 lookOffset) { (void)lookOffset; }
    // Once, when a blend away from this shot has finished.
    virtual void OnDeactivated() {}

    // The name as a plain text ("" without one).
    std::string Name() const;
    // Whether the name reads as this text, compared in place (no name reads as "").
    bool IsNamed(std::string_view name) const;

protected:
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lookAt);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, rotation) = OrvanEngine::Quaternion::get_identity();
};

// A shot's field of view and near clip plane (0: the camera's own).
class CameraLens : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraLens, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, fieldOfView) = 75.f;
    SR_FIELD(float, nearClip) = 0.f;

    float get_fieldOfView() const { return fieldOfView; }
    void set_fieldOfView(float value) { fieldOfView = value; }
    float get_nearClip() const { return nearClip; }
    void set_nearClip(float value) { nearClip = value; }
};

}  // namespace Game
