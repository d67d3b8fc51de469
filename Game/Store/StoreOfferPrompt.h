#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A store offer the configuration describes.
class StoreOffer : public System::Object {
    SR_CLASS(StoreOffer, System::Object);

public:
    using TextArray = sr::Array<sr::Ref<System::String>>;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, ItemId);
    SR_NONSERIALIZED_FIELD(sr::Ref<TextArray>, TextsA);
    SR_NONSERIALIZED_FIELD(sr::Ref<TextArray>, TextsB);
    SR_NONSERIALIZED_FIELD(sr::Ref<TextArray>, TextsC);
    SR_NONSERIALIZED_FIELD(bool, Flag) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, Image);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, Text);
    SR_NONSERIALIZED_FIELD(bool, Enabled) = false;
    SR_NONSERIALIZED_FIELD(int32_t, ValueA) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, ValueB) = 0;
};

// When to show the configured store offer: once player statistic 0 passes
// FirstThreshold, then each time it has grown by Interval, at most MaxShows
// times an offer; a new offer id starts the counts again. The offer applies
// only on the platforms its configuration names. Ids seen are kept as
// "|"-separated text and matched whole. The offer is configured when a level
// is ready and tried each time the game comes back to the home menu (after
// a run, the statistic counted) and when the progress is said to change. The
// home comes in under the loading page: the offer is tried once the page
// has gone, after the pop-ups of the home's occasion have had their turn.
class StoreOfferPrompt : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreOfferPrompt, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view kPlatformToken = "ios";

    SR_FIELD(int32_t, FirstThreshold) = 2;
    SR_FIELD(int32_t, Interval) = 2;
    SR_FIELD(int32_t, MaxShows) = 1;
    SR_NONSERIALIZED_FIELD(int32_t, ShowCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, LastShownStat) = 0;
    SR_NONSERIALIZED_FIELD(bool, CountersReset) = false;
    SR_NONSERIALIZED_FIELD(int32_t, SavedOfferId) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, OfferId) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, SeenOfferIds);
    SR_NONSERIALIZED_FIELD(bool, Loaded) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreOffer>, Offer);

    SR_STATIC_FIELD(sr::Ref<StoreOfferPrompt>, Instance);
    // The offer pop-up: whether it opened for the offer (the menus'
    // StoreOfferPopupScreen unless a test puts another in its place).
    static std::function<bool(const sr::Ref<StoreOffer>&)> showPopup;

    static bool get_HasOffer() { return Instance != nullptr && Instance->Offer.get() != nullptr; }
    void Configure();
    bool ShouldShow(int32_t stat) const;
    void TryShow();
    void Load(const sr::Ref<SaveDataSection>& section);
    void Save();
    // Whether the "|"-separated ids hold the id, whole.
    static bool HoldsId(const sr::Ref<System::String>& ids, int32_t id);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnProgressChanged);
    SR_METHOD(OnLevelReady);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnTransitionFinished);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void Start();
    void OnDestroy();
    void OnProgressChanged() { TryShow(); }
    void OnLevelReady() { Configure(); }
    void OnGameFlowStateChanged(GameFlowState state) {
        uncoverPending = state == GameFlowState::Menu && AnimatedPanel::get_ScreenCovered();
        if (state == GameFlowState::Menu && !uncoverPending) TryShow();
    }
    void OnTransitionFinished() {
        if (!uncoverPending) return;
        uncoverPending = false;
        TryShow();
    }
    void OnSaveRequested() { Save(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }

    SR_PRIVATE_FIELD(bool, uncoverPending) = false;  // back home under the loading page: tried when it has gone
};

}  // namespace Game
