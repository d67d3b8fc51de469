#pragma once
#include "Game/Framework/GameFlowState.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// A button made of a GUI texture, shown by the game-flow state: opaque and
// clickable while visible, transparent and deaf while hidden.
class GuiTextureButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GuiTextureButton, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GUITexture>, guiTexture);
    SR_NONSERIALIZED_FIELD(bool, isVisible) = false;

    bool get_IsVisible() const { return isVisible; }
    void set_IsVisible(bool value) { isVisible = value; }
    void SetAlpha(bool visible);
    // One frame's step: the alpha, then a click when the primary button
    // was released over the visible texture.
    void Step(bool released, OrvanEngine::Vector3 pointer);
    virtual void OnClick() {}

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnGameFlowStateAnnounced);
    SR_METHOD(OnGameFlowStateSettled);
    void Awake();
    void OnDestroy();
    void Update();
    void OnGameFlowStateAnnounced(GameFlowState) { isVisible = false; }
    void OnGameFlowStateSettled(GameFlowState) { isVisible = false; }
};

}  // namespace Game
