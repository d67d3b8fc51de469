#pragma once
#include <cstdint>

#include "Game/Map/MapMovers.h"
#include "Game/Map/MapRewardSlot.h"
#include "Kits/Panelkit/Controls/UIButtonScale.h"
#include "Kits/Panelkit/Tweens/TweenRotation.h"
#include "Kits/Panelkit/UITexture.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class MapReward;
class MapStage;

// The row of a stage's rewards on the map (mode 0 the current stage, 1 the
// next): each slot at its reward's HUD point along the path, the passed ones
// marked collected as the distance advances, the first item still to win
// highlighted, a tapped one's distance posted on the banner. Hidden with the
// map, it is laid out again each time the map shows.
class MapRewardTrackView : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapRewardTrackView, OrvanEngine::ScriptBehaviour);

public:
    using SlotArray = sr::Array<sr::Ref<MapRewardSlot>>;
    using TextArray = sr::Array<sr::Ref<System::String>>;

    SR_FIELD(int32_t, mode) = 2;
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, defaultIcon);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, collectedIcon);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, goalIcon);
    SR_NONSERIALIZED_FIELD(sr::Ref<SlotArray>, slots);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, ownedItemsText);
    SR_NONSERIALIZED_FIELD(sr::Ref<TextArray>, ownedItems);
    SR_NONSERIALIZED_FIELD(sr::Ref<MapStage>, stage);

    void PickStage();
    // Fills the slots from the stage's rewards; a slot it shows again after
    // it was hidden fades in when animated, else appears at once.
    bool Populate(bool animated = false);
    void UpdateSlots();
    void HideSlotsFrom(int32_t first);
    void HideAll();
    void SwitchToGoalEvent();
    static void ShowRewardNotice(const MapReward& reward);
    // Every slot of every row ignores taps for a while: the reveal starts.
    static void BlockNotices();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnStageChanged);
    SR_METHOD(OnMapGoalReached);
    SR_METHOD(OnMapShown);
    SR_METHOD(OnMapHidden);
    void Awake();
    void Start();
    void Update() { UpdateSlots(); }
    void OnDestroy();
    void OnStageChanged(sr::Ref<System::Object>) { StageChanged(); }
    void OnMapGoalReached() { StageChanged(); }
    void OnMapShown() { Show(); }
    void OnMapHidden() { HideAll(); }

private:
    void Show();
    void StageChanged();
    sr::Coro Refresh();
};

}  // namespace Game
