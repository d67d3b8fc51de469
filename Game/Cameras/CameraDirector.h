#pragma once
#include "Game/Cameras/GameCamera.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class MainCamera;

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
    // Lets the requested shot go (the rig back at its home).
    void ClearRequest() { requestedCamera = nullptr; }

    // The rig by its tag, or null.
    static sr::Ref<MainCamera> FindRig();

protected:
    SR_METHOD(Update);
    virtual void Update();
};

}  // namespace Game
