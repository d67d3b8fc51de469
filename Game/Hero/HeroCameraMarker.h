#pragma once
// Keeps a visual a tenth of a unit from the hero toward the main camera as
// the camera sees it, hidden while the hero's motion holds his transform
// itself.
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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
