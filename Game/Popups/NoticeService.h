#pragma once
#include <cstdint>

#include "Game/Framework/GameFlowState.h"
#include "Game/Framework/Singleton.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Popups/RewardNoticePanel.h"
#include "Game/Popups/RewardNotices.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// A notice that came while a run was played, kept for the home.
class HeldNotice : public System::Object {
    SR_CLASS(HeldNotice, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, kind) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, item);
    SR_NONSERIALIZED_FIELD(int32_t, count) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, multiplierMode) = 0;
};

// Every grant the player is told of goes through Show, which hands the
// notice to the notice screen's two panels and opens the screen. Each panel
// keeps the notices of its multiplier mode on a stack (newest on top, ten
// records at most) and shows the top one when it is enabled: its title, the
// amount granted, the item's picture and either the continue buttons or the
// doubling offer's.
class NoticeService : public Singleton<NoticeService> {
    SR_CLASS(NoticeService, Singleton<NoticeService>);

public:
    using TemplateArray = sr::Array<sr::Ref<NoticeTemplate>>;
    static constexpr int32_t kTemplateCount = 27;
    static constexpr int32_t kDoubledRewardKind = 25;
    static constexpr float kDoubledRewardDelay = 1.1f;

    SR_FIELD(sr::Ref<RewardNoticePanel>, panelA);
    SR_FIELD(sr::Ref<RewardNoticePanel>, panelB);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, doubleOfferItemId);
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, doubleOfferItem);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<HeldNotice>>>, held);

    // Kind 23 is made when asked, its title the post-run value's ready text
    // (NullReferenceException without it); another kind outside 0..26 is
    // IndexOutOfRangeException.
    static sr::Ref<NoticeTemplate> GetTemplate(int32_t kind);
    static TemplateArray& get_Templates();
    // Pushes the notice on both panels and opens the notice screen; without
    // the service or a panel, a warning and null, and the caller goes on.
    static sr::Ref<AnimatedPanel> Show(int32_t kind, const sr::Ref<StoreItem>& item, int32_t count,
                                       int32_t multiplierMode);
    // As Show, but a notice that comes while a run is played (a grant whose
    // reply arrives after PLAY) would stop the run under its screen: it is
    // kept, in order, and shown once the flow is back at the home menu.
    // Null when it was kept.
    static sr::Ref<AnimatedPanel> ShowOutsideRun(int32_t kind, const sr::Ref<StoreItem>& item, int32_t count,
                                                 int32_t multiplierMode);

    void Construct() override;
    sr::Ref<StoreItem> OnStoreReady();

    SR_STATIC_FIELD(sr::Ref<TemplateArray>, templates);  // made at first use

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnStoreReady);
    SR_METHOD(OnActionItemAwarded);
    SR_METHOD(OnGameFlowStateSettled);
    void Start();
    void OnDestroy();
    void OnActionItemAwarded(sr::Ref<System::Object> item);
    void OnGameFlowStateSettled(GameFlowState state);
    sr::Coro ShowHeldLater();
    sr::Coro GrantDoubledReward(float delay);
};

}  // namespace Game
