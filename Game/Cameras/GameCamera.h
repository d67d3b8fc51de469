#pragma once
// The base of every camera shot, the lens each shot's object carries, and
// the director that hands one pending request (a shot and a blend time) to
// the rendering rig each frame. Shots compute their pose every frame,
// shown or not; only the rig decides which one is seen.
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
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

class CameraDirector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraDirector, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Camera>, renderCamera);
    SR_FIELD(sr::Ref<MainCamera>, rig);
    SR_FIELD(sr::Ref<GameCamera>, requestedCamera);
    SR_FIELD(float, requestedBlendTime) = 0.f;

    sr::Ref<OrvanEngine::Camera> get_renderCamera() const { return renderCamera; }
    sr::Ref<MainCamera> get_rig() const { return rig; }
    sr::Ref<GameCamera> get_requestedCamera() const { return requestedCamera; }
    float get_requestedBlendTime() const { return requestedBlendTime; }
    void set_requestedBlendTime(float value) { requestedBlendTime = value; }

    // Finds the rig by its tag and the first Camera under it; without one
    // the error names this director's object.
    void Init();
    // A live shot replaces the pending request; anything else leaves it.
    void Request(const sr::Ref<GameCamera>& camera, float blendTime);

    // The rig by its tag, or null.
    static sr::Ref<MainCamera> FindRig();

protected:
    SR_METHOD(Update);
    virtual void Update();
};

}  // namespace Game
