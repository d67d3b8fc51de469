#pragma once
// Buttons made of a GUI texture, shown by the game-flow state (opaque and
// clickable while visible, transparent and deaf while hidden), and the
// loader that puts a texture from the game's resources into a texture
// widget while its object is active.
#include "Game/Framework/GameFlowState.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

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
