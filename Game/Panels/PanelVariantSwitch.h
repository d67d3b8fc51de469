#pragma once
#include <cstdint>

#include "Game/Panels/AnimatedPanel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Swaps the object a panel animates between its menu variant and its
// in-play variant (while the first-run tutorial is in play), and hides the
// menu-only objects in play. It looks again when it is enabled and when the
// tutorial's mode changes. An enabled panel gets the play message on its
// old object and on its new one, so the one goes and the other comes.
class PanelVariantSwitch : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PanelVariantSwitch, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    SR_FIELD(sr::Ref<AnimatedPanel>, panel);
    SR_FIELD(GameObjectRef, menuObject);
    SR_FIELD(GameObjectRef, playObject);
    SR_FIELD(sr::Ref<AnimatedPanel::GameObjectArray>, menuOnlyObjects);

    void Refresh();

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnEnable() { Refresh(); }
    void OnDestroy();

private:
    SR_METHOD(OnTutorialModeChanged);
    void OnTutorialModeChanged(int32_t) { Refresh(); }
    void SwitchTo(const GameObjectRef& target);
};

}  // namespace Game
