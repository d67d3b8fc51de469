#pragma once
#include "Game/Framework/Singleton.h"
#include "Game/Online/NativeAds.h"
#include "Game/Save/SaveKeys.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Beside a panel: after each visit, tells the offer target (the offer still
// open) or the default target (only while the panel shows) with "Trigger";
// once at the visit and again on the next frame.
class WebRewardRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WebRewardRelay, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    SR_FIELD(GameObjectRef, panel);
    SR_FIELD(GameObjectRef, offerTarget);
    SR_FIELD(GameObjectRef, defaultTarget);
    SR_FIELD(float, refreshPending) = 0.f;
    SR_FIELD(bool, preferDefault) = false;

    void Refresh();
    bool IsPanelShown() const { return panel != nullptr && panel->get_activeInHierarchy(); }
    SR_METHOD(ShowDefault);
    void ShowDefault() { TriggerDefault(); }

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnWebRewardVisited);
    void Awake();
    void Update();
    void OnDestroy();
    void OnWebRewardVisited();
    void TriggerOffer();
    void TriggerDefault();
};

}  // namespace Game
