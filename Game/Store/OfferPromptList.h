#pragma once
// The home menu's own store offers, each with the rule of when it may pop
// up: each time the game comes back to the home menu (between runs) the
// rules are asked in order with the runs played, and the first that allows
// its offer opens the store offer pop-up for it (the offer's first item,
// titled by its store name and described by its store text) and counts the
// showing. Nothing is asked while another screen is up or when the
// configured store offer has just opened its pop-up. The rules take their
// thresholds from the configuration once it arrives.
#include "Game/Framework/GameFlowManager.h"
#include "Game/Store/OfferPromptRule.h"
#include "Game/Store/StoreOfferPrompt.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class OfferPromptList : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OfferPromptList, OrvanEngine::ScriptBehaviour);

public:
    using RuleArray = sr::Array<sr::Ref<OfferPromptRule>>;
    SR_FIELD(sr::Ref<RuleArray>, rules);

    // The pop-up for one offer (the store offer pop-up's unless a test puts
    // another in its place): whether it opened.
    static std::function<bool(const sr::Ref<StoreOffer>&)> showPopup;

    // Asks the rules in order; shows the first offer allowed. Whether one
    // was shown.
    bool TryShow();
    void ApplyConfig();
    // The pop-up's offer for a rule's offer: its first item that is not
    // empty, its store title and text; null for an offer without items.
    static sr::Ref<StoreOffer> MakeOffer(const sr::Ref<PromoOffer>& offer);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnGameFlowStateChanged);
    void Awake();
    void Start();
    void OnDestroy();
    void OnConfigLoaded() { ApplyConfig(); }
    void OnGameFlowStateChanged(GameFlowState state) {
        if (state == GameFlowState::Menu) TryShow();
    }
};

}  // namespace Game
