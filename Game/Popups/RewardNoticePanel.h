#pragma once
#include <cstdint>

#include "Game/Popups/RewardNotices.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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
    // The top notice is filled in at once, so the notice's first frame shows
    // it (not the last one's, nor empty labels); a frame later it is shown
    // again, or the panel put away when the notice is not its own.
    void OnEnable() {
        FillTop();
        StartCoroutine(ShowTopLater());
    }
    sr::Coro ShowTopLater();
    void ShowTop();
    // Fills the panel with the top notice when it is one this panel shows.
    bool FillTop();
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

}  // namespace Game
