#pragma once
// Buttons made of a GUI texture that the game-flow state shows (the play
// button, the flow-state button), and the loader that puts a texture from the game's resources into a texture
// widget while its object is active.
#include "Game/Framework/GameFlowState.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "Game/Menus/GuiTextureButton.h"

namespace Game {

// Visible exactly while the flow state is the menu; a click does nothing.
class FlowStateButton : public GuiTextureButton {
    SR_CLASS(FlowStateButton, GuiTextureButton);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnGameFlowStateChanged);
    void Start();
    void OnGameFlowStateChanged(GameFlowState state) { isVisible = state == GameFlowState::Menu; }
};

// Visible exactly while the flow state is the menu; a click starts a run.
class PlayButton : public FlowStateButton {
    SR_CLASS(PlayButton, FlowStateButton);

public:
    void OnClick() override;
};

class ResourceTextureLoader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ResourceTextureLoader, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, textureName);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UITexture>, widget);

    void SetTextureName(const sr::Ref<System::String>& name);
    // Takes the object's texture widget when none is held; whether it is
    // still missing.
    bool FindWidget();
    void LoadTexture();
    void UnloadTexture();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void Awake() { FindWidget(); }
    void OnEnable() { LoadTexture(); }
    void OnDisable() { UnloadTexture(); }
};

}  // namespace Game
