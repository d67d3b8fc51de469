#pragma once
// The reward notices: every grant the player is told of goes through
// NoticeService::Show, which hands the notice to the notice screen's two
// panels and opens the screen. Each panel keeps the notices of its
// multiplier mode on a stack (newest on top, ten records at most) and shows
// the top one when it is enabled: its title, the amount granted, the
// item's picture and either the continue buttons or the doubling offer's.
#include <cstdint>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/Singleton.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One notice's texts: the title key (for kind 23 a ready text), a second
// key, and the key of an extra label, which only some templates have.
class NoticeTemplate : public System::Object {
    SR_CLASS(NoticeTemplate, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    NoticeTemplate() = default;
    NoticeTemplate(StringRef title, StringRef detail, StringRef extra = nullptr)
        : titleKey(std::move(title)), detailKey(std::move(detail)), extraKey(std::move(extra)) {}

    SR_NONSERIALIZED_FIELD(StringRef, titleKey);
    SR_NONSERIALIZED_FIELD(StringRef, detailKey);
    SR_NONSERIALIZED_FIELD(StringRef, extraKey);
};

// A pushed notice; each panel reuses its ten.
class RewardNotice : public System::Object {
    SR_CLASS(RewardNotice, System::Object);

public:
    SR_NONSERIALIZED_FIELD(bool, inUse) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, titleKey);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, extraKey);
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, item);
    SR_NONSERIALIZED_FIELD(int32_t, count) = 0;
    SR_NONSERIALIZED_FIELD(bool, rawTitle) = false;
    SR_NONSERIALIZED_FIELD(int32_t, multiplierMode) = 0;  // 0 plain, 1 doubling offered, 2 doubled
};

// acceptMode: 0 takes the plain notices, 1 and 2 the others, any other
// value every notice. A refused notice hides the panel.
class RewardNoticePanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RewardNoticePanel, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using NoticeRef = sr::Ref<RewardNotice>;
    using NoticeStack = System::Collections::Generic::Stack<NoticeRef>;
    static constexpr int32_t kPoolSize = 10;
    static constexpr int32_t kRawTitleKind = 23;

    SR_FIELD(int32_t, acceptMode) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, offerItemId);
    SR_NONSERIALIZED_FIELD(StringRef, doubledKey);
    SR_NONSERIALIZED_FIELD(StringRef, offeredKey);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, amountLabel);
    SR_FIELD(GameObjectRef, titleObject);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, multiplierLabel);
    SR_FIELD(GameObjectRef, offerDecoration);
    SR_FIELD(GameObjectRef, offerButtons);
    SR_FIELD(GameObjectRef, acceptedObject);
    SR_FIELD(GameObjectRef, continueButtons);
    SR_FIELD(GameObjectRef, pictureHolder);
    SR_FIELD(sr::Ref<LocalizedLabel>, extraLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<NoticeRef>>, pool);
    SR_NONSERIALIZED_FIELD(sr::Ref<NoticeStack>, notices);

    void Construct() override;
    void PushNotice(int32_t templateKind, const sr::Ref<StoreItem>& item, int32_t count, int32_t multiplierMode);
    void DismissNotice();
    // The amount sentence of a notice (null for a kind without one): the
    // granted-item screens' sentence of its count, doubled in mode 2.
    static StringRef AmountText(const RewardNotice& notice);
    bool Accepts(int32_t multiplierMode) const;
    int32_t get_PendingCount() const { return notices.get() != nullptr ? notices->get_Count() : 0; }

private:
    SR_METHOD(OnEnable);
    SR_METHOD(DismissNotice);
    SR_METHOD(AcceptOffer);
    SR_METHOD(StartAcceptOffer);
    SR_METHOD(DeclineOffer);
    void OnEnable() { StartCoroutine(ShowTopLater()); }
    sr::Coro ShowTopLater();
    void ShowTop();
    void ShowAmount(const RewardNotice& notice);
    void ShowExtra(const RewardNotice& notice);
    void ShowTitle(const RewardNotice& notice);
    void ShowButtons(const RewardNotice& notice);
    void ShowPicture(const RewardNotice& notice);
    // The offer button's: starts AcceptOffer by name.
    void StartAcceptOffer() { StartCoroutine(sr::Str("AcceptOffer")); }
    sr::Coro AcceptOffer();
    void DeclineOffer();
    static StringRef DayParameter();
};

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

    // Kind 23 is made when asked, its title the post-run value's ready text
    // (NullReferenceException without it); another kind outside 0..26 is
    // IndexOutOfRangeException.
    static sr::Ref<NoticeTemplate> GetTemplate(int32_t kind);
    static TemplateArray& get_Templates();
    // Pushes the notice on both panels and opens the notice screen; without
    // the service or a panel, a warning and null, and the caller goes on.
    static sr::Ref<AnimatedPanel> Show(int32_t kind, const sr::Ref<StoreItem>& item, int32_t count,
                                       int32_t multiplierMode);

    void Construct() override;
    sr::Ref<StoreItem> OnStoreReady();

    SR_STATIC_FIELD(sr::Ref<TemplateArray>, templates);  // made at first use

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnStoreReady);
    SR_METHOD(OnActionItemAwarded);
    void Start();
    void OnDestroy();
    void OnActionItemAwarded(sr::Ref<System::Object> item);
    sr::Coro GrantDoubledReward(float delay);
};

}  // namespace Game
