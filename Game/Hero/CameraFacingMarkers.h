#pragma once
// Two small components that keep a visual a little in front of something
// as the camera sees it: one half a unit from its parent toward the current
// camera (only on devices whose feature table allows it), one a tenth of a
// unit from the hero toward the main camera, hidden while the hero's motion
// holds his transform itself.
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/Collections.h"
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

class HeroCameraMarker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HeroCameraMarker, OrvanEngine::ScriptBehaviour);

public:
    using RendererList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Renderer>>;

    SR_FIELD(float, Offset) = 0.1f;
    SR_NONSERIALIZED_FIELD(bool, Visible) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<RendererList>, Renderers);

    // Touches the renderers only when the answer changes.
    void SetVisible(bool visible);
    // One frame: shown unless the hero's motion holds his transform, placed
    // between the hero and the main camera.
    void Step();

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateChanged);
    void Start();
    void Update() { Step(); }
    void OnDestroy();
    void OnGameFlowStateChanged(GameFlowState state) {
        if (state == GameFlowState::Menu || state == GameFlowState::Playing) SetVisible(true);
    }
};

}  // namespace Game
